/*
 * Checks how pictures become panel bytes and come back, first on plain bitmaps and then through
 * the picture an object holds. A byte covers eight rows of one column, and the bytes run through
 * all columns of one band before the next band starts. The bitmap tests pack, unpack or convert
 * pictures directly, while the object tests add the dot size, where one panel pixel stands for a
 * block of bitmap pixels. Several unpacking tests start from a black picture, so that white pixels
 * can only come from the call under test.
 */
#include "common/bytes.h"
#include "common/fuzzseed.h"
#include "objects/fuzzinputs.h"
#include "objects/kaobj.h"
#include "objects/panelbitmap.h"

#include <gtest/gtest.h>

using testing_bytes::Hex;
using testing_bytes::ToHex;

TEST(PanelBitmap, PacksBandsColumnByColumnWithBit0AtTheTop)
{
    struct Case {
        int w, h;
        std::vector<QPoint> black;
        const char* bytes;
    };
    // In the 3 x 10 case, pixel (2, 9) lies in the second band. Row 9 is bit 1 there, so the last
    // of the 3 x 2 bytes is 02.
    const Case cases[] = {
        {1, 1, {{0, 0}}, "01"},
        {1, 9, {{0, 0}, {0, 8}}, "01 01"},
        {3, 10, {{0, 0}, {2, 9}}, "01 00 00 00 00 02"},
        {2, 8, {{1, 7}, {1, 0}}, "00 81"},
    };
    for (const Case& c : cases) {
        gfx::Bitmap b(c.w, c.h);
        for (QPoint p : c.black)
            b.SetPixel(p.x(), p.y(), gfx::clBlack);
        EXPECT_EQ(ToHex(ka::PackPanelBitmap(b)), c.bytes) << c.w << "x" << c.h;
        // The size is part of the name, so the four cases get four different seed names.
        const std::string seed = "picture-" + std::to_string(c.w) + "x" + std::to_string(c.h);
        testing_fuzz::SaveSeed(seed.c_str(), objects_fuzz::PackedPictureInput(c.w, c.h, 1, 1, Hex(c.bytes)));
    }
}

TEST(PanelBitmap, UnpackReadsOnlyTheRowsThatExist)
{
    // Ten rows need two bands, hence six bytes for three columns. The second band holds only rows
    // 8 and 9, so each FF read there packs again as 03.
    gfx::Bitmap b(3, 10);
    ka::UnpackPanelBitmap(b, Hex("01 00 00 FF FF FF"));
    testing_fuzz::SaveSeed("rows-below-the-picture",
                           objects_fuzz::PackedPictureInput(3, 10, 1, 1, Hex("01 00 00 FF FF FF")));
    // Band two has two rows: bits 2..7 of its bytes are ignored.
    EXPECT_EQ(ToHex(ka::PackPanelBitmap(b)), "01 00 00 03 03 03");
}

TEST(PanelBitmap, ShortDataLeavesTheRestWhite)
{
    gfx::Bitmap b(4, 8);
    // Starting black shows that columns without data are cleared. FF sets the first column, and
    // the other three must turn white.
    b.Fill(gfx::clBlack);
    ka::UnpackPanelBitmap(b, Hex("FF"));
    EXPECT_EQ(ToHex(ka::PackPanelBitmap(b)), "FF 00 00 00");
    // With no data even the column set by the previous call is cleared.
    ka::UnpackPanelBitmap(b, {});
    EXPECT_EQ(ToHex(ka::PackPanelBitmap(b)), "00 00 00 00");
}

TEST(PanelBitmap, PackRespectsTheDestinationSize)
{
    gfx::Bitmap b(4, 8);
    b.Fill(gfx::clBlack);
    // The picture needs four bytes but the span offers two. The AA bytes behind it show that
    // packing stops at the end of the span.
    std::vector<std::uint8_t> dst(6, 0xAA);
    ka::PackPanelBitmap(b, 1, 1, std::span(dst).first(2));
    EXPECT_EQ(ToHex(dst), "FF FF AA AA AA AA");
    EXPECT_EQ(ka::PanelBitmapSize(0, 8), 0u);
    // A negative side counts as an empty picture and does not enter the product.
    EXPECT_EQ(ka::PanelBitmapSize(3, -1), 0u);
    EXPECT_TRUE(ka::PackPanelBitmap(gfx::Bitmap()).empty());
}

TEST(PanelBitmap, FullBandsLeaveOutThePartialBand)
{
    // Twelve rows are one full band and four rows more. Only the full band is packed, so two
    // columns give two bytes.
    gfx::Bitmap b(2, 12);
    b.SetPixel(0, 0, gfx::clBlack);
    b.SetPixel(1, 9, gfx::clBlack); // in the partial band: not packed
    std::vector<std::uint8_t> dst(2);
    TKaObj::BmpToData(b, dst);
    EXPECT_EQ(ToHex(dst), "01 00");

    gfx::Bitmap back(2, 12);
    // The black fill makes the last check below meaningful: row 9 has no data, yet it must come
    // back white. The byte 80 is bit 7, which is row 7 of column 1.
    back.Fill(gfx::clBlack);
    TKaObj::DataToBmp(back, Hex("01 80"));
    EXPECT_EQ(back.Pixel(0, 0), gfx::clBlack);
    EXPECT_EQ(back.Pixel(1, 7), gfx::clBlack);
    EXPECT_EQ(back.Pixel(1, 9), gfx::clWhite);
}

