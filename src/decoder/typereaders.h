#pragma once
// The reader of each object type. Each runs the head step, takes the type's
// fields from rec (exactly the record's bytes) and returns rec.size(), or
// kvDamaged when a field, count or block does not fit the record.
#include "converters.h"
#include "objreaders.h"
#include "objects/bigendian.h"
#include "objects/recdevref.h"

namespace kv {

int ReadKaVal(TKaObj& obj, Bytes rec); // 2
int ReadKaDevBmp(TKaObj& obj, Bytes rec); // 3
int ReadVrgBmp(TKaObj& obj, Bytes rec); // 4
int ReadProgBar(TKaObj& obj, Bytes rec); // 8
int ReadCirMeter(TKaObj& obj, Bytes rec); // 9
int ReadKaCurve(TKaObj& obj, Bytes rec); // 14, 15
int ReadRtc(TKaObj& obj, Bytes rec); // 16
int ReadKaGetVal(TKaObj& obj, Bytes rec); // 20
int ReadKaAdvDevBmp(TKaObj& obj, Bytes rec); // 21

int ReadStTxt(TKaObj& obj, Bytes rec); // 1
int ReadStBmp(TKaObj& obj, Bytes rec); // 5
int ReadActBmp(TKaObj& obj, Bytes rec); // 6
int ReadScale(TKaObj& obj, Bytes rec); // 7
int ReadMsgTxt(TKaObj& obj, Bytes rec); // 12
int ReadLight(TKaObj& obj, Bytes rec); // 18
int ReadMetrol(TKaObj& obj, Bytes rec); // 19

int ReadKaBtn(TKaObj& obj, Bytes rec); // 13

// --- shared by the readers ---

// The object as the class its type needs; nullptr for another class.
template <typename T>
T* As(TKaObj& obj)
{
    return dynamic_cast<T*>(&obj);
}

// The object as its type's class after the head step; nullptr, with the
// result to return in headResult, for an object of another class or a head
// the step refuses.
template <typename T>
T* Begin(TKaObj& obj, Bytes rec, int& headResult)
{
    T* typed = As<T>(obj);
    headResult = typed ? DataToBaseRecord(obj, rec) : kvNoReader;
    return headResult > 0 ? typed : nullptr;
}

// A reader over the record positioned behind the head, once the head step
// has run; its failure means the record is too short for its fields.
ka::BEReader FieldsReader(Bytes rec);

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

// The result of a reader: the record's length when every field was there.
inline int Done(const ka::BEReader& r, Bytes rec) { return r.Ok() ? int(rec.size()) : kvDamaged; }

} // namespace kv
