#pragma once
// The 14-byte big-endian head of every stored object record.
#include "kaobjtype.h"
#include "recordlayout.h"

#include <cstddef>
#include <cstdint>
#include <span>

// The point size the page writers store for a font of size 0, and so what
// the reader takes a stored 0 for.
inline constexpr std::uint8_t kStoredSizeOfNone = 8;

struct TObjRecHead {
    TKaObjType Type = 0;
    std::uint16_t Length = 0; // whole record, head included
    std::uint16_t X0 = 0, Y0 = 0; // top-left panel pixel
    std::uint16_t X1 = 0, Y1 = 0; // bottom-right panel pixel, inclusive
    std::uint8_t Style = 0; // gfx::FontStyle bits of the text font
    std::uint8_t Size = 0; // point size of the image font

    void Encode(std::uint8_t* out) const;
    // False when fewer than 14 bytes are given.
    bool Decode(std::span<const std::uint8_t> rec);

    // The limit that writers and readers of object records share: the packed
    // picture of the rectangle the bounds cover (a bound right of or below
    // its opposite counts as one pixel) fits a record. A head beyond it is
    // refused by the readers, so the writers refuse to store one.
    bool BoundsFitARecord() const;
    // Widen the right and bottom bounds to cover a picture of width x height
    // from the left and top ones (a side of 0 or less keeps its bound).
    // False when a bound leaves 16 bits or the bounds no longer fit a record.
    bool CoverPicture(int width, int height);

    bool operator==(const TObjRecHead&) const = default;
};
