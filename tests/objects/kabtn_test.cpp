/*
 * Checks TKaBtn, a button drawn in layers: BmpRePaint draws the surface, then the picture and text
 * of the state CurPt, while an input button with a read device shows a placeholder of digits
 * instead of the text. SetBtnPt and SetCurVal choose the state and redraw; surface and size
 * together decide the margin and so the room inside. The expected pictures are put together from
 * Framed, Marked and Overlay and compared as rows of text. The packed text and picture data are
 * checked against the same pixels.
 */
#include "common/bytes.h"
#include "objects/kabtn.h"
#include "objects/panelbitmap.h"
#include "objects/panelfont.h"
#include "picturerows.h"

#include <gtest/gtest.h>

using testing_bytes::ToHex;
using testing_pictures::Rows;

namespace {

// A w x h picture with a one-pixel frame: the single surface.
gfx::Bitmap Framed(int w, int h)
{
    gfx::Bitmap b(w, h);
    b.canvas().Rectangle(0, 0, w, h);
    return b;
}

// The base is taken by value, so the caller's picture is left alone. A w or h of -1 stands for the
// picture's own size; a smaller one keeps the left columns or top rows, because the source starts
// at (0, 0).
gfx::Bitmap Overlay(gfx::Bitmap base, const gfx::Bitmap& picture, int x, int y, int w = -1, int h = -1)
{
    if (w < 0)
        w = picture.Width();
    if (h < 0)
        h = picture.Height();
    base.canvas().CopyRect(QRect(x, y, w, h), picture.Image(), QRect(0, 0, w, h));
    return base;
}

// Black in two opposite corners, so a wrong place, a wrong size or a cut shows: once the right or
// bottom is cut off, the second mark is gone.
gfx::Bitmap Marked(int w, int h)
{
    gfx::Bitmap b(w, h);
    b.SetPixel(0, 0, gfx::clBlack);
    b.SetPixel(w - 1, h - 1, gfx::clBlack);
    return b;
}

// A button of w x h panel pixels with the given surface, redrawn.
void Shape(TKaBtn& btn, int w, int h, TBtnSurface surface)
{
    // The size is set on Bmp itself, ahead of the redraw. A round surface makes the picture
    // square, so a caller has to read the size back rather than count on w and h.
    btn.Bmp.SetSize(w, h);
    btn.SetSurface(surface);
    btn.BmpRePaint();
}

} // namespace

TEST(KaBtn, NewButton)
{
    TKaBtn btn;
    EXPECT_EQ(btn.ObjType, otButton);
    EXPECT_TRUE(btn.ResizeBmp);
    EXPECT_EQ(btn.WriteAddr, 0x800u);
    EXPECT_TRUE(btn.WriteText.isEmpty());
    EXPECT_EQ(btn.ReadAddr, ka::kNoDevAddr);
    EXPECT_EQ(btn.CallAddr, ka::kNoDevAddr);
    EXPECT_EQ(btn.BtnKind, bkNone);
    EXPECT_EQ(btn.RefKey, 255);
    EXPECT_EQ(btn.Password, (std::array<std::uint8_t, 4>{255, 255, 255, 255}));
    EXPECT_EQ(btn.Surface, 1);
    EXPECT_FALSE(btn.FixedScale);
    // Place 2 is the centred one, and four of them make 8. Later tests set no place and expect
    // centred pictures, so they rest on this default.
    EXPECT_EQ(btn.TxtHPos + btn.TxtVPos + btn.BmpHPos + btn.BmpVPos, 8);
    EXPECT_EQ(btn.TotalState, 2);
    EXPECT_EQ(btn.StateTexts, (std::vector<TTextItem>{TTextItem(), TTextItem()}));
    EXPECT_TRUE(btn.StatePics[0].Empty());
    EXPECT_EQ(btn.StateFiles.size(), 2);
    EXPECT_EQ(btn.fontsize, 0);
    EXPECT_EQ(btn.GlyphWidth, 5);
    EXPECT_EQ(btn.Bmp.canvas().font.Name, QStringLiteral("新細明體"));
    EXPECT_EQ(btn.Bmp.canvas().font.Size, 8);
    EXPECT_EQ(btn.PageRecHead().Size, 8);

    // A one-pixel rectangle and nothing of the empty state texts.
    EXPECT_EQ(Rows(btn.Bmp), Rows(Framed(20, 10)));
    // Two bands of 20 columns with the top row in bit 0. In the first the sides are FF and the top
    // line is 01. The second has just rows 8 and 9, so the sides are 03 and the bottom line, row
    // 9, is 02.
    EXPECT_EQ(ToHex(btn.BmpData()), "FF 01 01 01 01 01 01 01 01 01 01 01 01 01 01 01 01 01 01 FF "
                                    "03 02 02 02 02 02 02 02 02 02 02 02 02 02 02 02 02 02 02 03");

    // Composed into a page as it shows.
    btn.SetBounds(2, 0, 20, 10);
    std::vector<std::uint8_t> page(24 * 2, 0xFF);
    btn.PaintData(24, 16, page);
    // The page was all black and the button covers it, white included. Column 3 keeps just the top
    // line, 01. In the second band the button reaches rows 8 and 9: row 8 turns white, row 9 is
    // the bottom line, and rows 10 to 15 are still the page's black, which makes FE.
    EXPECT_EQ(ToHex(std::span(page).first(4)), "FF FF FF 01");
    EXPECT_EQ(ToHex(std::span(page).subspan(24, 4)), "FF FF FF FE");
}

