#pragma once
// The reader of each object kind. The dispatcher checks the object's class
// and runs the head step; each reader then takes its kind's fields from r,
// positioned behind the head of rec (exactly the record's bytes), and
// returns Done(r) or what went wrong where.
#include "objects/bigendian.h"
#include "objects/recdevref.h"
#include "objreaders.h"

class TStTxt;
class TKaVal;
class TKaDevBmp;
class TVrgBmp;
class TStBmp;
class TActBmp;
class TScale;
class TProgBar;
class TCirMeter;
class TMsgTxt;
class TKaBtn;
class TKaCurve;
class TKaXyCurve;
class TRtc;
class TLight;
class TMetrol;
class TKaGetVal;
class TKaAdvDevBmp;

namespace kv {

ka::Result ReadStTxt(TStTxt& txt, ka::BEReader& r, Bytes rec); // 1
ka::Result ReadKaVal(TKaVal& v, ka::BEReader& r, Bytes rec); // 2
ka::Result ReadKaDevBmp(TKaDevBmp& lamp, ka::BEReader& r, Bytes rec); // 3
ka::Result ReadVrgBmp(TVrgBmp& v, ka::BEReader& r, Bytes rec); // 4
ka::Result ReadStBmp(TStBmp& pic, ka::BEReader& r, Bytes rec); // 5
ka::Result ReadActBmp(TActBmp& act, ka::BEReader& r, Bytes rec); // 6
ka::Result ReadScale(TScale& scale, ka::BEReader& r, Bytes rec); // 7
ka::Result ReadProgBar(TProgBar& bar, ka::BEReader& r, Bytes rec); // 8
ka::Result ReadCirMeter(TCirMeter& meter, ka::BEReader& r, Bytes rec); // 9
ka::Result ReadMsgTxt(TMsgTxt& msg, ka::BEReader& r, Bytes rec); // 12
ka::Result ReadKaBtn(TKaBtn& btn, ka::BEReader& r, Bytes rec); // 13
ka::Result ReadKaCurve(TKaCurve& curve, ka::BEReader& r, Bytes rec); // 14
ka::Result ReadKaXyCurve(TKaXyCurve& curve, ka::BEReader& r, Bytes rec); // 15
ka::Result ReadRtc(TRtc& clock, ka::BEReader& r, Bytes rec); // 16
ka::Result ReadLight(TLight& light, ka::BEReader& r, Bytes rec); // 18
ka::Result ReadMetrol(TMetrol& unit, ka::BEReader& r, Bytes rec); // 19
ka::Result ReadKaGetVal(TKaGetVal& in, ka::BEReader& r, Bytes rec); // 20
ka::Result ReadKaAdvDevBmp(TKaAdvDevBmp& lamp, ka::BEReader& r, Bytes rec); // 21

// --- shared by the readers ---

// The record is damaged where r stands.
ka::Result Damaged(const ka::BEReader& r, const QString& why);
// Every field was there, or the record ends inside them.
ka::Result Done(const ka::BEReader& r);

// The 9-byte device reference at the reader's position.
TRecDevRef ReadRef(ka::BEReader& r);

// The single reference of a device-bound object, its spare byte included.
template <typename T>
void SetSingleRef(T& obj, const TRecDevRef& ref)
{
    obj.SetDevRefRec(ref);
    obj.RefSpare = ref.Spare;
}

// The reference and the byte behind it that the multi-state kinds share:
// value type in the low nibble, reverse order in the high one.
template <typename T>
void ReadRefAndTypeOrder(ka::BEReader& r, T& obj)
{
    SetSingleRef(obj, ReadRef(r));
    const std::uint8_t typeOrder = r.U8();
    obj.ValType = typeOrder & 0x0F;
    obj.RangeOrder = typeOrder >> 4;
}

} // namespace kv
