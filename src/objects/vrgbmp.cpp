/*
 * Turns a device value into one of five states and shows that state's lamp picture.
 * SetCurrentRange runs SelectState on the value and hands the index to SetCurPt, which stores it
 * in CurPt and repaints through BmpRePaint. CurPt is the only link between choosing and drawing,
 * so PaintData can redraw without the value.
 */
#include "vrgbmp.h"

#include "kadevbmp.h"
#include "pagecompose.h"
#include "valuetext.h"

TVrgBmp::TVrgBmp(gfx::ControlHost* owner) : TKaObj(owner), TDevRefFields(ka::kWordDevAddr, QString())
{
    Bmp.SetSize(16, 16);
    SetWidth(16 * Zoom() * DotW());
    SetHeight(16 * Zoom() * DotH());
    FixedScale = false;
    ResizeBmp = false;
    SetObjType(otValueRangePicture);
    BmpLoadResource(u"VBIT-0");
}

void TVrgBmp::SetCurPt(int n)
{
    CurPt = n;
    BmpRePaint();
}

void TVrgBmp::BmpRePaint()
{
    if (CurPt < 0 || CurPt >= kStates) {
        ShrinkToPanel();
        BmpLoadResource(u"VBIT-0");
        GrowToDots();
    } else {
        const int i = RangeOrder != 0 ? kStates - 1 - CurPt : CurPt;
        ka::ShowLampPicture(*this, StatePicNos[std::size_t(i)]);
    }
    Invalidate();
}

int TVrgBmp::SelectState(std::uint32_t v) const
{
    // Sign-extended values order like the signed numbers they stand for.
    const auto key = [this](std::uint32_t raw) -> std::int64_t {
        // With Is32Bit 0 only the low 16 bits count here: 0xFFFF becomes -1 and sorts below 0.
        if (ValType == dtSigned)
            return Is32Bit == 0 ? std::int64_t(std::int16_t(raw)) : std::int64_t(std::int32_t(raw));
        return std::int64_t(raw);
    };
    const std::int64_t value = key(v);
    int chosen = -1;
    for (int i = 0; i < kStates; ++i) {
        const std::int64_t low = key(RangeVals[std::size_t(i)]);
        bool candidate = low <= value;
        // With bounds 0, 10, 20, 30, 40, value 15 gives state 1 in either order, but BmpRePaint
        // then takes picture 3 when RangeOrder is set. The last state has no upper bound.
        if (RangeOrder != 0 && i < kStates - 1)
            candidate = candidate && value < key(RangeVals[std::size_t(i + 1)]);
        if (candidate)
            chosen = i;
    }
    return chosen < 0 ? kStates - 1 : chosen;
}

void TVrgBmp::SetCurrentRange(std::uint32_t v) { SetCurPt(SelectState(v)); }

void TVrgBmp::PaintData(int w, int h, std::span<std::uint8_t> page)
{
    BmpRePaint();
    ka::ComposeIntoPage(*this, w, h, page);
}

int TVrgBmp::PrePrnObjInf(gfx::Bitmap& sheet, int x, int y)
{
    return ka::PrePrnDevRef(*this, sheet, x, y, DevText);
}
