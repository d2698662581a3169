/*
 * Takes TGeom from the drag that makes a shape, through drawing and painting, to its record bytes.
 * ObjGeomSet turns two drag positions or a list of points into a kind, a box and a picture, and
 * BmpRePaint draws again after a change of size. RecordBytes, ObjDataChx and ObjTempChx write the
 * record that DataToObj reads back, scaled to the reader's dot size. Some record tests also hand
 * their bytes to SaveSeed under a name. Row and BlackCount turn pictures into values that can be
 * compared.
 */
#include "common/fuzzseed.h"
#include "objects/geom.h"

#include "../common/bytes.h"
#include "objects/bigendian.h"
#include "objects/recordsink.h"
#include "objects/recordwalker.h"

#include <QTemporaryFile>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using testing_bytes::Hex;
using testing_bytes::ToHex;

namespace {

// One character for each pixel, so a failed comparison prints the row as it looks.
std::string Row(const gfx::Bitmap& b, int y)
{
    std::string s;
    for (int x = 0; x < b.Width(); ++x)
        s += b.IsBlack(x, y) ? '#' : '.';
    return s;
}

int BlackCount(const gfx::Bitmap& b)
{
    int n = 0;
    for (int y = 0; y < b.Height(); ++y)
        for (int x = 0; x < b.Width(); ++x)
            n += b.IsBlack(x, y);
    return n;
}

// A shape of w x h panel pixels at the origin, drawn as kind with drawType.
std::unique_ptr<TGeom> Figure(TGeomType kind, TDrawType drawType, int w, int h)
{
    // BmpRePaint is not called here: the callers look at Bmp at once and rely on the setters to
    // leave the figure drawn.
    auto g = std::make_unique<TGeom>();
    g->GeomKind = kind;
    g->SetWidth(w);
    g->SetHeight(h);
    g->SetDrawType(drawType);
    return g;
}

// A V whose coordinates run from 5 to 25 both ways, which makes a 21 x 21 box. The record tests
// build on that size: 21 columns in 3 bands of eight rows are the 63 picture bytes they count
// with, so other points would change their offsets.
std::vector<QPoint> Zigzag() { return {QPoint(5, 5), QPoint(15, 25), QPoint(25, 5)}; }

} // namespace

// ---------------------------------------------------------------- drag and kinds

TEST(Geom, StartsAsAnEmptyTransparentShape)
{
    TGeom g;
    EXPECT_EQ(g.ObjType, otShape);
    EXPECT_TRUE(g.ResizeBmp);
    EXPECT_TRUE(g.Transparent);
    EXPECT_EQ(g.GeomKind, gtNone);
    EXPECT_EQ(g.PointCount, 0);
}

TEST(Geom, DragPicksDrawTypeAndBox)
{
    struct Case {
        int zoom, x0, y0, x1, y1;
        TDrawType drawType;
        int left, top, bmpW, bmpH, width;
    };
    // The far edge of a drag is not counted: from 10 to 40 is 30 columns. A drag with no extent
    // one way still gets 1, so the picture is not empty.
    const Case cases[] = {
        {1, 10, 10, 40, 30, Draw_Lu_Rd, 10, 10, 30, 20, 30},
        {1, 10, 30, 40, 10, Draw_Ld_Ru, 10, 10, 30, 20, 30},
        {1, 40, 10, 10, 30, Draw_Ru_Ld, 10, 10, 30, 20, 30},
        {1, 40, 30, 10, 10, Draw_Rd_Lu, 10, 10, 30, 20, 30},
        // Equal coordinates take the earlier case: never 2 or 3 when x0 = x1.
        {1, 10, 10, 10, 30, Draw_Lu_Rd, 10, 10, 1, 20, 1},
        {1, 10, 30, 10, 10, Draw_Ld_Ru, 10, 10, 1, 20, 1},
        {1, 40, 10, 10, 10, Draw_Ru_Ld, 10, 10, 30, 1, 30},
        // At zoom 2 the picture keeps zoom-1 size, whole dots only.
        {2, 0, 0, 41, 21, Draw_Lu_Rd, 0, 0, 20, 10, 40},
    };
    for (const Case& c : cases) {
        TGeom g;
        // The zoom has to be set before ObjGeomSet, which divides by it: 41 across at zoom 2 gives
        // 41 / 2 = 20 picture columns, and Width is then 20 x 2 = 40, not 41.
        g.ObjSize = c.zoom;
        g.ObjGeomSet(gtLine, {}, c.x0, c.y0, c.x1, c.y1);
        SCOPED_TRACE(testing::Message() << c.x0 << "," << c.y0 << " -> " << c.x1 << "," << c.y1);
        EXPECT_EQ(g.DrawType, c.drawType);
        EXPECT_EQ(g.Left(), c.left);
        EXPECT_EQ(g.Top(), c.top);
        EXPECT_EQ(g.Bmp.Width(), c.bmpW);
        EXPECT_EQ(g.Bmp.Height(), c.bmpH);
        EXPECT_EQ(g.Width(), c.width);
    }
}

