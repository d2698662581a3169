/*
 * Draws with Canvas on small bitmaps and checks the resulting pixels one by one. Most tests turn a
 * row into a string of '#' and '.' and compare it with a picture written out by hand. The random
 * tests make two equal images, let QPainter draw on one and Canvas on the other, and demand
 * identical results, so QPainter is the reference there. A canvas comes either from a bitmap or
 * from Attach, which also takes an origin and a clip. The remaining tests cover resizing and
 * stretching of bitmaps, and how a control reports and clips its area.
 */
#include "platform/gfx/bitmap.h"
#include "platform/gfx/control.h"

#include <QPainter>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

using namespace gfx;

namespace {

// Row y of a picture as '#' (black) and '.' (anything else).
std::string Row(const Bitmap& b, int y)
{
    std::string s;
    for (int x = 0; x < b.Width(); ++x)
        s += b.Pixel(x, y) == clBlack ? '#' : '.';
    return s;
}

// Needed beside Row, which shows a grey pixel as '.' just like a white one, so smoothed edges
// would go unnoticed there.
bool OnlyBlackAndWhite(const Bitmap& b)
{
    for (int y = 0; y < b.Height(); ++y)
        for (int x = 0; x < b.Width(); ++x)
            if (b.Pixel(x, y) != clBlack && b.Pixel(x, y) != clWhite)
                return false;
    return true;
}

} // namespace

TEST(Canvas, LineLeavesOutItsEndPoint)
{
    Bitmap b(8, 3);
    b.canvas().MoveTo(1, 1);
    // The line runs from x = 1 up to but not including x = 6, so columns 1 to 5 are black.
    b.canvas().LineTo(6, 1);
    EXPECT_EQ(Row(b, 1), ".#####..");
    b.canvas().MoveTo(0, 0);
    b.canvas().LineTo(0, 0); // a line to its own start draws nothing
    EXPECT_EQ(Row(b, 0), "........");
}

TEST(Canvas, RectangleCoversRightAndBottomExclusive)
{
    Bitmap b(6, 5);
    b.canvas().brush.Color = clBlack;
    // The right and bottom values are one past the last pixel: columns 1 to 4 and rows 1 to 3 are
    // covered. Pen and brush are both black here, so the rows show the full extent without telling
    // border from inside.
    b.canvas().Rectangle(1, 1, 5, 4);
    EXPECT_EQ(Row(b, 0), "......");
    EXPECT_EQ(Row(b, 1), ".####.");
    EXPECT_EQ(Row(b, 3), ".####.");
    EXPECT_EQ(Row(b, 4), "......");

    // With differing pen and brush colours the border shows by itself: row 2 is black at columns 1
    // and 4 alone, and the inside stays white.
    Bitmap framed(6, 5);
    framed.canvas().Rectangle(1, 1, 5, 4); // white brush, black pen
    EXPECT_EQ(Row(framed, 1), ".####.");
    EXPECT_EQ(Row(framed, 2), ".#..#.");
    EXPECT_EQ(Row(framed, 3), ".####.");
}

TEST(Canvas, FillRectUsesBrushOnly)
{
    Bitmap b(4, 2);
    b.canvas().brush.Color = clBlack;
    // Same exclusive edges as Rectangle: columns 1 and 2 of row 0, while row 1 stays untouched.
    b.canvas().FillRect(1, 0, 3, 1);
    EXPECT_EQ(Row(b, 0), ".##.");
    EXPECT_EQ(Row(b, 1), "....");
}

