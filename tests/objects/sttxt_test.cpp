/*
 * Checks where TStTxt puts its lines for each writing direction, alignment and frame, by drawing
 * the same characters separately and comparing the pictures. Positions are computed from text
 * sizes measured on a probe object, so they hold for whatever font the system supplies.
 * SetStatic_Txt stores the lines with their font, and later changes of direction are drawn by
 * BmpRePaint.
 */
#include "common/bytes.h"
#include "objects/sttxt.h"
#include "picturerows.h"

#include <gtest/gtest.h>

using testing_bytes::ToHex;

namespace {

// Packed bytes of a w x 16 picture with a one-pixel frame.
std::string FramedPicture16(int w)
{
    // Bytes run along the columns, first for the upper eight rows and then for the lower eight,
    // with bit 0 as the top pixel. Inner columns hold 0x01 for the top edge and 0x80 for the
    // bottom edge, and the side columns are 0xFF in both halves.
    std::vector<std::uint8_t> bytes;
    for (const std::uint8_t inner : {std::uint8_t(0x01), std::uint8_t(0x80)}) {
        bytes.push_back(0xFF);
        bytes.insert(bytes.end(), std::size_t(w - 2), inner);
        bytes.push_back(0xFF);
    }
    return ToHex(bytes);
}

gfx::Font TestFont()
{
    gfx::Font font;
    font.Name = QStringLiteral("DejaVu Sans");
    font.Size = 10;
    return font;
}

struct Draw {
    int x, y;
    QString text;
};

} // namespace

TEST(StTxt, NewObjectIsItsFrame)
{
    TStTxt txt;
    EXPECT_EQ(txt.ObjType, otStaticText);
    EXPECT_EQ(txt.TxtDir, 3);
    EXPECT_EQ(txt.TxtHPos, 0);
    EXPECT_EQ(txt.TxtVPos, 0);
    EXPECT_EQ(txt.ObjFrame, 1);
    EXPECT_TRUE(txt.ResizeBmp);
    EXPECT_EQ(ToHex(txt.BmpData()), FramedPicture16(32));
    txt.BmpRePaint(); // no lines: the frame only
    EXPECT_EQ(ToHex(txt.BmpData()), FramedPicture16(32));

    TStTxt dotted; // drawn at panel resolution whatever the dot size
    dotted.DotWidth = 2;
    dotted.DotHeight = 2;
    dotted.Bmp.SetSize(40, 32);
    dotted.BmpRePaint();
    EXPECT_EQ(dotted.Bmp.Width(), 40);
    // 40 x 32 with dots of 2 x 2 is 20 x 16 on the panel. The frame is one panel pixel wide, so it
    // is two picture pixels wide.
    EXPECT_EQ(ToHex(dotted.BmpData()), FramedPicture16(20));
    EXPECT_TRUE(dotted.Bmp.IsBlack(39, 31));
}