TEST(Geom, LineRunsAlongTheDrag)
{
    TGeom backwards; // right-up to left-down: from (30, 0) towards (0, 20)
    backwards.ObjGeomSet(gtLine, {}, 40, 10, 10, 30);
    // Both ends of this drag lie just outside the 30 x 20 picture, (30, 0) one column too far and
    // (0, 20) one row too low. The pixels tested are the neighbours of those ends that are still
    // inside; the other two corners must stay white, or the line was drawn along the wrong
    // diagonal.
    EXPECT_TRUE(backwards.Bmp.IsBlack(29, 1));
    EXPECT_TRUE(backwards.Bmp.IsBlack(1, 19));
    EXPECT_FALSE(backwards.Bmp.IsBlack(0, 0));
    EXPECT_FALSE(backwards.Bmp.IsBlack(29, 19));

    TGeom forwards;
    forwards.ObjGeomSet(gtLine, {}, 10, 10, 40, 30);
    EXPECT_TRUE(forwards.Bmp.IsBlack(0, 0));
    EXPECT_FALSE(forwards.Bmp.IsBlack(29, 0));

    TGeom upright; // one dot wide: a vertical stroke down column 0
    upright.ObjGeomSet(gtLine, {}, 10, 30, 10, 10);
    EXPECT_EQ(BlackCount(upright.Bmp), 20);

    TGeom flat; // one dot high
    flat.ObjGeomSet(gtLine, {}, 10, 10, 20, 10);
    EXPECT_EQ(Row(flat.Bmp, 0), "##########");
}

TEST(Geom, BoxKindsAndDotScaling)
{
    EXPECT_EQ(BlackCount(Figure(gtNone, 0, 6, 4)->Bmp), 0);
    EXPECT_EQ(BlackCount(Figure(gtFilledRectangle, 0, 6, 4)->Bmp), 24);
    const auto frame = Figure(gtRectangle, 0, 6, 4);
    EXPECT_EQ(Row(frame->Bmp, 0), "######");
    EXPECT_EQ(Row(frame->Bmp, 1), "#....#");
    const auto disc = Figure(gtFilledEllipse, 0, 9, 7);
    EXPECT_TRUE(disc->Bmp.IsBlack(4, 3));
    EXPECT_FALSE(disc->Bmp.IsBlack(0, 0));
    const auto ring = Figure(gtEllipse, 0, 9, 7);
    EXPECT_FALSE(ring->Bmp.IsBlack(4, 3));
    EXPECT_EQ(ring->Bmp.canvas().brush.Color, gfx::clWhite) << "the black brush is put back";

    // At dot 2 x 3 the drawing is made in panel pixels and grown by the dot.
    TGeom big;
    // The 8 x 9 picture is 4 x 3 panel pixels at this dot size. The outline is one panel pixel
    // thick, so rows 0 to 2 are its solid top, and row 3 is the middle panel row "#..#" with each
    // pixel doubled.
    big.DotWidth = 2;
    big.DotHeight = 3;
    big.GeomKind = gtRectangle;
    big.SetWidth(8);
    big.SetHeight(9);
    big.BmpRePaint();
    EXPECT_EQ(Row(big.Bmp, 0), "########");
    EXPECT_EQ(Row(big.Bmp, 3), "##....##");
    EXPECT_EQ(Row(big.Bmp, 8), "########");
}

