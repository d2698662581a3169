/*
 * Exercises the round meter: the layout of its scale, the mapping from value to needle angle, the
 * drawn needle and the conversion between values and texts. ScaleMarks returns the main ticks,
 * each with its label, label position and the small ticks that follow it; NeedleAngle maps a value
 * onto the same arc, and MeterPoint stores the value and draws the needle. Angles are in radians
 * and run clockwise from the left, so 90 degrees is the top. To see the needle alone, tests copy
 * Bmp after BmpRePaint and take the pixels that MeterPoint adds.
 */
#include "objects/cirmeter.h"

#include <gtest/gtest.h>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

// Degrees times this give radians; radians divided by it give degrees.
constexpr double kDeg = std::numbers::pi / 180;

// Rounds to whole degrees so that the angles can be compared exactly despite floating-point error.
std::vector<double> Degrees(const TMeterScale& scale)
{
    std::vector<double> out;
    for (const TMeterMainTick& m : scale)
        out.push_back(std::round(m.Tick.Angle / kDeg));
    return out;
}

QStringList Labels(const TMeterScale& scale)
{
    QStringList out;
    for (const TMeterMainTick& m : scale)
        out << m.Label;
    return out;
}

// Pixels black in after but not in before.
std::vector<QPoint> Added(const gfx::Bitmap& before, const gfx::Bitmap& after)
{
    // Both pictures are expected to have the same size. A needle pixel that falls on a black dial
    // pixel is not reported, as it was black before.
    std::vector<QPoint> out;
    for (int y = 0; y < after.Height(); ++y)
        for (int x = 0; x < after.Width(); ++x)
            if (after.IsBlack(x, y) && !before.IsBlack(x, y))
                out.emplace_back(x, y);
    return out;
}

} // namespace

TEST(CirMeter, NewMeter)
{
    TCirMeter m;
    EXPECT_EQ(m.ObjType, otCircularMeter);
    EXPECT_EQ(m.DevAddr, 0x1000u);
    EXPECT_EQ(m.DevText, "D0");
    EXPECT_EQ(m.Station, 1);
    EXPECT_EQ(m.Bmp.Width(), 50);
    EXPECT_EQ(m.Bmp.Height(), 50);
    EXPECT_FALSE(m.ResizeBmp);
    EXPECT_TRUE(m.FixedScale);
    EXPECT_EQ(m.fontsize, 0);
    EXPECT_EQ(m.GlyphWidth, 5);
    EXPECT_EQ(m.MaxVal, 100u);
    EXPECT_EQ(m.MainDivs, 3);
    EXPECT_EQ(m.SubDivs, 2);
    // Half of the 50-pixel picture.
    EXPECT_EQ(m.Radius, 25);
}

TEST(CirMeter, ThreeHundredDegreeDialPlacesItsLabels)
{
    TCirMeter m;
    const int fh = 8;
    const TMeterScale scale = m.ScaleMarks(50, 50, fh);
    // Three main ticks leave two steps on the 300 degree arc, 150 each, from -60 at the lower left
    // over the top to 240 at the lower right.
    EXPECT_EQ(Degrees(scale), (std::vector<double>{-60, 90, 240}));
    EXPECT_EQ(Labels(scale), (QStringList{"0", "50", "100"}));
    // Text is measured with the meter's own canvas, so the expected positions hold for whatever
    // font the machine supplies.
    const auto tw = [&](const QString& s) { return m.Bmp.canvas().TextWidth(s); };

    // Ticks run inwards from the rim; labels start at their inner end.
    EXPECT_EQ(scale[1].Tick.From, QPoint(25, 0));
    // A main tick is 8 pixels long, from the rim at y 0 to y 8.
    EXPECT_EQ(scale[1].Tick.To, QPoint(25, 8));
    // Lower left, right of where a needle resting on the tick runs.
    EXPECT_EQ(scale[0].LabelPos, scale[0].Tick.To + QPoint(4, -fh / 2)) << "lower left";
    EXPECT_EQ(scale[1].LabelPos, QPoint(25 - tw("50") / 2, 8)) << "centred on the top tick";
    EXPECT_EQ(scale[2].LabelPos, QPoint(25, scale[2].Tick.To.y() - fh)) << "from the centre column";
    for (const TMeterMainTick& mark : scale)
        EXPECT_TRUE(mark.LabelShown);

    ASSERT_EQ(scale[0].Subs.size(), 2u);
    // Two small ticks cut the 150 degree step into three parts of 50, so the first stands at -60 +
    // 50 = -10.
    EXPECT_NEAR(scale[0].Subs[0].Angle / kDeg, -10, 1e-9);
    EXPECT_EQ(scale[0].Subs[0].To, ka::DialPoint(25, 25, -10 * kDeg, 25 - 6)) << "small ticks are 6 long";
    EXPECT_TRUE(scale[2].Subs.empty()) << "nothing after the last tick";
}

