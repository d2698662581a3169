#pragma once
// The system area: the first region of the panel's memory, written by a
// download (and into the simulator file) and read back by an upload. Page
// count, the panel's serial parameter bytes, the controller's machine id,
// the communication-code file's length and time and the ten operator
// passwords; from panel firmware 100 on also the up/down key switch, the
// slave mode, the default port and station and two more device references
// with their values.
#include "objects/result.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace prj {

inline constexpr int kShortSystemArea = 88;
inline constexpr int kLongSystemArea = 130;
inline constexpr int kLongSystemAreaFirmware = 100;

// The size of the system area for a panel firmware version.
int SystemAreaSize(int panelFwVersion);

// Controller ids that the panel reports as one family: 1..3 -> 3;
// 4, 5, 7, 8, 9, 10 -> 4; others as they are.
int FoldMachineId(int machineId);

// Writes Gorm()'s system area into dst, which holds at least
// SystemAreaSize(Gorm().PanelFwVersion) bytes; bytes it does not write keep
// their value (0xFF when the caller filled it so). The file length field
// carries openCommCodeLen when a communication-code file is being sent,
// else the length the panel reported. False (nothing written) when dst is
// too small.
bool EncodeSystemArea(std::span<std::uint8_t> dst, std::optional<std::uint32_t> openCommCodeLen = std::nullopt);
// The same into a new buffer of the right size filled with 0xFF.
std::vector<std::uint8_t> MakeSystemArea(std::optional<std::uint32_t> openCommCodeLen = std::nullopt);

// Adopts an uploaded system area into Gorm(): page-offset count, serial
// parameter bytes, machine id (folded; its device table and the model data
// are loaded), passwords and, from firmware 100, the extended settings. A
// buffer shorter than the firmware's system area is refused and changes
// nothing.
ka::Result DecodeSystemArea(std::span<const std::uint8_t> src);

} // namespace prj