TEST(Geom, QuarterFiguresSitOnTheirCorner)
{
    // The ellipse is centred on the top-left, bottom-left, top-right or
    // bottom-right corner: that corner is inside the filled figures, the
    // opposite one outside every figure.
    const QPoint corner[] = {{0, 0}, {0, 7}, {11, 0}, {11, 7}};
    // The draw type indexes corner, and the order of the table makes 3 - dt the diagonally
    // opposite one: type 1 sits on (0, 7) and its far corner is entry 2, (11, 0). Reordering the
    // table would break that.
    for (TDrawType dt = 0; dt < 4; ++dt)
        for (TGeomType kind : {gtFilledChord, gtFilledPie, gtQuarterArc, gtChord, gtPie}) {
            SCOPED_TRACE(testing::Message() << "kind " << int(kind) << " draw type " << int(dt));
            const auto g = Figure(kind, dt, 12, 8);
            const QPoint near = corner[dt], far = corner[3 - dt];
            EXPECT_GT(BlackCount(g->Bmp), 0);
            EXPECT_FALSE(g->Bmp.IsBlack(far.x(), far.y()));
            if (kind == gtFilledPie) {
                // A point halfway between the corner and (5, 3) near the middle of the 12 x 8
                // picture, so well inside the pie: for corner (11, 7) it is (8, 5).
                EXPECT_TRUE(g->Bmp.IsBlack((near.x() + 5) / 2, (near.y() + 3) / 2));
            }
        }
    EXPECT_EQ(BlackCount(Figure(gtFilledPie, 4, 12, 8)->Bmp), 0) << "unknown draw types draw nothing";

    // From below, the filled pie's box starts one row lower than the outline's.
    EXPECT_NE(Row(Figure(gtPie, Draw_Ld_Ru, 12, 8)->Bmp, 0), "............");
    EXPECT_EQ(Row(Figure(gtFilledPie, Draw_Ld_Ru, 12, 8)->Bmp, 0), "............");
}

// ---------------------------------------------------------------- polyline

TEST(Geom, PolylineTakesItsBoxFromThePoints)
{
    TGeom g;
    const std::vector<QPoint> pts = Zigzag();
    g.ObjGeomSet(gtPolyline, pts, 0, 0, 0, 0);
    EXPECT_EQ(g.Left(), 5);
    EXPECT_EQ(g.Top(), 5);
    // Unlike a drag, a box made from points counts both ends: 25 - 5 + 1 = 21. The stored points
    // are relative to the box's corner, so (15, 25) is kept as (10, 20).
    EXPECT_EQ(g.Bmp.Width(), 21);
    EXPECT_EQ(g.Bmp.Height(), 21);
    EXPECT_EQ(g.PointCount, 3);
    EXPECT_EQ(g.Points[0], QPoint(0, 0));
    EXPECT_EQ(g.Points[1], QPoint(10, 20));
    EXPECT_EQ(g.Points[2], QPoint(20, 0));
    EXPECT_TRUE(g.Bmp.IsBlack(0, 0));
    EXPECT_TRUE(g.Bmp.IsBlack(10, 20)) << "a corner is the next segment's start";
    EXPECT_FALSE(g.Bmp.IsBlack(20, 0)) << "the last point is a line end, left out";

    // Resizing rescales the points with the picture.
    g.SetWidth(42);
    // From 21 to 42 is a factor of 2 both ways, so the stored (10, 20) has to become (20, 40).
    g.SetHeight(42);
    g.BmpRePaint();
    EXPECT_EQ(g.Points[1], QPoint(20, 40));
    EXPECT_EQ(g.Points[2], QPoint(40, 0));
    EXPECT_TRUE(g.Bmp.IsBlack(20, 40));

    // At zoom 2 the points are whole panel pixels of the editor's positions.
    TGeom zoomed;
    zoomed.ObjSize = 2;
    // The points lie 21 columns and 15 rows apart, which at zoom 2 is 10 and 7 whole panel pixels,
    // the odd one dropped. With both ends counted the picture is 11 wide, and 11 x 2 = 22 on the
    // zoomed page.
    zoomed.ObjGeomSet(gtPolyline, std::vector<QPoint>{{10, 10}, {31, 10}, {31, 25}}, 0, 0, 0, 0);
    EXPECT_EQ(zoomed.Points[1], QPoint(10, 0));
    EXPECT_EQ(zoomed.Points[2], QPoint(10, 7));
    EXPECT_EQ(zoomed.Bmp.Width(), 11);
    EXPECT_EQ(zoomed.Width(), 22);
}

