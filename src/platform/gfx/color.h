#pragma once
// Colours as stored in records and compared by the drawing rules: 0x00BBGGRR
// (red in the low byte). Panel images hold only pure black and pure white.
#include <QColor>
#include <cstdint>

namespace gfx {

using TColor = std::uint32_t;

inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clRed = 0x0000FF;

inline QRgb ToQRgb(TColor c)
{
    return qRgb(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

inline TColor FromQRgb(QRgb rgb)
{
    return TColor(qRed(rgb)) | (TColor(qGreen(rgb)) << 8) | (TColor(qBlue(rgb)) << 16);
}

inline QColor ToQColor(TColor c) { return QColor(ToQRgb(c)); }

} // namespace gfx
