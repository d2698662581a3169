#pragma once
// The panel's four built-in bitmap fonts and the conversion of wide texts to
// the single-byte code page.
//
// A glyph table holds codes 0-127 in code order, `height` bytes per glyph,
// one byte per row from the top; bit j of a row byte is column j from the
// left and a set bit is a dark pixel. The glyph of code c starts at byte
// height x c.
#include "platform/gfx/bitmap.h"

#include <QByteArray>
#include <QSize>
#include <QString>
#include <QStringView>
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace ka {

extern const std::array<std::uint8_t, 128 * 8> kPanelFont5x8;
extern const std::array<std::uint8_t, 128 * 8> kPanelFont8x8;
extern const std::array<std::uint8_t, 128 * 12> kPanelFont8x12;
extern const std::array<std::uint8_t, 128 * 16> kPanelFont8x16;

// One panel font index (the `fontsize` of an object): its glyph cell, the
// desktop font that previews it on an object image, and the point size that
// the record head stores for it.
struct PanelFontInfo {
    int Index;
    QSize Cell;
    const char* PreviewName;
    int PointSize;
    std::span<const std::uint8_t> Glyphs;
};

// The font of index 0..3; nullptr for any other value.
const PanelFontInfo* PanelFont(int index);

// The font that drawing uses for a font value: 1, 2 and 3 are themselves,
// any other value draws with the 5 x 8 font.
const PanelFontInfo& PanelDrawFont(int font);

// Draw one glyph: b becomes the glyph cell of the font, black on white.
// Codes from 128 up have no glyph and draw a blank cell.
void DrawPanelGlyph(gfx::Bitmap& b, int font, unsigned char code);

// Draw a text with abutting glyphs: b becomes text.size() cells wide and one
// cell high.
void DrawPanelText(gfx::Bitmap& b, int font, std::string_view text);

// The single-byte code page that wide texts are converted to (an iconv name,
// "CP1252" unless set otherwise; set at start-up from the per-user setting
// Text/CodePage, not from the language of the editor's texts).
QByteArray AnsiCodePage();
void SetAnsiCodePage(const QByteArray& codePage);

// A byte that the code page does not define is read as a character of the
// last private-use plane (U+10FF00 + the byte) and written back as the byte
// again, so a text that is not edited is stored as it was read.
inline constexpr char32_t kKeptByteBase = 0x10FF00;
constexpr char32_t KeptByteChar(std::uint8_t byte) { return kKeptByteBase + byte; }
constexpr bool IsKeptByte(char32_t c) { return c >= kKeptByteBase && c <= kKeptByteBase + 0xFF; }
constexpr std::uint8_t KeptByteOf(char32_t c) { return std::uint8_t(c - kKeptByteBase); }

// s in the code page; characters the code page lacks become '?', kept bytes
// their byte. Empty when the conversion fails (unknown code page) or yields
// no bytes.
std::optional<QByteArray> WideToAnsiText(QStringView s);
std::optional<QByteArray> WideToAnsiText(QStringView s, const QByteArray& codePage);

// The characters of s that the code page cannot hold, each once, in the
// order they first appear: s is stored as typed only when this is empty.
QString CharsOutsideCodePage(QStringView s);
QString CharsOutsideCodePage(QStringView s, const QByteArray& codePage);

// Single-byte (or double-byte code page) text back to wide characters,
// precomposed; a byte the code page does not define becomes its kept-byte
// character.
// nullopt when the code page is unknown.
std::optional<QString> AnsiToWideText(std::span<const std::uint8_t> bytes);
std::optional<QString> AnsiToWideText(std::span<const std::uint8_t> bytes, const QByteArray& codePage);

} // namespace ka
