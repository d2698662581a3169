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
    Bmp.Fill(gfx::clBtnFace);
}

int TKaCurve::PrePrnObjInf(gfx::Bitmap& sheet, int x, int y)
{
    return ka::PrePrnDevRef(*this, sheet, x, y, DevText);
}