// The styled pens end up in stored panel pictures: their patterns are fixed.
TEST(Canvas, PenPatternsArePinned)
{
    // The numbers are lengths in pixels, first drawn and then skipped: 18 on and 6 off for a dash.
    EXPECT_EQ(PenPattern(PenStyle::Dash), (std::vector<int>{18, 6}));
    EXPECT_EQ(PenPattern(PenStyle::Dot), (std::vector<int>{3, 3}));

    // 14 pixels cut the pattern short: 3 on, 3 off, 3 on, 3 off, then 2 of the next 3.
    Bitmap dotted(14, 1);
    dotted.canvas().pen.Style = PenStyle::Dot;
    dotted.canvas().MoveTo(0, 0);
    dotted.canvas().LineTo(14, 0);
    EXPECT_EQ(Row(dotted, 0), "###...###...##");

    // One dash period is 18 + 6 = 24 pixels, so the last 6 of the 30 show the pattern starting
    // over.
    Bitmap dashed(30, 1);
    dashed.canvas().pen.Style = PenStyle::Dash;
    dashed.canvas().MoveTo(0, 0);
    dashed.canvas().LineTo(30, 0);
    EXPECT_EQ(Row(dashed, 0), std::string(18, '#') + std::string(6, '.') + std::string(6, '#'));
}

TEST(Canvas, BoldPenReachesOnePixelUpAndLeft)
{
    Bitmap b(5, 4);
    // A pen of width 2 covers offsets -1 and 0 around each point. The path has x = 1 to 3 at y =
    // 2, so columns 0 to 3 of rows 1 and 2 turn black. Had the dotted style been applied, there
    // would be gaps.
    b.canvas().pen.Width = 2;
    b.canvas().pen.Style = PenStyle::Dot; // styles apply to thin pens only
    b.canvas().MoveTo(1, 2);
    b.canvas().LineTo(4, 2);
    EXPECT_EQ(Row(b, 0), ".....");
    EXPECT_EQ(Row(b, 1), "####.");
    EXPECT_EQ(Row(b, 2), "####.");
    EXPECT_EQ(Row(b, 3), ".....");
}

TEST(Canvas, NotXorPenTwiceRestoresThePicture)
{
    Bitmap b(6, 6);
    b.canvas().brush.Color = clBlack;
    b.canvas().FillRect(0, 0, 3, 6);
    // An own copy of the pixels is needed, since the drawing below changes the bitmap's image.
    const QImage before = b.Image().copy();
    b.canvas().pen.Mode = PenMode::NotXor;
    for (int pass = 0; pass < 2; ++pass) {
        b.canvas().MoveTo(0, 2);
        b.canvas().LineTo(6, 2);
        // With a black pen, NotXor gives the inverse of the old pixel, so the black left half of
        // the row turns white and the white right half black. The second pass inverts them back.
        if (pass == 0) {
            EXPECT_EQ(Row(b, 2), "...###");
        }
    }
    EXPECT_EQ(b.Image(), before);
}

TEST(Canvas, WideInvertingPenTouchesEachPixelOnce)
{
    // Neighbouring squares of a 2-pixel pen overlap; inverting them twice
    // would leave holes in the stroke.
    Bitmap b(8, 8);
    // Each pixel is flipped by the white pen, so one that is hit an even number of times shows up
    // as white.
    b.canvas().pen = Pen{clWhite, 2, PenStyle::Solid, PenMode::Xor}; // white on white gives black
    b.canvas().MoveTo(1, 1);
    // The path holds the points (1,1) to (5,5). The square of (1,1) covers columns 0 and 1 of rows
    // 0 and 1, and that of (2,2) covers columns 1 and 2 of rows 1 and 2. Both contain pixel (1,1),
    // which must still be black in row 1.
    b.canvas().LineTo(6, 6);
    EXPECT_EQ(Row(b, 0), "##......");
    EXPECT_EQ(Row(b, 1), "###.....");
    EXPECT_EQ(Row(b, 4), "...###..");
    // The same stroke again must hit exactly the same pixels, which brings the whole bitmap back
    // to white.
    b.canvas().MoveTo(1, 1);
    b.canvas().LineTo(6, 6);
    for (int y = 0; y < 8; ++y)
        EXPECT_EQ(Row(b, y), "........");
}

