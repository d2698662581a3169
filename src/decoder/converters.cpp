// The exported names; the work is done by the readers under ordinary names,
// and here their results become the counts the converters report.
#include "converters.h"

#include "objects/kaobj.h"
#include "objects/recordlayout.h"
#include "objreaders.h"
#include "pagerecreaders.h"
#include "recordbytes.h"

namespace {

using namespace ka::layout;

// The record at rec, of at least smallest bytes, within the avail bytes that
// run on to the end of its stream; empty when there is no such record.
kv::Bytes Record(const std::uint8_t* rec, std::size_t avail, std::size_t smallest)
{
    return rec ? kv::RecordOf(kv::Bytes(rec, avail), smallest) : kv::Bytes();
}

// What a converter reports for a read of record: its length, or kvDamaged.
int Consumed(const ka::Result& read, kv::Bytes record) { return read ? int(record.size()) : kvDamaged; }

// Every record is for any destination but a key slot's and an alarm's.
constexpr auto kForAny = [](const auto&, kv::Bytes) { return true; };

// A page or system record of at least smallest bytes into dst; kvOtherSlot,
// and nothing read, when it is not for dst.
template <typename Dst, typename Read, typename For = decltype(kForAny)>
int Convert(Dst* dst, const std::uint8_t* rec, std::size_t avail, std::size_t smallest, Read read, For isFor = kForAny)
{
    const kv::Bytes record = Record(rec, avail, smallest);
    if (!dst || record.empty())
        return kvDamaged;
    if (!isFor(*dst, record))
        return kvOtherSlot;
    return Consumed(read(*dst, record), record);
}

} // namespace

extern "C" {

int _DatatoObjInfo(TKaObj* obj, const std::uint8_t* rec, int, std::size_t avail)
{
    const kv::Bytes record = Record(rec, avail, 0);
    if (!obj || record.empty())
        return kvDamaged;
    // Nothing is read of a page object: its head is all it consumes.
    if (obj->ObjType == otPage)
        return record.size() >= kHeadSize ? int(kHeadSize) : kvDamaged;
    const kv::TypeReader* reader = kv::FindTypeReader(obj->ObjType);
    if (!reader || !reader->Fits(*obj))
        return kvNoReader;
    return Consumed(reader->Read(*obj, record), record);
}

int _DataToKaObj(TKaObj* obj, const std::uint8_t* rec, int, std::size_t avail)
{
    const kv::Bytes record = Record(rec, avail, 0);
    if (!obj || record.empty())
        return kvDamaged;
    // A shape reads its whole record in the head step.
    const int head = obj->ObjType == otShape ? int(record.size()) : int(kHeadSize);
    return kv::DataToBaseRecord(*obj, record) ? head : kvDamaged;
}

int _DataToPgJmp(TPgJmpRec* dst, const std::uint8_t* rec, int, std::size_t avail)
{
    return Convert(dst, rec, avail, kPgJmpBitSize, kv::ReadPgJmp);
}

int _DataToPgFunKey(TPgFunKeyRec* dst, const std::uint8_t* rec, int, std::size_t avail)
{
    return Convert(dst, rec, avail, kFunKeyTailAt, kv::ReadPgFunKey,
                   [](const TPgFunKeyRec& key, kv::Bytes record) { return record[kFunKeySlotAt] == key.KeyIndex; });
}

int _DataToPgSys(TPgSysRec* dst, int index, const std::uint8_t* rec, int, std::size_t avail)
{
    return Convert(dst, rec, avail, kPgSysSize, kv::ReadPgSys,
                   [index](const TPgSysRec&, kv::Bytes record) { return record[kPgSysIndexAt] == index; });
}

int _DataToPgHide(TPgHideRec* dst, const std::uint8_t* rec, int, std::size_t avail)
{
    return Convert(dst, rec, avail, kPgHideFlagsAt + 2, kv::ReadPgHide);
}

int _DataToPLCValSet(TPLCValSetRec* dst, const std::uint8_t* rec, int, std::size_t avail)
{
    return Convert(dst, rec, avail, kValSetSize, kv::ReadPLCValSet);
}

int _DataToMacPowerOn(TMacPowerOnRec* dst, const std::uint8_t* rec, int, std::size_t avail)
{
    return Convert(dst, rec, avail, kMacPowerOnBitSize, kv::ReadMacPowerOn);
}

int _DataToParaDataSet(TParaDataSetRec* dst, const std::uint8_t* rec, int, std::size_t avail)
{
    return Convert(dst, rec, avail, kParaDataSize, kv::ReadParaDataSet);
}

} // extern "C"
