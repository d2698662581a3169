#pragma once
// The bounds every converter checks before it reads: a record's length field
// must lie within the bytes left in its stream.
#include <cstddef>
#include <cstdint>
#include <span>

namespace kv {

// The record at the start of avail: its length field's worth of bytes, when
// that length is at least minLength (and the frame) and lies within avail;
// empty otherwise.
std::span<const std::uint8_t> RecordOf(std::span<const std::uint8_t> avail, std::size_t minLength);

} // namespace kv
