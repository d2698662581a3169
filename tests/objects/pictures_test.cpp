/*
 * Checks the built-in pictures that are looked up by name. A table of names and sizes is compared
 * with the library in both directions, so a missing picture and an unlisted one both fail.
 * Contents are compared through their packed panel bytes, against each other or against text drawn
 * in the panel font. The last tests cover names that must not be found and what loading a picture
 * does to an object that already has one.
 */
#include "common/bytes.h"
#include "objects/kaobj.h"
#include "objects/panelbitmap.h"
#include "objects/panelfont.h"
#include "objects/pictureresource.h"

#include <QSet>
#include <gtest/gtest.h>

using testing_bytes::ToHex;

namespace {

struct Named {
    const char* name;
    int w, h;
};

// Every picture the objects load by name, at the size the records carry.
const Named kPictures[] = {
    {"BIT-0", 16, 16}, {"BIT-1", 16, 16}, {"BIT-2", 16, 16}, {"BIT-3", 16, 16}, {"BIT-4", 16, 16},
    {"BIT-5", 16, 16}, {"BIT-6", 16, 16}, {"BIT-7", 16, 16}, {"BIT-8", 16, 16}, {"BIT-9", 16, 16},
    {"BIT-10", 16, 16}, {"BIT-11", 16, 16}, {"BIT-12", 16, 16}, {"BIT-13", 16, 16}, {"BIT-14", 16, 16},
    {"BIT-15", 16, 16}, {"BIT-16", 16, 16}, {"BIT-17", 16, 16}, {"BIT-18", 16, 16}, {"VBIT-0", 16, 16},
    {"SLENGTH_1", 14, 10}, {"SLENGTH_2", 7, 10}, {"SLENGTH_3", 14, 10}, {"SLENGTH_4", 15, 10},
    {"SLENGTH_5", 24, 10}, {"SLENGTH_6", 12, 10}, {"SLENGTH_7", 11, 10},
    {"SSQUARE_1", 17, 12}, {"SSQUARE_2", 11, 10}, {"SSQUARE_3", 17, 10}, {"SSQUARE_4", 23, 10},
    {"SSQUARE_5", 14, 10}, {"SSQUARE_6", 15, 10},
    {"SCUBIC_1", 11, 10}, {"SCUBIC_2", 17, 10}, {"SCUBIC_3", 14, 10}, {"SCUBIC_4", 13, 10},
    {"SWEIGHT_1", 12, 13}, {"SWEIGHT_2", 5, 12}, {"SWEIGHT_3", 16, 11}, {"SWEIGHT_4", 5, 9},
    {"SSPD_1", 23, 12}, {"SSPD_2", 20, 12}, {"SSPD_3", 24, 12}, {"SSPD_4", 28, 14},
    {"STIME_1", 18, 10}, {"STIME_2", 8, 10}, {"STIME_3", 22, 10}, {"STIME_4", 8, 10},
    {"STEMP_1", 9, 10}, {"STEMP_2", 9, 10},
    {"HHMMSS_805", 40, 8}, {"HHMMSS_808", 64, 8}, {"HHMMSS_1208", 64, 12}, {"HHMMSS_1608", 64, 16},
    {"SUN_805", 15, 8}, {"SUN_808", 24, 8}, {"SUN_1208", 24, 12}, {"SUN_1608", 24, 16},
    {"YYYYMMSS_805", 50, 8}, {"YYYYMMSS_808", 80, 8}, {"YYYYMMSS_1208", 80, 12}, {"YYYYMMSS_1608", 80, 16},
};

// Looks at the packed bytes, where a set bit is a black pixel. A bitmap without pixels packs to
// nothing and so counts as blank too.
bool Blank(const gfx::Bitmap& b)
{
    for (std::uint8_t byte : ka::PackPanelBitmap(b))
        if (byte)
            return false;
    return true;
}

// Compares the pixels themselves, because a packed bit can't tell white from another light colour.
bool OnlyBlackAndWhite(const gfx::Bitmap& b)
{
    for (int y = 0; y < b.Height(); ++y)
        for (int x = 0; x < b.Width(); ++x)
            if (b.Pixel(x, y) != gfx::clBlack && b.Pixel(x, y) != gfx::clWhite)
                return false;
    return true;
}

} // namespace

TEST(PictureResource, EveryNamedPictureExistsAtItsSize)
{
    QSet<QString> expected;
    for (const Named& p : kPictures) {
        expected.insert(QString::fromLatin1(p.name));
        const std::optional<gfx::Bitmap> b = ka::FindPictureResource(QString::fromLatin1(p.name));
        // Stops the test on a missing picture, since the lines below dereference the result.
        ASSERT_TRUE(b) << p.name;
        EXPECT_EQ(QSize(b->Width(), b->Height()), QSize(p.w, p.h)) << p.name;
        EXPECT_TRUE(OnlyBlackAndWhite(*b)) << p.name;
        // BIT-0 is the one picture that is meant to be blank, and the next test holds it to that.
        if (std::string_view(p.name) != "BIT-0") {
            EXPECT_FALSE(Blank(*b)) << p.name;
        }
    }
    const QStringList names = ka::PictureResourceNames();
    // The set comparison below would hide a name that is listed twice. The count catches it.
    EXPECT_EQ(names.size(), qsizetype(std::size(kPictures)));
    EXPECT_EQ(QSet<QString>(names.begin(), names.end()), expected);
}

