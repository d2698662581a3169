/*
 * Puts bytes at a given position in a memory buffer or a Qt device.
 */
#include "recordsink.h"

#include <QIODevice>
#include <algorithm>

namespace ka {

bool MemoryRecordSink::WriteAt(std::uint64_t pos, std::span<const std::uint8_t> bytes)
{
    const std::uint64_t end = pos + bytes.size();
    if (end > buffer_.max_size())
        return false;
    // Writing 2 bytes at position 4 of a 3-byte buffer grows it to 6, with byte 3 zero.
    if (buffer_.size() < end)
        buffer_.resize(std::size_t(end), 0);
    std::copy(bytes.begin(), bytes.end(), buffer_.begin() + std::ptrdiff_t(pos));
    return true;
}

bool FileRecordSink::WriteAt(std::uint64_t pos, std::span<const std::uint8_t> bytes)
{
    if (!device_.seek(qint64(pos)))
        return false;
    // A partial write counts as failure.
    return device_.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size())) == qint64(bytes.size());
}

} // namespace ka
