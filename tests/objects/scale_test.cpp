/*
 * Checks how TScale divides its picture into a base line, main ticks, sub ticks and labels, and
 * how that layout ends up as pixels. ScaleLayout computes lines and label positions for a given
 * size and text height, and BmpRePaint draws them into Bmp. The low nibble of ScaleDir picks the
 * side and the high nibble reverses the values. Expected numbers rely on integer division, so a
 * change in rounding order shows up here.
 */
#include "common/bytes.h"
#include "objects/scale.h"
#include "picturerows.h"

#include <climits>
#include <gtest/gtest.h>

using testing_bytes::ToHex;

namespace {

QStringList LabelTexts(const TScale::Layout& layout)
{
    QStringList texts;
    for (const auto& label : layout.Labels)
        texts << label.Text;
    return texts;
}

std::vector<QLine> Lines(std::initializer_list<QLine> lines) { return lines; }

} // namespace

TEST(Scale, DefaultTicksAndLabels)
{
    TScale scale;
    EXPECT_EQ(scale.ObjType, otScale);
    EXPECT_EQ(scale.Bmp.Width(), 30);
    EXPECT_EQ(scale.Bmp.Height(), 10);
    EXPECT_EQ(scale.fontsize, 0);
    EXPECT_EQ(scale.GlyphWidth, 5);

    const TScale::Layout layout = scale.ScaleLayout(30, 10, TScale::ControlTextHeight());
    // The 28 pixels from 1 to 29 are shared by four gaps, giving a step of 7, and 7 / 3 = 2 puts
    // the sub ticks at x + 2 and x + 4. Order counts in the comparison: the base line, then each
    // main tick followed by its sub ticks.
    std::vector<QLine> expected = Lines({QLine(1, 9, 29, 9)});
    for (const int x : {1, 8, 15, 22, 29}) {
        expected.emplace_back(x, 5, x, 10);
        if (x < 29)
            for (const int sx : {x + 2, x + 4})
                expected.emplace_back(sx, 7, sx, 10);
    }
    EXPECT_EQ(layout.Lines, expected);
    EXPECT_EQ(LabelTexts(layout), QStringList({"0", "25", "50", "75", "100"}));
    const int tw100 = scale.Bmp.canvas().TextWidth("100");
    EXPECT_EQ(layout.Labels.front().At, QPoint(0, 0));
    EXPECT_EQ(layout.Labels[2].At, QPoint(15 - scale.Bmp.canvas().TextWidth("50") / 2, 0));
    EXPECT_EQ(layout.Labels.back().At, QPoint(30 - tw100, 0)); // flush with the right edge

    // Ticks are on top of the labels in the picture.
    for (const int x : {1, 8, 15, 22, 29})
        for (int y = 5; y < 10; ++y)
            EXPECT_TRUE(scale.Bmp.IsBlack(x, y)) << x << "," << y;
    // Lines leave out their end point, so the base line itself covers columns 1 to 28 and the tick
    // at 29 adds the last one. Column 0 is left out of the comparison.
    EXPECT_EQ(testing_pictures::Row(scale.Bmp, 9).substr(1), std::string(29, '#'));
}

TEST(Scale, LabelValues)
{
    struct Case {
        std::uint8_t dir;
        std::int32_t min, max;
        std::uint8_t mainDivs;
        QStringList labels;
    };
    // The value step is cut to a whole number: 10 over three gaps gives 3, so the labels run 0, 3,
    // 6 and then 10, not 9. The full int range is 4294967295 wide, which takes more than 32 bits
    // to hold, and half of it added to INT_MIN gives -1.
    const Case cases[] = {
        {0x10, 0, 100, 5, {"100", "75", "50", "25", "0"}},
        {0x00, 0, 10, 4, {"0", "3", "6", "10"}}, // the last label is the exact end value
        {0x01, -50, 50, 3, {"-50", "0", "50"}},
        {0x02, INT_MIN, INT_MAX, 3, {"-2147483648", "-1", "2147483647"}},
        {0x13, INT_MIN, INT_MAX, 2, {"2147483647", "-2147483648"}},
        {0x00, 100, 0, 3, {"100", "50", "0"}},
    };
    for (const Case& c : cases) {
        TScale scale;
        scale.ScaleDir = c.dir;
        scale.MinVal = c.min;
        scale.MaxVal = c.max;
        scale.MainDivs = c.mainDivs;
        EXPECT_EQ(LabelTexts(scale.ScaleLayout(60, 60, 10)), c.labels) << int(c.dir) << " " << c.min << ".." << c.max;
        scale.Bmp.SetSize(60, 60);
        // The same extremes also have to get through the drawing code.
        scale.BmpRePaint();
    }
}

