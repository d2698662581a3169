#include "platform/gfx/font.h"

#include <QFontInfo>
#include <gtest/gtest.h>

TEST(Font, StoredFaceNamesReachInstalledFaces)
{
    struct Case {
        QString stored;
        QString installed;
    };
    const Case cases[] = {
        {QStringLiteral("Small Fonts"), QStringLiteral("DejaVu Sans Condensed")},
        {QStringLiteral("MS Sans Serif"), QStringLiteral("DejaVu Sans")},
        {QStringLiteral("ms sans serif"), QStringLiteral("DejaVu Sans")},
        {QStringLiteral("新細明體"), QStringLiteral("AR PL UMing TW")},
        {QStringLiteral("PMingLiU"), QStringLiteral("AR PL UMing TW")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(gfx::SubstituteFace(c.stored), c.installed) << c.stored.toStdString();
        gfx::Font font;
        font.Name = c.stored;
        // The face is really there, not a fallback chosen by fontconfig.
        EXPECT_EQ(QFontInfo(gfx::ToQFont(font)).family(), c.installed) << c.stored.toStdString();
    }
    // Names the table does not know pass through unchanged.
    EXPECT_EQ(gfx::SubstituteFace(QStringLiteral("DejaVu Serif")), QStringLiteral("DejaVu Serif"));
}
