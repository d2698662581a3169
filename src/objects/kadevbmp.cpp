/*
 * Shows a lamp by loading a built-in picture into Bmp. State changes and repaints go through the
 * virtual setters SetOnBmp and SetOffBmp, which store the number and call ShowLampPicture.
 */
#include "kadevbmp.h"

#include "pagecompose.h"

#include <algorithm>

namespace ka {

QString LampPictureName(std::uint8_t pictureNo)
{
    const int k = pictureNo == kNoLampPicture ? -1 : std::min<int>(pictureNo, kLastLampPicture);
    return QStringLiteral("BIT-%1").arg(k + 1);
}

void ShowLampPicture(TKaObj& obj, std::uint8_t pictureNo)
{
    obj.ShrinkToPanel();
    obj.BmpLoadResource(LampPictureName(pictureNo));
    // The blank picture is left as loaded; the others are reduced to black and white before they
    // grow to the dot size.
    if (pictureNo != kNoLampPicture)
        TKaObj::BmpModify(obj.Bmp);
    obj.GrowToDots();
}

} // namespace ka

TKaDevBmp::TKaDevBmp(gfx::ControlHost* owner) : TKaObj(owner), TDevRefFields(ka::kBitDevAddr, QString())
{
    Bmp.SetSize(16, 16);
    SetWidth(16 * Zoom());
    SetHeight(16 * Zoom());
    // During construction the virtual setters called from here are this class's own, even for a
    // derived lamp.
    SetCurPt(0);
    FixedScale = false;
    ResizeBmp = false;
    SetObjType(otBitLamp);
    // A new lamp shows blank until it is next redrawn.
    BmpLoadResource(u"BIT-0");
    OnBmp = 0;
    OffBmp = 0;
}

void TKaDevBmp::SetOnBmp(std::uint8_t n)
{
    OnBmp = n;
    ka::ShowLampPicture(*this, n);
}

void TKaDevBmp::SetOffBmp(std::uint8_t n)
{
    OffBmp = n;
    ka::ShowLampPicture(*this, n);
}

void TKaDevBmp::SetCurPt(int n)
{
    CurPt = n;
    if (n == 1)
        SetOnBmp(OnBmp);
    else
        SetOffBmp(OffBmp);
}

void TKaDevBmp::BmpRePaint()
{
    if (CurPt != 0)
        SetOnBmp(OnBmp);
    else
        SetOffBmp(OffBmp);
}

void TKaDevBmp::PaintData(int w, int h, std::span<std::uint8_t> page)
{
    // Replaces a blank or outdated Bmp with the picture for CurPt before it goes into the page.
    BmpRePaint();
    ka::ComposeIntoPage(*this, w, h, page);
}

int TKaDevBmp::PrePrnObjInf(gfx::Bitmap& sheet, int x, int y)
{
    return ka::PrePrnDevRef(*this, sheet, x, y, DevText);
}