TEST(KaBtn, Surfaces)
{
    TKaBtn dbl;
    Shape(dbl, 20, 12, 2);
    // The inner frame starts three pixels in, which is why text in a double frame gets a margin of
    // 4.
    EXPECT_EQ(Rows(dbl.Bmp), (std::vector<std::string>{
                                 "####################",
                                 "##................##",
                                 "#.#..............#.#",
                                 "#..##############..#",
                                 "#..#............#..#",
                                 "#..#............#..#",
                                 "#..#............#..#",
                                 "#..#............#..#",
                                 "#..##############..#",
                                 "#.#..............#.#",
                                 "##................##",
                                 "####################",
                             }));

    // A double surface needs more than 8 x 8 pixels; hidden and frameless
    // surfaces draw nothing of their own.
    struct Blank {
        int w, h;
        TBtnSurface s;
    };
    for (const Blank& b : {Blank{8, 20, 2}, Blank{20, 8, 2}, Blank{20, 10, 0}, Blank{20, 10, 4}}) {
        TKaBtn btn;
        Shape(btn, b.w, b.h, b.s);
        EXPECT_EQ(Rows(btn.Bmp), Rows(gfx::Bitmap(b.w, b.h))) << b.w << "x" << b.h << " " << int(b.s);
    }

    // Hidden: the state's picture and text are not drawn either.
    TKaBtn hidden;
    hidden.BmpCopyIn(Marked(3, 3), 0);
    hidden.StateTexts[0] = TTextItem(QStringLiteral("OK"));
    Shape(hidden, 20, 10, 4);
    EXPECT_EQ(Rows(hidden.Bmp), Rows(gfx::Bitmap(20, 10)));
}

TEST(KaBtn, RoundSurface)
{
    TKaBtn btn;
    btn.SetSurface(3);
    EXPECT_TRUE(btn.FixedScale);
    btn.TxtHPos = btn.TxtVPos = btn.BmpHPos = btn.BmpVPos = 0;
    Shape(btn, 30, 20, 3);
    ASSERT_EQ(btn.Bmp.Width(), 20); // square to the smaller side
    ASSERT_EQ(btn.Bmp.Height(), 20);
    EXPECT_EQ(btn.TxtMargin(), 4); // 20 x 0.414 / 2 = 4.14
    // A copy of the bare ring, since each later redraw puts a picture or text on top of it.
    const gfx::Bitmap ring = btn.Bmp;
    EXPECT_TRUE(ring.IsBlack(0, 10));
    EXPECT_TRUE(ring.IsBlack(10, 0));
    EXPECT_FALSE(ring.IsBlack(0, 0));

    // Picture and text start at 4.14 + 1 across and 4.14 down, truncated.
    btn.BmpCopyIn(Marked(1, 1), 0);
    btn.BmpRePaint();
    EXPECT_EQ(Rows(btn.Bmp), Rows(Overlay(ring, Marked(1, 1), 5, 4)));

    const QString text = QStringLiteral("I");
    // An empty picture takes the mark away again, so the text is the sole thing on the ring.
    btn.BmpCopyIn(gfx::Bitmap(), 0);
    btn.StateTexts[0] = TTextItem(text);
    btn.BmpRePaint();
    const int tw = btn.GetWideTextWidth(text);
    const int th = std::min(btn.GetWideTextHeight(text), 11); // cut to 20 - 8.28 rows
    EXPECT_EQ(Rows(btn.Bmp), Rows(Overlay(ring, btn.TextPicture(text, tw, th), 5, 4)));
    EXPECT_NE(Rows(btn.Bmp), Rows(ring));

    btn.SetSurface(1);
    EXPECT_FALSE(btn.FixedScale);
}

