#include "platform/gfx/font.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <gtest/gtest.h>

using namespace gfx;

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

TEST(Font, AChosenFontStoresItsFamilyWithoutTheFoundry)
{
    for (const auto& [shown, family] : std::initializer_list<std::pair<const char*, const char*>>{
             {"C059 [UKWN]", "C059"},
             {"DejaVu Sans [PfEd]", "DejaVu Sans"},
             {"DejaVu Sans", "DejaVu Sans"},
             {"[UKWN]", "[UKWN]"}, // nothing but a tag: kept as it is
         })
        EXPECT_EQ(gfx::FamilyOf(QString::fromUtf8(shown)), QString::fromUtf8(family)) << shown;

    const gfx::Font stored{QStringLiteral("MS Sans Serif"), 8, 0};
    QFont picked(QStringLiteral("C059 [UKWN]"), 12);
    picked.setItalic(true);
    const gfx::Font chosen = gfx::ChosenFont(picked, stored);
    EXPECT_EQ(chosen.Name, QStringLiteral("C059"));
    EXPECT_EQ(chosen.Size, 12);
    EXPECT_EQ(chosen.Style, gfx::fsItalic);
    // The stand-in face confirmed, with or without its foundry, keeps the stored name.
    EXPECT_EQ(gfx::ChosenFont(QFont(QStringLiteral("DejaVu Sans [PfEd]"), 8), stored).Name, stored.Name);
    EXPECT_EQ(gfx::ChosenFont(gfx::ShownFont(stored), stored), stored);
}

TEST(Font, KeptMeasuresAreTheDesktopsAndFollowItsFonts)
{
    const Font font{QStringLiteral("Courier New"), 11, fsBold, clBlack};
    const QString text = QStringLiteral("W&i\nx");
    const QFontMetrics metrics(ToQFont(font));
    for (int round = 0; round < 2; ++round) {
        const TextMeasure measure = MeasureText(font, text);
        EXPECT_EQ(measure.Advance, metrics.horizontalAdvance(text));
        EXPECT_EQ(measure.Height, metrics.height());
        EXPECT_EQ(measure.Ascent, metrics.ascent());
        EXPECT_EQ(measure.Box, metrics.boundingRect(QRect(), Qt::AlignLeft | Qt::AlignTop, text));
    }
    // What the application emits when fonts are added or removed: every
    // kept answer about fonts is asked anew.
    const std::optional<std::uint64_t> before = FontsGeneration();
    ASSERT_TRUE(before.has_value());
    emit qGuiApp->fontDatabaseChanged();
    EXPECT_EQ(FontsGeneration(), *before + 1);
}
