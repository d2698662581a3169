/*
 * Checks the numeric display TKaVal and the numeric input TKaGetVal, from their defaults to the
 * bytes they leave on a page. ValToStr turns a value into text, ValueTextPlace says where a text
 * of a given size goes, and PaintData composes the current value into the page. Separately,
 * BmpRePaint draws a placeholder, whose pieces PlaceholderLayout positions. The two kinds differ
 * in padding and in how the placeholder is laid out. The tables use a fresh object for each row,
 * so no setting carries over.
 */
#include "common/bytes.h"
#include "objects/kagetval.h"
#include "objects/kaval.h"
#include "objects/panelbitmap.h"
#include "objects/panelfont.h"
#include "objects/valuetext.h"
#include "picturerows.h"

#include <gtest/gtest.h>

using testing_bytes::ToHex;
using Item = TValuePlaceholder::Item;

namespace {

// Names the element type for the braced rows of the layout tables.
std::vector<Item> Items(std::initializer_list<Item> items) { return items; }

} // namespace

TEST(ValueKinds, NewObjects)
{
    TKaVal val;
    EXPECT_EQ(val.ObjType, otNumericDisplay);
    EXPECT_EQ(val.DevAddr, 0x1000u);
    EXPECT_EQ(val.DevText, "D0");
    EXPECT_EQ(val.Station, 1);
    EXPECT_EQ(val.IntDigits, 5);
    EXPECT_EQ(val.HPos, 0);
    EXPECT_EQ(val.VPos, 2);
    EXPECT_EQ(val.fontsize, 0);
    EXPECT_EQ(val.GlyphWidth, 5);
    EXPECT_TRUE(val.ResizeBmp);
    EXPECT_EQ(val.Bmp.Width(), 48);
    EXPECT_EQ(val.Bmp.Height(), 16);
    EXPECT_EQ(val.Width(), 48);

    TKaGetVal in;
    EXPECT_EQ(in.ObjType, otNumericInput);
    EXPECT_EQ(in.WriteAddr, 0x1000u);
    EXPECT_EQ(in.WriteText, "D0");
    EXPECT_EQ(in.ReadAddr, 0xFFFFFFFFu);
    EXPECT_EQ(in.CallAddr, 0xFFFFFFFFu);
    EXPECT_FALSE(in.ReadUsed);
    EXPECT_EQ(in.RefKey, 255);
    EXPECT_EQ(in.Password, (std::array<std::uint8_t, 4>{255, 255, 255, 255}));
    EXPECT_EQ(in.MaxVal, 0xFFFFu);
    EXPECT_EQ(in.HPos, 2);
    EXPECT_EQ(in.Surface, 1);
    EXPECT_EQ(in.Bmp.Width(), 48);
    EXPECT_EQ(in.Bmp.Height(), 16);
}

