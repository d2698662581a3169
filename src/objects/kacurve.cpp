#include "kacurve.h"

TKaCurve::TKaCurve(gfx::ControlHost* owner) : TKaObj(owner), TDevRefFields(ka::kWordDevAddr, QStringLiteral("D0"))
{
    Bmp.SetSize(30, 30);
    SetObjType(otTrendCurve);
    ResizeBmp = true;
    BmpRePaint();
}

void TKaCurve::BmpRePaint()
{
    if (Bmp.Empty())
        return;
    // The panel plots the curve; the editor shows the area it takes, in the
    // panel's black and white: a frame, the axes along its left and bottom
    // sides and a dotted grid of quarters.
    ShrinkToPanel();
    Bmp.Fill(gfx::clWhite);
    const int w = Bmp.Width(), h = Bmp.Height();
    gfx::Canvas& canvas = Bmp.canvas();
    const gfx::Pen keepPen = canvas.pen;
    const gfx::Brush keepBrush = canvas.brush;
    canvas.brush = gfx::Brush{gfx::clWhite, gfx::BrushStyle::Clear};
    canvas.pen = gfx::Pen{gfx::clBlack, 1, gfx::PenStyle::Dot};
    for (int i = 1; i < kGridDivisions; ++i) {
        const int x = w * i / kGridDivisions, y = h * i / kGridDivisions;
        canvas.MoveTo(x, 0);
        canvas.LineTo(x, h);
        canvas.MoveTo(0, y);
        canvas.LineTo(w, y);
    }
    canvas.pen = gfx::Pen{};
    canvas.Rectangle(0, 0, w, h);
    if (w > 4 && h > 4) {
        canvas.MoveTo(2, 1);
        canvas.LineTo(2, h - 2);
        canvas.LineTo(w - 1, h - 2);
    }
    canvas.pen = keepPen;
    canvas.brush = keepBrush;
    GrowToDots();
    Invalidate();
}

int TKaCurve::PrePrnObjInf(gfx::Bitmap& sheet, int x, int y)
{
    return ka::PrePrnDevRef(*this, sheet, x, y, DevText);
}