TEST(CirMeter, FullCircleSkipsTheLabelOnTheFirst)
{
    TCirMeter m;
    m.Is360 = true;
    m.MainDivs = 4;
    const int fh = 8;
    const TMeterScale scale = m.ScaleMarks(50, 50, fh);
    // Four ticks make three steps of 120 degrees starting at the top. The last, 450, is the same
    // place as 90, so its label would be printed over the first one and is hidden.
    EXPECT_EQ(Degrees(scale), (std::vector<double>{90, 210, 330, 450}));
    EXPECT_TRUE(scale[0].LabelShown);
    EXPECT_TRUE(scale[2].LabelShown);
    EXPECT_FALSE(scale[3].LabelShown);
    const auto tw = [&](const QString& s) { return m.Bmp.canvas().TextWidth(s); };
    EXPECT_EQ(scale[0].LabelPos, scale[0].Tick.To - QPoint(tw("0") / 2, 0));
    // A tick on the right has its label moved left by the text width times |cos|, cut to whole
    // pixels. The label is "33" because 100 / 3 is cut too.
    EXPECT_EQ(scale[1].LabelPos,
              scale[1].Tick.To - QPoint(std::abs(ka::TruncToInt(std::cos(210 * kDeg) * tw("33"))), fh / 2));
    // A tick at 330 degrees lies at the lower left, where the text can start at the tick itself
    // and run inwards.
    EXPECT_EQ(scale[2].LabelPos, scale[2].Tick.To - QPoint(0, fh / 2));

    m.MainDivs = 3; // the bottom tick: centred and above
    // With three ticks the step is 180 degrees, which puts the middle one at 270, the bottom.
    const TMeterScale three = m.ScaleMarks(50, 50, fh);
    EXPECT_EQ(three[1].LabelPos, three[1].Tick.To - QPoint(tw("50") / 2, fh));
}

TEST(CirMeter, LabelTextsFollowTypeAndDigits)
{
    struct Case {
        std::uint8_t type;
        std::uint32_t max;
        int min;
        std::uint8_t decimals;
        QStringList labels;
    };
    // DecDigits only places the point: 1000 with one decimal reads 100.0. In the signed case
    // 0xFFF6 is -10, and the middle of -100 and -10 is -55. In hexadecimal the middle of 0 and 255
    // is 127.5, cut to 127, which is 7F.
    const Case cases[] = {
        {0, 100, 0, 0, {"0", "50", "100"}},
        {0, 1000, 0, 1, {"0.0", "50.0", "100.0"}},
        {1, 50, -50, 0, {"-50", "0", "50"}},
        // A signed upper end as the record keeps it (16 bits) reads as signed.
        {1, 0xFFF6, -100, 0, {"-100", "-55", "-10"}},
        {2, 255, 0, 0, {"0", "7F", "FF"}},
        {0x12, 255, 0, 0, {"0", "7F", "FF"}}, // only the low half counts
    };
    for (const Case& c : cases) {
        TCirMeter m;
        m.ValType = c.type;
        m.MaxVal = c.max;
        m.MinVal = c.min;
        m.DecDigits = c.decimals;
        EXPECT_EQ(Labels(m.ScaleMarks(50, 50, 8)), c.labels);
    }
}

TEST(CirMeter, NoScaleWithoutTwoTicksOrARange)
{
    struct Case {
        std::uint8_t mainDivs;
        std::uint32_t max;
        int min;
    };
    // The step between ticks is the arc divided by the tick count less one, so a single tick would
    // divide by zero, as would a range from 40 to 40.
    for (const Case& c : {Case{0, 100, 0}, Case{1, 100, 0}, Case{3, 40, 40}}) {
        TCirMeter m;
        m.MainDivs = c.mainDivs;
        m.MaxVal = c.max;
        m.MinVal = c.min;
        EXPECT_FALSE(m.HasScale());
        EXPECT_TRUE(m.ScaleMarks(50, 50, 8).empty());
        // Without a scale every value leaves the needle at the start of the arc, yet CurVal still
        // takes the value.
        EXPECT_DOUBLE_EQ(m.NeedleAngle(70), m.StartAngle());
        m.MeterPoint(70); // draws the rim and the needle, nothing divides by zero
        EXPECT_EQ(m.CurVal, 70u);
    }
    TCirMeter many; // the largest counts a byte holds
    many.MainDivs = 255;
    many.SubDivs = 255;
    many.MeterPoint(3);
    EXPECT_EQ(many.ScaleMarks(50, 50, 8).size(), 255u);
}

