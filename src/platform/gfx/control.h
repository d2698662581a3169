#pragma once
// A windowless control: a rectangle on a host surface that paints itself when
// the host asks. The page windows own such controls, paint them in z-order
// and hit-test them, and keep which of them are selected; the controls only
// ask the host to repaint their area and whether they are selected.
#include "canvas.h"

#include <QRect>

namespace gfx {

class Control;

class ControlHost {
public:
    virtual ~ControlHost() = default;
    // The area (host pixels) needs painting again.
    virtual void InvalidateArea(const QRect& area) = 0;
    // The control is selected on this host and shows its handles. The
    // host's own selection answers; a host that selects nothing keeps this.
    virtual bool IsSelected(const Control&) const { return false; }
};

class Control {
public:
    Control() = default;
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;
    virtual ~Control() = default;

    int Left() const { return left_; }
    int Top() const { return top_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    QRect BoundsRect() const { return {left_, top_, width_, height_}; }

    void SetLeft(int left) { SetBounds(left, top_, width_, height_); }
    void SetTop(int top) { SetBounds(left_, top, width_, height_); }
    void SetControlWidth(int width) { SetBounds(left_, top_, width, height_); }
    void SetControlHeight(int height) { SetBounds(left_, top_, width_, height); }
    void SetBounds(int left, int top, int width, int height);

    bool Transparent = false;
    bool Visible = true;

    ControlHost* Parent() const { return parent_; }
    void SetParent(ControlHost* parent);

    // Ask the host to repaint this control's area.
    void Invalidate();
    // Selected on its host; a control without a host is not.
    bool Selected() const { return parent_ != nullptr && parent_->IsSelected(*this); }

    // Draw the control; canvas has its origin at the control's top-left.
    virtual void Paint(Canvas& canvas);

    // Paint into a host picture at the control's place, clipped to the
    // control (and to clip when given, in host pixels).
    void PaintOn(QImage& surface, const QRect& clip = {});

private:
    int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    ControlHost* parent_ = nullptr;
};

} // namespace gfx
