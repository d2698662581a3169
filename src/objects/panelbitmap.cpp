/*
 * Converts between 32-bit images and one-bit pictures stored in bands of eight rows. One pack and
 * unpack pair rounds a partial last band up, the other drops it, so their sizes differ unless the
 * height is a multiple of 8. Packing sets a bit only for pure black, so a coloured or grey picture
 * has to go through the threshold step first, or its dark greys are lost as white.
 */
#include "panelbitmap.h"

#include <algorithm>

namespace ka {

namespace {

constexpr QRgb kBlack = 0xFF000000u;
constexpr QRgb kWhite = 0xFFFFFFFFu;

// Alpha is masked off, so a fully transparent black still counts as black, while 0xFF010101 does
// not.
inline bool IsBlackRgb(QRgb rgb) { return (rgb & 0xFFFFFF) == 0; }

} // namespace

std::size_t PanelBitmapSize(int width, int height)
{
    if (width <= 0 || height <= 0)
        return 0;
    // Rounds up to whole bands: 128 x 60 needs 8 x 128 = 1024 bytes. The factors are widened first
    // so that a large product cannot overflow int.
    return std::size_t((height + 7) / 8) * std::size_t(width);
}

void PackPanelBitmap(const gfx::Bitmap& image, int dotWidth, int dotHeight, std::span<std::uint8_t> dst)
{
    // The row loops below only OR bits in, so old contents would show through without this; bytes
    // past the picture also end up zero.
    std::fill(dst.begin(), dst.end(), 0);
    dotWidth = std::max(1, dotWidth);
    dotHeight = std::max(1, dotHeight);
    // A partial dot at the right or bottom edge is dropped: 129 pixels at dot width 2 make 64
    // columns.
    const int w = image.Width() / dotWidth;
    const int h = image.Height() / dotHeight;
    if (w <= 0 || h <= 0)
        return;
    const QImage& img = image.Image();
    // A band's bytes take their bits row by row: each row is read once, in
    // order, and the common undotted picture packs in a loop the compiler
    // can widen. A whole undotted band makes each byte from its eight rows
    // at once, written once.
    for (int band = 0; band < h; band += 8) {
        const std::size_t out = std::size_t(band / 8) * std::size_t(w);
        if (out >= dst.size())
            break;
        // A short dst cuts the band in mid-row: with w 128 and 200 bytes, band 0 is whole, band 1
        // gets 72 columns and the loop then stops.
        const int columns = int(std::min<std::size_t>(std::size_t(w), dst.size() - out));
        std::uint8_t* const bytes = dst.data() + out;
        const int rows = std::min(8, h - band);
        if (rows == 8 && dotWidth == 1 && dotHeight == 1) {
            const QRgb* line[8];
            for (int l = 0; l < 8; ++l)
                line[l] = reinterpret_cast<const QRgb*>(img.constScanLine(band + l));
            for (int x = 0; x < columns; ++x) {
                unsigned byte = 0;
                // Black in rows 0 and 3 alone gives 0x01 | 0x08 = 0x09.
                for (int l = 0; l < 8; ++l)
                    byte |= unsigned(IsBlackRgb(line[l][x])) << l;
                bytes[x] = std::uint8_t(byte);
            }
            continue;
        }
        for (int l = 0; l < rows; ++l) {
            const auto* line = reinterpret_cast<const QRgb*>(img.constScanLine((band + l) * dotHeight));
            const auto bit = std::uint8_t(1u << l);
            if (dotWidth == 1) {
                for (int x = 0; x < columns; ++x)
                    bytes[x] |= IsBlackRgb(line[x]) ? bit : 0;
            } else {
                for (int x = 0; x < columns; ++x)
                    bytes[x] |= IsBlackRgb(line[x * dotWidth]) ? bit : 0;
            }
        }
    }
}

std::vector<std::uint8_t> PackPanelBitmap(const gfx::Bitmap& image, int dotWidth, int dotHeight)
{
    // Clamped here as well, because the size below divides by the dots before the other overload
    // can clamp them.
    dotWidth = std::max(1, dotWidth);
    dotHeight = std::max(1, dotHeight);
    std::vector<std::uint8_t> out(PanelBitmapSize(image.Width() / dotWidth, image.Height() / dotHeight));
    PackPanelBitmap(image, dotWidth, dotHeight, out);
    return out;
}

void UnpackPanelBitmap(gfx::Bitmap& image, std::span<const std::uint8_t> data)
{
    const int w = image.Width(), h = image.Height();
    if (w <= 0 || h <= 0)
        return;
    // What the bytes do not cover is white: one fill, not a pass over every
    // pixel, so a picture that holds few bytes or none costs little.
    if (data.size() < PanelBitmapSize(w, h))
        image.Fill(gfx::clWhite);
    QImage& img = image.Image();
    std::size_t in = 0;
    for (int band = 0; band < h && in < data.size(); band += 8) {
        const int rows = std::min(8, h - band);
        QRgb* lines[8];
        // In a shorter last band only the first entries of lines are set, and the byte's upper
        // bits are ignored.
        for (int l = 0; l < rows; ++l)
            lines[l] = reinterpret_cast<QRgb*>(img.scanLine(band + l));
        for (int x = 0; x < w && in < data.size(); ++x) {
            const std::uint8_t byte = data[in++];
            // Both colours are written, so an image that data covers in full needs no fill
            // beforehand.
            for (int l = 0; l < rows; ++l)
                lines[l][x] = (byte >> l) & 1 ? kBlack : kWhite;
        }
    }
}

void PackFullBands(const gfx::Bitmap& image, std::span<std::uint8_t> dst)
{
    std::fill(dst.begin(), dst.end(), 0);
    const int w = image.Width(), bands = image.Height() / 8;
    const QImage& img = image.Image();
    for (int band = 0; band < bands; ++band)
        for (int k = 0; k < 8; ++k) {
            const auto* line = reinterpret_cast<const QRgb*>(img.constScanLine(band * 8 + k));
            for (int x = 0; x < w; ++x) {
                const std::size_t at = std::size_t(band) * std::size_t(w) + std::size_t(x);
                // The bound is tested per pixel, so a short dst simply loses the columns past its
                // end.
                if (at < dst.size() && IsBlackRgb(line[x]))
                    dst[at] |= std::uint8_t(1u << k);
            }
        }
}

void UnpackFullBands(gfx::Bitmap& image, std::span<const std::uint8_t> data)
{
    // Only set bits are drawn below, so the white must come first; it also covers the rows under
    // the last full band, such as 56 to 59 of a height of 60.
    image.Fill(gfx::clWhite);
    const int w = image.Width(), bands = image.Height() / 8;
    QImage& img = image.Image();
    for (int band = 0; band < bands; ++band)
        for (int k = 0; k < 8; ++k) {
            auto* line = reinterpret_cast<QRgb*>(img.scanLine(band * 8 + k));
            for (int x = 0; x < w; ++x) {
                const std::size_t at = std::size_t(band) * std::size_t(w) + std::size_t(x);
                if (at < data.size() && (data[at] >> k) & 1)
                    line[x] = kBlack;
            }
        }
}

void ThresholdToMono(gfx::Bitmap& image)
{
    QImage& img = image.Image();
    for (int y = 0; y < img.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            const QRgb c = line[x];
            // Integer form of 0.299 R + 0.587 G + 0.114 B < 128.
            const int luma1000 = 299 * qRed(c) + 587 * qGreen(c) + 114 * qBlue(c);
            // Pure red gives 299 x 255 = 76245 and turns black, pure green 149685 and turns white.
            // Alpha has no say, and the result is opaque.
            line[x] = luma1000 < 128000 ? kBlack : kWhite;
        }
    }
}

} // namespace ka
