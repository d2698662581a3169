#include "recordwalker.h"

#include "bigendian.h"

namespace ka {

bool RecordWalker::Next(StreamRecord& rec)
{
    if (!Ok() || pos_ == stream_.size())
        return false;
    const std::size_t left = stream_.size() - pos_;
    if (left < kHeadSize) {
        error_ = WalkError::RunsPastEnd;
        return false;
    }
    const std::uint8_t* head = stream_.data() + pos_;
    const std::size_t length = GetBE16(head + 2);
    if (length < kHeadSize) {
        error_ = WalkError::RecordTooShort;
        return false;
    }
    if (length > left) {
        error_ = WalkError::RunsPastEnd;
        return false;
    }
    rec.Code = GetBE16(head);
    rec.Offset = pos_;
    rec.Bytes = stream_.subspan(pos_, length);
    pos_ += length;
    return true;
}

} // namespace ka
