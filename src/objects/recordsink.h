#pragma once
// Where records are written: an open file at a position, or a growing memory
// buffer. Every record writer builds its bytes once and hands them to a sink,
// so a file and a memory block receive identical bytes.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

class QIODevice;

namespace ka {

class RecordSink {
public:
    virtual ~RecordSink() = default;
    // Write bytes at pos; false when the target refused them.
    virtual bool WriteAt(std::uint64_t pos, std::span<const std::uint8_t> bytes) = 0;
};

// Grows the buffer as needed; bytes skipped over are zero.
class MemoryRecordSink : public RecordSink {
public:
    explicit MemoryRecordSink(std::vector<std::uint8_t>& buffer) : buffer_(buffer) {}
    bool WriteAt(std::uint64_t pos, std::span<const std::uint8_t> bytes) override;

private:
    std::vector<std::uint8_t>& buffer_;
};

class FileRecordSink : public RecordSink {
public:
    explicit FileRecordSink(QIODevice& device) : device_(device) {}
    bool WriteAt(std::uint64_t pos, std::span<const std::uint8_t> bytes) override;

private:
    QIODevice& device_;
};

} // namespace ka
