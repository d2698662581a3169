/*
 * Turns the scale's settings into lines and labels in ScaleLayout, which draws nothing itself, and
 * paints the result in BmpRePaint. The layout measures its labels with the font of Bmp's canvas,
 * so the font has to be set before it is called. PaintData redraws first, so the page gets the
 * current settings.
 */
#include "scale.h"

#include "pagecompose.h"

TScale::TScale(gfx::ControlHost* owner) : TKaObj(owner)
{
    Bmp.SetSize(30, 10);
    SetObjType(otScale);
    FixedScale = false;
    ResizeBmp = true;
    FontSet(0);
    BmpRePaint();
}

int TScale::ControlTextHeight()
{
    return gfx::MeasureText(gfx::Font{}, {}).Height;
}

TScale::Layout TScale::ScaleLayout(int w, int h, int textHeight) const
{
    Layout layout;
    const int side = ScaleDir & 0x0F;
    const bool reverse = (ScaleDir >> 4) != 0;
    const int t = textHeight;
    switch (side) {
    case 0: layout.Lines.emplace_back(1, h - 1, w - 1, h - 1); break;
    case 1: layout.Lines.emplace_back(1, 1, w - 1, 1); break;
    // The left and right sides keep half a text height free at both ends, so that the first and
    // last labels, centred on their ticks, have room.
    case 2: layout.Lines.emplace_back(w - 1, t / 2, w - 1, h - t / 2); break;
    case 3: layout.Lines.emplace_back(1, t / 2, 1, h - t / 2); break;
    default: return layout;
    }
    // Stored values are outside input: without two main ticks there is no
    // spacing to divide.
    if (MainDivs < 2)
        return layout;

    const int n = MainDivs;
    // The difference is taken in 64 bits because the two limits together can span more than 32.
    const std::int64_t vstep = (std::int64_t(MaxVal) - MinVal) / (n - 1);
    const bool horizontal = side == 0 || side == 1;
    // Whole pixels only: w = 30 with 5 main ticks gives step 7 and ticks at 1, 8, 15, 22 and 29;
    // with 2 sub ticks, sub is 2. With more ticks than pixels step becomes 0 and they fall on one
    // spot.
    const int step = (horizontal ? w - 2 : h - t) / (n - 1);
    const int sub = step / (SubDivs + 1);
    const gfx::Canvas& canvas = Bmp.canvas();

    for (int i = 0; i < n; ++i) {
        std::int64_t v;
        // The last tick takes the limit itself, since vstep has lost its remainder: 0 to 100 with
        // 4 ticks gives 0, 33, 66, 100, and reversed 100, 67, 34, 0.
        if (i == n - 1)
            v = reverse ? MinVal : MaxVal;
        else
            v = reverse ? MaxVal - i * vstep : MinVal + i * vstep;
        const QString text = QString::number(v);
        const QSize extent = canvas.TextExtent(text);
        const int tw = extent.width(), th = extent.height();
        const bool subTicks = i < n - 1;

        if (horizontal) {
            const int x = step * i + 1;
            // The end labels sit flush with the picture's edges, as centring them on their ticks
            // would cut them off.
            const int labelX = i == 0 ? 0 : i == n - 1 ? w - tw : x - tw / 2;
            layout.Labels.push_back({QPoint(labelX, side == 0 ? 0 : h - t), text});
            if (side == 0)
                layout.Lines.emplace_back(x, h / 2, x, h);
            else
                layout.Lines.emplace_back(x, 1, x, h / 2);
            for (int j = 1; subTicks && j <= SubDivs; ++j) {
                const int sx = x + j * sub;
                if (side == 0)
                    layout.Lines.emplace_back(sx, 3 * h / 4, sx, h);
                else
                    layout.Lines.emplace_back(sx, 1, sx, h / 4);
            }
        } else {
            // With h = 50, t = 10 and 5 ticks, step is 10 and y runs from 5 to 45, the ends of the
            // base line.
            const int y = t / 2 + step * i;
            if (side == 2) {
                layout.Labels.push_back({QPoint(w / 2 - tw, y - th / 2), text});
                layout.Lines.emplace_back(w - 1, y, w / 2, y);
            } else {
                layout.Labels.push_back({QPoint(w / 2, step * i), text});
                layout.Lines.emplace_back(1, y, w / 2, y);
            }
            for (int j = 1; subTicks && j <= SubDivs; ++j) {
                const int sy = y + j * sub;
                if (side == 2)
                    layout.Lines.emplace_back(w - 1, sy, 3 * w / 4, sy);
                else
                    layout.Lines.emplace_back(1, sy, w / 4, sy);
            }
        }
    }
    return layout;
}

void TScale::BmpRePaint()
{
    if (Bmp.Empty())
        return;
    ShrinkToPanel();
    BmpClear();
    // Has to precede ScaleLayout, or the labels would be placed by the widths of another font.
    FontSet(fontsize);

    const Layout layout = ScaleLayout(Bmp.Width(), Bmp.Height(), ControlTextHeight());
    gfx::Canvas& canvas = Bmp.canvas();
    // Labels first and without background, so that no label cell hides a
    // tick.
    const gfx::Brush keep = canvas.brush;
    canvas.brush.Style = gfx::BrushStyle::Clear;
    for (const Label& label : layout.Labels)
        canvas.TextOut(label.At.x(), label.At.y(), label.Text);
    canvas.brush = keep;
    for (const QLine& line : layout.Lines) {
        canvas.MoveTo(line.x1(), line.y1());
        canvas.LineTo(line.x2(), line.y2());
    }
    GrowToDots();
    Invalidate();
}

void TScale::PaintData(int w, int h, std::span<std::uint8_t> page)
{
    BmpRePaint();
    ka::ComposeIntoPage(*this, w, h, page);
}