TEST(Scale, SidesPlaceTicksAndLabels)
{
    TScale scale;
    scale.MainDivs = 3;
    const int tw0 = scale.Bmp.canvas().TextWidth("0");
    const int th = scale.Bmp.canvas().TextHeight("0");
    // 30 x 50 with text height 10: step 20, ticks at 5, 25, 45, sub ticks 6 apart.
    scale.ScaleDir = 2;
    // Half the text height stays free at both ends, so ticks run from 5 to 45. Main ticks reach
    // from the base line at 29 to the middle at 15, sub ticks to 22, and labels end where the main
    // ticks do.
    TScale::Layout left = scale.ScaleLayout(30, 50, 10);
    EXPECT_EQ(left.Lines, Lines({QLine(29, 5, 29, 45), QLine(29, 5, 15, 5), QLine(29, 11, 22, 11),
                                 QLine(29, 17, 22, 17), QLine(29, 25, 15, 25), QLine(29, 31, 22, 31),
                                 QLine(29, 37, 22, 37), QLine(29, 45, 15, 45)}));
    EXPECT_EQ(left.Labels.front().At, QPoint(15 - tw0, 5 - th / 2));

    scale.ScaleDir = 3;
    TScale::Layout right = scale.ScaleLayout(30, 50, 10);
    EXPECT_EQ(right.Lines.front(), QLine(1, 5, 1, 45));
    EXPECT_EQ(right.Lines[1], QLine(1, 5, 15, 5));
    EXPECT_EQ(right.Lines[2], QLine(1, 11, 7, 11));
    // The label starts at the tick's end and is centred on it: 25 - 10 / 2 = 20.
    EXPECT_EQ(right.Labels[1].At, QPoint(15, 20));

    scale.ScaleDir = 1;
    // Here 28 / 2 = 14 is the main step and 14 / 3 = 4 the sub step, so the first sub tick is at
    // 5. Labels hang below the ticks.
    TScale::Layout down = scale.ScaleLayout(30, 20, 10);
    EXPECT_EQ(down.Lines.front(), QLine(1, 1, 29, 1));
    EXPECT_EQ(down.Lines[1], QLine(1, 1, 1, 10));
    EXPECT_EQ(down.Lines[2], QLine(5, 1, 5, 5));
    EXPECT_EQ(down.Labels.front().At, QPoint(0, 10));
}

TEST(Scale, StoredValuesThatLeaveNothingToDivide)
{
    TScale scale;
    scale.SubDivs = 0;
    EXPECT_EQ(scale.ScaleLayout(30, 10, 10).Lines.size(), 6u); // base line and main ticks only

    // With 0 or 1 main ticks there is no gap to divide by, so the base line stands alone, without
    // labels.
    for (const std::uint8_t divs : {0, 1}) {
        scale.MainDivs = divs;
        const TScale::Layout layout = scale.ScaleLayout(30, 10, 10);
        EXPECT_EQ(layout.Lines, Lines({QLine(1, 9, 29, 9)}));
        EXPECT_TRUE(layout.Labels.empty());
        scale.BmpRePaint();
        EXPECT_EQ(testing_pictures::Row(scale.Bmp, 9), "." + std::string(28, '#') + ".");
    }

    scale.ScaleDir = 0x0F; // no such side: a blank picture
    scale.MainDivs = 5;
    EXPECT_TRUE(scale.ScaleLayout(30, 10, 10).Lines.empty());
    scale.BmpRePaint();
    // Each byte packs eight pixels of one column, so 30 columns of 10 rows take two bytes each.
    EXPECT_EQ(ToHex(scale.BmpData()), ToHex(std::vector<std::uint8_t>(30 * 2, 0)));

    // Many ticks on a tiny picture, and an empty picture.
    scale.ScaleDir = 0;
    // With 255 divisions on 3 pixels the steps round down to 0. Both paints have to come to an
    // end, and the second has no columns at all.
    scale.MainDivs = 255;
    scale.SubDivs = 255;
    scale.Bmp.SetSize(3, 2);
    scale.BmpRePaint();
    scale.Bmp.SetSize(0, 10);
    scale.BmpRePaint();
    EXPECT_EQ(scale.Bmp.Width(), 0);
}

TEST(Scale, DrawsAtPanelResolution)
{
    TScale plain;
    TScale dotted;
    dotted.DotWidth = 2;
    dotted.DotHeight = 3;
    // A picture of 60 x 30 with dots of 2 x 3 is 30 x 10 on the panel, the default size, so the
    // packed data must equal that of a plain scale.
    dotted.Bmp.SetSize(60, 30);
    dotted.BmpRePaint();
    EXPECT_EQ(dotted.Bmp.Width(), 60);
    EXPECT_EQ(dotted.Bmp.Height(), 30);
    EXPECT_EQ(ToHex(dotted.BmpData()), ToHex(plain.BmpData()));
}
