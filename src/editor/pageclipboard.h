#pragma once
// The page clipboard, shared by the screen pages and the image pages: a
// block of page data (the stream's length as a 4-byte little-endian number,
// then the stream) under one of two formats. The clipboard is read, never
// kept open, and what comes from it is checked before anything uses it.
#include "objects/result.h"

#include <QByteArray>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace ed {

enum class ClipFormat {
    Selection, // copied objects, without page records
    WholePage, // a page's whole compiled data
};

inline constexpr char kMimeSelection[] = "application/x-norvik-cf-myformat";
inline constexpr char kMimeWholePage[] = "application/x-norvik-cf-allpageformat";

const char* MimeType(ClipFormat format);

// Replaces the clipboard's content by stream's block under format.
void PutOnClipboard(ClipFormat format, std::span<const std::uint8_t> stream);
bool ClipboardHolds(ClipFormat format);
// The block under format, as the clipboard holds it; none when it holds none.
std::optional<QByteArray> ClipboardBlock(ClipFormat format);

} // namespace ed
