#pragma once
// The panel's answer to the identify frame: its model and memory-map
// variant, firmware, controller machine, serial parameter bytes and the
// communication-code file it holds.
#include "comm/linkframe.h"

#include <cstdint>
#include <optional>
#include <span>

struct TIdentifyReply {
    static constexpr int kLength = comm::kIdentifyReplyData; // the bytes examined
    static constexpr int kMinFirmware = 90; // older panels are refused

    int Model = 0; // low nibble of the model byte
    int MemMapVariant = 0; // its high nibble
    int Firmware = 0;
    int MachineId = 0; // folded into its family
    std::uint8_t Com1Param = 0;
    std::uint8_t Com2Param = 0;
    std::uint32_t FwFileLen = 0;
    std::uint32_t FwFileTime = 0;

    // The reply's data after its function code; nothing when it is shorter
    // than kLength.
    static std::optional<TIdentifyReply> Parse(std::span<const std::uint8_t> data);
};