TEST(KaBtn, PicturePlaces)
{
    struct Case {
        std::uint8_t h, v;
        int x, y;
    };
    // A 4 x 2 picture in a 20 x 10 single-framed button (margin 1).
    const Case cases[] = {{0, 0, 2, 1}, {1, 1, 14, 7}, {2, 2, 8, 4}, {0, 2, 2, 4}};
    // Across, places 0 and 1 keep one pixel more than the margin: 1 + 1 = 2 on the left and 20 - 4
    // - 2 = 14 on the right. Down they keep the margin alone: 1, and 10 - 2 - 1 = 7. Place 2
    // centres: (20 - 4) / 2 = 8 and (10 - 2) / 2 = 4.
    for (const Case& c : cases) {
        TKaBtn btn;
        btn.BmpCopyIn(Marked(4, 2), 0);
        btn.SetBmpHPos(c.h);
        btn.SetBmpVPos(c.v);
        btn.BmpRePaint();
        EXPECT_EQ(Rows(btn.Bmp), Rows(Overlay(Framed(20, 10), Marked(4, 2), c.x, c.y))) << int(c.h) << int(c.v);
    }

    // A picture larger than the button starts at the margin and is cut to
    // the room inside it.
    TKaBtn btn;
    // The picture belongs to state 1, so SetBtnPt has to select the state and redraw as well. The
    // room is 20 - 2 by 10 - 2, and what is kept is the top-left 18 x 8 of the picture, not its
    // middle.
    btn.BmpCopyIn(Marked(30, 12), 1);
    btn.SetBtnPt(1);
    EXPECT_EQ(Rows(btn.Bmp), Rows(Overlay(Framed(20, 10), Marked(30, 12), 1, 1, 18, 8)));
}

TEST(KaBtn, TextRoom)
{
    TKaBtn probe;
    const QString wide = QStringLiteral("MMMMMMMMMMMM");
    const int textH = probe.GetWideTextHeight(wide);
    ASSERT_GT(probe.GetWideTextWidth(wide), 40);
    // The height is measured, not assumed. These limits keep the table meaningful: the text must
    // be wider than every room below, too high for the rooms of 8 rows and low enough to fit 20
    // uncut.
    ASSERT_GT(textH, 10);
    ASSERT_LT(textH, 20);

    struct Case {
        int w, h;
        TBtnSurface s;
        int width, height;
    };
    // The room is the size less the margin on both sides, 20 - 2 x 4 = 12 across in the first
    // case, and the text is cut to it. The last case is round at 8 x 8: 8 x 0.414 / 2 = 1.66 is
    // cut to a margin of 1, which leaves 6.
    const Case cases[] = {
        {20, 12, 2, 12, 4}, // double frame: margin 4
        {8, 20, 2, 8, textH}, // too small for a double frame: no margin
        {20, 10, 1, 18, 8},
        {20, 30, 0, 20, textH},
        {20, 30, 4, 20, textH},
        {30, 20, 3, 12, std::min(textH, 12)}, // made 20 x 20, margin 4
        {1, 10, 1, 0, 8}, // no room: 0, never negative
        {10, 1, 1, 8, 0},
        {1, 1, 1, 0, 0},
        {8, 8, 3, 6, 6},
    };
    for (const Case& c : cases) {
        TKaBtn btn;
        btn.StateTexts[1] = TTextItem(wide);
        btn.SetBtnPt(1);
        Shape(btn, c.w, c.h, c.s);
        EXPECT_EQ(btn.TxtWidth(1), c.width) << c.w << "x" << c.h << " " << int(c.s);
        EXPECT_EQ(btn.TxtHeight(1), c.height) << c.w << "x" << c.h << " " << int(c.s);
        // Whole bands of eight rows, one byte a column: 12 x 4 takes one band, 12 bytes, and a
        // height of 0 takes none.
        EXPECT_EQ(btn.TxtBmpSizeGet(1), (c.height + 7) / 8 * c.width);
        EXPECT_EQ(int(btn.TxtBmpData(1).size()), btn.TxtBmpSizeGet(1));
        // State 0 was given no text, so it takes no width and no bytes however large the button
        // is.
        EXPECT_EQ(btn.TxtWidth(0), 0);
        EXPECT_EQ(btn.TxtBmpSizeGet(0), 0);
    }
}

