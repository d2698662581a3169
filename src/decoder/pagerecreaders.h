#pragma once
// Readers of the page records (page streams) and the system records (common
// area). Each takes one whole record (exactly its bytes, at least the
// smallest size of its code) and fills dst, or says where it is damaged; dst
// is left as it was then. Which key slot or alarm a record is for the
// caller checks first.
#include "objects/panelrecords.h"
#include "objects/result.h"

#include <cstdint>
#include <span>

namespace kv {

using Bytes = std::span<const std::uint8_t>;

ka::Result ReadPgJmp(TPgJmpRec& dst, Bytes rec); // 1000
ka::Result ReadPgFunKey(TPgFunKeyRec& dst, Bytes rec); // 1001
ka::Result ReadPgSys(TPgSysRec& dst, Bytes rec); // 1002
ka::Result ReadPgHide(TPgHideRec& dst, Bytes rec); // 1003
ka::Result ReadPLCValSet(TPLCValSetRec& dst, Bytes rec); // 1004, 1006
ka::Result ReadMacPowerOn(TMacPowerOnRec& dst, Bytes rec); // 1009
ka::Result ReadParaDataSet(TParaDataSetRec& dst, Bytes rec); // 1012

} // namespace kv
