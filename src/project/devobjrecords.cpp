#include "devobjrecords.h"

#include "objects/bigendian.h"
#include "objects/cirmeter.h"
#include "objects/kaadvdevbmp.h"
#include "objects/kacurve.h"
#include "objects/kadevbmp.h"
#include "objects/kagetval.h"
#include "objects/kaval.h"
#include "objects/kaxycurve.h"
#include "objects/progbar.h"
#include "objects/recordsink.h"
#include "objects/rtc.h"
#include "objects/valuetext.h"
#include "objects/vrgbmp.h"

#include <limits>

namespace prj {

namespace {

constexpr std::size_t kMaxRecordLength = std::numeric_limits<std::uint16_t>::max();

// Starts an object record with its head (length 0) and patches the length
// once the record is complete.
class ObjRecordBuilder {
public:
    ObjRecordBuilder(std::vector<std::uint8_t>& out, const TKaObj& obj) : out_(out), w_(out), start_(out.size())
    {
        std::uint8_t head[TObjRecHead::kSize];
        TObjRecHead h = obj.PageRecHead();
        h.Length = 0;
        h.Encode(head);
        w_.Bytes(head);
    }
    ka::BEWriter& W() { return w_; }
    void DevRef(const TRecDevRef& ref)
    {
        std::uint8_t bytes[TRecDevRef::kSize];
        ref.Encode(bytes);
        w_.Bytes(bytes);
    }
    std::size_t Finish()
    {
        const std::size_t length = out_.size() - start_;
        w_.PutU16At(start_ + kRecLengthOffset, std::uint32_t(length));
        return length;
    }

private:
    std::vector<std::uint8_t>& out_;
    ka::BEWriter w_;
    std::size_t start_;
};

// Two values sharing a byte; each keeps to its own nibble.
std::uint8_t Nibbles(unsigned low, unsigned high) { return std::uint8_t((low & 0x0F) | ((high & 0x0F) << 4)); }

template <typename Obj, typename Append>
int WriteAs(TKaObj& obj, ka::RecordSink& sink, std::uint32_t base, Append append)
{
    auto* typed = dynamic_cast<Obj*>(&obj);
    if (!typed)
        return 0;
    std::vector<std::uint8_t> bytes;
    const std::size_t length = append(bytes, *typed);
    if (length == 0)
        return 0;
    sink.WriteAt(base, bytes);
    return int(length);
}

} // namespace

std::size_t AppendKaValRecord(std::vector<std::uint8_t>& out, const TKaVal& obj)
{
    ObjRecordBuilder r(out, obj);
    r.DevRef(obj.DevRefRec(obj.RefSpare));
    r.W().U8(obj.ValType);
    r.W().U8(obj.Is32Bit);
    r.W().U8(obj.IntDigits);
    r.W().U8(obj.DecDigits);
    r.W().U8(obj.ObjFrame);
    r.W().U8(obj.DispMode);
    r.W().U8(obj.HPos);
    r.W().U8(obj.VPos);
    return r.Finish();
}

std::size_t AppendKaDevBmpRecord(std::vector<std::uint8_t>& out, const TKaDevBmp& obj)
{
    ObjRecordBuilder r(out, obj);
    r.DevRef(obj.DevRefRec(obj.RefSpare));
    r.W().U8(obj.OnBmp);
    r.W().U8(obj.OffBmp);
    return r.Finish();
}

std::size_t AppendKaAdvDevBmpRecord(std::vector<std::uint8_t>& out, const TKaAdvDevBmp& obj)
{
    ObjRecordBuilder r(out, obj);
    r.DevRef(obj.DevRefRec(obj.RefSpare));
    r.W().U8(obj.BitWordByte());
    r.W().U8(obj.OnBmp);
    r.W().U8(obj.OffBmp);
    return r.Finish();
}

std::size_t AppendVrgBmpRecord(std::vector<std::uint8_t>& out, const TVrgBmp& obj)
{
    // The length and the reader both follow the high nibble of byte 24, so
    // any variable-range value is stored as 0x10.
    const bool varRange = obj.VarRange != 0;
    ObjRecordBuilder r(out, obj);
    r.DevRef(obj.DevRefRec(obj.RefSpare));
    r.W().U8(Nibbles(obj.ValType, obj.RangeOrder));
    r.W().U8(Nibbles(obj.Is32Bit, varRange ? 1 : 0));
    for (int i = 0; i < TVrgBmp::kStates; ++i) {
        if (!varRange)
            r.W().U32(obj.RangeVals[std::size_t(i)]);
        r.W().U8(obj.StatePicNos[std::size_t(i)]);
    }
    return r.Finish();
}

std::size_t AppendProgBarRecord(std::vector<std::uint8_t>& out, const TProgBar& obj)
{
    ObjRecordBuilder r(out, obj);
    r.DevRef(obj.DevRefRec(obj.RefSpare));
    r.W().U8(obj.ValType);
    r.W().U8(obj.Is32Bit);
    r.W().U32(obj.MaxVal);
    r.W().U32(obj.MinVal);
    r.W().U8(obj.ProgBarDirect);
    return r.Finish();
}

std::size_t AppendCirMeterRecord(std::vector<std::uint8_t>& out, const TCirMeter& obj)
{
    const std::vector<std::uint8_t> picture = obj.BmpData();
    // A wrapped count or length would make the rest of the stream unreadable.
    if (kCirMeterRecHeadSize + picture.size() > kMaxRecordLength)
        return 0;
    ObjRecordBuilder r(out, obj);
    r.DevRef(obj.DevRefRec(obj.RefSpare));
    r.W().U8(obj.ValType);
    r.W().U16(obj.MaxVal);
    r.W().U16(std::uint32_t(obj.MinVal));
    r.W().U8(obj.MainDivs);
    r.W().U8(obj.SubDivs);
    r.W().U8(obj.Is360 ? 1 : 0);
    r.W().U8(obj.IntDigits);
    r.W().U8(obj.DecDigits);
    r.W().U16(std::uint32_t(picture.size()));
    r.W().Bytes(picture);
    return r.Finish();
}

namespace {

void AppendCurveFields(ObjRecordBuilder& r, const TKaCurve& obj, const TRecDevRef& ref)
{
    r.DevRef(ref);
    r.W().U16(std::uint32_t(obj.MaxPoints));
    r.W().U8(Nibbles(obj.TrigIndex, obj.ResetIndex));
    r.W().U16(std::uint32_t(obj.VMin));
    r.W().U16(std::uint32_t(obj.VMax));
}

} // namespace

std::size_t AppendKaCurveRecord(std::vector<std::uint8_t>& out, const TKaCurve& obj)
{
    ObjRecordBuilder r(out, obj);
    AppendCurveFields(r, obj, obj.DevRefRec(obj.RefSpare));
    return r.Finish();
}

std::size_t AppendKaXyCurveRecord(std::vector<std::uint8_t>& out, const TKaXyCurve& obj)
{
    ObjRecordBuilder r(out, obj);
    // The XY curve's own panel-memory flag, not the hidden one of the trend curve.
    AppendCurveFields(r, obj, obj.DevRefRec(obj.RefSpare));
    r.W().U16(std::uint32_t(obj.HMin));
    r.W().U16(std::uint32_t(obj.HMax));
    return r.Finish();
}

std::size_t AppendRtcRecord(std::vector<std::uint8_t>& out, const TRtc& obj)
{
    ObjRecordBuilder r(out, obj);
    r.DevRef(obj.DevRefRec(obj.RefSpare));
    r.W().U8(obj.TimeType);
    r.W().U8(obj.ObjFrame);
    r.W().U8(obj.HPos);
    r.W().U8(obj.VPos);
    return r.Finish();
}

std::size_t AppendKaGetValRecord(std::vector<std::uint8_t>& out, TKaGetVal& obj)
{
    const bool isFloat = obj.ValType == dtFloat;
    ObjRecordBuilder r(out, obj);
    // Unused read and notify references keep their stored addresses.
    r.DevRef(obj.WriteRefRec());
    r.DevRef(obj.ReadRefRec());
    r.DevRef(obj.CallRefRec());
    r.W().U8(obj.CallOpts);
    r.W().U8(obj.DispMode);
    r.W().U8(obj.RefKey);
    r.W().U8(std::uint32_t(obj.UserLevel));
    r.W().Zeros(3);
    r.W().U8(obj.ObjFrame);
    r.W().U8(obj.HPos);
    r.W().U8(obj.VPos);
    r.W().U8(obj.ValType);
    r.W().U8(obj.Is32Bit);
    r.W().U8(obj.IntDigits);
    r.W().U8(obj.DecDigits);
    if (isFloat) {
        r.W().U32(obj.MaxFloat);
        r.W().U32(obj.MinFloat);
        r.W().U32(obj.MaxVal);
        r.W().U32(obj.MinVal);
        r.W().U32(obj.MaxFrac);
        r.W().U32(obj.MinFrac);
    } else {
        r.W().U32(obj.MaxVal);
        r.W().U32(obj.MinVal);
        r.W().Zeros(16);
    }
    const std::size_t length = r.Finish();
    if (isFloat)
        obj.Is32Bit = 1;
    return length;
}

int WriteKaValRecord(TKaObj& obj, ka::RecordSink& sink, std::uint32_t base)
{
    return WriteAs<TKaVal>(obj, sink, base, AppendKaValRecord);
}

int WriteKaDevBmpRecord(TKaObj& obj, ka::RecordSink& sink, std::uint32_t base)
{
    return WriteAs<TKaDevBmp>(obj, sink, base, AppendKaDevBmpRecord);
}

int WriteKaAdvDevBmpRecord(TKaObj& obj, ka::RecordSink& sink, std::uint32_t base)
{
    return WriteAs<TKaAdvDevBmp>(obj, sink, base, AppendKaAdvDevBmpRecord);
}

int WriteVrgBmpRecord(TKaObj& obj, ka::RecordSink& sink, std::uint32_t base)
{
    return WriteAs<TVrgBmp>(obj, sink, base, AppendVrgBmpRecord);
}

int WriteProgBarRecord(TKaObj& obj, ka::RecordSink& sink, std::uint32_t base)
{
    return WriteAs<TProgBar>(obj, sink, base, AppendProgBarRecord);
}

int WriteCirMeterRecord(TKaObj& obj, ka::RecordSink& sink, std::uint32_t base)
{
    return WriteAs<TCirMeter>(obj, sink, base, AppendCirMeterRecord);
}

int WriteKaCurveRecord(TKaObj& obj, ka::RecordSink& sink, std::uint32_t base)
{
    return WriteAs<TKaCurve>(obj, sink, base, AppendKaCurveRecord);
}

int WriteKaXyCurveRecord(TKaObj& obj, ka::RecordSink& sink, std::uint32_t base)
{
    return WriteAs<TKaXyCurve>(obj, sink, base, AppendKaXyCurveRecord);
}

int WriteRtcRecord(TKaObj& obj, ka::RecordSink& sink, std::uint32_t base)
{
    return WriteAs<TRtc>(obj, sink, base, AppendRtcRecord);
}

int WriteKaGetValRecord(TKaObj& obj, ka::RecordSink& sink, std::uint32_t base)
{
    return WriteAs<TKaGetVal>(obj, sink, base, AppendKaGetValRecord);
}

} // namespace prj
