#pragma once
// The 14-byte big-endian head of every stored object record.
#include "kaobjtype.h"

#include <cstddef>
#include <cstdint>
#include <span>

struct TObjRecHead {
    static constexpr std::size_t kSize = 14;

    TKaObjType Type = 0;
    std::uint16_t Length = 0; // whole record, head included
    std::uint16_t X0 = 0, Y0 = 0; // top-left panel pixel
    std::uint16_t X1 = 0, Y1 = 0; // bottom-right panel pixel, inclusive
    std::uint8_t Style = 0; // gfx::FontStyle bits of the text font
    std::uint8_t Size = 0; // point size of the image font

    void Encode(std::uint8_t* out) const;
    // False when fewer than 14 bytes are given.
    bool Decode(std::span<const std::uint8_t> rec);

    bool operator==(const TObjRecHead&) const = default;
};

// Offset of the length field, which record writers fill in last.
inline constexpr std::size_t kRecLengthOffset = 2;
