/*
 * Draws a bar graph into the object's bitmap, either for a real value or as a half-full preview.
 * Both paths begin with DrawOutline, which shrinks the bitmap to panel size and clears the inside,
 * and end with GrowToDots, so drawing in between works in panel pixels. SetCurVal turns the value
 * into a length through BarLength, and PaintData redraws from CurVal before composing into the
 * page.
 */
#include "progbar.h"

#include "pagecompose.h"

#include <algorithm>

namespace {

// The picture at panel size, white inside a one-pixel black outline; the
// canvas is left with the default brush and pen.
gfx::Canvas& DrawOutline(TKaObj& bar)
{
    bar.ShrinkToPanel();
    gfx::Canvas& canvas = bar.Bmp.canvas();
    canvas.brush = gfx::Brush{};
    canvas.pen = gfx::Pen{};
    canvas.Rectangle(0, 0, bar.Bmp.Width(), bar.Bmp.Height());
    return canvas;
}

} // namespace

TProgBar::TProgBar(gfx::ControlHost* owner) : TKaObj(owner), TDevRefFields(ka::kWordDevAddr, QString())
{
    // The size must be set before BmpRePaint, which draws nothing on an empty bitmap.
    Bmp.SetSize(10, 20);
    FixedScale = false;
    ResizeBmp = true;
    SetObjType(otBarGraph);
    BmpRePaint();
}

int TProgBar::BarLength(std::uint32_t v, int extent) const
{
    // Widening to 64 bits after the sign is applied keeps the differences and the product below
    // from overflowing.
    const auto value = [this](std::uint32_t raw) -> std::int64_t {
        if (ValType == 1)
            return Is32Bit ? std::int64_t(std::int32_t(raw)) : std::int64_t(std::int16_t(raw));
        return raw;
    };
    const std::int64_t lo = value(MinVal), hi = value(MaxVal), cur = value(v);
    if (hi == lo || extent <= 0)
        return 0;
    // Limits 0 and 9999, value 5000 and extent 18 give 90000 / 9999 = 9 pixels. With MaxVal below
    // MinVal both differences change sign, so the bar still grows from MinVal towards MaxVal.
    const std::int64_t length = std::int64_t(extent) * (cur - lo) / (hi - lo);
    return int(std::clamp<std::int64_t>(length, 0, extent));
}

void TProgBar::SetCurVal(std::uint32_t v)
{
    // Stored before the empty test, so a value set without a bitmap is kept for a later PaintData.
    CurVal = v;
    if (Bmp.Empty())
        return;
    gfx::Canvas& canvas = DrawOutline(*this);
    const int W = Bmp.Width(), H = Bmp.Height();

    // The bar fills the inside of the one-pixel outline from the start edge
    // of its direction.
    const int iw = W - 2, ih = H - 2;
    QRect bar;
    switch (ProgBarDirect) {
    case 0: {
        const int len = BarLength(v, ih);
        // With H = 20 and len = 9 the bar covers rows 10 to 18, just above the outline's bottom
        // row 19.
        bar = QRect(1, H - 1 - len, iw, len);
        break;
    }
    case 1: bar = QRect(1, 1, iw, BarLength(v, ih)); break;
    case 2: {
        const int len = BarLength(v, iw);
        bar = QRect(W - 1 - len, 1, len, ih);
        break;
    }
    case 3: bar = QRect(1, 1, BarLength(v, iw), ih); break;
    default: break;
    }
    if (bar.width() > 0 && bar.height() > 0) {
        canvas.brush.Color = gfx::clBlack;
        canvas.FillRect(bar);
        canvas.brush = gfx::Brush{};
    }
    GrowToDots();
}

void TProgBar::BmpRePaint()
{
    if (Bmp.Empty())
        return;
    gfx::Canvas& canvas = DrawOutline(*this);
    const int W = Bmp.Width(), H = Bmp.Height();
    canvas.brush.Color = gfx::clBlack;
    switch (ProgBarDirect) {
    case 0: canvas.FillRect(0, H / 2, W, H); break;
    case 1: canvas.FillRect(0, 0, W, H / 2); break;
    case 2: canvas.FillRect(W / 2, 0, W, H); break;
    case 3: canvas.FillRect(0, 0, W / 2, H); break;
    default: break;
    }
    canvas.brush = gfx::Brush{};
    GrowToDots();
    Invalidate();
}

void TProgBar::PaintData(int w, int h, std::span<std::uint8_t> page)
{
    // The bitmap may still hold the half-full preview, so the bar is redrawn first.
    SetCurVal(CurVal);
    ka::ComposeIntoPage(*this, w, h, page);
}

int TProgBar::PrePrnObjInf(gfx::Bitmap& sheet, int x, int y)
{
    return ka::PrePrnDevRef(*this, sheet, x, y, DevText);
}
