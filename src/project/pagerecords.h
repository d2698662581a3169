#pragma once
// Stored forms of the page records, shared by the page data stream and the
// common area: each is framed by its BE16 code and BE16 total length, every
// device reference is the 9-byte stored reference, and bytes no field covers
// are zero. Each Append* adds its records to out and returns the bytes added.
#include "objects/kaobjtype.h"
#include "objects/panelrecords.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace prj {

// 1003, 8 bytes, whatever the flags hold (the caller decides whether to store it).
std::size_t AppendPageHideRecord(std::vector<std::uint8_t>& out, const TPgHideRec& hide);
// 1000: 22 bytes for a value or LSB condition, 18 for a bit condition.
std::size_t AppendPgJmpRecord(std::vector<std::uint8_t>& out, const TPgJmpRec& rec);
// 1001: 39 bytes and the tail of the key's kind; slot goes to byte 33.
std::size_t AppendFunKeyRecord(std::vector<std::uint8_t>& out, const TPgFunKeyRec& key, TFunKeyIndex slot);
// 1002, 21 bytes; index 0 buzzer, 1 LED.
std::size_t AppendPgSysRecord(std::vector<std::uint8_t>& out, const TPgSysRec& rec, std::uint8_t index);
// 1004 (clock) or 1006 (page number), 13 bytes.
std::size_t AppendValSetRecord(std::vector<std::uint8_t>& out, TPanelRecCode code, const TPLCValSetRec& rec);

// Records of the common area only.
// 1009: 20 bytes for a value or LSB macro, 17 for a bit macro.
std::size_t AppendMacPowerOnRecord(std::vector<std::uint8_t>& out, const TMacPowerOnRec& rec);
// 1012, 17 bytes.
std::size_t AppendParaDataRecord(std::vector<std::uint8_t>& out, const TParaDataSetRec& rec);
// 1011, 24 bytes.
std::size_t AppendKeyModeRecord(std::vector<std::uint8_t>& out, const TKeyModeRec& rec);

// The record groups, each writing only what is in use.
std::size_t AppendPgJmpRecords(std::vector<std::uint8_t>& out, const std::vector<std::unique_ptr<TPgJmpRec>>& list);
std::size_t AppendFunKeyRecords(std::vector<std::uint8_t>& out, std::span<const TPgFunKeyRec, kFunKeyCount> keys);
std::size_t AppendPgSysRecords(std::vector<std::uint8_t>& out, std::span<const TPgSysRec, 2> alarms);

} // namespace prj
