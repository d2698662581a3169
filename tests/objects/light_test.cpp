/*
 * Drives TLight through its state, position, text and loading calls and compares the resulting
 * pixels with pictures composed by hand. Marked identifies a state by the column of its one black
 * pixel. Expected text comes from the lamp's own TextPicture, so placement is tested without
 * fixing glyph shapes. Direct writes to fields such as StateTexts are followed by a setter or a
 * repaint before Bmp is examined.
 */
#include "objects/light.h"
#include "objects/panelbitmap.h"
#include "picturerows.h"

#include <QTemporaryDir>
#include <climits>
#include <gtest/gtest.h>

using testing_pictures::Rows;

namespace {

// A w x h white picture with one black pixel at (k, 0): tells states apart.
gfx::Bitmap Marked(int k, int w = 4, int h = 2)
{
    // k has to stay below w: the default width of 4 leaves room for the marks of states 0 to 3.
    gfx::Bitmap b(w, h);
    b.SetPixel(k, 0, gfx::clBlack);
    return b;
}

// base with picture copied to (x, y).
gfx::Bitmap Overlay(gfx::Bitmap base, const gfx::Bitmap& picture, int x, int y)
{
    // base is taken by value, so the caller's picture stays as it was and the result can be used
    // within an expression.
    base.canvas().Draw(x, y, picture.Image());
    return base;
}

// What the lamp shows for a text alone: the text's own picture at (x, y).
gfx::Bitmap TextAt(const TLight& lamp, const QString& text, int x, int y)
{
    // Rendering with the lamp itself keeps the expectation valid whatever font the machine
    // supplies.
    const gfx::Bitmap rendered =
        lamp.TextPicture(text, lamp.GetWideTextWidth(text), lamp.GetWideTextHeight(text));
    return Overlay(gfx::Bitmap(lamp.Bmp.Width(), lamp.Bmp.Height()), rendered, x, y);
}

} // namespace

TEST(Light, NewLampHasTwoEmptyStates)
{
    TLight lamp;
    EXPECT_EQ(lamp.ObjType, otLamp);
    EXPECT_EQ(lamp.DevAddr, 0x800u);
    EXPECT_TRUE(lamp.DevText.isEmpty());
    EXPECT_TRUE(lamp.ResizeBmp);
    EXPECT_EQ(lamp.TotalState, 2);
    EXPECT_EQ(lamp.StateVals, (std::vector<std::uint32_t>{0, 0}));
    EXPECT_EQ(lamp.StateTexts, (std::vector<TTextItem>{TTextItem(), TTextItem()}));
    EXPECT_EQ(lamp.StateFiles, QStringList({QString(), QString()}));
    ASSERT_EQ(lamp.StatePics.size(), 2u);
    for (const gfx::Bitmap& pic : lamp.StatePics)
        EXPECT_TRUE(pic.Empty());
    EXPECT_EQ(lamp.TxtHPos + lamp.TxtVPos + lamp.BmpHPos + lamp.BmpVPos, 0);

    // Blackened first, so that a white result proves the repaint clears the whole area and did not
    // just find it white.
    lamp.Bmp.Fill(gfx::clBlack);
    lamp.BmpRePaint();
    EXPECT_EQ(Rows(lamp.Bmp), Rows(gfx::Bitmap(16, 16)));
}

TEST(Light, StateCountKeepsTheSurvivors)
{
    TLight lamp;
    lamp.SetStateNum(4);
    for (int i = 0; i < 4; ++i) {
        // State i gets column i, value 10 * i and text "i", so after a resize each list shows
        // which states survived.
        lamp.BmpCopyIn(Marked(i), i);
        lamp.StateVals[std::size_t(i)] = std::uint32_t(10 * i);
        lamp.StateTexts[std::size_t(i)] = TTextItem(QString::number(i));
    }
    // Growing from 4 to 5 must leave the selection at 2 and append one blank state at index 4 in
    // the lists checked below.
    lamp.SetBmpPt(2);
    lamp.SetStateNum(5);
    EXPECT_EQ(lamp.CurPt, 2);
    EXPECT_TRUE(lamp.StatePics[4].Empty());
    EXPECT_EQ(lamp.StateTexts[4], TTextItem());
    EXPECT_EQ(lamp.StateVals[4], 0u);

    // State 2 no longer exists after the cut, so the selection falls back to the last one left, 1.
    // States 0 and 1 keep their data.
    lamp.SetStateNum(2);
    EXPECT_EQ(lamp.CurPt, 1);
    EXPECT_EQ(lamp.StateVals, (std::vector<std::uint32_t>{0, 10}));
    ASSERT_EQ(lamp.StateTexts.size(), 2u);
    EXPECT_EQ(lamp.StateTexts[1].text, QStringLiteral("1"));
    EXPECT_EQ(lamp.StateFiles.size(), 2);
    EXPECT_EQ(Rows(lamp.StatePics[1]), Rows(Marked(1)));
}

