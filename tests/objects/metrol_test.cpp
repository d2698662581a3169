/*
 * Checks two objects that show a ready-made picture found by name: TMetrol builds the name from a
 * quantity and a unit index, TRtc from its time type and font. Resource fetches the same picture
 * independently, and the tests compare names, pixels, sizes and packed panel data against it.
 * Fields are set first and take effect on the next LoadPicture or BmpRePaint, while the TMetrol
 * setters update ResName at once.
 */
#include "common/bytes.h"
#include "objects/metrol.h"
#include "objects/panelbitmap.h"
#include "objects/pictureresource.h"
#include "objects/rtc.h"
#include "picturerows.h"

#include <climits>
#include <gtest/gtest.h>

using testing_bytes::ToHex;
using testing_pictures::Rows;

namespace {

// A missing picture is recorded as a failure and replaced by an empty bitmap, so the test goes on
// without reading an empty optional. ASSERT_TRUE cannot be used here because the function returns
// a value.
gfx::Bitmap Resource(const char* name)
{
    std::optional<gfx::Bitmap> picture = ka::FindPictureResource(QString::fromLatin1(name));
    EXPECT_TRUE(picture.has_value()) << name;
    return picture.value_or(gfx::Bitmap());
}

} // namespace

TEST(Metrol, NewUnitSymbolShowsKilometres)
{
    TMetrol unit;
    EXPECT_EQ(unit.ObjType, otUnitSymbol);
    EXPECT_EQ(unit.ResName, "SLENGTH_1");
    EXPECT_EQ(Rows(unit.Bmp), Rows(Resource("SLENGTH_1")));
    EXPECT_EQ(unit.Bmp.Width(), 14);
    EXPECT_EQ(unit.Bmp.Height(), 10);
}

TEST(Metrol, SettersNameThePicture)
{
    TMetrol unit;
    unit.MetrolTypeSet(6);
    // The name ends in the index plus one, so index 1 gives "_2".
    unit.MetrolIndexSet(1);
    EXPECT_EQ(unit.ResName, "STEMP_2");
    unit.MetrolTypeSet(9); // unknown quantity: the previous prefix stays
    EXPECT_EQ(unit.MetrolType, 9);
    EXPECT_EQ(unit.ResName, "STEMP_2");
    // The repaint must neither correct the unknown type nor lose the picture that the last valid
    // prefix names.
    unit.BmpRePaint();
    EXPECT_EQ(unit.MetrolType, 9);
    EXPECT_EQ(Rows(unit.Bmp), Rows(Resource("STEMP_2")));
}

TEST(Metrol, SizeFollowsThePictureAndTheDots)
{
    TMetrol unit;
    unit.DotWidth = 2;
    unit.DotHeight = 2;
    unit.ObjSize = 3;
    unit.MetrolIndexSet(1); // "SLENGTH_2", 7 x 10
    ASSERT_TRUE(unit.LoadPicture());
    // Each picture pixel becomes a block of dots: 7 * 2 = 14 wide and 10 * 2 = 20 high. ObjSize
    // then scales the outer size to 14 * 3 = 42 and 20 * 3 = 60.
    EXPECT_EQ(unit.Bmp.Width(), 14);
    EXPECT_EQ(unit.Bmp.Height(), 20);
    EXPECT_EQ(unit.Width(), 42);
    EXPECT_EQ(unit.Height(), 60);
    // The panel data has one bit per dot, so the enlargement must vanish again and leave the
    // packed 7 x 10 picture.
    EXPECT_EQ(ToHex(unit.BmpData()), ToHex(ka::PackPanelBitmap(Resource("SLENGTH_2"))));
}

