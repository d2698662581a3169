/*
 * Draws "P." and the page number into the picture; SetPgNum repaints at once, while a direct write
 * to PageNumber shows only after the next BmpRePaint.
 */
#include "kapage.h"

TKaPage::TKaPage(gfx::ControlHost* owner) : TKaObj(owner)
{
    Bmp.SetSize(16, 16);
    FixedScale = false;
    ResizeBmp = true;
    SetObjType(otPage);
}

void TKaPage::SetPgNum(int n)
{
    PageNumber = n;
    BmpRePaint();
}

void TKaPage::BmpRePaint()
{
    gfx::Canvas& canvas = Bmp.canvas();
    // The canvas outlives this call, so its brush is restored.
    const gfx::Brush keep = canvas.brush;
    canvas.brush.Color = gfx::clWhite; // the panel is black and white
    canvas.brush.Style = gfx::BrushStyle::Solid;
    canvas.FillRect(0, 0, Bmp.Width(), Bmp.Height());
    canvas.TextOut(0, 0, QStringLiteral("P.") + QString::number(PageNumber));
    canvas.brush = keep;
    Invalidate();
}