TEST(Canvas, WidePenCoversTheUnionOfItsSquares)
{
    // Every square centred on a point of the path, end point left out, set
    // once: compared with the squares stamped one by one.
    struct Line {
        int x0, y0, x1, y1;
    };
    // Flat and steep slopes, drawn rightwards, leftwards and upwards, then a level line, an
    // upright one and a single point. For the point the loop below never runs, so the drawn
    // picture must stay blank too.
    const Line lines[] = {{2, 3, 17, 9}, {17, 2, 3, 12}, {5, 14, 9, 1}, {1, 8, 18, 8}, {10, 1, 10, 13}, {4, 4, 4, 4}};
    // Odd and even widths differ: an odd square is centred on its point, an even one reaches one
    // pixel further up and left.
    for (int width : {2, 3, 4, 7}) {
        for (const Line& l : lines) {
            SCOPED_TRACE(testing::Message() << "width " << width << " from " << l.x0 << "," << l.y0);
            Bitmap drawn(20, 15);
            drawn.canvas().pen = Pen{clWhite, width, PenStyle::Solid, PenMode::Xor};
            drawn.canvas().MoveTo(l.x0, l.y0);
            drawn.canvas().LineTo(l.x1, l.y1);

            Bitmap stamped(20, 15);
            // An integer line walk in which dy is kept negative, so that err holds the balance of
            // both axes. For (2,3) to (17,9), dx = 15, dy = -6 and err = 9. Canvas must choose the
            // same points, or the outlines of the two strokes differ.
            const int dx = std::abs(l.x1 - l.x0), sx = l.x0 < l.x1 ? 1 : -1;
            const int dy = -std::abs(l.y1 - l.y0), sy = l.y0 < l.y1 ? 1 : -1;
            int err = dx + dy, x = l.x0, y = l.y0;
            // Width 4 gives offsets -2 to 1, width 3 gives -1 to 1. Both ends are included, so the
            // square is width pixels on each side.
            const int lo = -(width / 2), hi = (width - 1) / 2;
            while (x != l.x1 || y != l.y1) {
                // Setting a pixel to black twice does no harm, so overlapping squares add up to
                // their union. Some squares hang over the edge: at (17,2) with width 7 they start
                // at row -1, so SetPixel gets points outside the bitmap.
                for (int v = lo; v <= hi; ++v)
                    for (int u = lo; u <= hi; ++u)
                        stamped.canvas().SetPixel(x + u, y + v, clBlack);
                // Taken once before err changes, because both tests must use the same value. In
                // the example e2 = 18 moves x alone; the next round has e2 = 6, which passes both
                // tests and makes a diagonal step.
                const int e2 = 2 * err;
                if (e2 >= dy) {
                    err += dy;
                    x += sx;
                }
                if (e2 <= dx) {
                    err += dx;
                    y += sy;
                }
            }
            for (int row = 0; row < 15; ++row)
                EXPECT_EQ(Row(drawn, row), Row(stamped, row)) << "row " << row;
        }
    }
}

TEST(Canvas, PenWiderThanThePictureFillsIt)
{
    // Stored shapes may claim any pen width up to 255.
    Bitmap b(600, 90);
    // The pen reaches 127 pixels to either side, so the top edge alone covers all 90 rows. The
    // clear brush makes sure that the black comes from the pen.
    b.canvas().pen.Width = 255;
    b.canvas().brush.Style = BrushStyle::Clear;
    b.canvas().Rectangle(0, 0, 600, 90);
    for (int y = 0; y < 90; y += 11)
        EXPECT_EQ(Row(b, y), std::string(600, '#'));
}

