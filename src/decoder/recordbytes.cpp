#include "recordbytes.h"

#include "objects/bigendian.h"

#include <algorithm>

namespace kv {

std::span<const std::uint8_t> RecordOf(std::span<const std::uint8_t> avail, std::size_t minLength)
{
    if (avail.size() < kFrameSize)
        return {};
    const std::size_t length = ka::GetBE16(avail.data() + 2);
    if (length < std::max(minLength, kFrameSize) || length > avail.size())
        return {};
    return avail.first(length);
}

} // namespace kv
