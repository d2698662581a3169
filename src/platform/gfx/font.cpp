/*
 * Turns stored font records into Qt fonts, measures texts with them and carries a font dialog's
 * choice back into a record. Drawing and measuring share ToQFont, so a measured width matches what
 * is drawn. Measurements are kept in a static cache that holds for one font generation;
 * FontsGeneration advances that number when the application or its font database changes.
 * TextWidth goes through a replaceable function first and falls back to the cached measure.
 */
#include "font.h"

#include <QCache>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPointer>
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
    // The first match wins, and a face that is not in the table passes through unchanged, leaving
    // Qt to resolve it.
    for (const Entry& e : table)
        if (name.compare(QStringView(e.stored), Qt::CaseInsensitive) == 0)
            return QString::fromUtf16(e.installed);
    return name;
}

int PointsToPixels(int points)
{
    // At 96 dots per inch 8 points are 10.67 pixels, which rounds to 11; 9 points are exactly 12.
    return int(std::lround(points * 96.0 / 72.0));
}

QFont ToQFont(const Font& font)
{
    QFont f(SubstituteFace(font.Name));
    // A size of zero or less is taken as 8 points, thus 11 pixels, since Qt accepts only positive
    // pixel sizes.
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

std::optional<std::uint64_t> FontsGeneration()
{
    static std::uint64_t generation = 0;
    static QPointer<QGuiApplication> followed;
    if (!qGuiApp)
        return std::nullopt;
    // The QPointer turns null when the application is destroyed, so a successor is noticed even at
    // the same address. The first call with an application therefore returns 1, and the signal is
    // connected once per application.
    if (followed != qGuiApp) {
        ++generation; // another application may see other fonts
        followed = qGuiApp;
        QObject::connect(qGuiApp, &QGuiApplication::fontDatabaseChanged, qGuiApp, [] { ++generation; });
    }
    return generation;
}

size_t qHash(const FontText& key, size_t seed)
{
    return qHashMulti(seed, key.Name, key.Size, key.Style, key.Text);
}

namespace {

TextMeasure AskMeasure(const Font& font, const QString& text)
{
    const QFontMetrics metrics(ToQFont(font));
    return {metrics.horizontalAdvance(text), metrics.height(), metrics.ascent(),
            metrics.boundingRect(QRect(), Qt::AlignLeft | Qt::AlignTop, text)};
}

// A page holds few distinct texts; this keeps those of many pages.
constexpr int kKeptMeasures = 20000;

} // namespace

TextMeasure MeasureText(const Font& font, const QString& text)
{
    static QCache<FontText, TextMeasure> kept(kKeptMeasures);
    static std::uint64_t keptFor = 0;
    const std::optional<std::uint64_t> generation = FontsGeneration();
    if (!generation)
        return AskMeasure(font, text);
    // keptFor starts at 0, which FontsGeneration does not return at first, so the first pass
    // clears an empty cache. Later a changed generation drops every kept measure before the
    // lookup.
    if (*generation != keptFor) {
        kept.clear();
        keptFor = *generation;
    }
    const FontText key{font.Name, font.Size, font.Style, text};
    if (const TextMeasure* measure = kept.object(key))
        return *measure;
    const TextMeasure measure = AskMeasure(font, text);
    // The cache owns the new object and may evict it at a later insert, so callers get a copy and
    // not a pointer into the cache.
    kept.insert(key, new TextMeasure(measure));
    return measure;
}

namespace {
TextWidthMeasure g_textWidth;
} // namespace

int TextWidth(const Font& font, const QString& text)
{
    if (g_textWidth)
        return g_textWidth(font, text);
    return MeasureText(font, text).Box.width();
}

TextWidthMeasure SetTextWidthMeasure(TextWidthMeasure measure) { return std::exchange(g_textWidth, std::move(measure)); }

QString FamilyOf(const QString& shown)
{
    // Only a bracketed part at the very end is cut, with the blanks before it. A name that is
    // nothing but brackets would become empty and is returned as shown.
    static const QRegularExpression foundry(QStringLiteral("\\s*\\[[^\\[\\]]*\\]\\s*$"));
    QString family = shown;
    family.remove(foundry);
    return family.isEmpty() ? shown : family;
}

QFont ShownFont(const Font& font)
{
    QFont f(SubstituteFace(font.Name));
    // Points are set here, not pixels as in ToQFont, because ChosenFont reads the point size back.
    // Without a stored size Qt's default size stays.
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
    // A stored "Arial" is shown as "DejaVu Sans"; if that comes back, both sides are equal and
    // "Arial" stays in the record.
    if (family != FamilyOf(SubstituteFace(stored.Name)))
        f.Name = family;
    // Qt reports -1 for a font sized in pixels; the stored size then stays.
    if (chosen.pointSize() > 0)
        f.Size = chosen.pointSize();
    f.Style = std::uint8_t((chosen.bold() ? fsBold : 0) | (chosen.italic() ? fsItalic : 0)
                           | (chosen.underline() ? fsUnderline : 0) | (chosen.strikeOut() ? fsStrikeOut : 0));
    return f;
}

} // namespace gfx