TEST(Canvas, BlockCopiesCombineAndClip)
{
    Bitmap src(2, 1);
    src.SetPixel(0, 0, clBlack); // "#."

    Bitmap dst(4, 1);
    dst.SetPixel(3, 0, clBlack); // "...#"
    // The copy lands on columns 2 and 3. Column 2 becomes black from the source, and column 3
    // keeps its black although the source is white there.
    dst.canvas().CopyRect(QRect(2, 0, 2, 1), src.Image(), src.Image().rect(), CopyMode::And);
    EXPECT_EQ(Row(dst, 0), "..##"); // white leaves what lies below

    Bitmap inv(2, 1);
    inv.Fill(clBlack);
    // The white source pixel meets black at column 1, and the inverse of their difference is
    // black, hence ".#".
    inv.canvas().Draw(0, 0, src.Image(), CopyMode::NotXor); // black on black gives white
    EXPECT_EQ(Row(inv, 0), ".#");

    Bitmap edge(3, 1);
    // The black source pixel falls on column -1 and is lost, and its white neighbour lands on
    // column 0. In the next call the black one lands on column 2 and the white one is cut off.
    edge.canvas().Draw(-1, 0, src.Image()); // hangs off the left edge
    edge.canvas().Draw(2, 0, src.Image()); // and off the right
    EXPECT_EQ(Row(edge, 0), "..#");
}

TEST(Canvas, StretchByWholeFactorsIsExact)
{
    Bitmap src(3, 2);
    src.SetPixel(0, 0, clBlack);
    src.SetPixel(2, 1, clBlack);
    Bitmap big(9, 4);
    // The factors are 3 across and 2 down, so pixel (0,0) becomes columns 0 to 2 of rows 0 and 1,
    // and pixel (2,1) becomes columns 6 to 8 of rows 2 and 3.
    big.canvas().StretchDraw(big.Image().rect(), src.Image());
    EXPECT_EQ(Row(big, 0), "###......");
    EXPECT_EQ(Row(big, 1), "###......");
    EXPECT_EQ(Row(big, 2), "......###");
    EXPECT_EQ(Row(big, 3), "......###");
}

TEST(Canvas, PlainCopiesPaintWhatThePainterPaints)
{
    // Stretched, shrunk and same-size copies of whole pictures and of parts,
    // at origins and clips anywhere, against the painter's nearest-pixel
    // drawing of the same: any ratio, a last row or column that the samples
    // miss, and edges that cut the copy must all come out alike.
    std::mt19937 random(59);
    // Both limits are included. The generator starts from a fixed seed, so the run number in a
    // failure message leads back to the same case.
    const auto pick = [&random](int from, int to) { return std::uniform_int_distribution<int>(from, to)(random); };
    for (int run = 0; run < 3000; ++run) {
        QImage source(pick(1, 12), pick(1, 12), QImage::Format_RGB32);
        for (int y = 0; y < source.height(); ++y)
            for (int x = 0; x < source.width(); ++x)
                source.setPixel(x, y, 0xFF000000u | random());
        // Every third run takes the whole source. The others get a rectangle of size 0, which only
        // carries a random corner and is given its size in the next step.
        const QRect part = run % 3 == 0 ? source.rect()
                                        : QRect(pick(0, source.width() - 1), pick(0, source.height() - 1), 0, 0);
        // The size is limited by what is left beyond the corner, so the part stays inside the
        // source: from x = 10 in a width of 12 it is 1 or 2 columns.
        const QRect sourceRect = part.isEmpty() ? QRect(part.topLeft(), QSize(pick(1, source.width() - part.x()),
                                                                             pick(1, source.height() - part.y())))
                                                : part;
        // Odd runs stretch by whole factors from 1 to 9, even runs take any size and so also
        // shrink. Both kinds are needed, as the ratio decides which source pixels are sampled.
        const QRect dest(pick(-8, 8), pick(-8, 8), run % 2 ? sourceRect.width() * pick(1, 9) : pick(1, 70),
                         run % 2 ? sourceRect.height() * pick(1, 9) : pick(1, 70));
        const QPoint origin(pick(-20, 60), pick(-20, 60));
        const QRect clip = run % 4 == 0 ? QRect() : QRect(pick(0, 70), pick(0, 70), pick(1, 80), pick(1, 80));

        QImage painted(80, 80, QImage::Format_RGB32);
        painted.fill(0xFF336699u);
        QImage drawn = painted.copy();
        {
            QPainter painter(&painted);
            // The clip is set before the origin is moved, so it counts in image pixels and does
            // not shift with the origin. An empty clip stands for the whole image.
            painter.setClipRect(clip.isEmpty() ? painted.rect() : clip.intersected(painted.rect()));
            painter.translate(origin);
            painter.setCompositionMode(QPainter::CompositionMode_Source);
            painter.drawImage(dest, source, sourceRect);
        }
        Canvas canvas;
        canvas.Attach(&drawn, origin, clip);
        canvas.CopyRect(dest, source, sourceRect);
        ASSERT_EQ(drawn, painted) << "run " << run;
    }
}