TEST(KaBtn, CutTextIsWhatTheButtonShows)
{
    TKaBtn btn;
    btn.TxtHPos = btn.TxtVPos = 0;
    const QString text = QStringLiteral("Start pump");
    btn.StateTexts[0] = TTextItem(text);
    Shape(btn, 30, 16, 1);
    const int tw = btn.TxtWidth(0), th = btn.TxtHeight(0);
    ASSERT_EQ(tw, 28);
    ASSERT_EQ(th, std::min(btn.GetWideTextHeight(text), 14));

    // The rendered text of the record is the text cut to the room; the
    // button shows it at the margin.
    gfx::Bitmap unpacked(tw, th);
    ka::UnpackPanelBitmap(unpacked, btn.TxtBmpData(0));
    // Without this check a text that drew nothing at all would pass the two comparisons below,
    // blank against blank.
    EXPECT_NE(Rows(unpacked), Rows(gfx::Bitmap(tw, th)));
    EXPECT_EQ(Rows(unpacked), Rows(btn.TextPicture(text, tw, th)));
    EXPECT_EQ(Rows(btn.Bmp), Rows(Overlay(Framed(30, 16), unpacked, 1, 1)));
    // An empty destination has to be accepted; the call just has to return.
    btn.TxtBmpDataGet({}, 0);
}

TEST(KaBtn, InputValuePlaceholder)
{
    struct Case {
        std::uint8_t type, ints, decs;
        const char* text;
        int cells;
    };
    // The cells count each character: type 1 with 3 and 1 digits is "$", three zeros, the point
    // and one zero, 6 in all. Types 1 and 7 show the sign here, and with no decimals there is no
    // point either.
    const Case cases[] = {
        {1, 3, 1, "$000.0", 6},
        {7, 1, 2, "$0.00", 5},
        {0, 2, 0, "00", 2},
        {2, 4, 0, "0000", 4},
    };
    for (const Case& c : cases) {
        TKaBtn btn;
        btn.BtnKind = bkInputValue;
        btn.ReadUsed = true;
        btn.ValType = c.type;
        btn.IntDigits = c.ints;
        btn.DecDigits = c.decs;
        btn.StateTexts[0] = TTextItem(QStringLiteral("not drawn"));
        Shape(btn, 60, 16, 0);

        // A cell is 5 wide, the GlyphWidth a new button has, so six cells take 30 columns and
        // start at (60 - 30) / 2 = 15.
        const int tw = 5 * c.cells, th = btn.GetWideTextHeight(QStringLiteral("0"));
        gfx::Bitmap placeholder(tw, th);
        placeholder.canvas().font = btn.Bmp.canvas().font;
        btn.TextOutBmp(placeholder, 0, 0, QString::fromLatin1(c.text));
        EXPECT_EQ(Rows(btn.Bmp), Rows(Overlay(gfx::Bitmap(60, 16), placeholder, (60 - tw) / 2, (16 - th) / 2)))
            << c.text;
    }

    // Too wide for the button: cut to the room inside the frame.
    TKaBtn btn;
    btn.BtnKind = bkInputValue;
    btn.ReadUsed = true;
    btn.IntDigits = 8;
    Shape(btn, 20, 16, 1);
    const int th = btn.GetWideTextHeight(QStringLiteral("0"));
    // Eight cells of 5 are 40 wide and the room is 20 - 2 = 18. The first 18 columns are shown
    // from the margin on; the height fits, so down it is still centred.
    gfx::Bitmap placeholder(40, th);
    placeholder.canvas().font = btn.Bmp.canvas().font;
    btn.TextOutBmp(placeholder, 0, 0, QStringLiteral("00000000"));
    EXPECT_EQ(Rows(btn.Bmp), Rows(Overlay(Framed(20, 16), placeholder, 1, (16 - th) / 2, 18, th)));

    // Without a read device the button shows its state.
    btn.ReadUsed = false;
    btn.BmpRePaint();
    EXPECT_EQ(Rows(btn.Bmp), Rows(Framed(20, 16)));
}