TEST(ValueKinds, ValueTexts)
{
    struct Case {
        std::uint32_t value;
        std::uint8_t type, is32, intDigits, decDigits, dispMode;
        const char* text;
    };
    // Columns are value, type, 32-bit flag, integer digits, decimals, DispMode and text. Decimals
    // only place the point: 12345 with two of them is 123.45, and with two integer digits the
    // leading 1 is lost. The flag decides the sign: 0xFFFB is -5 in 16 bits but +65531 in 32.
    // 0xFFFFFF85 is -123, shown with one decimal as -12.3. The exponent form keeps four digits
    // here and cuts the rest, so 123456 gives 1.234 and not 1.235.
    const Case cases[] = {
        // unsigned: integer part cut to the digit count, padded in leading-zero mode
        {12345, 0, 0, 3, 2, 0, "123.45"},
        {12345, 0, 0, 2, 2, 0, "23.45"},
        {12345, 0, 0, 5, 0, 0, "12345"},
        {42, 0, 0, 5, 0, 2, "00042"},
        {0xFFFFFFFF, 0, 1, 10, 0, 0, "4294967295"},
        {5, 0, 0, 3, 2, 0, "0.05"}, // fewer digits than decimals
        {5, 0, 0, 3, 2, 2, "000.05"},
        {5, 0, 0, 0, 2, 0, ".05"},
        // signed: 16-bit takes the low half as signed
        {0, 1, 0, 5, 0, 2, "+00000"},
        {0xFFFB, 1, 0, 5, 0, 2, "-00005"},
        {0xFFFB, 1, 0, 5, 0, 0, "-5"},
        {0x1FFFB, 1, 0, 5, 0, 0, "-5"},
        {0xFFFB, 1, 1, 5, 0, 0, "+65531"},
        {0xFFFFFF85, 1, 1, 3, 1, 0, "-12.3"},
        {0x80000000, 1, 1, 10, 0, 0, "-2147483648"},
        // hexadecimal, BCD and ASCII: the last digits, leading zeros always
        {0x1A, 2, 0, 4, 0, 0, "001AH"},
        {0x1A, 3, 0, 4, 0, 0, "001A"},
        {0x4142, 4, 0, 4, 0, 0, "4142"},
        {0x12345, 2, 0, 4, 0, 0, "2345H"},
        {0xDEADBEEF, 2, 1, 8, 0, 0, "DEADBEEFH"},
        // binary
        {5, 5, 0, 16, 0, 0, "101B"},
        {5, 5, 0, 16, 0, 2, "0000000000000101B"},
        {0, 5, 0, 16, 0, 0, "0B"},
        {0x10005, 5, 0, 16, 0, 0, "101B"},
        {0x10005, 5, 1, 32, 0, 0, "10000000000000101B"},
        {1, 5, 1, 32, 0, 2, "00000000000000000000000000000001B"},
        // float: the integer's digits in exponent form
        {123456, 7, 1, 5, 0, 0, "+1.234e+ 5"},
        {12, 7, 1, 5, 0, 0, "+1.2e+ 1"},
        {7, 7, 1, 5, 0, 0, "+7.e+ 0"},
        {std::uint32_t(-123456), 7, 1, 5, 0, 0, "-1.234e+ 5"},
        {1234567890, 7, 1, 5, 0, 0, "+1.234e+ 9"},
        {0x80000000, 7, 1, 5, 0, 0, "-2.147e+ 9"},
        // types without a text
        {5, 6, 0, 5, 0, 0, ""},
        {5, 9, 0, 5, 0, 0, ""},
    };
    for (const Case& c : cases) {
        TKaVal val;
        val.ValType = c.type;
        val.Is32Bit = c.is32;
        val.IntDigits = c.intDigits;
        val.DecDigits = c.decDigits;
        val.DispMode = c.dispMode;
        EXPECT_EQ(val.ValToStr(c.value), QString::fromLatin1(c.text))
            << c.value << " type " << int(c.type) << " digits " << int(c.intDigits) << "." << int(c.decDigits);
    }

    // The input kind never pads.
    TKaGetVal in;
    in.ValType = dtSigned;
    // On a display this mode would give -00005.
    in.DispMode = 2;
    EXPECT_EQ(in.ValToStr(0xFFFB), "-5");
    in.ValType = dtBinary;
    EXPECT_EQ(in.ValToStr(5), "101B");
}

// Digit counts are bytes, so a stored record can hold up to 255. The text then has 255 + 1 + 255 =
// 511 characters for the unsigned type and one more for the sign.
TEST(ValueKinds, DigitCountsFromStoredRecordsOnlyMakeLongerTexts)
{
    for (std::uint8_t type : {0, 1, 2, 3, 4, 5, 7}) {
        TKaVal val;
        val.ValType = type;
        val.IntDigits = 255;
        val.DecDigits = 255;
        val.DispMode = 2;
        const QString text = val.ValToStr(0xFFFFFFFF);
        if (type <= 1) {
            EXPECT_EQ(text.size(), (type == 1 ? 1 : 0) + 255 + 1 + 255) << int(type);
        } else if (type == 2) {
            // The value fills eight digits, the other 255 - 8 = 247 are zeros, and the H comes on
            // top of the count.
            EXPECT_EQ(text, QString(247, u'0') + "FFFFFFFFH");
        }
        val.BmpRePaint();
        // One byte covers eight rows of a column, so 64 x 32 takes 64 * 4 bytes. The buffer has no
        // spare room, and a text this long must be clipped to it; the result is not compared.
        std::vector<std::uint8_t> page(64 * 4, 0);
        val.CurVal = 0xFFFFFFFF;
        val.PaintData(64, 32, page);

        TKaGetVal in;
        in.ValType = type;
        in.IntDigits = 255;
        in.DecDigits = 255;
        in.BmpRePaint();
        in.PaintData(64, 32, page);
    }
}