TEST(Canvas, LevelAndUprightLinesAreClippedRuns)
{
    // Either way along either axis, cut by the clip at either end, each pen
    // mode: the pixels from the start up to the end point, inside the clip.
    struct Case {
        QPoint from, to;
    };
    const Case cases[] = {{{1, 3}, {9, 3}}, {{9, 3}, {1, 3}}, {{4, 0}, {4, 9}}, {{4, 9}, {4, 0}},
                          {{-5, 5}, {20, 5}}, {{6, 20}, {6, -5}}, {{2, 2}, {2, 2}}};
    // Columns 2 to 7 and rows 1 to 7. The line from (1,3) to (9,3) therefore loses its pixels at x
    // = 1 and x = 8.
    const QRect clip(2, 1, 6, 7);
    for (const PenMode mode : {PenMode::Copy, PenMode::Xor, PenMode::NotXor})
        for (const Case& c : cases) {
            Bitmap b(10, 10);
            for (int y = 0; y < 10; ++y)
                for (int x = 0; x < 10; ++x)
                    b.SetPixel(x, y, (x + y) % 3 ? clWhite : 0x123456);
            // Holds the pixels from before the drawing. The canvas writes into b's own image, and
            // the expected colours are worked out from the old ones.
            const Bitmap before = b;
            Canvas canvas;
            canvas.Attach(&b.Image(), {}, clip);
            canvas.pen = Pen{0x00FF00, 1, PenStyle::Solid, mode};
            canvas.MoveTo(c.from.x(), c.from.y());
            canvas.LineTo(c.to.x(), c.to.y());
            // The sign of the distance on each axis: (9,3) to (1,3) gives (-1,0). This suits level
            // and upright lines only; on other slopes the walk below could miss its end point and
            // never stop.
            const QPoint step((c.to.x() > c.from.x()) - (c.to.x() < c.from.x()),
                              (c.to.y() > c.from.y()) - (c.to.y() < c.from.y()));
            for (int y = 0; y < 10; ++y)
                for (int x = 0; x < 10; ++x) {
                    bool onLine = false;
                    for (QPoint p = c.from; p != c.to; p += step)
                        onLine = onLine || p == QPoint(x, y);
                    const TColor old = before.Pixel(x, y);
                    // For an old colour of 0x123456, Xor gives 0x12CB56 and NotXor 0xED34A9. The
                    // mask removes the high byte, which the inversion would otherwise fill with
                    // ones.
                    TColor expected = old;
                    if (onLine && clip.contains(x, y))
                        expected = mode == PenMode::Copy  ? 0x00FF00
                                   : mode == PenMode::Xor ? (old ^ 0x00FF00) & 0xFFFFFF
                                                          : ~(old ^ 0x00FF00) & 0xFFFFFF;
                    ASSERT_EQ(b.Pixel(x, y), expected)
                        << "line " << c.from.x() << ',' << c.from.y() << " to " << c.to.x() << ',' << c.to.y()
                        << " at " << x << ',' << y;
                }
        }
}

TEST(Canvas, CurvesAndTextAreNotAntiAliased)
{
    // The test sets no colours but black and white, so a third one could only come from smoothed
    // edges.
    Bitmap b(40, 30);
    b.canvas().Ellipse(2, 2, 30, 20);
    b.canvas().brush.Color = clBlack;
    b.canvas().Pie(0, 0, 40, 30, 40, 15, 20, 0);
    b.canvas().brush.Color = clWhite;
    b.canvas().font.Size = 10;
    b.canvas().TextOut(1, 1, QStringLiteral("Ag"));
    EXPECT_TRUE(OnlyBlackAndWhite(b));
}

