#pragma once
// The frame a page window lives in: the page sits in a scroll area at its
// top-left corner (where the panel's origin is), so a page larger than its
// frame, at a high zoom or in a tiled frame, is reached with scroll bars.
#include <QScrollArea>

class QMdiSubWindow;

namespace ed {

class TPageScroller : public QScrollArea {
    Q_OBJECT
public:
    // Takes page as its widget.
    explicit TPageScroller(QWidget* page);
    // The whole page: the frame is fitted to the area it lies in instead.
    QSize sizeHint() const override;

protected:
    // Closing the frame closes the page, which may refuse.
    void closeEvent(QCloseEvent* event) override;
    // A page that changed its size (zoom, another panel) gets its frame
    // fitted to it.
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// The frame of a page window (screen page or image page), or null.
QMdiSubWindow* FrameOf(const QWidget* page);
// The page a frame shows, or null when it shows no page.
QWidget* PageIn(const QMdiSubWindow* frame);
// Sizes page's frame to show the whole page where its area has room and to
// fill no more than the area where it has not; a maximised or minimised
// frame is left alone.
void FitFrameToPage(QWidget* page);

} // namespace ed