TEST(Light, PicturePositions)
{
    struct Case {
        // 0 is left or top, 1 right or bottom, 2 centred. For the 4 x 2 picture, right is 16 - 4 =
        // 12, bottom is 16 - 2 = 14, and the centre is (12 / 2, 14 / 2) = (6, 7).
        std::uint8_t h, v;
        int x, y;
    };
    // A 4 x 2 picture in the 16 x 16 lamp.
    const Case cases[] = {{0, 0, 0, 0}, {1, 0, 12, 0}, {2, 0, 6, 0}, {0, 1, 0, 14}, {2, 2, 6, 7}, {1, 1, 12, 14}};
    for (const Case& c : cases) {
        TLight lamp;
        lamp.BmpCopyIn(Marked(0), 0);
        lamp.SetBmpHPos(c.h);
        lamp.SetBmpVPos(c.v);
        EXPECT_EQ(Rows(lamp.Bmp), Rows(Overlay(gfx::Bitmap(16, 16), Marked(0), c.x, c.y)))
            << int(c.h) << "," << int(c.v);
    }

    // A picture larger than the lamp gets a negative place and is cut.
    TLight lamp;
    gfx::Bitmap big(20, 2);
    // Centring gives x = (16 - 20) / 2 = -2, so the pixel at column 2 lands in column 0 and the
    // one at 17 in column 15. An error of one column either way would push one of them out of
    // sight.
    big.SetPixel(2, 0, gfx::clBlack);
    big.SetPixel(17, 1, gfx::clBlack);
    lamp.BmpCopyIn(big, 0);
    lamp.SetBmpHPos(2);
    EXPECT_EQ(Rows(lamp.Bmp), Rows(Overlay(gfx::Bitmap(16, 16), big, -2, 0)));
}

TEST(Light, TextPositions)
{
    const QString text = QStringLiteral("X");
    TLight probe;
    const int tw = probe.GetWideTextWidth(text), th = probe.GetWideTextHeight(text);
    // The formulas below hold only for a text that has some width and fits inside the 16 x 16
    // lamp, so a font that breaks this stops the test here.
    ASSERT_GT(tw, 0);
    ASSERT_LT(tw, 16);
    ASSERT_LT(th, 16);
    struct Case {
        std::uint8_t h, v;
        int x, y;
    };
    const Case cases[] = {{0, 0, 0, 0}, {1, 1, 16 - tw, 16 - th}, {2, 2, (16 - tw) / 2, (16 - th) / 2}};
    for (const Case& c : cases) {
        TLight lamp;
        lamp.StateTexts[0] = TTextItem(text);
        lamp.SetTxtHPos(c.h);
        lamp.SetTxtVPos(c.v);
        // Without this, a lamp that draws no text would pass if the expected rendering were blank
        // as well.
        EXPECT_NE(Rows(lamp.Bmp), Rows(gfx::Bitmap(16, 16)));
        EXPECT_EQ(Rows(lamp.Bmp), Rows(TextAt(lamp, text, c.x, c.y))) << int(c.h) << "," << int(c.v);
    }

    // A text wider than the lamp starts at the left edge whatever the
    // position says.
    const QString wide = QStringLiteral("WWWWWW");
    for (const std::uint8_t h : {0, 1, 2}) {
        TLight lamp;
        lamp.StateTexts[0] = TTextItem(wide);
        lamp.SetTxtHPos(h);
        EXPECT_EQ(Rows(lamp.Bmp), Rows(TextAt(lamp, wide, 0, 0))) << int(h);
    }
}