TEST(ValueKinds, DisplayPlaceholderLayout)
{
    // Picture 48 x 16, character 6 x 10: y = 16 / 2 - 10 / 2 = 3. Leading zeros
    // (DispMode 2) draw every integer digit.
    struct Case {
        const char* name;
        std::uint8_t type, intDigits, decDigits, dispMode, hpos, frame;
        int w;
        int y;
        std::vector<Item> items;
    };
    // Pieces sit in cells of 6. In signed 3.2 the sign has 0 to 5, the digits 6 to 23, the point
    // the cell from 24 but placed 3 further in, and the decimals start at 30. Right is 48 - 6 = 42
    // and centre (48 - 6) / 2 = 21. Nine digits take 54, which moves a centred text to -6. With no
    // integer digits the left layout keeps an empty first cell, while the right one draws a 0
    // there.
    const Case cases[] = {
        {"defaults: one 0 at the left", 0, 5, 0, 0, 0, 0, 48, 3, Items({{0, "0"}})},
        {"signed, leading zeros, 3.2", 1, 3, 2, 2, 0, 0, 48, 3,
         Items({{0, "$"}, {6, "000"}, {24 + 3, "."}, {30, "00"}})},
        {"normal mode draws one integer digit", 1, 3, 2, 0, 0, 0, 48, 3,
         Items({{0, "$"}, {6, "0"}, {12 + 3, "."}, {18, "00"}})},
        {"right", 0, 5, 0, 0, 1, 0, 48, 3, Items({{42, "0"}})},
        {"centre", 0, 5, 0, 0, 2, 0, 48, 3, Items({{21, "0"}})},
        {"centre inside a double frame", 0, 5, 0, 2, 2, 2, 48, 0, Items({{(42 - 30) / 2, "00000"}})},
        {"too wide and centred: right-aligned, cut at the left", 0, 9, 0, 2, 2, 0, 48, 3,
         Items({{48 - 54, "000000000"}})},
        {"too wide on the left", 0, 9, 0, 2, 0, 0, 48, 3, Items({{0, "000000000"}})},
        {"no integer digits on the left", 0, 0, 1, 0, 0, 0, 48, 3, Items({{6 + 3, "."}, {12, "0"}})},
        {"no integer digits on the right", 0, 0, 1, 0, 1, 0, 48, 3,
         Items({{30, "0"}, {36 + 3, "."}, {42, "0"}})},
        {"other position draws nothing", 0, 5, 0, 0, 7, 0, 48, 3, {}},
    };
    for (const Case& c : cases) {
        TKaVal val;
        val.ValType = c.type;
        val.IntDigits = c.intDigits;
        val.DecDigits = c.decDigits;
        val.DispMode = c.dispMode;
        val.HPos = c.hpos;
        val.ObjFrame = c.frame;
        const TValuePlaceholder layout = val.PlaceholderLayout(c.w, 16, 6, 10);
        EXPECT_EQ(layout.Items, c.items) << c.name;
        // The y of the framed row is not compared; heights inside a frame are checked after the
        // loop.
        if (!c.items.empty() && c.frame == 0) {
            EXPECT_EQ(layout.Y, c.y) << c.name;
        }
    }
    // A double frame takes 3 pixels on each side: (16 - 6) / 2 - 8 / 2 = 1.
    TKaVal framed;
    // The frame leaves 16 - 6 = 10 rows. A height of 12 would give 5 - 6 = -1, which is held at 0.
    framed.ObjFrame = 2;
    EXPECT_EQ(framed.PlaceholderLayout(48, 16, 6, 8).Y, 1);
    // A character as high as the room sits at the top.
    EXPECT_EQ(framed.PlaceholderLayout(48, 16, 6, 12).Y, 0);
}

TEST(ValueKinds, InputPlaceholderLayout)
{
    struct Case {
        const char* name;
        std::uint8_t type, intDigits, decDigits, hpos, vpos, frame;
        int y;
        std::vector<Item> items;
    };
    // The input shows # for the full digit count, so five digits take 30 and start at 9 when
    // centred. Under a double frame a top text gets Y 6, twice the margin of 3, while X stays 0.
    // Nine digits start at 0 even when set to the right, unlike the display, which moves a centred
    // text of that length to -6.
    const Case cases[] = {
        {"defaults: ##### centred both ways", 0, 5, 0, 2, 2, 0, 4, Items({{(48 - 30) / 2, "#####"}})},
        {"signed 2.1", 1, 2, 1, 0, 2, 0, 4, Items({{0, "$"}, {6, "##"}, {18 + 3, "."}, {24, "#"}})},
        {"top inside a double frame: the margins again", 0, 5, 0, 0, 0, 2, 6, Items({{0, "#####"}})},
        {"bottom", 0, 5, 0, 1, 1, 0, 16 - 8, Items({{48 - 30, "#####"}})},
        {"too wide: from the left whatever the position", 0, 9, 0, 1, 2, 0, 4, Items({{0, "#########"}})},
    };
    for (const Case& c : cases) {
        TKaGetVal in;
        in.ValType = c.type;
        in.IntDigits = c.intDigits;
        in.DecDigits = c.decDigits;
        in.HPos = c.hpos;
        in.VPos = c.vpos;
        in.ObjFrame = c.frame;
        in.DispMode = 2; // leading zeros change nothing here
        const TValuePlaceholder layout = in.PlaceholderLayout(48, 16, 6, 8);
        EXPECT_EQ(layout.Items, c.items) << c.name;
        EXPECT_EQ(layout.Y, c.y) << c.name;
    }
}

