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
// The desktop's face colour of buttons, which place-holder pictures use; not
// black, so it packs as light panel pixels.
inline constexpr TColor clBtnFace = 0xF0F0F0;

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
