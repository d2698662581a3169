// Readers of the device-bound kinds: fixed fields behind one or three
// device references.
#include "objects/cirmeter.h"
#include "objects/kaadvdevbmp.h"
#include "objects/kacurve.h"
#include "objects/kadevbmp.h"
#include "objects/kagetval.h"
#include "objects/kaval.h"
#include "objects/kaxycurve.h"
#include "objects/progbar.h"
#include "objects/rtc.h"
#include "objects/valuetext.h"
#include "objects/vrgbmp.h"
#include "typereaders.h"

namespace kv {

namespace {

// The fields the trend and the XY curve share behind the reference.
void ReadCurveFields(TKaCurve& curve, ka::BEReader& r)
{
    curve.MaxPoints = r.U16();
    const std::uint8_t indexes = r.U8();
    // One byte holds both indexes: 0x21 gives TrigIndex 1 and ResetIndex 2.
    curve.TrigIndex = indexes & 0x0F;
    curve.ResetIndex = indexes >> 4;
    curve.VMin = r.U16();
    curve.VMax = r.U16();
}

} // namespace

ka::Result ReadKaVal(TKaVal& v, ka::BEReader& r, Bytes)
{
    SetSingleRef(v, ReadRef(r));
    v.ValType = r.U8();
    v.Is32Bit = r.U8();
    v.IntDigits = r.U8();
    v.DecDigits = r.U8();
    v.SetObjFrame(r.U8());
    v.DispMode = r.U8();
    v.HPos = r.U8();
    v.VPos = r.U8();
    return Done(r);
}

ka::Result ReadKaDevBmp(TKaDevBmp& lamp, ka::BEReader& r, Bytes)
{
    // The reference is set at once, but the picture numbers go through their setters only when
    // both bytes were there.
    SetSingleRef(lamp, ReadRef(r));
    const std::uint8_t on = r.U8(), off = r.U8();
    if (!r.Ok())
        return Done(r);
    lamp.SetOnBmp(on);
    lamp.SetOffBmp(off);
    return Done(r);
}

ka::Result ReadKaAdvDevBmp(TKaAdvDevBmp& lamp, ka::BEReader& r, Bytes)
{
    SetSingleRef(lamp, ReadRef(r));
    // Declarators are evaluated left to right, so the stored order is bit/word byte, on picture,
    // off picture.
    const std::uint8_t bitWord = r.U8(), on = r.U8(), off = r.U8();
    if (!r.Ok())
        return Done(r);
    lamp.SetBitWordByte(bitWord);
    lamp.SetOnBmp(on);
    lamp.SetOffBmp(off);
    return Done(r);
}

ka::Result ReadVrgBmp(TVrgBmp& v, ka::BEReader& r, Bytes)
{
    ReadRefAndTypeOrder(r, v);
    const std::uint8_t widthRange = r.U8();
    // The low nibble is the width, the high one the range kind, kept unshifted: 0x41 gives Is32Bit
    // 1 and VarRange 0x40.
    v.Is32Bit = widthRange & 0x0F;
    v.VarRange = widthRange & 0xF0;
    // A state takes five bytes with fixed ranges, a 32-bit limit and a picture number, but one
    // byte with variable ranges. VarRange must therefore be known before the loop, or every later
    // state is read from the wrong place.
    for (std::size_t i = 0; i < std::size_t(TVrgBmp::kStates); ++i) {
        // Variable ranges come from the controller; the record has none.
        if (v.VarRange == 0)
            v.RangeVals[i] = r.U32();
        v.StatePicNos[i] = r.U8();
    }
    // RangeVals and StatePicNos may be partly filled by now; the current state is chosen only
    // after a complete read.
    if (!r.Ok())
        return Done(r);
    v.SetCurPt(0);
    return Done(r);
}

ka::Result ReadProgBar(TProgBar& bar, ka::BEReader& r, Bytes)
{
    SetSingleRef(bar, ReadRef(r));
    bar.ValType = r.U8();
    bar.Is32Bit = r.U8();
    // Both limits take four bytes whatever Is32Bit says, the maximum first.
    bar.MaxVal = r.U32();
    bar.MinVal = r.U32();
    bar.SetBarDir(r.U8());
    return Done(r);
}

ka::Result ReadCirMeter(TCirMeter& meter, ka::BEReader& r, Bytes)
{
    SetSingleRef(meter, ReadRef(r));
    meter.ValType = r.U8();
    // The maximum is read unsigned and the minimum signed: bytes FF F6 are 65526 as a maximum and
    // -10 as a minimum.
    meter.MaxVal = r.U16();
    meter.MinVal = r.I16();
    meter.MainDivs = r.U8();
    meter.SubDivs = r.U8();
    meter.Is360 = r.U8() != 0;
    meter.IntDigits = r.U8();
    meter.DecDigits = r.U8();
    // The dial is drawn again from the fields; its stored picture is only
    // checked to lie within the record.
    r.Skip(r.U16());
    return Done(r);
}

ka::Result ReadKaCurve(TKaCurve& curve, ka::BEReader& r, Bytes)
{
    SetSingleRef(curve, ReadRef(r));
    ReadCurveFields(curve, r);
    return Done(r);
}

ka::Result ReadKaXyCurve(TKaXyCurve& curve, ka::BEReader& r, Bytes)
{
    // The XY curve keeps its own panel-memory flag.
    SetSingleRef(curve, ReadRef(r));
    // The shared fields carry the vertical range; the horizontal one follows them and exists for
    // this kind only.
    ReadCurveFields(curve, r);
    curve.HMin = r.U16();
    curve.HMax = r.U16();
    return Done(r);
}

ka::Result ReadRtc(TRtc& clock, ka::BEReader& r, Bytes)
{
    SetSingleRef(clock, ReadRef(r));
    clock.TimeType = r.U8();
    clock.SetObjFrame(r.U8());
    clock.HPos = r.U8();
    clock.VPos = r.U8();
    return Done(r);
}

ka::Result ReadKaGetVal(TKaGetVal& in, ka::BEReader& r, Bytes)
{
    // The three references are stored as write, read, call. The write one has no used flag, while
    // the other two count as unused when their address is -1.
    in.SetWriteRefRec(ReadRef(r));
    in.SetReadRefRec(ReadRef(r));
    in.SetCallRefRec(ReadRef(r));
    in.ReadUsed = std::int32_t(in.ReadAddr) != -1;
    in.CallUsed = std::int32_t(in.CallAddr) != -1;
    in.CallOpts = r.U8();
    in.DispMode = r.U8();
    in.RefKey = r.U8();
    in.UserLevel = r.U8();
    in.Password.fill(255); // the record holds none
    r.Skip(3);
    in.SetObjFrame(r.U8());
    in.HPos = r.U8();
    in.VPos = r.U8();
    in.ValType = r.U8();
    in.Is32Bit = r.U8();
    in.IntDigits = r.U8();
    in.DecDigits = r.U8();
    // ValType decides the length of the tail: six 32-bit values, 24 bytes, for a float, otherwise
    // two, 8 bytes. In the second case the float and fraction fields keep what they held.
    if (in.ValType == dtFloat) {
        in.MaxFloat = r.U32();
        in.MinFloat = r.U32();
        in.MaxVal = r.U32();
        in.MinVal = r.U32();
        in.MaxFrac = r.U32();
        in.MinFrac = r.U32();
    } else {
        in.MaxVal = r.U32();
        in.MinVal = r.U32();
    }
    return Done(r);
}

} // namespace kv