TEST(KaBtn, SetCurValByKind)
{
    struct Case {
        TBtnKind kind;
        std::uint8_t target;
        std::uint32_t v;
        int curPt;
    };
    // The on and off kinds, bkAlternate and bkMaintained show state 1 for any value but 0, so 7
    // and 9 give 1. bkMultiState takes the value as the state when StateTarget is 0x10 or 0x20,
    // and state 0 when it is 0x00. The remaining kinds go to state 0 whatever the value.
    const Case cases[] = {
        {bkSetOn, 0, 1, 1},          {bkSetOn, 0, 0, 0},          {bkSetOff, 0, 7, 1},
        {bkPulseOn, 0, 2, 1},        {bkPulseOff, 0, 0, 0},       {bkAlternate, 0, 9, 1},
        {bkMaintained, 0, 1, 1},     {bkMultiState, 0x10, 3, 3},  {bkMultiState, 0x20, 2, 2},
        {bkMultiState, 0x00, 3, 0},  {bkInputValue, 0, 3, 0},     {bkSetConstant, 0, 3, 0},
        {bkIncrement, 0, 1, 0},      {bkChangePage, 0, 1, 0},     {bkSetPassword, 0, 1, 0},
        {bkNone, 0, 1, 0},
    };
    for (const Case& c : cases) {
        TKaBtn btn;
        btn.SetStateNum(4);
        // State i gets a picture i + 1 wide, so the drawn picture tells which state was chosen,
        // apart from what CurPt says.
        for (int i = 0; i < 4; ++i)
            btn.BmpCopyIn(Marked(i + 1, 2), i);
        btn.BtnKind = c.kind;
        btn.StateTarget = c.target;
        // Starting from state 2 shows that a result of 0 was really set and not just left over
        // from a new button.
        btn.SetBtnPt(2);
        btn.SetCurVal(c.v);
        EXPECT_EQ(btn.CurVal, c.v);
        EXPECT_EQ(btn.CurPt, c.curPt) << int(c.kind) << " " << c.v;
        const gfx::Bitmap pic = Marked(c.curPt + 1, 2);
        EXPECT_EQ(Rows(btn.Bmp), Rows(Overlay(Framed(20, 10), pic, (20 - pic.Width()) / 2, 4))) << int(c.kind);
    }

    // A value naming no state shows only the surface.
    for (const std::uint32_t v : {4u, 255u, 0x7FFFFFFFu, 0xFFFFFFFFu}) {
        TKaBtn btn;
        btn.SetStateNum(4);
        btn.BmpCopyIn(Marked(2, 2), 0);
        btn.BtnKind = bkMultiState;
        btn.StateTarget = 0x10;
        btn.SetCurVal(v);
        EXPECT_EQ(Rows(btn.Bmp), Rows(Framed(20, 10))) << v;
    }
}