TEST(PictureResource, TheBlankLampPacksToZeros)
{
    const std::optional<gfx::Bitmap> b = ka::FindPictureResource(u"BIT-0");
    ASSERT_TRUE(b);
    // Sixteen columns in two bands make 32 bytes.
    EXPECT_EQ(ka::PackPanelBitmap(*b), std::vector<std::uint8_t>(32, 0));
}

TEST(PictureResource, LampPicturesAreAllDifferent)
{
    QSet<QString> seen;
    for (int n = 0; n <= 18; ++n) {
        const auto b = ka::FindPictureResource(QStringLiteral("BIT-%1").arg(n));
        ASSERT_TRUE(b) << n;
        // The lamp pictures share one size, 16 x 16, so equal bytes mean equal pixels. The hex
        // text serves as the key of the set.
        const QString bytes = QString::fromStdString(ToHex(ka::PackPanelBitmap(*b)));
        EXPECT_FALSE(seen.contains(bytes)) << "BIT-" << n << " repeats an earlier picture";
        seen.insert(bytes);
    }
}

TEST(PictureResource, ClockPicturesShowTheirPatternInThePanelFont)
{
    struct Case {
        const char* name;
        int font;
        const char* text;
    };
    // Each of the four font numbers appears once, paired with the size in the picture's name.
    // "YYYY/MM/DD" has ten characters, which at 8 pixels each gives the 80 columns listed for
    // YYYYMMSS_808.
    const Case cases[] = {
        {"HHMMSS_805", 0, "HH:MM:SS"},
        {"SUN_1208", 2, "SUN"},
        {"YYYYMMSS_808", 1, "YYYY/MM/DD"},
        {"YYYYMMSS_1608", 3, "YYYY/MM/DD"},
    };
    for (const Case& c : cases) {
        const auto b = ka::FindPictureResource(QString::fromLatin1(c.name));
        ASSERT_TRUE(b) << c.name;
        // Starts without a size, so the drawing has to set it from the text and the font.
        gfx::Bitmap expected;
        ka::DrawPanelText(expected, c.font, c.text);
        EXPECT_EQ(ka::PackPanelBitmap(*b), ka::PackPanelBitmap(expected)) << c.name;
    }
}

TEST(PictureResource, UnknownNamesAreNotFound)
{
    // The lookup must match the whole name exactly. The list tries a number just outside a series,
    // a bare prefix, another case, a trailing blank or letter, and a font size that does not
    // exist.
    for (const char* name : {"", "BIT-19", "BIT-", "bit-1", "BIT-1 ", "VBIT-1", "SLENGTH_0", "SLENGTH_8",
                             "SSPD_5", "STEMP", "HHMMSS", "HHMMSS_", "HHMMSS_809", "SUN_805x", "_805"})
        EXPECT_FALSE(ka::FindPictureResource(QString::fromLatin1(name))) << '"' << name << '"';
}

TEST(PictureResource, LoadingIntoAnObjectTakesThePictureSize)
{
    TKaObj obj;
    obj.Bmp.SetSize(3, 3);
    // The font is set before loading to show that the new picture replaces the pixels and the size
    // but keeps the canvas settings.
    obj.Bmp.canvas().font.Name = QStringLiteral("Small Fonts");
    ASSERT_TRUE(obj.BmpLoadResource(u"SLENGTH_2"));
    EXPECT_EQ(QSize(obj.Bmp.Width(), obj.Bmp.Height()), QSize(7, 10));
    EXPECT_EQ(obj.Bmp.canvas().font.Name, "Small Fonts");
    // Drawing on the loaded picture reaches it.
    obj.Bmp.canvas().FillRect(0, 0, 7, 10);
    // SLENGTH_2 is not blank when loaded, as the first test checks. It can be blank here only if
    // the canvas draws on the new pixels and not on the old 3 x 3 picture.
    EXPECT_TRUE(Blank(obj.Bmp));

    // An unknown name leaves the picture as it was.
    ASSERT_TRUE(obj.BmpLoadResource(u"STEMP_2"));
    // This copy is taken after a successful load, so the failed one below is measured against a
    // real picture.
    const std::vector<std::uint8_t> before = ka::PackPanelBitmap(obj.Bmp);
    EXPECT_FALSE(obj.BmpLoadResource(u"STEMP_3"));
    // The size is checked apart from the bytes because they don't determine it: 9 x 10 and 9 x 16
    // both pack into 18 bytes.
    EXPECT_EQ(QSize(obj.Bmp.Width(), obj.Bmp.Height()), QSize(9, 10));
    EXPECT_EQ(ka::PackPanelBitmap(obj.Bmp), before);
}
