/*
 * Checks the defaults and the drawn pictures of the two curve objects and the bar graph. Most bar
 * tests set the size, direction and limits, trigger a redraw and compare the bitmap with rows of
 * text, where '#' is black. There are two ways to redraw: one paints a preview that is half full,
 * the other fills the bar according to its current value. The last test follows a value into the
 * bytes of a page and compares the height of the printed information.
 */
#include "common/bytes.h"
#include "objects/kaxycurve.h"
#include "objects/progbar.h"
#include "picturerows.h"

#include <gtest/gtest.h>

using testing_bytes::ToHex;
using testing_pictures::Rows;

namespace {

// Turns the literals into strings, so that a table row has the type that Rows returns and the two
// can be compared directly.
std::vector<std::string> Picture(std::initializer_list<const char*> rows)
{
    return {rows.begin(), rows.end()};
}

} // namespace

TEST(Curves, AreFramedBlackAndWhiteAreasWithAWordReference)
{
    TKaCurve curve;
    TKaXyCurve xy;
    EXPECT_EQ(curve.ObjType, otTrendCurve);
    EXPECT_EQ(xy.ObjType, otXYCurve);
    // The cast gives both pointers one type, which the braced list needs. The checks in the loop
    // therefore see only members of TKaCurve, and HMax is checked after it.
    for (TKaCurve* c : {&curve, static_cast<TKaCurve*>(&xy)}) {
        EXPECT_EQ(c->DevAddr, 0x1000u);
        EXPECT_EQ(c->DevText, "D0");
        EXPECT_EQ(c->Station, 1);
        EXPECT_EQ(c->VMax, 1000);
        EXPECT_EQ(c->MaxPoints, 2);
        EXPECT_EQ(c->Bmp.Width(), 30);
        EXPECT_EQ(c->Bmp.Height(), 30);
        // Frame corners, the axes inside it, and nothing but black and white.
        EXPECT_EQ(c->Bmp.Pixel(0, 0), gfx::clBlack);
        EXPECT_EQ(c->Bmp.Pixel(29, 29), gfx::clBlack);
        // Column 2 carries the vertical axis and row 28 the horizontal one. Each is sampled once,
        // and (5, 5) is a point of the area between them.
        EXPECT_EQ(c->Bmp.Pixel(2, 20), gfx::clBlack);
        EXPECT_EQ(c->Bmp.Pixel(20, 28), gfx::clBlack);
        EXPECT_EQ(c->Bmp.Pixel(5, 5), gfx::clWhite);
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 30; ++x) {
                const gfx::TColor p = c->Bmp.Pixel(x, y);
                // An assertion ends the test at the first stray pixel instead of reporting up to
                // 900 of them.
                ASSERT_TRUE(p == gfx::clBlack || p == gfx::clWhite) << x << "," << y;
            }
    }
    EXPECT_EQ(xy.HMax, 1000);
}

TEST(Curves, XyCurveStoresItsOwnPanelMemoryFlag)
{
    TKaXyCurve xy;
    // The derived class has a PanelMem of its own that hides the inherited one, so the base flag
    // is reached only by its qualified name. The two flags always differ here, so a record built
    // from the wrong one fails.
    xy.TKaCurve::PanelMem = true;
    xy.PanelMem = false;
    EXPECT_FALSE(xy.DevRefRec(0).PanelMem);
    xy.PanelMem = true;
    xy.TKaCurve::PanelMem = false;
    EXPECT_TRUE(xy.DevRefRec(0).PanelMem);
}

TEST(ProgBar, NewBarIsHalfFullFromTheBottom)
{
    TProgBar bar;
    EXPECT_EQ(bar.ObjType, otBarGraph);
    EXPECT_EQ(bar.DevAddr, 0x1000u);
    EXPECT_TRUE(bar.DevText.isEmpty());
    EXPECT_EQ(bar.MaxVal, 9999u);
    // A new bar is 10 x 20 pixels. Row 0 is the frame, rows 1 to 9 are hollow, and rows 10 to 19
    // are the filled lower half.
    std::vector<std::string> expected(20, "##########");
    for (int y = 1; y < 10; ++y)
        expected[std::size_t(y)] = "#........#";
    EXPECT_EQ(Rows(bar.Bmp), expected);
}

