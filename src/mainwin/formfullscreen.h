#pragma once
// The full-screen view: the current page's picture alone on a frameless
// window over the whole screen, with each object's device texts written at
// its place when asked; a click closes it.
#include <QDialog>
#include <QImage>
#include <QPoint>
#include <QSize>
#include <QString>
#include <functional>
#include <vector>

class QLabel;
class TKaObj;

namespace mw {

// One device text of an object and where its top-left corner goes.
struct TIoText {
    QString Text;
    QPoint At;
    bool operator==(const TIoText&) const = default;
};

// The device texts of obj kept inside the page of wmax x hmax screen
// pixels: one text moved left and up to end at the page's edges; the write,
// read and notify texts of a button or numeric input as a three-line block
// (the notify line keeps its place without a read line). Kinds without
// device texts give none. measure gives a text's size on the canvas.
std::vector<TIoText> PlaceIoTexts(const TKaObj& obj, int wmax, int hmax,
                                  const std::function<QSize(const QString&)>& measure);

// The point size of the device texts at a page zoom.
inline int IoFontPoints(int zoom) { return zoom == 1 ? 6 : 12; }

class TFormFullScreen : public QDialog {
    Q_OBJECT
public:
    explicit TFormFullScreen(QWidget* owner);

    QLabel* ImgPage;
    QImage Picture; // what ImgPage shows
    int Tag = 0; // 1: the device texts are drawn

    void FormClick() { accept(); }
    void ImgPageClick() { accept(); }
    // Writes the current page's device texts onto Picture (view mode 3,
    // Tag 1 only).
    void DrawIoPoints();
    // Shows Picture in ImgPage.
    void ShowPicture();

protected:
    void mousePressEvent(QMouseEvent* event) override;
};

} // namespace mw