TEST(Metrol, UnknownPictureKeepsThePreviousOne)
{
    TMetrol unit;
    unit.MetrolTypeSet(3);
    unit.MetrolIndexSet(1);
    ASSERT_TRUE(unit.LoadPicture());
    const auto before = Rows(unit.Bmp);
    const int width = unit.Width();
    // INT_MAX has to stay last, because the name checked after the loop is the one it produces.
    // ResName follows each index even though the picture and size stay.
    for (const int index : {7, -1, -5, INT_MAX}) {
        unit.MetrolIndexSet(index);
        EXPECT_FALSE(unit.LoadPicture()) << unit.ResName.toStdString();
        unit.BmpRePaint();
        EXPECT_EQ(Rows(unit.Bmp), before);
        EXPECT_EQ(unit.Width(), width);
    }
    EXPECT_EQ(unit.ResName, "SWEIGHT_2147483648"); // no overflow on the unit number
}

TEST(Rtc, PlacesTheClockPicture)
{
    struct Case {
        const char* name;
        int w, h;
        std::uint8_t frame;
        int font;
        std::uint8_t timeType, hpos;
        const char* picture;
        QPoint at;
    };
    // In the double frame case x is 40 - 1 - 3 - 24 = 12, so the picture ends at column 35 and
    // four columns stay free on the right; y is 3 + 1 = 4.
    const Case cases[] = {
        {"new clock: cut off on the right", 20, 10, 0, 0, 0, 0, "HHMMSS_805", QPoint(0, 1)},
        {"centred date, single frame", 70, 20, 1, 1, 2, 2, "YYYYMMSS_808", QPoint(-5, 6)},
        {"weekday on the right, double frame", 40, 20, 2, 2, 1, 1, "SUN_1208", QPoint(40 - 1 - 3 - 24, 3 + 1)},
        {"bold frame, left, picture taller than the room", 80, 12, 3, 3, 0x12, 0, "YYYYMMSS_1608", QPoint(2, 2)},
        {"unknown font and position", 80, 20, 0, 9, 0, 7, "HHMMSS_1608", QPoint(0, 2)},
        {"single frame too small for a margin", 5, 20, 1, 0, 1, 0, "SUN_805", QPoint(0, 6)},
    };
    for (const Case& c : cases) {
        TRtc clock;
        clock.Bmp.SetSize(c.w, c.h);
        clock.ObjFrame = c.frame;
        clock.fontsize = c.font;
        clock.TimeType = c.timeType;
        clock.HPos = c.hpos;
        clock.BmpRePaint();
        EXPECT_EQ(clock.ResName, c.picture) << c.name;

        // The expected picture is put together on a plain TKaObj. The frame is painted last, so it
        // covers any part of the clock picture that reaches under it.
        TKaObj expected;
        expected.Bmp.SetSize(c.w, c.h);
        expected.Bmp.canvas().Draw(c.at.x(), c.at.y(), Resource(c.picture).Image());
        expected.ObjFrame = c.frame;
        expected.ObjFramePaint();
        EXPECT_EQ(Rows(clock.Bmp), Rows(expected.Bmp)) << c.name;
    }
}

TEST(Rtc, NewClock)
{
    TRtc clock;
    EXPECT_EQ(clock.ObjType, otClock);
    EXPECT_EQ(clock.Width(), 20);
    EXPECT_EQ(clock.Height(), 10);
    EXPECT_EQ(clock.Bmp.Width(), 20);
    EXPECT_EQ(clock.GlyphHeight, 8);
    EXPECT_EQ(clock.DevAddr, 0x1000u);
    EXPECT_TRUE(clock.DevText.isEmpty());
    EXPECT_EQ(clock.VPos, 2);
    // The constructor has already painted the clock, with no repaint needed from the caller.
    EXPECT_NE(Rows(clock.Bmp), Rows(gfx::Bitmap(20, 10)));

    // At dots of 2 x 3 the panel picture is the same.
    TRtc dotted;
    dotted.DotWidth = 2;
    dotted.DotHeight = 3;
    // 40 / 2 and 30 / 3 give the same 20 x 10 dots as the default clock, which is why the packed
    // data can be compared directly.
    dotted.Bmp.SetSize(40, 30);
    dotted.BmpRePaint();
    EXPECT_EQ(dotted.Bmp.Width(), 40);
    EXPECT_EQ(ToHex(dotted.BmpData()), ToHex(clock.BmpData()));
}