TEST(Light, ReverseOrderShowsTheMirroredState)
{
    TLight lamp;
    lamp.SetStateNum(3);
    for (int i = 0; i < 3; ++i) {
        // Full-size pictures rule out any effect of picture placement, and the texts "I", "II" and
        // "III" differ in length by state.
        lamp.BmpCopyIn(Marked(i, 16, 16), i);
        lamp.StateTexts[std::size_t(i)] = TTextItem(QString(i + 1, u'I'));
    }
    // RangeOrder is a plain field, so the setters after it are what bring the new order to the
    // screen. With three states, selecting 0 shows 3 - 1 - 0 = 2.
    lamp.RangeOrder = 1;
    lamp.SetTxtVPos(1);
    lamp.SetBmpPt(0);
    EXPECT_EQ(lamp.ShownState(), 2);
    const QString text = QStringLiteral("III");
    const gfx::Bitmap rendered = lamp.TextPicture(text, lamp.GetWideTextWidth(text), lamp.GetWideTextHeight(text));
    // The text goes over the picture, not in place of it: the mark of state 2 in the top row is
    // expected along with "III" at the bottom.
    EXPECT_EQ(Rows(lamp.Bmp), Rows(Overlay(Marked(2, 16, 16), rendered, 0, 16 - rendered.Height())));
}

TEST(Light, StatesOutsideTheListDrawNothing)
{
    for (const std::uint8_t order : {0, 1}) {
        TLight lamp;
        lamp.RangeOrder = order;
        lamp.BmpCopyIn(Marked(0, 16, 16), 0);
        lamp.BmpCopyIn(Marked(1, 16, 16), 1);
        lamp.StateTexts[0] = TTextItem(QStringLiteral("A"));
        lamp.StateTexts[1] = TTextItem(QStringLiteral("B"));
        // In reverse order the mirrored index is 1 - n, which would overflow for INT_MIN, so the
        // range check must come before the subtraction. A rejected selection has to blank the lamp
        // and not leave the last valid state visible.
        for (const int n : {2, 3, -1, 255, 100000, -100000, INT_MIN, INT_MAX}) {
            lamp.SetBmpPt(n);
            EXPECT_EQ(lamp.ShownState(), -1) << n;
            EXPECT_EQ(Rows(lamp.Bmp), Rows(gfx::Bitmap(16, 16))) << n;
            EXPECT_EQ(lamp.TxtWidth(), 0);
            EXPECT_FALSE(lamp.BmpLoad(QStringLiteral("/nonexistent.png"), 16, 16));
        }
        // These calls take a state index of their own, so they need the same range check as the
        // selection.
        EXPECT_EQ(lamp.TxtBmpSizeGet(5), 0);
        EXPECT_TRUE(lamp.TxtBmpData(-1).empty());
    }
    TLight none;
    // With no states there is no valid index at all, not even 0. Repainting and selecting must
    // still return and leave the lamp white.
    none.SetStateNum(0);
    none.BmpRePaint();
    none.CurRangeSelect(1);
    EXPECT_EQ(Rows(none.Bmp), Rows(gfx::Bitmap(16, 16)));
}

TEST(Light, RenderedStateTextIsWhatTheLampShows)
{
    TLight lamp;
    // Enlarged from 16 x 16 so that the text is shown uncut; otherwise the comparison with the
    // unpacked data could not match.
    lamp.Bmp.SetSize(64, 24);
    const QString text = QStringLiteral("Run 1");
    lamp.StateTexts[1] = TTextItem(text);
    lamp.SetBmpPt(1);

    const int size = lamp.TxtBmpSizeGet(1);
    EXPECT_EQ(lamp.TxtBmpWidth, lamp.GetWideTextWidth(text));
    EXPECT_EQ(lamp.TxtBmpHeight, lamp.GetWideTextHeight(text));
    // Rows are rounded up to whole groups of eight, with one byte per column in each group: 12
    // rows by 30 columns take (12 + 7) / 8 * 30 = 60 bytes.
    EXPECT_EQ(size, (lamp.TxtBmpHeight + 7) / 8 * lamp.TxtBmpWidth);
    const std::vector<std::uint8_t> packed = lamp.TxtBmpData(1);
    ASSERT_EQ(int(packed.size()), size);

    gfx::Bitmap unpacked(lamp.TxtBmpWidth, lamp.TxtBmpHeight);
    ka::UnpackPanelBitmap(unpacked, packed);
    gfx::Bitmap shown(lamp.TxtBmpWidth, lamp.TxtBmpHeight);
    // The text sits at (0, 0) by default, so drawing the lamp into a bitmap of the text's size
    // crops out just the text.
    shown.canvas().Draw(0, 0, lamp.Bmp.Image());
    EXPECT_EQ(Rows(unpacked), Rows(shown));

    // An empty state text has no rendered picture; a missing destination
    // is left alone.
    EXPECT_EQ(lamp.TxtBmpSizeGet(0), 0);
    EXPECT_TRUE(lamp.TxtBmpData(0).empty());
    // The destination is an empty span. There is nothing to compare; the call only has to return.
    lamp.TxtBmpDataGet({}, 1);
}