TEST(Geom, PolylineKeepsAtMostAHundredPoints)
{
    std::vector<QPoint> pts;
    // Each point takes its own column, so the width of the box tells how many points were used:
    // 100 for columns 0 to 99, where all the points would give 150.
    for (int i = 0; i < 150; ++i)
        pts.emplace_back(i, i % 2 == 0 ? 0 : 10);
    TGeom g;
    g.ObjGeomSet(gtPolyline, pts, 0, 0, 0, 0);
    EXPECT_EQ(g.PointCount, TGeom::kMaxPoints);
    EXPECT_EQ(g.Bmp.Width(), 100) << "the box of the points kept";
    // Byte 19 of the record is the point count. It has to be the number kept, since a reader finds
    // the fields after the points by it.
    EXPECT_EQ(g.RecordBytes()[19], 100);
}

// ---------------------------------------------------------------- painting

TEST(Geom, PaintsWithAndSoWhiteLetsTheBackgroundShow)
{
    QImage page(10, 10, QImage::Format_RGB32);
    page.fill(Qt::white);
    // Column 4 passes under the inside of the shape, while (5, 5) is white in both the shape and
    // the page.
    for (int y = 0; y < 10; ++y)
        page.setPixel(4, y, qRgb(0, 0, 0)); // a black column under the shape
    TGeom g;
    g.ObjGeomSet(gtRectangle, {}, 2, 2, 8, 8);
    g.PaintOn(page);
    EXPECT_EQ(page.pixel(4, 4), qRgb(0, 0, 0)) << "white inside the outline keeps what is below";
    EXPECT_EQ(page.pixel(2, 5), qRgb(0, 0, 0)) << "the outline";
    EXPECT_EQ(page.pixel(5, 5), qRgb(255, 255, 255));
}

TEST(Geom, PaintDataAndsThePictureIntoThePage)
{
    // An 8 x 8 page, all black in its right half; a 4 x 4 rectangle outline at
    // (2, 2) keeps the black under its inside.
    std::vector<std::uint8_t> page(8, 0);
    for (int x = 4; x < 8; ++x)
        page[std::size_t(x)] = 0xFF;
    TGeom g;
    g.ObjGeomSet(gtRectangle, {}, 2, 2, 6, 6);
    g.PaintData(8, 8, page);
    // A byte is one column of eight rows, the top row in bit 0 and black as a set bit, so an AND
    // of the colours is an OR of these bits. Column 2 gets the left side, rows 2 to 5, which is
    // 3C; column 3 gets the top and bottom, 24. Columns 4 and 5 lie under the shape as well but
    // were FF already.
    EXPECT_EQ(ToHex(page), "00 00 3C 24 FF FF FF FF");
}

// ---------------------------------------------------------------- record

TEST(GeomRecord, FilledRectangleBytes)
{
    TGeom g;
    g.ObjGeomSet(gtFilledRectangle, {}, 0, 0, 20, 10);
    // Numbers are big-endian. The head holds the length, 0x42 = 66, and the box by its last
    // pixels, 19 and 9. After six bytes of shape fields come width 20, height 10 and picture
    // length 40. The picture is two bands of 20 columns, the second 03 because just two of its
    // rows are inside. In all 14 + 6 + 6 + 40 = 66.
    const std::vector<std::uint8_t> expected =
        Hex("00 11 00 42 00 00 00 00 00 13 00 09 00 08"
            "03 00 01 00 01 00"
            "00 14 00 0A 00 28"
            "FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF"
            "03 03 03 03 03 03 03 03 03 03 03 03 03 03 03 03 03 03 03 03");
    EXPECT_EQ(ToHex(g.RecordBytes()), ToHex(expected));
    testing_fuzz::SaveSeed("filled-rectangle", expected);
}

TEST(GeomRecord, LineBytesWithPenAndPlace)
{
    TGeom g;
    // Both settings differ from the rectangle record above so that their bytes show: the pen style
    // is byte 15, here 06, and Transparent is byte 18, here 00 instead of 01.
    g.Bmp.canvas().pen.Style = gfx::PenStyle::InsideFrame;
    g.Transparent = false;
    g.ObjGeomSet(gtLine, {}, 8, 16, 12, 19); // 4 x 3: pixels (0,0) (1,1) (2,2) (3,2)
    std::vector<std::uint8_t> memory;
    // The vector starts empty and is grown by the call. The 30 bytes are the 26 fixed ones and
    // four columns of a single band.
    EXPECT_EQ(g.ObjDataChx(memory, 0), 30);
    EXPECT_EQ(ToHex(memory), ToHex(Hex("00 11 00 1E 00 08 00 10 00 0B 00 12 00 08"
                                       "01 06 01 00 00 00"
                                       "00 04 00 03 00 04"
                                       "01 02 04 04")));
    testing_fuzz::SaveSeed("line", memory);
}

