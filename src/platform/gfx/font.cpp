#include "font.h"

#include <QHash>
#include <cmath>

namespace gfx {

QString SubstituteFace(const QString& name)
{
    // Stored projects name the faces of the desktop they were made on; these
    // are the Debian faces that look closest.
    static const QHash<QString, QString> table = {
        {QStringLiteral("Small Fonts"), QStringLiteral("DejaVu Sans")},
        {QStringLiteral("MS Sans Serif"), QStringLiteral("DejaVu Sans")},
        {QStringLiteral("Arial"), QStringLiteral("DejaVu Sans")},
        {QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans")},
        {QStringLiteral("Courier New"), QStringLiteral("DejaVu Sans Mono")},
        {QStringLiteral("新細明體"), QStringLiteral("AR PL UMing TW")},
        {QStringLiteral("細明體"), QStringLiteral("AR PL UMing TW")},
        {QStringLiteral("宋体"), QStringLiteral("AR PL UMing CN")},
    };
    return table.value(name, name);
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
    f.setHintingPreference(QFont::PreferFullHinting);
    return f;
}

} // namespace gfx