TEST(ValueKinds, PlaceholderIsDrawnInsideTheFrame)
{
    TKaVal val;
    val.HPos = 2;
    val.IntDigits = 3;
    val.DispMode = 2;
    val.SetObjFrame(1);
    val.BmpRePaint();
    // A cell is as wide as the wider of the font's 0 and the panel glyph. The layout asked for
    // here has to use the same cell as the repaint, or the bounds below would not fit the drawing.
    const int c = std::max(val.GetWideTextWidth("0"), int(val.GlyphWidth));
    const TValuePlaceholder layout = val.PlaceholderLayout(48, 16, c, val.GetWideTextHeight("0"));
    ASSERT_EQ(layout.Items.size(), 1u);
    const int left = 1 + layout.Items[0].X; // inside the single frame
    const auto rows = testing_pictures::Rows(val.Bmp);
    EXPECT_EQ(rows.front(), std::string(48, '#'));
    EXPECT_EQ(rows.back(), std::string(48, '#'));
    int dark = 0;
    for (int y = 1; y < 15; ++y)
        for (int x = 1; x < 47; ++x)
            if (val.Bmp.IsBlack(x, y)) {
                ++dark;
                EXPECT_GE(x, left);
                // The bound allows two steps of 5 and a last digit up to c wide.
                EXPECT_LT(x, left + 2 * 5 + c); // three glyph cells from there
            }
    // Without this a blank picture would pass the loop.
    EXPECT_GT(dark, 0);

    // Dots of 2 x 2 keep the layout and double the picture.
    TKaVal dotted;
    dotted.DotWidth = 2;
    dotted.DotHeight = 2;
    // The repaint keeps the size it finds: 48 panel pixels of 2 dots are 96.
    dotted.Bmp.SetSize(96, 32);
    dotted.BmpRePaint();
    EXPECT_EQ(dotted.Bmp.Width(), 96);
    EXPECT_EQ(dotted.PanelWidth(), 48);
}

TEST(ValueKinds, ValuePlace)
{
    const QSize image(40, 20), value(15, 8);
    struct Case {
        std::uint8_t hpos, vpos, frame;
        QPoint at;
    };
    // Columns are HPos, VPos, frame and place. 0 is left or top, 1 is right or bottom (40 - 15 =
    // 25, 20 - 8 = 12) and 2 is centred (25 / 2 = 12, 12 / 2 = 6). An unknown 9 counts as 1 here,
    // whereas an unknown HPos leaves the display placeholder empty. Frames 1, 2 and 3 push the
    // text in by 1, 3 and 2; frame 4 takes no room.
    const Case cases[] = {
        {0, 0, 0, {0, 0}},  {2, 2, 0, {12, 6}}, {1, 1, 0, {25, 12}}, {9, 9, 0, {25, 12}},
        {0, 0, 1, {1, 1}},  {0, 0, 2, {3, 3}},  {0, 0, 3, {2, 2}},   {0, 0, 4, {0, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TKaVal::ValueTextPlace(image, value, c.hpos, c.vpos, c.frame), c.at)
            << int(c.hpos) << int(c.vpos) << int(c.frame);
}

TEST(ValueKinds, PageCompositionShowsTheValueInPanelGlyphs)
{
    // A 20 x 8 display at (8, 8) on a 32 x 24 page, value right and top.
    TKaVal val;
    val.SetBounds(8, 8, 20, 8);
    val.Bmp.SetSize(20, 8);
    val.HPos = 1;
    val.VPos = 0;
    val.CurVal = 42;
    // A dark start shows that the object's rectangle is replaced: adding the glyphs to what is
    // there would leave it black.
    std::vector<std::uint8_t> page(32 * 3, 0xFF); // every pixel dark
    val.PaintData(32, 24, page);

    gfx::Bitmap expected(32, 24);
    expected.Fill(gfx::clBlack);
    expected.canvas().FillRect(8, 8, 28, 16);
    gfx::Bitmap glyphs;
    ka::DrawPanelText(glyphs, 0, "42");
    // Two glyphs of 5 make 10, so the right-aligned text starts at 28 - 10 = 18.
    expected.canvas().Draw(8 + 20 - 10, 8, glyphs.Image());
    std::vector<std::uint8_t> want(page.size());
    // Packing the expected picture gives it the byte layout of the page, so both compare as hex.
    ka::PackFullBands(expected, want);
    EXPECT_EQ(ToHex(page), ToHex(want));

    // The numeric input composes the same way, without leading zeros.
    TKaGetVal in;
    in.SetBounds(8, 8, 20, 8);
    in.Bmp.SetSize(20, 8);
    in.HPos = 1;
    in.VPos = 0;
    // Set to show that the input ignores it; zeros in front of 42 would no longer match want.
    in.DispMode = 2;
    in.CurVal = 42;
    std::vector<std::uint8_t> page2(32 * 3, 0xFF);
    in.PaintData(32, 24, page2);
    EXPECT_EQ(ToHex(page2), ToHex(want));
}