TEST(GeomRecord, FileAndMemoryGetTheSameBytes)
{
    TGeom g;
    g.ObjGeomSet(gtPolyline, Zigzag(), 0, 0, 0, 0);
    QTemporaryFile file;
    ASSERT_TRUE(file.open());
    file.write(QByteArray(200, char(0xEE))); // whatever was there is overwritten
    ka::FileRecordSink fileSink(file);
    // Both writers start at offset 7 and return the length of the record alone, so the comparison
    // below skips seven bytes in the file and in the vector.
    const int length = g.ObjTempChx(fileSink, 7);
    std::vector<std::uint8_t> memory;
    EXPECT_EQ(g.ObjDataChx(memory, 7), length);
    ASSERT_TRUE(file.seek(0));
    // The 200 filler bytes reach beyond the record, which ends at 7 + 101 = 108, so the tail must
    // be cut off first.
    const QByteArray onDisk = file.readAll().left(7 + length);
    EXPECT_EQ(ToHex(std::span(reinterpret_cast<const std::uint8_t*>(onDisk.constData()) + 7, std::size_t(length))),
              ToHex(std::span(memory).subspan(7)));
    // 26 fixed bytes, four for each of the three points and 21 columns in three bands: 101.
    EXPECT_EQ(length, 26 + 4 * 3 + 3 * 21);
}

TEST(GeomRecord, ReadBackRedrawsAtTheReadersDotSize)
{
    TGeom written;
    written.Bmp.canvas().pen.Width = 2;
    written.Transparent = false;
    written.ObjGeomSet(gtPolyline, Zigzag(), 0, 0, 0, 0);
    const std::vector<std::uint8_t> rec = written.RecordBytes();
    testing_fuzz::SaveSeed("polyline", rec);

    TGeom read;
    // The dot size has to be there before DataToObj, which scales as it reads. The record is in
    // panel pixels: left 5 becomes 10, 21 columns become 42 and the point (10, 20) becomes (20,
    // 40).
    read.DotWidth = 2;
    read.DotHeight = 2;
    std::vector<std::uint8_t> stream = rec;
    stream.insert(stream.end(), {0x03, 0xE8, 0x00, 0x04}); // a following record is not read
    EXPECT_EQ(read.DataToObj(stream), int(rec.size()));
    EXPECT_EQ(read.GeomKind, gtPolyline);
    EXPECT_FALSE(read.Transparent);
    EXPECT_EQ(read.Bmp.canvas().pen.Width, 2);
    EXPECT_EQ(read.Left(), 10);
    EXPECT_EQ(read.Bmp.Width(), 42);
    EXPECT_EQ(read.PointCount, 3);
    EXPECT_EQ(read.Points[1], QPoint(20, 40));
    EXPECT_EQ(read.Points[2], QPoint(40, 0));
    // Drawn at once, every panel pixel a 2 x 2 block.
    EXPECT_TRUE(read.Bmp.IsBlack(20, 40));
    EXPECT_TRUE(read.Bmp.IsBlack(21, 41));

    // Written again at dot 1, the same record comes out.
    TGeom again;
    ASSERT_GT(again.DataToObj(rec), 0);
    EXPECT_EQ(ToHex(again.RecordBytes()), ToHex(rec));
}

