/*
 * Exercises the multi-state picture object and the packing of its state pictures. Each state has a
 * picture, a value and a file name, kept in lists of equal length that SetStateNum resizes
 * together. The tests fill states through BmpCopyIn with pictures told apart by one black pixel,
 * choose a state through SetBmpPt or CurRangeSelect, and then compare Bmp, the shown image, with
 * the expected picture as text rows. CurPt is the chosen index; ShownState is the state it leads
 * to once RangeOrder is applied. The packing tests need no object and go through TStateLists
 * alone.
 */
#include "common/bytes.h"
#include "objects/actbmp.h"
#include "picturerows.h"

#include <QTemporaryDir>
#include <climits>
#include <cstring>
#include <gtest/gtest.h>

using testing_bytes::Hex;
using testing_bytes::ToHex;
using testing_pictures::Rows;

namespace {

// A w x h white picture with one black pixel at (k, 0): tells states apart.
gfx::Bitmap Marked(int k, int w = 8, int h = 4)
{
    gfx::Bitmap b(w, h);
    b.SetPixel(k, 0, gfx::clBlack);
    return b;
}

// Builds a picture from text, '#' for black and anything else white. The width comes from the
// first row, so every other row must be at least as long; an empty list gives a 0 x 0 picture.
gfx::Bitmap FromRows(std::initializer_list<const char*> rows)
{
    const int h = int(rows.size());
    const int w = h ? int(std::strlen(*rows.begin())) : 0;
    gfx::Bitmap b(w, h);
    int y = 0;
    for (const char* row : rows) {
        for (int x = 0; x < w; ++x)
            if (row[x] == '#')
                b.SetPixel(x, y, gfx::clBlack);
        ++y;
    }
    return b;
}

} // namespace

TEST(ActBmp, NewObjectHasTwoBlankStates)
{
    TActBmp act;
    EXPECT_EQ(act.ObjType, otMultiStatePicture);
    EXPECT_EQ(act.DevAddr, 0x800u);
    EXPECT_TRUE(act.DevText.isEmpty());
    EXPECT_EQ(act.TotalState, 2);
    EXPECT_EQ(act.CurPt, 0);
    ASSERT_EQ(act.StatePics.size(), 2u);
    EXPECT_EQ(act.StateVals, (std::vector<std::uint32_t>{0, 0}));
    EXPECT_EQ(act.StateFiles, QStringList({QString(), QString()}));
    for (const gfx::Bitmap& pic : act.StatePics) {
        EXPECT_EQ(pic.Width(), 16);
        EXPECT_EQ(pic.Height(), 16);
    }
    // CurPt is 0 and the order is forward, so the repaint must bring state 0 into Bmp.
    act.BmpRePaint();
    EXPECT_EQ(Rows(act.Bmp), Rows(act.StatePics[0]));
}

TEST(ActBmp, StateCountKeepsTheSurvivors)
{
    TActBmp act;
    act.SetStateNum(5);
    ASSERT_EQ(act.StatePics.size(), 5u);
    // Values 100 to 104 and marks in columns 0 to 4 identify each state after the count changes.
    for (int i = 0; i < 5; ++i) {
        act.StateVals[std::size_t(i)] = std::uint32_t(100 + i);
        act.BmpCopyIn(Marked(i), i);
    }
    act.SetBmpPt(3);

    // Growing appends at the end: the five filled states keep their places and the two new ones
    // get value 0 and a blank 16 x 16 picture.
    act.SetStateNum(7);
    EXPECT_EQ(act.StatePics.size(), 7u);
    EXPECT_EQ(act.StateFiles.size(), 7);
    EXPECT_EQ(act.StateVals, (std::vector<std::uint32_t>{100, 101, 102, 103, 104, 0, 0}));
    EXPECT_EQ(act.StatePics[6].Width(), 16);
    EXPECT_EQ(act.CurPt, 3); // more states keep the shown one

    // Shrinking drops states from the end. The shown state 3 is gone, so CurPt falls to 0 and Bmp
    // already holds the picture of state 0 without a separate repaint.
    act.SetStateNum(1);
    EXPECT_EQ(act.TotalState, 1);
    EXPECT_EQ(act.StatePics.size(), 1u);
    EXPECT_EQ(act.StateFiles.size(), 1);
    EXPECT_EQ(act.StateVals, (std::vector<std::uint32_t>{100}));
    EXPECT_EQ(act.CurPt, 0);
    EXPECT_EQ(Rows(act.Bmp), Rows(Marked(0)));

    // No states: nothing is shown and nothing is read.
    act.SetStateNum(0);
    EXPECT_TRUE(act.StatePics.empty());
    EXPECT_TRUE(act.StateVals.empty());
    EXPECT_EQ(act.CurPt, -1);
    // Neither call has a result to check; the test passes when both return with empty lists and
    // CurPt at -1.
    act.BmpRePaint();
    act.CurRangeSelect(1);
}

