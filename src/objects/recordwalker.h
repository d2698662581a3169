#pragma once
// The one walker over page data streams and the common area: records follow
// one another, each headed by its BE16 code and its BE16 total length (head
// included). Streams come from files, the clipboard and the panel, so every
// length is checked before a record is handed out; a damaged record stops the
// walk with an error instead of being guessed around.
#include "recordlayout.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace ka {

enum class WalkError {
    None,
    RecordTooShort, // a length field below the 4-byte head
    RunsPastEnd, // a head or a record that the stream ends inside
};

struct StreamRecord {
    std::uint16_t Code = 0;
    std::size_t Offset = 0; // of the record's first byte in the stream
    std::span<const std::uint8_t> Bytes; // the whole record, head included
};

class RecordWalker {
public:
    explicit RecordWalker(std::span<const std::uint8_t> stream) : stream_(stream) {}

    // The next record. False at the end of the stream, and when the record at
    // Offset() is damaged (Error() then says how); the walk stays stopped.
    bool Next(StreamRecord& rec);

    WalkError Error() const { return error_; }
    bool Ok() const { return error_ == WalkError::None; }
    bool AtEnd() const { return Ok() && pos_ == stream_.size(); }
    std::size_t Offset() const { return pos_; }

private:
    std::span<const std::uint8_t> stream_;
    std::size_t pos_ = 0;
    WalkError error_ = WalkError::None;
};

} // namespace ka
