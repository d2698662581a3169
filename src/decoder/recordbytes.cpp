/*
 * Cuts one record off the front of a stream once its own length field has been checked.
 */
#include "recordbytes.h"

#include "objects/bigendian.h"
#include "objects/recordlayout.h"

#include <algorithm>

namespace kv {

std::span<const std::uint8_t> RecordOf(std::span<const std::uint8_t> avail, std::size_t minLength)
{
    if (avail.size() < ka::layout::kFrameSize)
        return {};
    const std::size_t length = ka::GetBE16(avail.data() + ka::layout::kLengthAt);
    // With minLength 0, a length of 0 still fails against the frame.
    if (length < std::max(minLength, ka::layout::kFrameSize) || length > avail.size())
        return {};
    return avail.first(length);
}

} // namespace kv