TEST(Canvas, EllipseStaysInsideItsBox)
{
    Bitmap b(12, 10);
    // The box spans columns 1 to 10 and rows 1 to 8. The loops check the ring of pixels around it,
    // and the last two lines check that the ellipse is not drawn too small either.
    b.canvas().Ellipse(1, 1, 11, 9);
    for (int x = 0; x < 12; ++x) {
        EXPECT_NE(b.Pixel(x, 0), clBlack);
        EXPECT_NE(b.Pixel(x, 9), clBlack);
    }
    for (int y = 0; y < 10; ++y) {
        EXPECT_NE(b.Pixel(0, y), clBlack);
        EXPECT_NE(b.Pixel(11, y), clBlack);
    }
    EXPECT_EQ(b.Pixel(1, 4), clBlack); // leftmost column of the box is reached
    EXPECT_EQ(b.Pixel(10, 4), clBlack); // and the rightmost
}

TEST(Bitmap, ResizeKeepsTopLeftAndWhitensNewArea)
{
    Bitmap b(2, 2);
    b.Fill(clBlack);
    // The old pixels of row 0 stay at columns 0 and 1, row 1 is dropped, and column 2 is new. A
    // negative size further down leaves an empty bitmap.
    b.SetSize(3, 1);
    EXPECT_EQ(Row(b, 0), "##.");
    b.SetSize(-4, 0);
    EXPECT_TRUE(b.Empty());
}

TEST(Bitmap, StretchTopLeftGrowsDots)
{
    Bitmap b(4, 2);
    b.SetPixel(1, 0, clBlack);
    // The top-left 2 by 1 pixels are spread over the whole 4 by 2 bitmap, so the dot at column 1
    // grows to columns 2 and 3 in both rows.
    b.StretchTopLeft(2, 1);
    EXPECT_EQ(Row(b, 0), "..##");
    EXPECT_EQ(Row(b, 1), "..##");
}

namespace {

struct RecordingHost : ControlHost {
    std::vector<QRect> areas;
    void InvalidateArea(const QRect& area) override { areas.push_back(area); }
};

struct Filler : Control {
    void Paint(Canvas& canvas) override
    {
        canvas.brush.Color = clBlack;
        canvas.FillRect(-5, -5, 100, 100); // more than the control: must clip
    }
};

} // namespace

TEST(Control, MovingInvalidatesOldAndNewArea)
{
    RecordingHost host;
    Filler c;
    c.SetBounds(1, 1, 2, 2);
    c.SetParent(&host);
    // Drops whatever the set-up calls reported, so that the count below belongs to SetLeft alone.
    host.areas.clear();
    c.SetLeft(5);
    ASSERT_EQ(host.areas.size(), 2u);
    EXPECT_EQ(host.areas[0], QRect(1, 1, 2, 2));
    EXPECT_EQ(host.areas[1], QRect(5, 1, 2, 2));
}

TEST(Control, PaintIsClippedToTheControl)
{
    Filler c;
    // The control covers columns 1 and 2 of row 0. Filler paints from -5 on, so without the clip
    // column 0 and row 1 would turn black as well.
    c.SetBounds(1, 0, 2, 1);
    Bitmap surface(5, 2);
    c.PaintOn(surface.Image());
    EXPECT_EQ(Row(surface, 0), ".##..");
    EXPECT_EQ(Row(surface, 1), ".....");
}

