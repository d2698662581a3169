/*
 * Steps through a stream of records by their length fields; false means the end or an error, which
 * error_ tells apart.
 */
#include "recordwalker.h"

#include "bigendian.h"

namespace ka {

bool RecordWalker::Next(StreamRecord& rec)
{
    if (!Ok() || pos_ == stream_.size())
        return false;
    const std::size_t left = stream_.size() - pos_;
    if (left < layout::kFrameSize) {
        error_ = WalkError::RunsPastEnd;
        return false;
    }
    const std::uint8_t* head = stream_.data() + pos_;
    const std::size_t length = GetBE16(head + layout::kLengthAt);
    // A length of 0 would otherwise leave pos_ in place and return the same record forever.
    if (length < layout::kFrameSize) {
        error_ = WalkError::RecordTooShort;
        return false;
    }
    if (length > left) {
        error_ = WalkError::RunsPastEnd;
        return false;
    }
    rec.Code = GetBE16(head + layout::kCodeAt);
    rec.Offset = pos_;
    // A view into the stream, frame included, not a copy.
    rec.Bytes = stream_.subspan(pos_, length);
    pos_ += length;
    return true;
}

} // namespace ka