TEST(ActBmp, ShownStateAndReverseOrder)
{
    TActBmp act;
    act.SetStateNum(4);
    for (int i = 0; i < 4; ++i)
        act.BmpCopyIn(Marked(i), i);
    act.SetBmpPt(1);
    EXPECT_EQ(Rows(act.Bmp), Rows(Marked(1)));
    // Reverse order counts from the last state: with four states, index 0 leads to 4 - 1 - 0 = 3.
    // The field is set directly, so SetBmpPt has to follow for Bmp to change.
    act.RangeOrder = 1;
    act.SetBmpPt(0);
    EXPECT_EQ(act.ShownState(), 3);
    EXPECT_EQ(Rows(act.Bmp), Rows(Marked(3)));

    // The image takes the state picture's size times the dots; the control
    // follows.
    act.DotWidth = 2;
    // The picture is 8 x 4. DotWidth 2 makes the image 16 x 4, and ObjSize 3 then makes the
    // control 48 x 12.
    act.ObjSize = 3;
    act.SetBmpPt(0);
    EXPECT_EQ(act.Bmp.Width(), 16);
    EXPECT_EQ(act.Bmp.Height(), 4);
    EXPECT_EQ(act.Width(), 48);
    EXPECT_EQ(act.Height(), 12);
    // State 3 has its black pixel in column 3, which at two dots per column covers 6 and 7. Column
    // 5 belongs to the white column 2.
    EXPECT_TRUE(act.Bmp.IsBlack(6, 0));
    EXPECT_TRUE(act.Bmp.IsBlack(7, 0));
    EXPECT_FALSE(act.Bmp.IsBlack(5, 0));
}

TEST(ActBmp, StateIndexesOutsideTheStatesShowNothing)
{
    // Both orders are tried because reversing moves the limits: with two states, index 2 turns
    // into -1 and index -1 into 2, both still outside. For INT_MIN a plain 2 - 1 - n does not even
    // fit an int.
    for (const std::uint8_t order : {0, 1}) {
        TActBmp act;
        act.RangeOrder = order;
        act.BmpCopyIn(Marked(0, 16, 16), 0);
        act.BmpCopyIn(Marked(1, 16, 16), 1);
        // A stored state index may be anything, the extremes included.
        for (int n : {2, 3, -1, 255, 100000, -100000, INT_MIN, INT_MAX}) {
            act.SetBmpPt(n);
            EXPECT_EQ(act.ShownState(), -1) << n;
            // An index without a state gives a blank 16 x 16 image, not the picture shown before.
            EXPECT_EQ(Rows(act.Bmp), Rows(gfx::Bitmap(16, 16))) << n;
            EXPECT_FALSE(act.BmpLoad(QStringLiteral("/nonexistent.png"), 0, 0));
        }
        act.BmpCopyIn(Marked(5), 2); // no state 2: nothing changes
        act.BmpCopyIn(Marked(5), -1);
        EXPECT_EQ(act.StatePics.size(), 2u);
        EXPECT_EQ(Rows(act.StatePics[1]), Rows(Marked(1, 16, 16)));
    }
}

TEST(ActBmp, CurRangeSelect)
{
    struct Case {
        std::uint8_t mode;
        std::uint32_t v;
        int curPt;
    };
    // The state values stay at their default 0, so in kStateFromValue mode neither 7 nor 1 equals
    // a stored value and state 0 is shown. In kStateFromBit mode 7 leads to state 1 and 0 to state
    // 0, and setting the lowest mode bit as well still takes 1 to state 1.
    const Case cases[] = {
        {kStateFromBit, 7, 1},     {kStateFromBit, 0, 0},     {kStateFromBit | 1, 1, 1},
        {kStateFromValue, 7, 0},   {kStateFromValue, 1, 0},   {kStateFromWordBit, 1, 0},
    };
    for (const Case& c : cases) {
        TActBmp act;
        act.BmpCopyIn(Marked(0), 0);
        act.BmpCopyIn(Marked(1), 1);
        act.StateMode = c.mode;
        act.CurRangeSelect(c.v);
        // CurVal keeps the value as given, whatever state it leads to.
        EXPECT_EQ(act.CurVal, c.v);
        EXPECT_EQ(act.CurPt, c.curPt) << int(c.mode) << " " << c.v;
        EXPECT_EQ(Rows(act.Bmp), Rows(Marked(c.curPt)));
    }
}