TEST(Light, WidestAndTallestState)
{
    TLight lamp;
    lamp.SetStateNum(3);
    const QString text = QStringLiteral("II");
    const int tw = lamp.GetWideTextWidth(text);
    // State 0: its text raises the maximum, so its wider picture is not
    // looked at; state 1 has only a picture; state 2 a narrower text.
    lamp.StateTexts[0] = TTextItem(text);
    lamp.BmpCopyIn(gfx::Bitmap(tw + 30, 1), 0);
    lamp.BmpCopyIn(gfx::Bitmap(tw + 10, 50), 1);
    lamp.StateTexts[2] = TTextItem(QStringLiteral("I"));
    // State 0 sets the maximum to tw by its text, state 1 raises it to tw + 10 by its picture, and
    // state 2 is narrower. A result of tw + 30 would mean the picture of state 0 had been counted.
    EXPECT_EQ(lamp.GetMaxWidth(), tw + 10);
    EXPECT_EQ(lamp.GetMaxHeight(), 50);
}

TEST(Light, LoadsAtMostTheLimitOfAPictureFile)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("lamp.png");
    QImage image(40, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    image.setPixel(0, 0, qRgb(0, 0, 0));
    image.setPixel(15, 15, qRgb(50, 50, 50)); // dark: black
    image.setPixel(16, 16, qRgb(0, 0, 0)); // outside the limit
    ASSERT_TRUE(image.save(file, "PNG"));

    TLight lamp;
    lamp.SetBmpPt(1);
    ASSERT_TRUE(lamp.BmpLoad(file, 16, 16));
    // This reference stays in use across the second load, which replaces the picture in the same
    // list element. Changing the number of states in between could leave it dangling.
    const gfx::Bitmap& pic = lamp.StatePics[1];
    EXPECT_EQ(pic.Width(), 16);
    EXPECT_EQ(pic.Height(), 16);
    EXPECT_TRUE(pic.IsBlack(0, 0));
    EXPECT_TRUE(pic.IsBlack(15, 15));
    EXPECT_TRUE(lamp.StatePics[0].Empty());
    EXPECT_EQ(Rows(lamp.Bmp), Rows(pic));

    // A smaller file keeps its own size.
    ASSERT_TRUE(lamp.BmpLoad(file, 100, 8));
    // Each limit works on its own axis: the width is min(40, 100) = 40 and the height min(40, 8) =
    // 8.
    EXPECT_EQ(pic.Width(), 40);
    EXPECT_EQ(pic.Height(), 8);
}

TEST(Light, BitModeSelection)
{
    TLight lamp;
    lamp.BmpCopyIn(Marked(0, 16, 16), 0);
    lamp.BmpCopyIn(Marked(1, 16, 16), 1);
    // In the mode a new lamp starts with, a value other than 0 selects state 1, so 7 does not act
    // as an index.
    lamp.CurRangeSelect(7);
    EXPECT_EQ(lamp.CurPt, 1);
    EXPECT_EQ(Rows(lamp.Bmp), Rows(Marked(1, 16, 16)));
    // The same value now selects state 0, although both StateVals are still 0. CurVal keeps the
    // value as given, whichever state it leads to.
    lamp.StateMode = 0x10;
    lamp.CurRangeSelect(7);
    EXPECT_EQ(lamp.CurVal, 7u);
    EXPECT_EQ(lamp.CurPt, 0);
}
