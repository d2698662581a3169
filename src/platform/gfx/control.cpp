/*
 * Keeps a control's place and host, and paints it through a canvas whose origin is the control's
 * corner.
 */
#include "control.h"

namespace gfx {

void Control::SetBounds(int left, int top, int width, int height)
{
    if (left == left_ && top == top_ && width == width_ && height == height_)
        return;
    // The old area must be reported while the fields still hold it, or a moved control would leave
    // its picture behind.
    Invalidate();
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    Invalidate();
}

void Control::SetParent(ControlHost* parent)
{
    if (parent_ == parent)
        return;
    Invalidate();
    parent_ = parent;
    Invalidate();
}

void Control::Invalidate()
{
    if (parent_ && width_ > 0 && height_ > 0)
        parent_->InvalidateArea(BoundsRect());
}

void Control::Paint(Canvas&) {}

void Control::PaintOn(QImage& surface, const QRect& clip)
{
    if (!Visible || width_ <= 0 || height_ <= 0)
        return;
    QRect area = BoundsRect();
    if (!clip.isEmpty())
        area = area.intersected(clip);
    if (area.isEmpty())
        return;
    Canvas canvas;
    // The clip narrows only what may change; the origin stays put, so partial repaints line up.
    canvas.Attach(&surface, BoundsRect().topLeft(), area);
    Paint(canvas);
}

} // namespace gfx