TEST(GeomRecord, DamagedRecordsAreRefusedAndChangeNothing)
{
    TGeom source;
    source.ObjGeomSet(gtPolyline, Zigzag(), 0, 0, 0, 0);
    const std::vector<std::uint8_t> good = source.RecordBytes(); // 3 points, 63-byte picture
    // Gives a copy of the good record with bytes written over it from at, then cut to keep bytes
    // if it is longer. The copy does not grow the vector, so at plus the patch must stay within
    // the record.
    const auto patched = [&](std::size_t at, std::vector<std::uint8_t> bytes, std::size_t keep = SIZE_MAX) {
        std::vector<std::uint8_t> r = good;
        std::copy(bytes.begin(), bytes.end(), r.begin() + std::ptrdiff_t(at));
        r.resize(std::min(keep, r.size()));
        return r;
    };
    struct Case {
        const char* what;
        std::vector<std::uint8_t> rec;
    };
    // Offsets in the 101-byte record: 2 is the length, 8 the right edge of the box, 19 the point
    // count, 20 + 12 the stored size behind three points of four bytes, and 63 + 2 from the end
    // the picture length. Each patch breaks one rule: 40 points would need 160 bytes after byte
    // 20, picture length 0x40 = 64 is one more than the 63 present, and length 0x14 = 20 is less
    // than the 26 fixed bytes.
    const Case cases[] = {
        {"shorter than its fields", std::vector<std::uint8_t>(good.begin(), good.begin() + 19)},
        {"length past the bytes given", patched(0, {}, good.size() - 1)},
        {"points past the length", patched(19, {40})},
        {"picture past the length", patched(good.size() - 63 - 2, {0x00, 0x40})},
        {"length below the fields", patched(2, {0x00, 0x14})},
        {"a head box no record could carry", patched(8, {0xFF, 0xFF})},
        {"a stored size no record could carry", patched(20 + 12, {0xFF, 0xFF, 0xFF, 0xFF})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TGeom g;
        // The shape already holds a drawn figure of another kind, so a reader that changed fields
        // before it refused the record would be noticed below.
        g.ObjGeomSet(gtFilledRectangle, {}, 0, 0, 6, 4);
        EXPECT_EQ(g.DataToObj(c.rec), -1);
        EXPECT_EQ(g.GeomKind, gtFilledRectangle);
        EXPECT_EQ(g.Bmp.Width(), 6);
        EXPECT_EQ(BlackCount(g.Bmp), 24);
    }
}

TEST(GeomRecord, TwoHundredFiftyFivePointsKeepAHundred)
{
    // A stored polyline of 255 points: the first 100 are kept, the rest
    // stepped over by the record length.
    std::vector<std::uint8_t> rec = Hex("00 11 00 00 00 00 00 00 00 09 00 09 00 08 0B 00 01 00 01 FF");
    for (int i = 0; i < 255; ++i)
        rec.insert(rec.end(), {0x00, std::uint8_t(i % 10), 0x00, std::uint8_t(i % 2 ? 9 : 0)});
    // Width 10, height 10 and picture length 20, two bands of ten columns; the picture bytes
    // themselves follow as zeros.
    rec.insert(rec.end(), {0x00, 0x0A, 0x00, 0x0A, 0x00, 0x14});
    rec.resize(rec.size() + 20, 0);
    // The length was left 0 in the head and can be filled in now that the record is complete: 20 +
    // 255 x 4 + 6 + 20 = 1066.
    ka::PutBE16(&rec[2], std::uint32_t(rec.size()));
    testing_fuzz::SaveSeed("polyline-of-255-points", rec);

    std::vector<std::uint8_t> stream = rec;
    stream.insert(stream.end(), {0x00, 0x11, 0x00, 0x04});
    ka::RecordWalker walker(stream);
    ka::StreamRecord r;
    ASSERT_TRUE(walker.Next(r));
    TGeom g;
    // The result is the full stored length, not that of the 100 points kept; otherwise a caller
    // stepping by it would land among the dropped points.
    EXPECT_EQ(g.DataToObj(r.Bytes), int(rec.size()));
    EXPECT_EQ(g.PointCount, TGeom::kMaxPoints);
    // The last point kept comes from i = 99: 99 % 10 = 9 across, and odd, so 9 down.
    EXPECT_EQ(g.Points[99], QPoint(9, 9));
    EXPECT_GT(BlackCount(g.Bmp), 0);
    EXPECT_EQ(g.RecordBytes()[19], 100);
}

TEST(GeomRecord, StoredZeroSizeSkipsTheRescale)
{
    TGeom source;
    source.ObjGeomSet(gtPolyline, Zigzag(), 0, 0, 0, 0);
    std::vector<std::uint8_t> rec = source.RecordBytes();
    // The stored size is what the points are scaled from, and a width of 0 cannot be divided by.
    // One zero is enough to leave both coordinates alone: the height is still 21, yet y stays 20
    // when the picture grows to 42. PolyWidth takes the new width all the same.
    ka::PutBE16(&rec[20 + 12], 0); // stored width 0
    TGeom g;
    ASSERT_GT(g.DataToObj(rec), 0);
    g.SetWidth(42);
    g.SetHeight(42);
    g.BmpRePaint();
    EXPECT_EQ(g.Points[1], QPoint(10, 20)) << "points kept as stored";
    EXPECT_EQ(g.PolyWidth, 42);
}
