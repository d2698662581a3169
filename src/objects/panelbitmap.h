#pragma once
// The panel's packed monochrome picture format: bands of 8 rows from the top,
// each band one byte per column from the left, bit k of a byte the pixel in
// row k of the band, a set bit a dark pixel. Size: ceil(h / 8) x w bytes.
#include "platform/gfx/bitmap.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace ka {

// Byte count of a w x h picture; 0 for empty or negative sizes.
std::size_t PanelBitmapSize(int width, int height);

// Pack a picture that is drawn with dots of dotWidth x dotHeight pixels:
// the top-left pixel of every dot is sampled. dst is zeroed and receives at
// most dst.size() bytes.
void PackPanelBitmap(const gfx::Bitmap& image, int dotWidth, int dotHeight, std::span<std::uint8_t> dst);
std::vector<std::uint8_t> PackPanelBitmap(const gfx::Bitmap& image, int dotWidth = 1, int dotHeight = 1);

// Unpack into image at its current size. Only the bytes given are read and
// unpacked; the pixels they do not cover become white.
void UnpackPanelBitmap(gfx::Bitmap& image, std::span<const std::uint8_t> data);

// Page-image packing of whole bands only: the rows below the last full band
// are neither packed nor unpacked. The packed size is width x (height / 8).
void PackFullBands(const gfx::Bitmap& image, std::span<std::uint8_t> dst);
void UnpackFullBands(gfx::Bitmap& image, std::span<const std::uint8_t> data);

// Black and white by luminance: 0.299 R + 0.587 G + 0.114 B below 128 is black.
void ThresholdToMono(gfx::Bitmap& image);

} // namespace ka
