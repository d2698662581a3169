/*
 * Checks the geometry of a TRectMeter scale, the rule for moving its needle, and the pixels it
 * paints. The scale belongs to the stored picture in Bmp, while the needle is added when the
 * control is painted onto a surface, so the tests compare a painted surface with the stretched
 * picture alone. CountingHost stands in for the window and counts repaint requests.
 */
#include "objects/rectmeter.h"

#include <gtest/gtest.h>
#include <cmath>
#include <numbers>

namespace {

constexpr double kDeg = std::numbers::pi / 180;

struct CountingHost : gfx::ControlHost {
    int count = 0;
    void InvalidateArea(const QRect&) override { ++count; }
};

// The meter painted onto a white surface of its own size and zoom.
QImage Painted(TRectMeter& m)
{
    QImage surface(m.Width(), m.Height(), QImage::Format_RGB32);
    surface.fill(Qt::white);
    m.PaintOn(surface);
    return surface;
}

// What a red inverting pen makes of a pixel.
QRgb NeedleOver(QRgb below)
{
    // On white this gives the pen colour itself, since white xor red is the complement of red.
    // Applying it twice gives the old pixel back, so a needle pixel drawn twice would vanish.
    return gfx::ToQRgb(~(gfx::FromQRgb(below) ^ gfx::clRed) & 0xFFFFFF);
}

} // namespace

TEST(RectMeter, NewMeterScale)
{
    TRectMeter m;
    EXPECT_EQ(m.ObjType, otQuarterDialMeter);
    EXPECT_EQ(m.DevText, "D0");
    EXPECT_EQ(m.DevAddr, 0x1000u);
    EXPECT_EQ(m.Bmp.Width(), 70);
    EXPECT_EQ(m.Bmp.Height(), 35);
    EXPECT_EQ(m.Radius, 31);
    EXPECT_EQ(m.CentreX, 35);
    EXPECT_EQ(m.CentreY, 54) << "below the picture: the scale is the top of the circle";

    const int fh = 8;
    const TMeterScale scale = m.ScaleMarks(70, 35, fh);
    ASSERT_EQ(scale.size(), 3u);
    QStringList labels;
    for (int i = 0; i < 3; ++i) {
        // The marks stand at 45, 90 and 135 degrees, measured from the left end of the scale.
        EXPECT_NEAR(scale[std::size_t(i)].Tick.Angle / kDeg, 45 + 45 * i, 1e-9);
        labels << scale[std::size_t(i)].Label;
    }
    EXPECT_EQ(labels, (QStringList{"0", "50", "100"}));
    // Ticks point outwards from the radius.
    EXPECT_EQ(scale[1].Tick.From, QPoint(35, 23));
    // The centre is at y 54 and the radius 31, so the middle tick starts at 54 - 31 = 23 and runs
    // 10 pixels up to 13.
    EXPECT_EQ(scale[1].Tick.To, QPoint(35, 13));
    const auto tw = [&](const QString& s) { return m.Bmp.canvas().TextWidth(s); };
    const QPoint outer0 = scale[0].Tick.To;
    // Each label sits one text height above its tick's outer end. The first is moved left by the
    // cosine share of its width, the middle one is centred, and the last ends 2 pixels before the
    // right edge.
    EXPECT_EQ(scale[0].LabelPos,
              QPoint(ka::TruncToInt(outer0.x() - std::cos(45 * kDeg) * tw("0")), outer0.y() - fh));
    EXPECT_EQ(scale[1].LabelPos, QPoint(35 - tw("50") / 2, 13 - fh));
    EXPECT_EQ(scale[2].LabelPos, QPoint(70 - tw("100") - 2, scale[2].Tick.To.y() - fh));
    EXPECT_EQ(scale[0].Subs.size(), 2u);
    // Sub ticks belong to the main tick before them, so the last main tick has none.
    EXPECT_TRUE(scale[2].Subs.empty());
}

TEST(RectMeter, MeterPointKeepsTheNeedleOnTheScale)
{
    CountingHost host;
    TRectMeter m(&host);
    // Requests made while the meter was being constructed are not counted.
    host.count = 0;
    m.MeterPoint(5);
    EXPECT_EQ(m.CurVal, 5);
    EXPECT_EQ(host.count, 1) << "painted again, no stepping";

    m.MeterPoint(150); // outside: nothing moves while CurVal is on the scale
    EXPECT_EQ(m.CurVal, 5);
    EXPECT_EQ(host.count, 1);

    // With CurVal already off the scale, a value beyond the same end brings it back to that end:
    // 120 goes to 100 and -3 goes to 0.
    m.CurVal = 120;
    m.MeterPoint(150);
    EXPECT_EQ(m.CurVal, 100);
    m.CurVal = -3;
    m.MeterPoint(-20);
    EXPECT_EQ(m.CurVal, 0);
}

TEST(RectMeter, NeedleIsPaintedOntoTheControl)
{
    TRectMeter m;
    m.CurVal = 50; // straight up from (35, 54), past the top edge
    const QImage up = Painted(m);
    // The reference surface holds the picture stretched to the control's size, without a needle.
    QImage plain(m.Width(), m.Height(), QImage::Format_RGB32);
    plain.fill(Qt::white);
    gfx::Canvas(&plain).StretchDraw(plain.rect(), m.Bmp.Image());

    // A 2-pixel inverting pen: columns 34 and 35, each pixel once.
    for (int y : {24, 30, 34})
        for (int x : {34, 35})
            EXPECT_EQ(up.pixel(x, y), NeedleOver(plain.pixel(x, y))) << x << "," << y;
    EXPECT_EQ(up.pixel(36, 30), plain.pixel(36, 30));
    EXPECT_EQ(up.pixel(35, 20), plain.pixel(35, 20)) << "the needle ends at the radius";
    EXPECT_EQ(m.Bmp.Pixel(35, 30), gfx::clWhite) << "the picture itself has no needle";

    // The tip is 31 * cos 45 = 21.9 pixels left of and above the centre (35, 54). The old upright
    // position must show the plain picture again.
    m.CurVal = 0; // at 45 degrees: tip (13, 32)
    const QImage low = Painted(m);
    EXPECT_EQ(low.pixel(14, 33), NeedleOver(plain.pixel(14, 33)));
    EXPECT_EQ(low.pixel(35, 30), plain.pixel(35, 30));

    // At zoom 2 the needle is scaled with the control.
    m.SetObjSize(2);
    m.CurVal = 50;
    const QImage zoomed = Painted(m);
    // Picture point (35, 30) lies on the upright needle and lands on (70, 60).
    EXPECT_EQ(zoomed.pixel(70, 60), NeedleOver(gfx::ToQRgb(gfx::clWhite)));
}

TEST(RectMeter, NoScaleWithoutTwoTicksOrARange)
{
    // One main tick leaves no interval to divide, and a maximum of 0 leaves no range. The needle
    // then rests at the start angle of 45 degrees, where a proportional one at 40 of 100 would
    // stand at 81.
    for (auto [mainDivs, max] : {std::pair{1, 100}, std::pair{3, 0}}) {
        TRectMeter m;
        m.MainDivs = std::uint8_t(mainDivs);
        m.MaxVal = max;
        m.BmpRePaint();
        EXPECT_TRUE(m.ScaleMarks(70, 35, 8).empty());
        EXPECT_DOUBLE_EQ(m.NeedleAngle(40), std::numbers::pi / 4);
        // The result is not looked at: painting has to get through without a scale.
        Painted(m);
    }
}
