#pragma once
// Stored object texts: big-endian UTF-16 (what every writer produces), or the
// older single-byte form, zero-terminated, in the desktop's code page.
#include <QString>

#include <cstdint>
#include <span>

namespace kv {

// n / 2 characters, each high byte first; an odd last byte is ignored.
QString ReadWideTextBE(std::span<const std::uint8_t> src);

// Single-byte text up to its first zero byte (the whole span without one).
QString ReadAnsiText(std::span<const std::uint8_t> src);

// A counted text (its stored byte count is text.size()) is single-byte when
// the bytes before its first zero byte are exactly one fewer than the count.
bool IsSingleByteText(std::span<const std::uint8_t> text);

// A counted text in whichever form it is stored; wide becomes 1 for UTF-16,
// 0 for single-byte. The zero-byte rule cannot tell a UTF-16 text whose only
// zero byte is its last ("一" is 4E 00) from a single-byte one, so data of
// the current version, which holds UTF-16 only, is read as UTF-16 whenever
// its count is even.
QString ReadCountedText(std::span<const std::uint8_t> text, std::uint8_t& wide, int dataVersion);

} // namespace kv