TEST(StTxt, PlacesLinesByDirectionAndPosition)
{
    TStTxt probe;
    // The probe must measure with the font that is used for drawing, or the expected positions
    // would be off.
    probe.Bmp.canvas().font = TestFont();
    const int cw = probe.GetWideTextWidth(QStringLiteral("\u4E2D"));
    const int ch = probe.GetWideTextHeight(QStringLiteral("\u4E2D"));
    ASSERT_GT(cw, 0);
    ASSERT_GT(ch, 0);
    const auto tw = [&](const QString& s) { return probe.GetWideTextWidth(s); };

    struct Case {
        const char* name;
        // In the table hpos is 0 left, 1 right, 2 centred, and vpos is 0 top, 1 bottom, 2 centred.
        std::uint8_t dir, hpos, vpos, frame;
        int w, h;
        QStringList lines;
        std::vector<Draw> draws; // expected text outputs, picture pixels
    };
    const int W = 3 * cw, H = 4 * ch;
    // With cw 10 and ch 12 the picture is 30 x 48. Bottom to top at the bottom puts A at y 36 and
    // B at 24, and at the top A is at 12 and B at 0. Two centred columns start at x (30 - 20) / 2
    // = 5 and 15. A line wider than the picture starts at 0 instead of a negative x, so its
    // beginning stays visible.
    const Case cases[] = {
        {"bottom to top, bottom: first character lowest", 0, 0, 1, 0, W, H, {"AB"},
         {{0, H - ch, "A"}, {0, H - 2 * ch, "B"}}},
        {"bottom to top, top: last character at the top", 0, 0, 0, 0, W, H, {"AB"},
         {{0, ch, "A"}, {0, 0, "B"}}},
        {"top to bottom, lines become columns, centred", 1, 2, 0, 0, W, H, {"AB", "C"},
         {{(W - 2 * cw) / 2, 0, "A"}, {(W - 2 * cw) / 2, ch, "B"}, {(W - 2 * cw) / 2 + cw, 0, "C"}}},
        {"top to bottom, bottom", 1, 0, 1, 0, W, H, {"AB"}, {{0, H - 2 * ch, "A"}, {0, H - ch, "B"}}},
        {"right to left, right and bottom", 2, 1, 1, 0, W, H, {"AB"}, {{W - tw("BA"), H - ch, "BA"}}},
        {"left to right, centred both ways", 3, 2, 2, 0, W, H, {"A", "BC"},
         {{(W - tw("A")) / 2, (H - 2 * ch) / 2, "A"}, {(W - tw("BC")) / 2, (H - 2 * ch) / 2 + ch, "BC"}}},
        {"left to right, too wide for the right edge", 3, 1, 0, 0, W, H, {"WWWWWWWWWWWW"},
         {{0, 0, "WWWWWWWWWWWW"}}},
        {"left to right inside a single frame", 3, 1, 0, 1, W, H, {"A"}, {{1 + (W - 3) - tw("A"), 1, "A"}}},
        {"a double frame on 8 x 8 leaves no margin", 3, 0, 0, 2, 8, 8, {"W"}, {{0, 0, "W"}}},
        {"unknown direction draws nothing", 7, 0, 0, 0, W, H, {"AB"}, {}},
    };
    for (const Case& c : cases) {
        TStTxt txt;
        txt.ObjFrame = c.frame;
        txt.Bmp.SetSize(c.w, c.h);
        txt.SetDirect(c.dir);
        txt.SetHPos(c.hpos);
        txt.SetVPos(c.vpos);
        txt.SetStatic_Txt(c.lines, TestFont());

        // The same text outputs with the same font, drawn in the test.
        TKaObj expected;
        expected.Bmp.SetSize(c.w, c.h);
        expected.Bmp.canvas().font = TestFont();
        // Of the frames in the table, only the single one moves the text in by a pixel. The double
        // frame on 8 x 8 leaves the text at (0, 0).
        const int m = c.frame == 1 ? 1 : 0;
        // Text stays inside the text area, which ends one pixel short of the frame.
        gfx::Bitmap area(m ? c.w - 3 : c.w, m ? c.h - 3 : c.h);
        // Drawing into a separate bitmap cuts off text at the edge of the text area. The draw
        // positions are therefore made relative to its corner.
        area.canvas().font = TestFont();
        for (const Draw& d : c.draws)
            area.canvas().TextOut(d.x - m, d.y - m, d.text);
        expected.Bmp.canvas().Draw(m, m, area.Image());
        TKaObj::BmpModify(expected.Bmp);
        // The frame is painted after the text, so it lies on top where the two meet.
        expected.ObjFrame = c.frame;
        expected.ObjFramePaint();
        EXPECT_EQ(testing_pictures::Rows(txt.Bmp), testing_pictures::Rows(expected.Bmp)) << c.name;
    }
}

TEST(StTxt, VerticalLinesDrawAtMostAHundredCharacters)
{
    const QString line = QString(100, 'A') + QString(50, 'B');
    const auto picture = [](const QString& text) {
        TStTxt txt;
        txt.ObjFrame = 0;
        txt.Bmp.SetSize(20, 40);
        txt.SetDirect(0); // top aligned: the last drawn character is at the top
        txt.SetStatic_Txt({text}, TestFont());
        return std::pair(testing_pictures::Rows(txt.Bmp), txt.Lines);
    };
    const auto [all, lines] = picture(line);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].length, 150);
    EXPECT_EQ(lines[0].text, line);
    // The stored line keeps all 150 characters and the limit applies to drawing. The hundredth
    // character lands at the top, so a picture with B in that place has to differ, which proves
    // that the comparison can see it.
    EXPECT_EQ(all, picture(line.left(100)).first);
    EXPECT_NE(all, picture(line.left(99) + "B").first);
}

TEST(StTxt, LinesAreReplacedAndKeepSurrogatePairs)
{
    TStTxt txt;
    txt.SetStatic_Txt({"one", "two"}, TestFont());
    txt.SetStatic_Txt({QStringLiteral("\U0001F600x")}, TestFont());
    ASSERT_EQ(txt.Lines.size(), 1u);
    // The emoji takes two UTF-16 units and x takes one.
    EXPECT_EQ(txt.Lines[0].length, 3); // code units, as stored
    EXPECT_EQ(txt.Bmp.canvas().font, TestFont());
    txt.SetDirect(2);
    // Right to left reverses the characters. Reversing single units would swap the two halves of
    // the pair and leave no valid character. These repaints have no expected picture.
    txt.BmpRePaint(); // reversing keeps the pair together
    txt.SetDirect(0);
    txt.BmpRePaint();
}
