#pragma once
// The common area: the project-wide records at the start of the panel memory
// image and of the project file (power-on macro, parameter block, function
// keys, alarms, page-change conditions, clock write-back address; for the
// key-string machines the key-string settings alone), built in memory from
// Gorm() and decoded back into it.
#include "project/converterlib.h"
#include "project/readresult.h"

#include <cstdint>
#include <span>
#include <vector>

namespace prj {

// The records in the order the panel reads them, each only when it is in use.
std::size_t WriteCommonRecords(std::vector<std::uint8_t>& out);
// The common area of the project: WriteCommonRecords, or for the key-string
// machines the one key-string record.
std::vector<std::uint8_t> CommonAreaBytes();
// Puts the common area at the start of Gorm().ImageBuf (grown when it is
// shorter) and returns its length.
int CompileCommonArea();

// Resets the records a common area holds, then reads the records of area
// back into Gorm() with the converters of table. The walk ends at a code the
// common area does not hold; a key slot of 14 or more and an alarm index
// other than 0 and 1 are skipped. A damaged record stops the read with an
// error; what was read before it stays. For the key-string machines only the
// key-string record is read and nothing is reset.
ka::Result DecodeCommonArea(std::span<const std::uint8_t> area, const ConverterTable& table);
// The same with the converter library loaded for this read and freed after
// it; when it cannot be loaded the records keep their reset values.
ka::Result DecodeCommonArea(std::span<const std::uint8_t> area);

// Record 1011 (ka::layout::kKeyModeSize bytes) at offset into the
// key-string fields of Gorm(); failed, and nothing changed, when no whole
// 1011 record is there.
ka::Result DecodeKeyModeRec(std::span<const std::uint8_t> bytes, std::size_t offset);

} // namespace prj