TEST(CirMeter, NeedlePointsAtTheValue)
{
    TCirMeter m;
    EXPECT_DOUBLE_EQ(m.NeedleAngle(0) / kDeg, -60);
    // 50 is half the range, so the needle stands at -60 + 150 = 90 degrees.
    EXPECT_NEAR(m.NeedleAngle(50) / kDeg, 90, 1e-9);
    EXPECT_NEAR(m.NeedleAngle(150) / kDeg, 240, 1e-9) << "held at the upper end";

    m.BmpRePaint();
    // A copy of the dial without a needle, taken before MeterPoint draws on the same picture.
    const gfx::Bitmap dial = m.Bmp;
    m.MeterPoint(50); // straight up from the centre (25, 25) to the rim
    const std::vector<QPoint> needle = Added(dial, m.Bmp);
    ASSERT_FALSE(needle.empty());
    for (const QPoint& p : needle)
        EXPECT_EQ(p.x(), 25) << p.y();
    EXPECT_TRUE(m.Bmp.IsBlack(25, 24));
    EXPECT_FALSE(m.Bmp.IsBlack(25, 25)) << "the line ends short of the centre";

    m.MeterPoint(100);
    const gfx::Bitmap atMax = m.Bmp;
    // A value beyond the range is kept in CurVal as it is; only the drawing is held at the end, so
    // the picture equals the one for 100.
    m.MeterPoint(150);
    EXPECT_EQ(m.CurVal, 150u);
    EXPECT_EQ(m.Bmp.Image(), atMax.Image());

    // A signed meter reads its 16-bit values as signed.
    TCirMeter s;
    s.ValType = 1;
    s.MinVal = -50;
    s.MaxVal = 50;
    // On the range -50 to 50, -10 lies 40 of 100 along the arc: -60 + 0.4 * 300 = 60. The value
    // may come as 32 bits with its sign or as the bare 16-bit word FFF6; both read as -10.
    EXPECT_NEAR(s.NeedleAngle(std::uint32_t(-10)) / kDeg, 60, 1e-9);
    EXPECT_NEAR(s.NeedleAngle(0xFFF6) / kDeg, 60, 1e-9);
}

// The default meter with its needle at rest: the whole dial is drawn and the
// needle crosses no label.
TEST(CirMeter, TheNeedleAtRestLeavesTheLabelsClear)
{
    TCirMeter m;
    m.BmpRePaint();
    const gfx::Bitmap dial = m.Bmp;
    // ScaleMarks places labels by the font height in pixels, so the height is taken from the
    // canvas font to get the positions that go with the drawn dial.
    const int fh = gfx::PointsToPixels(m.Bmp.canvas().font.Size);
    m.MeterPoint(0);
    const std::vector<QPoint> needle = Added(dial, m.Bmp);
    ASSERT_FALSE(needle.empty());
    for (const TMeterMainTick& mark : m.ScaleMarks(50, 50, fh)) {
        // The box the label text fills, from its position and measured extent.
        const QRect label(mark.LabelPos, m.Bmp.canvas().TextExtent(mark.Label));
        for (const QPoint& p : needle)
            EXPECT_FALSE(label.contains(p)) << mark.Label.toStdString() << " at " << p.x() << "," << p.y();
    }
    // The rim is there all round: leftmost, rightmost, top and bottom.
    EXPECT_TRUE(dial.IsBlack(0, 25) || dial.IsBlack(0, 24));
    EXPECT_TRUE(dial.IsBlack(49, 25) || dial.IsBlack(49, 24));
    EXPECT_TRUE(dial.IsBlack(25, 0) || dial.IsBlack(24, 0));
    EXPECT_TRUE(dial.IsBlack(25, 49) || dial.IsBlack(24, 49));
    // With the variable set to a folder, the dial is also saved there at four times its size for
    // viewing. Nothing is checked by it.
    if (const QString dir = qEnvironmentVariable("NORVIK_GRAB_DIR"); !dir.isEmpty())
        m.Bmp.Image().scaled(200, 200).save(dir + QStringLiteral("/cirmeter-default.png"));
}