TEST(ActBmp, LoadsAFileIntoTheShownState)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("state.png");
    // The format has an alpha channel so that one pixel can be transparent, and PNG is lossless,
    // so the grey levels reach the loader unchanged.
    QImage image(20, 3, QImage::Format_ARGB32);
    image.fill(Qt::white);
    image.setPixel(0, 0, qRgb(0, 0, 0));
    image.setPixel(1, 0, qRgb(60, 60, 60)); // dark grey: black
    image.setPixel(2, 0, qRgb(200, 200, 200)); // light grey: white
    image.setPixel(3, 0, qRgba(0, 0, 0, 0)); // transparent: white
    image.setPixel(19, 2, qRgb(0, 0, 0));
    ASSERT_TRUE(image.save(file, "PNG"));

    TActBmp act;
    // Four states in reverse order with index 0: the file must go into state 3, not into state 0.
    act.SetStateNum(4);
    act.RangeOrder = 1;
    act.SetBmpPt(0);
    ASSERT_TRUE(act.BmpLoad(file, 4, 4)); // the size limit is not used here
    const auto expected = std::vector<std::string>{"##..................", "....................",
                                                   "...................#"};
    // The state takes the size of the file, 20 x 3, and Bmp follows at once without another
    // SetBmpPt.
    EXPECT_EQ(Rows(act.StatePics[3]), expected);
    EXPECT_EQ(Rows(act.Bmp), expected);
    EXPECT_EQ(act.StatePics[0].Width(), 16);

    // A failed load returns false and leaves the picture loaded before in place.
    EXPECT_FALSE(act.BmpLoad(dir.filePath("missing.png"), 0, 0));
    EXPECT_EQ(Rows(act.StatePics[3]), expected);
}

TEST(StatePictures, Packing)
{
    struct Size {
        int w, h, bytes;
    };
    // A picture takes one byte per column for each started band of eight rows: 10 x 9 needs 10 * 2
    // = 20 bytes, 10 x 8 only 10, and 3 x 17 needs 3 * 3 = 9.
    for (const Size& s : {Size{10, 9, 20}, Size{10, 8, 10}, Size{1, 1, 1}, Size{3, 17, 9}, Size{0, 0, 0},
                          Size{5, 0, 0}})
        EXPECT_EQ(TStateLists::ActBmpSizeGet(gfx::Bitmap(s.w, s.h)), s.bytes) << s.w << "x" << s.h;

    // Bit 0 is the band's top row; a second band follows the first. Only
    // exact black packs as a set bit.
    gfx::Bitmap pic = FromRows({"#..#", ".#..", "....", "....", "....", "....", "....", "..#.", "#..."});
    pic.SetPixel(3, 1, 0x202020); // dark grey
    std::vector<std::uint8_t> packed(std::size_t(TStateLists::ActBmpSizeGet(pic)));
    TStateLists::ActBmpDataGet(packed, pic);
    // Column 0 is black in row 0 (01), column 1 in row 1 (02), column 2 in row 7 (80) and column 3
    // in row 0 (01); its grey pixel in row 1 adds no bit. Row 8 is bit 0 of the second band, so
    // "#..." gives 01 00 00 00.
    EXPECT_EQ(ToHex(packed), "01 02 80 01 01 00 00 00");
    EXPECT_EQ(ToHex(TStateLists::ActBmpData(pic)), ToHex(packed));

    // Unpacking rebuilds the picture at its size; a short source leaves the
    // rest white, a missing one changes nothing.
    gfx::Bitmap back(4, 9);
    // A colour that is neither black nor white shows that clear bits are written as white rather
    // than skipped.
    back.Fill(0x123456);
    TStateLists::ActBmpDataSet(packed, back);
    // The grey pixel was lost in packing, so the source is made white there before the two are
    // compared.
    pic.SetPixel(3, 1, gfx::clWhite);
    EXPECT_EQ(Rows(back), Rows(pic));
    EXPECT_EQ(back.Pixel(1, 0), gfx::clWhite);

    gfx::Bitmap shortSource(4, 9);
    // The single byte FF fills rows 0 to 7 of column 0; the other columns and row 8 have no source
    // byte.
    TStateLists::ActBmpDataSet(Hex("FF"), shortSource);
    EXPECT_EQ(Rows(shortSource), Rows(FromRows({"#...", "#...", "#...", "#...", "#...", "#...", "#...", "#...",
                                                 "...."})));

    gfx::Bitmap untouched = Marked(2);
    TStateLists::ActBmpDataSet({}, untouched);
    EXPECT_EQ(Rows(untouched), Rows(Marked(2)));
}

TEST(ActBmp, ComposesTheShownStateIntoThePage)
{
    TActBmp act;
    act.BmpCopyIn(FromRows({"#.", ".."}), 1);
    act.SetBmpPt(1);
    act.SetLeft(3);
    act.SetTop(2);
    // The page starts all set, which is all black, so white pixels leave a trace too.
    std::vector<std::uint8_t> page(8, 0xFF);
    act.PaintData(8, 8, page);
    // The page is packed like the pictures, a byte per column with bit 0 on top. The 2 x 2 picture
    // lies on columns 3 and 4, rows 2 and 3. In column 3 the black pixel keeps bit 2 and the white
    // one clears bit 3, giving F7; column 4 is white in both rows and gives F3.
    EXPECT_EQ(ToHex(page), "FF FF FF F7 F3 FF FF FF");
}
