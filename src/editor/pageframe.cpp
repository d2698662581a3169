/*
 * Keeps a page in a scroll area and the MDI frame around it fitted to the page's size. A resize of
 * the page reaches eventFilter, which has FitFrameToPage climb the parents to the frame and size
 * it from the page, the border and the room in the area. Closing goes from the frame to the
 * scroller, which asks the page.
 */
#include "pageframe.h"

#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <algorithm>

namespace ed {

TPageScroller::TPageScroller(QWidget* page)
{
    setObjectName(QStringLiteral("PageScroller"));
    setWidgetResizable(false);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setFrameShape(QFrame::NoFrame);
    setBackgroundRole(QPalette::Dark);
    // The page keeps the focus: its keys move objects, not the view.
    setFocusPolicy(Qt::NoFocus);
    // setWidget makes the scroll area the page's owner and the page's event filter; eventFilter
    // gets its Resize events through that.
    setWidget(page);
}

QSize TPageScroller::sizeHint() const
{
    const int frame = 2 * frameWidth();
    return widget() ? widget()->size() + QSize(frame, frame) : QScrollArea::sizeHint();
}

void TPageScroller::closeEvent(QCloseEvent* event)
{
    if (widget() && !widget()->close())
        event->ignore();
    else
        event->accept();
}

bool TPageScroller::eventFilter(QObject* watched, QEvent* event)
{
    // The base class goes first, so its scroll bars already follow the new page size when the
    // frame is fitted.
    const bool done = QScrollArea::eventFilter(watched, event);
    if (watched == widget() && event->type() == QEvent::Resize)
        FitFrameToPage(widget());
    return done;
}

QMdiSubWindow* FrameOf(const QWidget* page)
{
    for (QWidget* w = page ? page->parentWidget() : nullptr; w; w = w->parentWidget())
        if (auto* frame = qobject_cast<QMdiSubWindow*>(w))
            return frame;
    return nullptr;
}

QWidget* PageIn(const QMdiSubWindow* frame)
{
    if (!frame)
        return nullptr;
    if (auto* scroller = qobject_cast<TPageScroller*>(frame->widget()))
        return scroller->widget();
    return frame->widget();
}

void FitFrameToPage(QWidget* page)
{
    QMdiSubWindow* frame = FrameOf(page);
    auto* scroller = frame ? qobject_cast<TPageScroller*>(frame->widget()) : nullptr;
    if (!scroller || !frame->isVisible() || frame->isMaximized() || frame->isMinimized())
        return;
    // The frame's title and border around the scroll area, and the scroll
    // area's own frame.
    const int own = 2 * scroller->frameWidth();
    const QSize border = frame->size() - scroller->size() + QSize(own, own);
    QSize size = page->size() + border;
    if (QMdiArea* area = frame->mdiArea()) {
        const QSize room = area->viewport()->size();
        if (room.width() > border.width() && room.height() > border.height()) {
            // Cut to the area, the scroll bars then take room of their own.
            const bool wide = size.width() > room.width(), high = size.height() > room.height();
            if (wide)
                size.rheight() += scroller->horizontalScrollBar()->sizeHint().height();
            if (high)
                size.rwidth() += scroller->verticalScrollBar()->sizeHint().width();
            // With a border of 20x40, a page of 800x200 and room of 600x500, 820x240 is too wide:
            // a 16 pixel scroll bar makes it 820x256 and the cut 600x256. After the cut the upper
            // bounds of both clamps below cannot be negative.
            size = size.boundedTo(room);
            QPoint at = frame->pos();
            at.setX(std::clamp(at.x(), 0, room.width() - size.width()));
            at.setY(std::clamp(at.y(), 0, room.height() - size.height()));
            frame->move(at);
        }
    }
    frame->resize(size);
}

} // namespace ed