TEST(CirMeter, NeedleIsDrawnInPanelPixels)
{
    TCirMeter m;
    // Two dots each way on a 100 x 100 picture make a panel of 50 x 50. The needle at 50 runs in
    // panel column 25, which covers picture columns 50 and 51.
    m.DotWidth = 2;
    m.DotHeight = 2;
    m.Bmp.SetSize(100, 100);
    m.BmpRePaint();
    const gfx::Bitmap dial = m.Bmp;
    m.MeterPoint(50);
    const std::vector<QPoint> needle = Added(dial, m.Bmp);
    ASSERT_FALSE(needle.empty());
    for (const QPoint& p : needle)
        EXPECT_TRUE(p.x() == 50 || p.x() == 51) << p.x() << "," << p.y();
    EXPECT_EQ(m.Bmp.Width(), 100);
}

TEST(CirMeter, ValueTexts)
{
    // The third argument chooses the word size, 0 for 16 bits and 1 for 32; the last two are
    // integer and decimal digits. The value 5 is padded with zeros to fill two decimals.
    EXPECT_EQ(TCirMeter::ValTypeToIntDecString(5, 0, 0, 3, 2), "0.05");
    EXPECT_EQ(TCirMeter::ValTypeToIntDecString(1234, 0, 0, 3, 2), "12.34");
    EXPECT_EQ(TCirMeter::ValTypeToIntDecString(123, 0, 0, 1, 0), "123") << "integer digits do not cut";
    // The same FFFF is -1 as a 16-bit word but 65535 as a 32-bit one.
    EXPECT_EQ(TCirMeter::ValTypeToIntDecString(0xFFFF, 1, 0, 3, 0), "-1");
    EXPECT_EQ(TCirMeter::ValTypeToIntDecString(0xFFFF, 1, 1, 3, 0), "65535");
    // The integer part of -5 / 100 is 0 and carries no sign, so the minus has to be written
    // separately.
    EXPECT_EQ(TCirMeter::ValTypeToIntDecString(std::uint32_t(-5), 1, 1, 3, 2), "-0.05");
    EXPECT_EQ(TCirMeter::ValTypeToIntDecString(std::uint32_t(-1234), 1, 1, 3, 2), "-12.34");
    EXPECT_EQ(TCirMeter::ValTypeToIntDecString(0x12345, 2, 0, 3, 0), "12345");

    // Here the word size cuts hexadecimal text as well: 16 bits keep 2345 of 12345.
    // ValTypeToIntDecString above prints all five digits for the same input.
    EXPECT_EQ(TCirMeter::ValTypeToString(0x12345, 2, 0), "2345");
    EXPECT_EQ(TCirMeter::ValTypeToString(0x12345, 2, 1), "12345");
    EXPECT_EQ(TCirMeter::ValTypeToString(0xFFFF, 1, 0), "-1");
    EXPECT_EQ(TCirMeter::ValTypeToString(0x12, 3, 0), "18") << "BCD shows as plain decimal";
    EXPECT_EQ(TCirMeter::ValTypeToString(7, 4, 0), "");

    // Text that is empty or not a number gives 0, and so does a type outside the known ones.
    EXPECT_EQ(TCirMeter::StrToValType("", 0), 0u);
    EXPECT_EQ(TCirMeter::StrToValType("-1", 0), 0xFFFFFFFFu);
    EXPECT_EQ(TCirMeter::StrToValType("-7", 1), std::uint32_t(-7));
    EXPECT_EQ(TCirMeter::StrToValType("1A", 2), 26u);
    // The digits are taken as BCD: "12" becomes 0x12, not 12.
    EXPECT_EQ(TCirMeter::StrToValType("12", 3), 0x12u);
    EXPECT_EQ(TCirMeter::StrToValType("x", 1), 0u);
    EXPECT_EQ(TCirMeter::StrToValType("5", 5), 0u);
    // The point is dropped, so "12.34" with two decimals is stored as 1234.
    EXPECT_EQ(TCirMeter::StrToIntDecValType("12.34", 0, 3, 2), 1234u);
    // 1a is 26; the Z is no hexadecimal digit and adds nothing.
    EXPECT_EQ(TCirMeter::atoh("1aZ"), 26u);
}