TEST(ProgBar, PreviewFillsTheStartHalf)
{
    struct Case {
        std::uint8_t dir;
        std::vector<std::string> rows;
    };
    // The half is measured on the whole picture, frame included. On 6 x 4 that is two rows for
    // direction 1 and three columns for 2 and 3. Direction 9 matches no edge, so only the frame is
    // drawn.
    const Case cases[] = {
        {1, Picture({"######", "######", "#....#", "######"})},
        {2, Picture({"######", "#..###", "#..###", "######"})},
        {3, Picture({"######", "###..#", "###..#", "######"})},
        {9, Picture({"######", "#....#", "#....#", "######"})},
    };
    for (const Case& c : cases) {
        TProgBar bar;
        bar.Bmp.SetSize(6, 4);
        bar.SetBarDir(c.dir);
        bar.BmpRePaint();
        EXPECT_EQ(Rows(bar.Bmp), c.rows) << int(c.dir);
    }

    // Direction 3 on 20 x 10 fills the left 10 columns; the direction alone
    // changes nothing until the next redraw.
    TProgBar bar;
    bar.Bmp.SetSize(20, 10);
    bar.SetBarDir(3);
    bar.BmpRePaint();
    const auto filled = Rows(bar.Bmp);
    // Ten filled columns, nine hollow ones and the frame on the right make up the 20.
    EXPECT_EQ(filled[5], std::string(10, '#') + std::string(9, '.') + "#");
    bar.SetBarDir(0);
    EXPECT_EQ(Rows(bar.Bmp), filled);
}

TEST(ProgBar, ValueBarGrowsFromTheStartEdge)
{
    struct Case {
        const char* name;
        std::uint8_t dir, valType, is32;
        std::uint32_t min, max, value;
        std::vector<std::string> rows;
    };
    // Inside the frame there are four steps, so 25 of 0 to 100 fills one and 50 fills two. Values
    // outside the limits are drawn as full or empty, and equal limits must not lead to a division
    // by zero. In the widest case, 4 times 0x80000000 no longer fits in 32 bits. With signed
    // 16-bit limits 0xFF9C reads as -100, so 0 lies halfway to 100.
    const Case cases[] = {
        {"half, bottom to top", 0, 0, 0, 0, 100, 50,
         Picture({"######", "#....#", "#....#", "######", "######", "######"})},
        {"quarter, top to bottom", 1, 0, 0, 0, 100, 25,
         Picture({"######", "######", "#....#", "#....#", "#....#", "######"})},
        {"full, right to left", 2, 0, 0, 0, 100, 100,
         Picture({"######", "######", "######", "######", "######", "######"})},
        {"half, left to right", 3, 0, 0, 0, 100, 50,
         Picture({"######", "###..#", "###..#", "###..#", "###..#", "######"})},
        {"above the maximum: full", 0, 0, 0, 0, 100, 0xFFFFFFFF,
         Picture({"######", "######", "######", "######", "######", "######"})},
        {"below the minimum: empty", 0, 0, 0, 10, 100, 5,
         Picture({"######", "#....#", "#....#", "#....#", "#....#", "######"})},
        {"equal limits: empty", 0, 0, 0, 7, 7, 7,
         Picture({"######", "#....#", "#....#", "#....#", "#....#", "######"})},
        {"widest unsigned range", 3, 0, 0, 0, 0xFFFFFFFF, 0x80000000,
         Picture({"######", "###..#", "###..#", "###..#", "###..#", "######"})},
        {"signed 16-bit limits", 3, 1, 0, 0xFF9C, 100, 0,
         Picture({"######", "###..#", "###..#", "###..#", "###..#", "######"})},
        {"signed 32-bit limits", 3, 1, 1, std::uint32_t(-100), 100, 0,
         Picture({"######", "###..#", "###..#", "###..#", "###..#", "######"})},
    };
    for (const Case& c : cases) {
        TProgBar bar;
        bar.Bmp.SetSize(6, 6);
        bar.ProgBarDirect = c.dir;
        bar.ValType = c.valType;
        bar.Is32Bit = c.is32;
        bar.MinVal = c.min;
        bar.MaxVal = c.max;
        // This call redraws the bar by itself, so the size, direction, type and limits must be set
        // before it.
        bar.SetCurVal(c.value);
        // The value is kept as given even when it lies outside the limits. Only the drawing is
        // limited.
        EXPECT_EQ(bar.CurVal, c.value);
        EXPECT_EQ(Rows(bar.Bmp), c.rows) << c.name;
    }
}

TEST(ProgBar, ComposesItsValueIntoAPage)
{
    TProgBar bar;
    bar.DotWidth = 2;
    // At two pixels per dot the bar covers panel columns 2 to 5 and all eight rows, which are
    // bytes 2 to 5 of the page.
    bar.SetBounds(2 * 2, 0, 4 * 2, 8);
    bar.Bmp.SetSize(8, 8);
    // The field is set directly and nothing is redrawn here, so PaintData has to draw the value
    // itself. 9999 is the default maximum and gives a full bar.
    bar.CurVal = 9999;
    std::vector<std::uint8_t> page(8, 0);
    bar.PaintData(8, 8, page);
    EXPECT_EQ(ToHex(page), ToHex(testing_bytes::Hex("00 00 FF FF FF FF 00 00")));

    gfx::Bitmap sheet(200, 0);
    TProgBar plain;
    const int y = bar.PrePrnObjInf(sheet, 0, 0);
    // Both calls start at the same place. Equal results mean that the bar moves the print position
    // no further than its device reference does.
    EXPECT_EQ(y, ka::PrePrnDevRef(plain, sheet, 0, 0, QString()));
}
