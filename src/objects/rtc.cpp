/*
 * Composes the clock's picture by building a resource name from TimeType and fontsize, then
 * drawing that resource inside the frame's margin. If no such resource is found, the picture keeps
 * just its cleared background and the frame.
 */
#include "rtc.h"

#include "pictureresource.h"

TRtc::TRtc(gfx::ControlHost* owner) : TKaObj(owner), TDevRefFields(ka::kWordDevAddr, QString())
{
    // The size comes first because BmpRePaint draws nothing on an empty picture.
    Bmp.SetSize(20, 10);
    SetWidth(20 * Zoom());
    SetHeight(10 * Zoom());
    ResizeBmp = true;
    SetObjType(otClock);
    FontSet(0);
    BmpRePaint();
}

void TRtc::BmpRePaint()
{
    if (Bmp.Empty())
        return;
    ShrinkToPanel();
    const int W = Bmp.Width(), H = Bmp.Height();
    FontSet(fontsize);

    switch (fontsize) {
    case 0: CellName = QStringLiteral("_805"); break;
    case 1: CellName = QStringLiteral("_808"); break;
    case 2: CellName = QStringLiteral("_1208"); break;
    default: CellName = QStringLiteral("_1608"); break;
    }
    BmpClear();
    // The high bits are ignored: TimeType 0x12 with fontsize 2 gives YYYYMMSS_1208.
    switch (TimeType & 0x0F) {
    case 0: FmtName = QStringLiteral("HHMMSS"); break;
    case 1: FmtName = QStringLiteral("SUN"); break;
    default: FmtName = QStringLiteral("YYYYMMSS"); break;
    }
    ResName = FmtName + CellName;

    // A picture too small for its frame gets no margin.
    int m = 0;
    if (ObjFrame == 2 && W > 8 && H > 8)
        m = 3;
    else if (ObjFrame == 3 && W > 6 && H > 6)
        m = 2;
    else if ((ObjFrame == 1 || ObjFrame == 4 || ObjFrame == 5) && W > 5 && H > 5)
        m = 1;
    const int m2 = 2 * m;

    if (const std::optional<gfx::Bitmap> picture = ka::FindPictureResource(ResName)) {
        const int pw = picture->Width(), ph = picture->Height();
        // Never negative, so a picture taller than the room starts at the margin and runs over the
        // bottom.
        const int v = ph / 2 < (H - m2) / 2 ? (H - m2) / 2 - ph / 2 : 0;
        int x = m;
        if (HPos == 1)
            x = W - 1 - m - pw;
        else if (HPos == 2)
            x = W / 2 - pw / 2;
        Bmp.canvas().Draw(x, m + v, picture->Image());
    }
    ObjFramePaint();
    GrowToDots();
    Invalidate();
}

int TRtc::PrePrnObjInf(gfx::Bitmap& sheet, int x, int y)
{
    return ka::PrePrnDevRef(*this, sheet, x, y, DevText);
}
