/*
 * Shows one picture out of a list of states. CurPt holds the state, ShownState turns it into a
 * list entry, and BmpRePaint copies that entry into Bmp and sizes the control to it. State changes
 * pass through SetBmpPt, so the index and the drawing stay together.
 */
#include "actbmp.h"

#include "pagecompose.h"

TActBmp::TActBmp(gfx::ControlHost* owner) : TKaObj(owner), TDevRefFields(ka::kBitDevAddr, QString())
{
    ResizeBmp = false;
    FixedScale = false;
    SetObjType(otMultiStatePicture);
    Bmp.SetSize(16, 16);
    CurPt = 0;
    SetStateNum(2);
}

ka::Result TActBmp::BmpLoad(const QString& fileName, int, int)
{
    ka::Result loaded = LoadStatePic(ShownState(), fileName, *this);
    if (loaded)
        BmpRePaint();
    return loaded;
}

ka::Result TActBmp::BmpCopyIn(const gfx::Bitmap& picture, int state) { return CopyStatePic(picture, state, *this); }

void TActBmp::SetBmpPt(int n)
{
    CurPt = n;
    Bmp.Fill(gfx::clWhite);
    BmpRePaint();
}

void TActBmp::SetStateNum(std::uint8_t n)
{
    // Compared before ResizeStates changes the list length; afterwards the two would no longer
    // differ.
    const bool fewer = int(n) < int(StatePics.size());
    TotalState = n;
    ResizeStates(n, QSize(16, 16));
    if (fewer)
        SetBmpPt(int(TotalState) - 1);
}

void TActBmp::CurRangeSelect(std::uint32_t v)
{
    CurVal = v;
    CurPt = 0;
    if ((StateMode & 0xF0) == kStateFromBit)
        CurPt = v != 0 ? 1 : 0;
    SetBmpPt(CurPt);
}

void TActBmp::BmpRePaint()
{
    if (TotalState == 0) {
        Invalidate();
        return;
    }
    const gfx::Bitmap* picture = StatePic(ShownState());
    if (!picture) {
        // A state index from outside that names no state shows nothing.
        Bmp.Fill(gfx::clWhite);
        Invalidate();
        return;
    }
    const int pw = picture->Width(), ph = picture->Height();
    Bmp.SetSize(pw, ph);
    if (pw > 0 && ph > 0) {
        // A 16 x 16 picture at dot size 2 needs a 32 x 32 bitmap: it is drawn unscaled in the top
        // left corner, then stretched over the whole.
        Bmp.SetSize(pw * DotW(), ph * DotH());
        SetWidth(Bmp.Width() * Zoom());
        SetHeight(Bmp.Height() * Zoom());
        Bmp.canvas().Draw(0, 0, picture->Image());
        Bmp.StretchTopLeft(pw, ph);
    }
    Invalidate();
}

void TActBmp::PaintData(int w, int h, std::span<std::uint8_t> page)
{
    BmpRePaint();
    ka::ComposeIntoPage(*this, w, h, page);
}

int TActBmp::PrePrnObjInf(gfx::Bitmap& sheet, int x, int y)
{
    return ka::PrePrnDevRef(*this, sheet, x, y, DevText);
}