// A size whose image cannot be made (wider than an image can be) is not
// taken: the picture keeps the size and pixels it has, instead of claiming a
// size it holds no image for.
TEST(Bitmap, ASizeWithoutAnImageIsNotTaken)
{
    gfx::Bitmap b(4, 3);
    b.SetPixel(1, 1, gfx::clBlack);
    EXPECT_FALSE(b.SetSize(100000000, 2));
    EXPECT_EQ(b.Width(), 4);
    EXPECT_EQ(b.Height(), 3);
    EXPECT_EQ(b.Pixel(1, 1), gfx::clBlack);
    EXPECT_TRUE(b.SetSize(5, 0)); // a width without a height needs no image
    EXPECT_EQ(b.Width(), 5);

    // A constructor cannot return false, so here the refusal shows as an empty bitmap of width 0.
    const gfx::Bitmap huge(100000000, 2);
    EXPECT_TRUE(huge.Empty());
    EXPECT_EQ(huge.Width(), 0);
}

TEST(Canvas, TextIsDrawnAsThePainterDrawsIt)
{
    // Kept texts are put down again rather than drawn anew: in any face,
    // size and style, colour, place and clip they must leave the very pixels
    // a painter leaves, drawn the first time and every time after.
    std::mt19937 random(59);
    const auto pick = [&random](int from, int to) { return std::uniform_int_distribution<int>(from, to)(random); };
    const QString faces[] = {QStringLiteral("MS Sans Serif"), QStringLiteral("Small Fonts"),
                             QStringLiteral("Times New Roman"), QStringLiteral("Courier New"),
                             QStringLiteral("PMingLiU"), QStringLiteral("No Such Face")};
    const QString texts[] = {QStringLiteral("Ag"), QStringLiteral("0"), QStringLiteral("-123.45"),
                             QStringLiteral("W&j\nfy"), QString::fromUtf16(u"\u4E2D\u6587 \u00C5"),
                             QString(), QStringLiteral(" ")};
    for (int run = 0; run < 600; ++run) {
        Font font;
        font.Name = faces[pick(0, std::size(faces) - 1)];
        font.Size = pick(5, 24);
        // Covers each combination of the four lowest style bits.
        font.Style = std::uint8_t(pick(0, 15));
        font.Color = TColor(random() & 0xFFFFFF);
        const QString& text = texts[pick(0, std::size(texts) - 1)];
        const QPoint at(pick(-20, 60), pick(-20, 50));
        const QPoint origin(pick(-10, 10), pick(-10, 10));
        const QRect clip = run % 3 == 0 ? QRect() : QRect(pick(0, 60), pick(0, 40), pick(1, 80), pick(1, 60));
        const bool filled = run % 4 == 0;

        QImage painted(80, 60, QImage::Format_RGB32);
        painted.fill(0xFF336699u);
        QImage drawn = painted.copy();
        {
            const QFont qfont = ToQFont(font);
            const QFontMetrics metrics(qfont);
            QPainter painter(&painted);
            painter.setRenderHint(QPainter::TextAntialiasing, false);
            painter.setClipRect(clip.isEmpty() ? painted.rect() : clip.intersected(painted.rect()));
            // Moved after the clip is set, so the clip stays in image pixels while the text and
            // its background shift.
            painter.translate(origin);
            if (filled)
                painter.fillRect(QRect(at, QSize(metrics.horizontalAdvance(text), metrics.height())), Qt::white);
            painter.setFont(qfont);
            painter.setPen(ToQColor(font.Color));
            // The painter wants the baseline while TextOut takes the top of the text, so the
            // ascent is added to y.
            painter.drawText(at + QPoint(0, metrics.ascent()), text);
        }
        Canvas canvas;
        canvas.Attach(&drawn, origin, clip);
        canvas.font = font;
        // The default brush fills the text's box with white, as the painter does above; the clear
        // one leaves the background showing.
        canvas.brush = filled ? Brush{} : Brush{clWhite, BrushStyle::Clear};
        canvas.TextOut(at.x(), at.y(), text);
        ASSERT_EQ(drawn, painted) << "run " << run << ' ' << font.Name.toStdString() << ' ' << font.Size;
        // TextOut also moves the pen position right by the width of the text and leaves its y as
        // it was.
        EXPECT_EQ(canvas.PenPos, at + QPoint(canvas.TextWidth(text), 0));
    }
}
