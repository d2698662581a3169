#pragma once
// The one reader of the picture files a user loads into an object. The size
// a file's header states is checked before anything is decoded, so a small
// file that claims a huge picture is refused at once instead of costing
// seconds and hundreds of megabytes.
#include "platform/gfx/bitmap.h"
#include "result.h"

#include <QSize>
#include <QString>
#include <climits>

namespace ka {

// No panel screen is larger, so no picture file worth decoding either.
inline constexpr int kMaxPictureFileSide = 4096;

// Reads fileName (any format Qt reads) into picture: its top-left part of
// at most keep (the rest is cut), transparent parts white, colours as in the
// file. An empty keep gives an empty picture. Refused, with picture
// unchanged, when the file is no picture or its format does not state the
// picture's size (those could cost anything to decode), and
// before decoding when a side of its picture is longer than
// kMaxPictureFileSide or the part kept packs into more bytes than a record
// holds; a file whose picture turns out larger than its header states is
// refused by the decoder before it decodes it.
Result ReadPictureFile(const QString& fileName, gfx::Bitmap& picture, QSize keep = QSize(INT_MAX, INT_MAX));

} // namespace ka
