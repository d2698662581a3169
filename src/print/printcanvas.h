#pragma once
// The surfaces a printout is drawn on, in sheet units: pixels of the preview
// picture, 1/360 inch on paper. Fonts are given in points: 60 sheet units
// per inch on the preview, 360 on paper, so the preview is a sixth of the
// print. Only drawing that a printer understands is offered: text, lines and
// pictures, no raster operations.
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <vector>

class QPagedPaintDevice;

namespace prn {

inline constexpr int kBaseFontPoints = 12;
inline constexpr int kPreviewUnitsPerInch = 60;
inline constexpr int kPaperUnitsPerInch = 360;

class TPrintCanvas {
public:
    virtual ~TPrintCanvas() = default;

    // Text with its cell's top-left corner at (x, y).
    virtual void TextOut(int x, int y, const QString& text) = 0;
    virtual QSize TextExtent(const QString& text) = 0;
    // Grows (or with a negative step shrinks) the font by points.
    virtual void ChangeFontSize(int points) = 0;
    // Text drawn from now on is scaled by num / den (a cell of a sheet that
    // holds several items); 1 / 1 at first.
    virtual void SetTextScale(int num, int den) = 0;
    // picture stretched onto target without smoothing.
    virtual void Picture(const QRect& target, const QImage& picture) = 0;
    // A line of one unit's width from `from` to `to`.
    virtual void Line(QPoint from, QPoint to) = 0;
    // Ends the sheet and starts the next one.
    virtual void NewPage() = 0;
};

// Draws with a QPainter on the preview picture, or on a printer or PDF
// writer, in DejaVu Sans.
class TPainterCanvas : public TPrintCanvas {
public:
    // Sheet units are the picture's pixels.
    explicit TPainterCanvas(QImage& image);
    // Sheet units are 1/360 inch from the top-left corner of the device's
    // paint rectangle. Starts the document; it ends with the canvas (or End).
    explicit TPainterCanvas(QPagedPaintDevice& device);
    ~TPainterCanvas() override;
    TPainterCanvas(const TPainterCanvas&) = delete;
    TPainterCanvas& operator=(const TPainterCanvas&) = delete;

    // The painter could start on the device.
    bool IsActive() const { return painter_.isActive(); }
    // The paint rectangle in sheet units.
    QSize PageSize() const { return pageSize_; }
    // Ends the document; false when the device reports a failure.
    bool End();

    void TextOut(int x, int y, const QString& text) override;
    QSize TextExtent(const QString& text) override;
    void ChangeFontSize(int points) override;
    void SetTextScale(int num, int den) override;
    void Picture(const QRect& target, const QImage& picture) override;
    void Line(QPoint from, QPoint to) override;
    void NewPage() override;

private:
    void ApplyFont();
    static int NextTabStop(int at, const QFontMetrics& metrics);

    QPainter painter_;
    QPagedPaintDevice* paged_ = nullptr;
    int unitsPerInch_ = kPreviewUnitsPerInch;
    QSize pageSize_;
    int points_ = kBaseFontPoints;
    int scaleNum_ = 1, scaleDen_ = 1;
    QFont font_;
};

// Records what is drawn, with fixed metrics: a character is 6 units wide
// and a text 10 high at the base size, growing by one unit per point.
class TRecordingCanvas : public TPrintCanvas {
public:
    enum class Kind { Text, Picture, Line, NewPage };
    struct Op {
        Kind What;
        QRect Where; // text: its top-left and extent; picture: its target
        QPoint From, To; // a line
        QString Text;
        int Points = kBaseFontPoints; // font size of a text
        QImage Image; // a picture
    };
    std::vector<Op> Ops;

    // The texts drawn, in order.
    std::vector<QString> Texts() const;

    void TextOut(int x, int y, const QString& text) override;
    QSize TextExtent(const QString& text) override;
    void ChangeFontSize(int points) override { points_ += points; }
    void SetTextScale(int, int) override {}
    void Picture(const QRect& target, const QImage& picture) override;
    void Line(QPoint from, QPoint to) override;
    void NewPage() override;

private:
    int points_ = kBaseFontPoints;
};

} // namespace prn
