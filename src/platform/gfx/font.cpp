#include "font.h"

#include <QFontMetrics>
#include <QRect>
#include <QRegularExpression>
#include <cmath>
#include <utility>

namespace gfx {

QString SubstituteFace(const QString& name)
{
    // Stored projects name the faces of the desktop they were made on; these
    // are the installed Debian faces that look closest. Face names match
    // without regard to case, as they did there.
    struct Entry {
        const char16_t* stored;
        const char16_t* installed;
    };
    static const Entry table[] = {
        // The panel fonts' previews and the desktop's default sans faces.
        {u"Small Fonts", u"DejaVu Sans Condensed"},
        {u"MS Sans Serif", u"DejaVu Sans"},
        {u"Microsoft Sans Serif", u"DejaVu Sans"},
        {u"MS Shell Dlg", u"DejaVu Sans"},
        {u"MS Shell Dlg 2", u"DejaVu Sans"},
        {u"System", u"DejaVu Sans"},
        {u"Arial", u"DejaVu Sans"},
        {u"Tahoma", u"DejaVu Sans"},
        {u"Verdana", u"DejaVu Sans"},
        {u"Times New Roman", u"DejaVu Serif"},
        {u"Courier New", u"DejaVu Sans Mono"},
        {u"Courier", u"DejaVu Sans Mono"},
        {u"Fixedsys", u"DejaVu Sans Mono"},
        // Ming-style CJK faces, under their Chinese and their Latin names.
        {u"新細明體", u"AR PL UMing TW"},
        {u"細明體", u"AR PL UMing TW"},
        {u"PMingLiU", u"AR PL UMing TW"},
        {u"MingLiU", u"AR PL UMing TW"},
        {u"宋体", u"AR PL UMing CN"},
        {u"新宋体", u"AR PL UMing CN"},
        {u"SimSun", u"AR PL UMing CN"},
        {u"NSimSun", u"AR PL UMing CN"},
    };
    for (const Entry& e : table)
        if (name.compare(QStringView(e.stored), Qt::CaseInsensitive) == 0)
            return QString::fromUtf16(e.installed);
    return name;
}

int PointsToPixels(int points)
{
    return int(std::lround(points * 96.0 / 72.0));
}

QFont ToQFont(const Font& font)
{
    QFont f(SubstituteFace(font.Name));
    f.setPixelSize(std::max(1, PointsToPixels(font.Size > 0 ? font.Size : 8)));
    f.setBold(font.Bold());
    f.setItalic(font.Italic());
    f.setUnderline(font.Underline());
    f.setStrikeOut(font.StrikeOut());
    f.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::NoSubpixelAntialias));
    // The layouts stored in projects were measured as plain sums of
    // character widths, without kerning.
    f.setKerning(false);
    f.setHintingPreference(QFont::PreferFullHinting);
    return f;
}

namespace {
TextWidthMeasure g_textWidth;
} // namespace

int TextWidth(const Font& font, const QString& text)
{
    if (g_textWidth)
        return g_textWidth(font, text);
    return QFontMetrics(ToQFont(font)).boundingRect(QRect(), Qt::AlignLeft | Qt::AlignTop, text).width();
}

TextWidthMeasure SetTextWidthMeasure(TextWidthMeasure measure) { return std::exchange(g_textWidth, std::move(measure)); }

QString FamilyOf(const QString& shown)
{
    static const QRegularExpression foundry(QStringLiteral("\\s*\\[[^\\[\\]]*\\]\\s*$"));
    QString family = shown;
    family.remove(foundry);
    return family.isEmpty() ? shown : family;
}

QFont ShownFont(const Font& font)
{
    QFont f(SubstituteFace(font.Name));
    if (font.Size > 0)
        f.setPointSize(font.Size);
    f.setBold(font.Bold());
    f.setItalic(font.Italic());
    f.setUnderline(font.Underline());
    f.setStrikeOut(font.StrikeOut());
    return f;
}

Font ChosenFont(const QFont& chosen, const Font& stored)
{
    Font f = stored;
    const QString family = FamilyOf(chosen.family());
    if (family != FamilyOf(SubstituteFace(stored.Name)))
        f.Name = family;
    if (chosen.pointSize() > 0)
        f.Size = chosen.pointSize();
    f.Style = std::uint8_t((chosen.bold() ? fsBold : 0) | (chosen.italic() ? fsItalic : 0)
                           | (chosen.underline() ? fsUnderline : 0) | (chosen.strikeOut() ? fsStrikeOut : 0));
    return f;
}

} // namespace gfx