TEST(PanelBitmap, MonoThresholdFollowsLuminance)
{
    struct Case {
        QRgb colour;
        bool black;
    };
    // The two greys pin the cut: 127 turns black and 128 turns white. Pure red and blue fall below
    // it, and pure green lies above.
    const Case cases[] = {
        {qRgb(255, 0, 0), true}, // red artwork stays solid
        {qRgb(0, 0, 255), true}, // and so does blue
        {qRgb(0, 255, 0), false},
        {qRgb(255, 255, 0), false},
        {qRgb(128, 128, 128), false},
        {qRgb(127, 127, 127), true},
        {qRgb(255, 255, 255), false},
        {qRgb(0, 0, 0), true},
    };
    // One pixel for each case, so a single conversion covers the table and x is the case index.
    gfx::Bitmap b(int(std::size(cases)), 1);
    for (int i = 0; i < int(std::size(cases)); ++i)
        b.Image().setPixel(i, 0, cases[i].colour);
    TKaObj::BmpModify(b);
    for (int i = 0; i < int(std::size(cases)); ++i)
        EXPECT_EQ(b.Pixel(i, 0), cases[i].black ? gfx::clBlack : gfx::clWhite) << i;
}

TEST(ObjectImage, PacksTheTopLeftPixelOfEveryDot)
{
    TKaObj obj;
    obj.DotHeight = 2;
    obj.Bmp.SetSize(10, 17);
    obj.Bmp.SetPixel(3, 14, gfx::clBlack); // panel row 7
    obj.Bmp.SetPixel(4, 15, gfx::clBlack); // second row of a dot: not sampled
    obj.Bmp.SetPixel(5, 16, gfx::clBlack); // half a dot: not a panel row
    // Seventeen rows at two per dot give eight whole dots, which fill one band of ten bytes. The
    // size still counts 20, so the last ten bytes belong to no packed row and must read zero.
    EXPECT_EQ(obj.BmpSizeGet(), 20);
    const std::vector<std::uint8_t> data = obj.BmpData();
    ASSERT_EQ(data.size(), 20u);
    EXPECT_EQ(ToHex(std::span(data).first(10)), "00 00 00 80 00 00 00 00 00 00");
    EXPECT_EQ(ToHex(std::span(data).last(10)), "00 00 00 00 00 00 00 00 00 00"); // zero-filled
}

TEST(ObjectImage, UnpackGrowsEveryPanelPixelToADot)
{
    TKaObj obj;
    obj.DotWidth = obj.DotHeight = 2;
    // With dots of 2 x 2 this is 4 x 8 panel pixels, one band of four bytes.
    obj.Bmp.SetSize(8, 16);
    obj.BmpDataSet(Hex("01 00 00 80"));
    testing_fuzz::SaveSeed("dots-of-2x2", objects_fuzz::PackedPictureInput(4, 8, 2, 2, Hex("01 00 00 80")));
    ASSERT_EQ(obj.Bmp.Width(), 8);
    ASSERT_EQ(obj.Bmp.Height(), 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 8; ++x) {
            // Byte 01 is panel pixel (0, 0). Byte 80 in column 3 is panel pixel (3, 7), which
            // covers x 6 to 7 and y 14 to 15.
            const bool black = (x < 2 && y < 2) || (x >= 6 && y >= 14);
            EXPECT_EQ(obj.Bmp.Pixel(x, y), black ? gfx::clBlack : gfx::clWhite) << x << "," << y;
        }
    EXPECT_EQ(ToHex(obj.BmpData()), "01 00 00 80");
}

TEST(ObjectImage, GridRePaintBlackensWholeDots)
{
    TKaObj obj;
    obj.DotWidth = 2;
    obj.DotHeight = 2;
    obj.Bmp.SetSize(4, 2);
    // This is the bottom right pixel of its dot, which packing does not sample. The repaint
    // spreads it to the top left pixel (2, 0) and leaves the neighbouring dot white.
    obj.Bmp.SetPixel(3, 1, gfx::clBlack);
    obj.GridRePaint();
    EXPECT_EQ(obj.Bmp.Pixel(2, 0), gfx::clBlack);
    EXPECT_EQ(obj.Bmp.Pixel(1, 1), gfx::clWhite);
}

TEST(ObjectImage, MirrorsFlipPixels)
{
    gfx::Bitmap b(3, 2);
    b.SetPixel(0, 0, gfx::clBlack);
    TKaObj::BmpLeftToRight(b);
    EXPECT_EQ(b.Pixel(2, 0), gfx::clBlack);
    // The second mirror works on the result of the first, so the pixel goes from (0, 0) to (2, 0)
    // and then to (2, 1).
    TKaObj::BmpTopToBottom(b);
    EXPECT_EQ(b.Pixel(2, 1), gfx::clBlack);
    EXPECT_EQ(b.Pixel(2, 0), gfx::clWhite);
}
