#pragma once
// The library's built-in pictures, found by name: the lamp pictures "BIT-0"
// (blank) to "BIT-18" and "VBIT-0", the unit symbols ("SLENGTH_1" ...) and the
// clock patterns ("HHMMSS_805" ...). All are black on white.
#include "platform/gfx/bitmap.h"

#include <QStringList>
#include <QStringView>
#include <optional>

namespace ka {

// The picture of that name at its own size; nullopt when the library has no
// picture of that name. Names are matched exactly.
std::optional<gfx::Bitmap> FindPictureResource(QStringView name);

// Every name the library has, in a stable order.
QStringList PictureResourceNames();

} // namespace ka
