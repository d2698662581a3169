#include "devobjrecords.h"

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
#include "project/objrecordbuilder.h"

namespace prj {

namespace {

// Two values sharing a byte; each keeps to its own nibble.
std::uint8_t Nibbles(unsigned low, unsigned high) { return std::uint8_t((low & 0x0F) | ((high & 0x0F) << 4)); }

} // namespace

std::size_t AppendKaValRecord(std::vector<std::uint8_t>& out, const TKaVal& obj)
{
    ObjRecordBuilder rec(out, obj);
    rec.RefBlock(obj.DevRefRec(obj.RefSpare));
    rec.U8(obj.ValType);
    rec.U8(obj.Is32Bit);
    rec.U8(obj.IntDigits);
    rec.U8(obj.DecDigits);
    rec.U8(obj.ObjFrame);
    rec.U8(obj.DispMode);
    rec.U8(obj.HPos);
    rec.U8(obj.VPos);
    return rec.Finish();
}

std::size_t AppendKaDevBmpRecord(std::vector<std::uint8_t>& out, const TKaDevBmp& obj)
{
    ObjRecordBuilder rec(out, obj);
    rec.RefBlock(obj.DevRefRec(obj.RefSpare));
    rec.U8(obj.OnBmp);
    rec.U8(obj.OffBmp);
    return rec.Finish();
}

std::size_t AppendKaAdvDevBmpRecord(std::vector<std::uint8_t>& out, const TKaAdvDevBmp& obj)
{
    ObjRecordBuilder rec(out, obj);
    rec.RefBlock(obj.DevRefRec(obj.RefSpare));
    rec.U8(obj.BitWordByte());
    rec.U8(obj.OnBmp);
    rec.U8(obj.OffBmp);
    return rec.Finish();
}

std::size_t AppendVrgBmpRecord(std::vector<std::uint8_t>& out, const TVrgBmp& obj)
{
    // The length and the reader both follow the high nibble of byte 24, so
    // any variable-range value is stored as 0x10.
    const bool varRange = obj.VarRange != 0;
    ObjRecordBuilder rec(out, obj);
    rec.RefBlock(obj.DevRefRec(obj.RefSpare));
    rec.U8(ValTypeOrderByte(obj.ValType, obj.RangeOrder));
    rec.U8(Nibbles(obj.Is32Bit, varRange ? 1 : 0));
    for (int i = 0; i < TVrgBmp::kStates; ++i) {
        if (!varRange)
            rec.U32(obj.RangeVals[std::size_t(i)]);
        rec.U8(obj.StatePicNos[std::size_t(i)]);
    }
    return rec.Finish();
}

std::size_t AppendProgBarRecord(std::vector<std::uint8_t>& out, const TProgBar& obj)
{
    ObjRecordBuilder rec(out, obj);
    rec.RefBlock(obj.DevRefRec(obj.RefSpare));
    rec.U8(obj.ValType);
    rec.U8(obj.Is32Bit);
    rec.U32(obj.MaxVal);
    rec.U32(obj.MinVal);
    rec.U8(obj.ProgBarDirect);
    return rec.Finish();
}

std::size_t AppendCirMeterRecord(std::vector<std::uint8_t>& out, const TCirMeter& obj)
{
    ObjRecordBuilder rec(out, obj);
    rec.RefBlock(obj.DevRefRec(obj.RefSpare));
    rec.U8(obj.ValType);
    rec.U16(obj.MaxVal);
    rec.U16(std::uint32_t(obj.MinVal));
    rec.U8(obj.MainDivs);
    rec.U8(obj.SubDivs);
    rec.U8(obj.Is360 ? 1 : 0);
    rec.U8(obj.IntDigits);
    rec.U8(obj.DecDigits);
    rec.PictureBlock(obj.DialData());
    return rec.Finish();
}

namespace {

void AppendCurveFields(ObjRecordBuilder& rec, const TKaCurve& obj, const TRecDevRef& ref)
{
    rec.RefBlock(ref);
    rec.U16(std::uint32_t(obj.MaxPoints));
    rec.U8(Nibbles(obj.TrigIndex, obj.ResetIndex));
    rec.U16(std::uint32_t(obj.VMin));
    rec.U16(std::uint32_t(obj.VMax));
}

} // namespace

std::size_t AppendKaCurveRecord(std::vector<std::uint8_t>& out, const TKaCurve& obj)
{
    ObjRecordBuilder rec(out, obj);
    AppendCurveFields(rec, obj, obj.DevRefRec(obj.RefSpare));
    return rec.Finish();
}

std::size_t AppendKaXyCurveRecord(std::vector<std::uint8_t>& out, const TKaXyCurve& obj)
{
    ObjRecordBuilder rec(out, obj);
    // The XY curve's own panel-memory flag, not the hidden one of the trend curve.
    AppendCurveFields(rec, obj, obj.DevRefRec(obj.RefSpare));
    rec.U16(std::uint32_t(obj.HMin));
    rec.U16(std::uint32_t(obj.HMax));
    return rec.Finish();
}

std::size_t AppendRtcRecord(std::vector<std::uint8_t>& out, const TRtc& obj)
{
    ObjRecordBuilder rec(out, obj);
    rec.RefBlock(obj.DevRefRec(obj.RefSpare));
    rec.U8(obj.TimeType);
    rec.U8(obj.ObjFrame);
    rec.U8(obj.HPos);
    rec.U8(obj.VPos);
    return rec.Finish();
}

std::size_t AppendKaGetValRecord(std::vector<std::uint8_t>& out, const TKaGetVal& obj)
{
    const bool isFloat = obj.ValType == dtFloat;
    ObjRecordBuilder rec(out, obj);
    // Unused read and notify references keep their stored addresses.
    rec.RefBlock(obj.WriteRefRec());
    rec.RefBlock(obj.ReadRefRec());
    rec.RefBlock(obj.CallRefRec());
    rec.U8(obj.CallOpts);
    rec.U8(obj.DispMode);
    rec.U8(obj.RefKey);
    rec.U8(std::uint32_t(obj.UserLevel));
    rec.Zeros(3);
    rec.U8(obj.ObjFrame);
    rec.U8(obj.HPos);
    rec.U8(obj.VPos);
    rec.U8(obj.ValType);
    rec.U8(obj.Is32Bit);
    rec.U8(obj.IntDigits);
    rec.U8(obj.DecDigits);
    if (isFloat) {
        rec.U32(obj.MaxFloat);
        rec.U32(obj.MinFloat);
        rec.U32(obj.MaxVal);
        rec.U32(obj.MinVal);
        rec.U32(obj.MaxFrac);
        rec.U32(obj.MinFrac);
    } else {
        rec.U32(obj.MaxVal);
        rec.U32(obj.MinVal);
        rec.Zeros(16);
    }
    return rec.Finish();
}

int WriteKaValRecord(const TKaObj& obj, ka::RecordSink& sink, std::uint32_t base)
{
    return WriteRecordAs<TKaVal>(obj, sink, base, AppendKaValRecord);
}

int WriteKaDevBmpRecord(const TKaObj& obj, ka::RecordSink& sink, std::uint32_t base)
{
    return WriteRecordAs<TKaDevBmp>(obj, sink, base, AppendKaDevBmpRecord);
}

int WriteKaAdvDevBmpRecord(const TKaObj& obj, ka::RecordSink& sink, std::uint32_t base)
{
    return WriteRecordAs<TKaAdvDevBmp>(obj, sink, base, AppendKaAdvDevBmpRecord);
}

int WriteVrgBmpRecord(const TKaObj& obj, ka::RecordSink& sink, std::uint32_t base)
{
    return WriteRecordAs<TVrgBmp>(obj, sink, base, AppendVrgBmpRecord);
}

int WriteProgBarRecord(const TKaObj& obj, ka::RecordSink& sink, std::uint32_t base)
{
    return WriteRecordAs<TProgBar>(obj, sink, base, AppendProgBarRecord);
}

int WriteCirMeterRecord(const TKaObj& obj, ka::RecordSink& sink, std::uint32_t base)
{
    return WriteRecordAs<TCirMeter>(obj, sink, base, AppendCirMeterRecord);
}

int WriteKaCurveRecord(const TKaObj& obj, ka::RecordSink& sink, std::uint32_t base)
{
    return WriteRecordAs<TKaCurve>(obj, sink, base, AppendKaCurveRecord);
}

int WriteKaXyCurveRecord(const TKaObj& obj, ka::RecordSink& sink, std::uint32_t base)
{
    return WriteRecordAs<TKaXyCurve>(obj, sink, base, AppendKaXyCurveRecord);
}

int WriteRtcRecord(const TKaObj& obj, ka::RecordSink& sink, std::uint32_t base)
{
    return WriteRecordAs<TRtc>(obj, sink, base, AppendRtcRecord);
}

int WriteKaGetValRecord(const TKaObj& obj, ka::RecordSink& sink, std::uint32_t base)
{
    return WriteRecordAs<TKaGetVal>(obj, sink, base, AppendKaGetValRecord);
}

} // namespace prj
