#pragma once
// A static text's lines, behind the font name in its text area, come in two
// forms: UTF-16 lines (BE16 2m + 2, BE16 2m, 2m bytes each) or single-byte
// lines, each ended by a zero byte. The reader and the writers tell them
// apart by this one rule.
#include "bigendian.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace ka {

// The UTF-16 line walk over lines ends exactly at their end.
inline bool WideLinesFit(std::span<const std::uint8_t> lines)
{
    std::size_t p = 0;
    while (p < lines.size()) {
        if (lines.size() - p < 4)
            return false;
        const std::size_t l = GetBE16(&lines[p]);
        if (l < 2 || lines.size() - p - 4 < l - 2)
            return false;
        p += l + 2;
    }
    return true;
}

// Whether lines are single-byte; first is the BE16 value at their start,
// which may reach into the picture count behind the area. Single-byte when
// that count cannot be a first UTF-16 line, when the zero-ended text there is
// exactly one shorter than it, or when the lines do not walk as UTF-16 (a
// first line that is empty starts with a zero, which no count explains).
inline bool SingleByteLines(std::span<const std::uint8_t> lines, std::size_t first)
{
    std::size_t z = 0;
    while (z < lines.size() && lines[z] != 0)
        ++z;
    return lines.size() < first || z + 1 == first || !WideLinesFit(lines);
}

} // namespace ka
