#pragma once
// A desktop font as the records name it: face name, point size and style bits.
// The face names stay in the data as stored; ToQFont maps them to faces that
// are installed here.
#include "color.h"

#include <QFont>
#include <QRect>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

namespace gfx {

// Style bits, in the order the object record head stores them.
enum FontStyle : std::uint8_t {
    fsBold = 1,
    fsItalic = 2,
    fsUnderline = 4,
    fsStrikeOut = 8,
};

struct Font {
    QString Name = QStringLiteral("MS Sans Serif");
    int Size = 8; // points
    std::uint8_t Style = 0; // FontStyle bits
    TColor Color = clBlack;

    bool Bold() const { return Style & fsBold; }
    bool Italic() const { return Style & fsItalic; }
    bool Underline() const { return Style & fsUnderline; }
    bool StrikeOut() const { return Style & fsStrikeOut; }
    bool operator==(const Font&) const = default;
};

// The installed face that stands in for a face name used in stored data.
QString SubstituteFace(const QString& name);

// Pixel size of a point size at the 96 dots per inch the stored layouts assume,
// so text measures the same on every screen.
int PointsToPixels(int points);

// An aliased QFont for drawing into panel images (no grey pixels).
QFont ToQFont(const Font& font);

// The family of a face as font lists show it: "C059 [UKWN]" is the family
// "C059" from the foundry "UKWN". Records store the family alone.
QString FamilyOf(const QString& shown);

// The font a font dialog opens with for font: the face that stands in for its
// name, its point size and style.
QFont ShownFont(const Font& font);

// How many times the desktop's fonts have changed during the run; kept
// answers about fonts hold while it stays the same. None without an
// application, when nothing tells of a change.
std::optional<std::uint64_t> FontsGeneration();

// A text in a face, size and style: what its shape hangs on, not its colour.
struct FontText {
    QString Name;
    int Size = 0;
    std::uint8_t Style = 0;
    QString Text;
    bool operator==(const FontText&) const = default;
};
size_t qHash(const FontText& key, size_t seed = 0);

// The measures of one text in font (QFontMetrics's), asked of the desktop
// once per face, size, style and text while the fonts stay as they are:
// shaping a text costs more than the rest of drawing an object.
struct TextMeasure {
    int Advance = 0; // to where the next text starts, on one line
    int Height = 0; // of the font
    int Ascent = 0;
    QRect Box; // what it covers with lines broken at line feeds and "&" printed
};
TextMeasure MeasureText(const Font& font, const QString& text);

// stored changed to what a font dialog returned: size and style as chosen; the
// face name (its family alone) only when another face than the one shown for
// it was picked, so confirming a dialog does not write this machine's stand-in
// face into a record.
Font ChosenFont(const QFont& chosen, const Font& stored);

// The width in pixels of text drawn in font (lines break at line feeds, "&"
// is printed): the one measure of object and dialog texts. Tests replace it
// to pin widths that do not hang on installed faces.
int TextWidth(const Font& font, const QString& text);
using TextWidthMeasure = std::function<int(const Font&, const QString&)>;
// Installs measure (empty: the real one) and returns the one it replaces.
TextWidthMeasure SetTextWidthMeasure(TextWidthMeasure measure);

} // namespace gfx
