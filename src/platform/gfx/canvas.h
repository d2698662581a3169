#pragma once
// A drawing surface with the classic rules the screen objects are written
// against: a line leaves out its end point, Rectangle(l, t, r, b) covers
// columns l..r-1 and rows t..b-1, copies clip at the edges, and nothing is
// anti-aliased (only pure black counts as a dark panel pixel).
#include "color.h"
#include "font.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>
#include <vector>

namespace gfx {

// In stored order (shape records keep the style as its index). InsideFrame
// draws as Solid.
enum class PenStyle { Solid, Dash, Dot, DashDot, DashDotDot, Clear, InsideFrame };

// How a pen combines with what is there: a plain copy, or the inverting mix
// used for rubber bands and needles (drawing twice restores the picture).
enum class PenMode { Copy, NotXor, Xor };

struct Pen {
    TColor Color = clBlack;
    int Width = 1;
    PenStyle Style = PenStyle::Solid;
    PenMode Mode = PenMode::Copy;
};

enum class BrushStyle { Solid, Clear };

struct Brush {
    TColor Color = clWhite;
    BrushStyle Style = BrushStyle::Solid;
};

// Raster operations of block copies.
enum class CopyMode { Copy, And, Or, Xor, NotXor, NotCopy };

// The on/off run lengths of the styled one-pixel pens. They end up in stored
// panel pictures, so they never change.
const std::vector<int>& PenPattern(PenStyle style);

class Canvas {
public:
    Canvas() = default;
    explicit Canvas(QImage* target) { Attach(target); }

    // Draw into target with (0, 0) at origin, clipped to clip (target
    // coordinates; an empty clip means the whole target).
    void Attach(QImage* target, QPoint origin = {}, QRect clip = {});
    QImage* Target() const { return target_; }
    QPoint Origin() const { return origin_; }

    Pen pen;
    Brush brush;
    Font font;
    QPoint PenPos;

    int Width() const;
    int Height() const;

    TColor Pixel(int x, int y) const; // white outside the surface
    void SetPixel(int x, int y, TColor color);

    void MoveTo(int x, int y) { PenPos = {x, y}; }
    void LineTo(int x, int y);
    void Polyline(const std::vector<QPoint>& points);
    void Polygon(const std::vector<QPoint>& points);

    void Rectangle(int left, int top, int right, int bottom);
    void Rectangle(const QRect& r) { Rectangle(r.left(), r.top(), r.left() + r.width(), r.top() + r.height()); }
    void FillRect(int left, int top, int right, int bottom);
    void FillRect(const QRect& r) { FillRect(r.left(), r.top(), r.left() + r.width(), r.top() + r.height()); }
    void FrameRect(int left, int top, int right, int bottom);

    // Figures of an ellipse inside the box left..right-1, top..bottom-1. The
    // curved figures run counterclockwise from the ray through (x3, y3) to the
    // ray through (x4, y4); equal rays give the whole ellipse.
    void Ellipse(int left, int top, int right, int bottom);
    void Arc(int left, int top, int right, int bottom, int x3, int y3, int x4, int y4);
    void Chord(int left, int top, int right, int bottom, int x3, int y3, int x4, int y4);
    void Pie(int left, int top, int right, int bottom, int x3, int y3, int x4, int y4);

    // Text with its cell's top-left at (x, y); the background is filled with
    // the brush unless the brush is clear.
    void TextOut(int x, int y, const QString& text);
    QSize TextExtent(const QString& text) const;
    int TextWidth(const QString& text) const { return TextExtent(text).width(); }
    int TextHeight(const QString& text) const { return TextExtent(text).height(); }

    // Block copies. source is given in its own pixels.
    void Draw(int x, int y, const QImage& source, CopyMode mode = CopyMode::Copy);
    void StretchDraw(const QRect& dest, const QImage& source, CopyMode mode = CopyMode::Copy);
    void CopyRect(const QRect& dest, const QImage& source, const QRect& sourceRect,
                  CopyMode mode = CopyMode::Copy);

private:
    // The target's pixels for one drawing call, detached from any shared
    // copy once for the whole call rather than at every pixel.
    struct Pixels {
        QRgb* bits = nullptr; // null: nothing may be drawn
        qsizetype stride = 0; // pixels from one line to the next
        QRect clip; // the pixels that may change, in canvas coordinates
        QPoint origin;
        QRgb* At(int x, int y) const { return bits + (y + origin.y()) * stride + (x + origin.x()); }
    };
    Pixels WritablePixels();

    enum class CurveKind { Arc, Chord, Pie };
    void Curve(CurveKind kind, int left, int top, int right, int bottom, int x3, int y3, int x4, int y4);
    // One pixel in canvas coordinates, when the clip holds it.
    static void Plot(const Pixels& pixels, int x, int y, TColor color, PenMode mode);
    void PenDot(const Pixels& pixels, int x, int y);
    void StrokeLine(int x0, int y0, int x1, int y1);
    void StrokeWidePath(const Pixels& pixels, const std::vector<QPoint>& path);
    void FillSpan(int left, int top, int right, int bottom, TColor color);
    QRect DeviceClip() const;
    bool Drawable() const { return target_ && !target_->isNull(); }
    bool PrepareQPainter(class QPainter& painter) const;

    QImage* target_ = nullptr;
    QPoint origin_;
    QRect clip_;
};

} // namespace gfx