TEST(KaBtn, InputValueShowsTheReadValueOverThePicture)
{
    TKaBtn btn;
    btn.BtnKind = bkInputValue;
    btn.ReadUsed = true;
    btn.ReadAddr = 0x1000;
    btn.IntDigits = 3;
    btn.Bmp.SetSize(40, 16);
    btn.BmpRePaint();
    // The value is laid over the placeholder already drawn, not over a bare frame, so that picture
    // is kept for the comparison. "123" is 15 x 8 and lands at (12, 4).
    const gfx::Bitmap before = btn.Bmp;
    btn.SetCurVal(123);
    EXPECT_EQ(btn.CurPt, 0);
    gfx::Bitmap value;
    ka::DrawPanelText(value, 0, "123");
    EXPECT_EQ(Rows(btn.Bmp), Rows(Overlay(before, value, (40 - 15) / 2, (16 - 8) / 2)));

    // With dots of 2 x 2 the picture under the value keeps its place.
    TKaBtn dotted;
    dotted.DotWidth = dotted.DotHeight = 2;
    dotted.BtnKind = bkInputValue;
    dotted.ReadAddr = 0x1000;
    dotted.IntDigits = 1;
    dotted.TxtHPos = dotted.TxtVPos = 0;
    // In dots of 2 x 2 this is a button of 20 x 10 panel pixels.
    dotted.Bmp.SetSize(40, 20);
    dotted.BmpRePaint();
    dotted.SetCurVal(7);
    ASSERT_EQ(dotted.Bmp.Width(), 40);
    for (const QPoint p : {QPoint(39, 19), QPoint(20, 0), QPoint(0, 19), QPoint(39, 0)}) // the frame
        EXPECT_TRUE(dotted.Bmp.IsBlack(p.x(), p.y())) << p.x() << "," << p.y();
    gfx::Bitmap seven;
    ka::DrawPanelText(seven, 0, "7");
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(dotted.Bmp.IsBlack(2 * x + 1, 2 * y + 1), seven.IsBlack(x, y)) << x << "," << y;
}

TEST(KaBtn, StateCountAndStrayStates)
{
    TKaBtn btn;
    btn.SetStateNum(4);
    for (int i = 0; i < 4; ++i) {
        btn.BmpCopyIn(Marked(i + 2, 2), i);
        btn.StateTexts[std::size_t(i)] = TTextItem(QString::number(i));
    }
    // Going from four states to three leaves the last one, 2, as the current state, and the
    // pictures, texts and files are shortened together. They have to keep equal lengths, since one
    // state number indexes them all.
    btn.SetStateNum(3);
    EXPECT_EQ(btn.CurPt, 2);
    EXPECT_EQ(btn.StatePics.size(), 3u);
    EXPECT_EQ(btn.StateTexts.size(), 3u);
    EXPECT_EQ(btn.StateFiles.size(), 3);
    btn.SetStateNum(5);
    EXPECT_TRUE(btn.StatePics[4].Empty());
    EXPECT_EQ(btn.StateTexts[4], TTextItem());

    // Five states are numbered 0 to 4, so 5 is the first stray one. States 0 to 2 still have
    // pictures and texts; the bare frame shows that a stray number is not drawn as one of them.
    for (const int n : {5, 6, -1, 1000, -1000}) {
        btn.SetBtnPt(n);
        EXPECT_EQ(Rows(btn.Bmp), Rows(Framed(20, 10))) << n;
        EXPECT_FALSE(btn.BmpLoad(QStringLiteral("/nonexistent.png")));
    }
    // With no states there is not even a state 0 to fall back on, so choosing, drawing and
    // measuring all have to manage without one.
    btn.SetStateNum(0);
    btn.SetCurVal(1);
    btn.BmpRePaint();
    EXPECT_EQ(btn.GetMaxWidth(), 0);

    // Tiny buttons of every surface with a large picture and text draw
    // without touching anything outside.
    for (const TBtnSurface s : {0, 1, 2, 3, 4}) {
        for (const QSize size : {QSize(1, 1), QSize(1, 30), QSize(30, 1), QSize(2, 2), QSize(3, 9)}) {
            TKaBtn tiny;
            tiny.BmpCopyIn(Marked(40, 40), 0);
            tiny.StateTexts[0] = TTextItem(QStringLiteral("Wide text"));
            Shape(tiny, size.width(), size.height(), s);
            EXPECT_GE(tiny.TxtBmpSizeGet(0), 0);
            // The size announced and the bytes delivered must agree even where the margins leave
            // no room and both are 0.
            EXPECT_EQ(int(tiny.TxtBmpData(0).size()), tiny.TxtBmpSizeGet(0));
            tiny.BtnKind = bkInputValue;
            tiny.ReadUsed = true;
            // Nine digits of 5 pixels need 45 columns, more than any of these buttons has, so the
            // placeholder is cut as well.
            tiny.IntDigits = 9;
            tiny.BmpRePaint();
        }
    }
}

