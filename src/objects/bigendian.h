#pragma once
// The one place where big-endian panel data is read and written: object and
// page records, the compiled panel image and the serial payload all store
// multi-byte fields most significant byte first.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace ka {

// dst[i] := src[n - 1 - i]. Applied to the first n bytes of a little-endian
// integer it gives the big-endian form of its low 8n bits, and back.
inline void ReverseBytes(std::uint8_t* dst, const std::uint8_t* src, int n)
{
    for (int i = 0; i < n; ++i)
        dst[i] = src[n - 1 - i];
}

inline void PutBE16(std::uint8_t* p, std::uint32_t v)
{
    p[0] = std::uint8_t(v >> 8);
    p[1] = std::uint8_t(v);
}

inline void PutBE32(std::uint8_t* p, std::uint32_t v)
{
    p[0] = std::uint8_t(v >> 24);
    p[1] = std::uint8_t(v >> 16);
    p[2] = std::uint8_t(v >> 8);
    p[3] = std::uint8_t(v);
}

inline std::uint16_t GetBE16(const std::uint8_t* p) { return std::uint16_t((p[0] << 8) | p[1]); }

inline std::uint32_t GetBE32(const std::uint8_t* p)
{
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

// Appends big-endian fields to a growing buffer; PutU16At patches a field
// written earlier (a record's length, known only at its end).
class BEWriter {
public:
    explicit BEWriter(std::vector<std::uint8_t>& out) : out_(out) {}

    void U8(std::uint32_t v) { out_.push_back(std::uint8_t(v)); }
    void U16(std::uint32_t v)
    {
        const std::size_t at = Grow(2);
        PutBE16(out_.data() + at, v);
    }
    void U32(std::uint32_t v)
    {
        const std::size_t at = Grow(4);
        PutBE32(out_.data() + at, v);
    }
    void Bytes(std::span<const std::uint8_t> bytes) { out_.insert(out_.end(), bytes.begin(), bytes.end()); }
    void Zeros(std::size_t n) { out_.insert(out_.end(), n, 0); }
    void PutU16At(std::size_t at, std::uint32_t v)
    {
        if (at + 2 <= out_.size())
            PutBE16(out_.data() + at, v);
    }
    std::size_t Size() const { return out_.size(); }

private:
    std::size_t Grow(std::size_t n)
    {
        const std::size_t at = out_.size();
        out_.resize(at + n);
        return at;
    }
    std::vector<std::uint8_t>& out_;
};

// Reads big-endian fields from bytes of outside origin. A read past the end
// yields 0 and marks the reader failed, so a caller checks Ok() once after a
// group of reads instead of before each one.
class BEReader {
public:
    BEReader(const std::uint8_t* data, std::size_t size) : data_(data), size_(data ? size : 0) {}
    explicit BEReader(std::span<const std::uint8_t> bytes) : BEReader(bytes.data(), bytes.size()) {}

    bool Ok() const { return ok_; }
    std::size_t Pos() const { return pos_; }
    std::size_t Remaining() const { return size_ - pos_; }
    bool Has(std::size_t n) const { return ok_ && n <= Remaining(); }

    std::uint8_t U8()
    {
        if (!Need(1))
            return 0;
        return data_[pos_++];
    }
    std::uint16_t U16()
    {
        if (!Need(2))
            return 0;
        const std::uint16_t v = GetBE16(data_ + pos_);
        pos_ += 2;
        return v;
    }
    std::uint32_t U32()
    {
        if (!Need(4))
            return 0;
        const std::uint32_t v = GetBE32(data_ + pos_);
        pos_ += 4;
        return v;
    }
    std::int16_t I16() { return std::int16_t(U16()); }
    std::int32_t I32() { return std::int32_t(U32()); }

    // The next n bytes, or an empty span (and a failed reader) when fewer remain.
    std::span<const std::uint8_t> Bytes(std::size_t n)
    {
        if (!Need(n))
            return {};
        std::span<const std::uint8_t> s(data_ + pos_, n);
        pos_ += n;
        return s;
    }
    bool Skip(std::size_t n) { return !Bytes(n).empty() || n == 0; }
    void Seek(std::size_t pos)
    {
        if (pos > size_)
            ok_ = false;
        else
            pos_ = pos;
    }

private:
    bool Need(std::size_t n)
    {
        if (!ok_ || n > size_ - pos_) {
            ok_ = false;
            return false;
        }
        return true;
    }
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
    bool ok_ = true;
};

} // namespace ka
