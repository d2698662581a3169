#pragma once
// Readers of the page records (page streams) and the system records (common
// area). Each takes the bytes from the record's code to the end of its stream
// and returns what the exported converter of the same record returns.
#include "objects/panelrecords.h"

#include <cstdint>
#include <span>

namespace kv {

using Bytes = std::span<const std::uint8_t>;

int ReadPgJmp(TPgJmpRec& dst, Bytes avail); // 1000
int ReadPgFunKey(TPgFunKeyRec& dst, Bytes avail); // 1001
int ReadPgSys(TPgSysRec& dst, int index, Bytes avail); // 1002
int ReadPgHide(TPgHideRec& dst, Bytes avail); // 1003
int ReadPLCValSet(TPLCValSetRec& dst, Bytes avail); // 1004, 1006
int ReadMacPowerOn(TMacPowerOnRec& dst, Bytes avail); // 1009
int ReadParaDataSet(TParaDataSetRec& dst, Bytes avail); // 1012

} // namespace kv
