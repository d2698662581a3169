// The exported names; the work is done by the readers under ordinary names.
#include "converters.h"

#include "objects/kaobj.h"
#include "objreaders.h"
#include "pagerecreaders.h"

namespace {

kv::Bytes Avail(const std::uint8_t* rec, std::size_t avail) { return rec ? kv::Bytes(rec, avail) : kv::Bytes(); }

} // namespace

extern "C" {

int _DatatoObjInfo(TKaObj* obj, const std::uint8_t* rec, int, std::size_t avail)
{
    return obj ? kv::DataToObjInfo(*obj, Avail(rec, avail)) : kvDamaged;
}

int _DataToKaObj(TKaObj* obj, const std::uint8_t* rec, int, std::size_t avail)
{
    return obj ? kv::DataToKaObj(*obj, Avail(rec, avail)) : kvDamaged;
}

int _DataToPgJmp(TPgJmpRec* dst, const std::uint8_t* rec, int, std::size_t avail)
{
    return dst ? kv::ReadPgJmp(*dst, Avail(rec, avail)) : kvDamaged;
}

int _DataToPgFunKey(TPgFunKeyRec* dst, const std::uint8_t* rec, int, std::size_t avail)
{
    return dst ? kv::ReadPgFunKey(*dst, Avail(rec, avail)) : kvDamaged;
}

int _DataToPgSys(TPgSysRec* dst, int index, const std::uint8_t* rec, int, std::size_t avail)
{
    return dst ? kv::ReadPgSys(*dst, index, Avail(rec, avail)) : kvDamaged;
}

int _DataToPgHide(TPgHideRec* dst, const std::uint8_t* rec, int, std::size_t avail)
{
    return dst ? kv::ReadPgHide(*dst, Avail(rec, avail)) : kvDamaged;
}

int _DataToPLCValSet(TPLCValSetRec* dst, const std::uint8_t* rec, int, std::size_t avail)
{
    return dst ? kv::ReadPLCValSet(*dst, Avail(rec, avail)) : kvDamaged;
}

int _DataToMacPowerOn(TMacPowerOnRec* dst, const std::uint8_t* rec, int, std::size_t avail)
{
    return dst ? kv::ReadMacPowerOn(*dst, Avail(rec, avail)) : kvDamaged;
}

int _DataToParaDataSet(TParaDataSetRec* dst, const std::uint8_t* rec, int, std::size_t avail)
{
    return dst ? kv::ReadParaDataSet(*dst, Avail(rec, avail)) : kvDamaged;
}

} // extern "C"
