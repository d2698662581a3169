#pragma once
// How an object's device references are named: as bit or word devices (the
// kind) and in which range class. The listing, the multiple copy's address
// steps and the rebuild of reference texts after a load or paste all ask
// here, so a kind's class is written once.
#include <cstdint>
#include <optional>

class TKaObj;

namespace ka {

inline constexpr int kBitRef = 0;
inline constexpr int kWordRef = 1;

// A mode byte names the kind in its high nibble and the range class in its low.
constexpr int RefKindOfMode(std::uint8_t mode) { return mode >> 4; }
constexpr std::uint8_t RangeClassOfMode(std::uint8_t mode) { return mode & 0x0F; }

struct TRefClass {
    int Kind = kWordRef;
    std::uint8_t RangeClass = 0;
};

// The class of the object's one reference, or, for a kind with write, read
// and notify references, of the write and read ones (the notify reference is
// a bit). Empty for an object whose references are not stored.
std::optional<TRefClass> RefClassOf(const TKaObj& obj);

} // namespace ka
