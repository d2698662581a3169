#pragma once
// A record as the fuzz targets hand it to a reader: copied into a heap block
// of exactly its size, so that a reader reading past its record reads past
// the block, which the address sanitizer reports.
#include "objects/recordwalker.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <span>

namespace testing_fuzz {

class RecordBlock {
public:
    // The first record of input when a whole one starts it; otherwise the
    // whole input, which the reader is to refuse.
    explicit RecordBlock(std::span<const std::uint8_t> input)
    {
        ka::StreamRecord rec;
        ka::RecordWalker walker(input);
        const std::span<const std::uint8_t> part = walker.Next(rec) ? rec.Bytes : input;
        size_ = part.size();
        data_ = std::make_unique<std::uint8_t[]>(size_);
        if (size_ > 0)
            std::memcpy(data_.get(), part.data(), size_);
    }

    std::span<const std::uint8_t> Bytes() const { return {data_.get(), size_}; }
    const std::uint8_t* Data() const { return data_.get(); }
    std::size_t Size() const { return size_; }

private:
    std::unique_ptr<std::uint8_t[]> data_;
    std::size_t size_ = 0;
};

} // namespace testing_fuzz