TEST(KaBtn, WidestAndTallestState)
{
    TKaBtn btn;
    btn.SetStateNum(3);
    btn.StateTexts[0] = TTextItem(QStringLiteral("Stop"));
    btn.BmpCopyIn(gfx::Bitmap(100, 1), 0); // not looked at: the text raised the maximum
    btn.BmpCopyIn(gfx::Bitmap(21, 40), 1);
    btn.StateTexts[2] = TTextItem(QStringLiteral("Go"));
    // For each state the text is measured first, and the picture counts just when the text did not
    // raise the maximum. "Stop" sets 20 and hides the picture of 100; state 1 has no text, so its
    // 21 counts; "Go" needs 10 and changes nothing.
    EXPECT_EQ(btn.GetMaxWidth(), 21); // 4 cells of 5, then the picture
    EXPECT_EQ(btn.GetMaxHeight(), 40);
    btn.FontSet(3);
    btn.StateTexts[2] = TTextItem(QStringLiteral("Go on, go"));
    // Nine characters, spaces and comma included, at 8 pixels a cell in font 3.
    EXPECT_EQ(btn.GetMaxWidth(), 72);
}

TEST(KaBtn, FontsAndPictures)
{
    TKaBtn btn;
    btn.FontSet(2);
    btn.btnFontSet(2);
    EXPECT_EQ(btn.fontsize, 2);
    EXPECT_EQ(btn.Bmp.canvas().font.Name, QStringLiteral("新細明體"));
    EXPECT_EQ(btn.Bmp.canvas().font.Size, 10);
    EXPECT_EQ(btn.GlyphWidth, 8);
    EXPECT_EQ(btn.GlyphHeight, 12);

    // State pictures in the panel format; an empty source changes nothing.
    gfx::Bitmap pic = Marked(3, 9);
    // Nine rows take two bands, so 3 x 2 = 6 bytes. The mark at (0, 0) is bit 0 of the first byte;
    // the one at (2, 8) is the top row of the second band, bit 0 of the last byte.
    EXPECT_EQ(TKaBtn::BtnBmpSizeGet(pic), 6);
    std::vector<std::uint8_t> packed(6);
    TKaBtn::BtnBmpDataGet(packed, pic);
    EXPECT_EQ(ToHex(packed), "01 00 00 00 00 01");
    gfx::Bitmap back(3, 9);
    TKaBtn::BtnBmpDataSet({}, back);
    EXPECT_EQ(Rows(back), Rows(gfx::Bitmap(3, 9)));
    TKaBtn::BtnBmpDataSet(packed, back);
    EXPECT_EQ(Rows(back), Rows(pic));
}

TEST(KaBtn, PaintsScaledByZoom)
{
    TKaBtn btn;
    btn.ObjSize = 2;
    btn.SetBounds(0, 0, 40, 20);
    btn.BmpRePaint();
    QImage surface(40, 20, QImage::Format_RGB32);
    // Red is no colour of the button, so a pixel that was not painted stands out.
    surface.fill(Qt::red);
    btn.PaintOn(surface);
    // At zoom 2 the 20 x 10 picture fills 40 x 20, each pixel a 2 x 2 block: (0, 0) and (1, 1) are
    // the same frame pixel, and (2, 2) is the first one inside, painted white over the red.
    EXPECT_EQ(surface.pixel(0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(surface.pixel(1, 1), qRgb(0, 0, 0));
    EXPECT_EQ(surface.pixel(2, 2), qRgb(255, 255, 255));
    EXPECT_EQ(surface.pixel(39, 19), qRgb(0, 0, 0));

    // The round surface paints its square image, also scaled.
    btn.SetSurface(3);
    btn.BmpRePaint();
    surface.fill(Qt::red);
    btn.PaintOn(surface);
    // The picture is now 10 x 10 and covers 20 x 20 of the surface. Its corner outside the ring is
    // still painted white, and (0, 10) is picture pixel (0, 5), the left edge of the ring.
    EXPECT_EQ(surface.pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(surface.pixel(0, 10), qRgb(0, 0, 0));
    EXPECT_EQ(surface.pixel(25, 10), qRgb(255, 0, 0)); // beyond the 10 x 10 image
}
