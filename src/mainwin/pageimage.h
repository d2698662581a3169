#pragma once
// Pictures of the page being edited, for the clipboard, a BMP file and the
// hidden hex dumps, and the two packings and the text form the dumps use.
#include <QByteArray>
#include <QImage>
#include <cstdint>
#include <span>
#include <vector>

class THmPage;

namespace mw {

// Each byte as six bytes: "0x", its two upper-case hex digits, a comma and a
// zero byte; no line breaks.
QByteArray HexDumpText(std::span<const std::uint8_t> bytes);

// Rows from the top, ceil(width / 8) bytes a row, pixel 8k of a row in bit 7
// of byte k; a bit is set for a black pixel, pixels past the width are white.
std::vector<std::uint8_t> PackRowsHorizontal(const QImage& image);

// The page's objects drawn at zoom 1 (panel pixels x pixel scale).
QImage PagePicture(const THmPage& page);
// The page as its window shows it without grid dots: the zoom-1 picture
// stretched onto the client size.
QImage PageClientPicture(const THmPage& page);
// The page in the panel's vertical-byte format, sized by the panel screen.
std::vector<std::uint8_t> PagePanelBytes(const THmPage& page);
// Each object's picture, whole, copied at its zoom-1 place onto a white
// picture of the page's client size.
QImage PageObjectsPicture(const THmPage& page);

} // namespace mw
