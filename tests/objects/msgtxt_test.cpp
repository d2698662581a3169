/*
 * Tests TMsgTxt, which keeps a list of messages, selects one from a value and draws it still,
 * running or flashing. The helpers render the expected text with the object under test, so the
 * checks concern selection, placement and effects and not glyph shapes. CurRangeSelect turns a
 * value into CurPt, ShownState turns that into a list index, and EffectStep advances the
 * animation. Fields are written directly, so a selecting, stepping or repainting call has to
 * follow before Bmp is compared.
 */
#include "objects/msgtxt.h"
#include "objects/panelbitmap.h"
#include "picturerows.h"

#include <climits>
#include <gtest/gtest.h>

using testing_pictures::Rows;

namespace {

gfx::Bitmap Rendered(const TMsgTxt& msg, const QString& text)
{
    return msg.TextPicture(text, msg.GetWideTextWidth(text), msg.GetWideTextHeight(text));
}

// A w x h white picture with the rendered message at (x, y).
gfx::Bitmap MessageAt(const TMsgTxt& msg, const QString& text, int w, int h, int x, int y)
{
    gfx::Bitmap b(w, h);
    b.canvas().Draw(x, y, Rendered(msg, text).Image());
    return b;
}

// A 40 x 20 message object with one message per state.
void Fill(TMsgTxt& msg, const QStringList& texts)
{
    msg.Bmp.SetSize(40, 20);
    // The count comes first because it sizes StateTexts, which the loop then fills by index. It is
    // passed as one byte, so the list may hold at most 255 texts.
    msg.SetStateNum(std::uint8_t(texts.size()));
    for (qsizetype i = 0; i < texts.size(); ++i)
        msg.StateTexts[std::size_t(i)] = TTextItem(texts[i]);
}

} // namespace

TEST(MsgTxt, NewMessage)
{
    TMsgTxt msg;
    EXPECT_EQ(msg.ObjType, otMessageText);
    EXPECT_EQ(msg.DevAddr, 0x800u);
    EXPECT_TRUE(msg.ResizeBmp);
    EXPECT_FALSE(msg.FixedScale);
    EXPECT_TRUE(msg.FlashOn);
    EXPECT_EQ(msg.Bmp.Width(), 20);
    EXPECT_EQ(msg.Bmp.Height(), 10);
    EXPECT_EQ(msg.TotalState, 2);
    EXPECT_EQ(msg.StateVals, (std::vector<std::uint32_t>{0, 0}));
    EXPECT_EQ(msg.StateTexts, (std::vector<TTextItem>{TTextItem(), TTextItem()}));

    msg.StateTexts[0] = TTextItem(QStringLiteral("On"));
    msg.StateTexts[1] = TTextItem(QStringLiteral("Off"));
    msg.SetStateNum(3);
    EXPECT_EQ(msg.StateTexts[2], TTextItem());
    // The whole list is replaced, so its length has to match the current count of three.
    msg.StateVals = {5, 6, 7};
    msg.SetMsgPt(2);
    // Shrinking removes the selected state 2, so the selection moves to 1 and the object is
    // redrawn at once: "Off" is expected below without another call.
    msg.SetStateNum(2);
    EXPECT_EQ(msg.StateVals, (std::vector<std::uint32_t>{5, 6}));
    EXPECT_EQ(msg.CurPt, 1);
    EXPECT_EQ(Rows(msg.Bmp), Rows(MessageAt(msg, QStringLiteral("Off"), 20, 10, 0, 0)));
}

TEST(MsgTxt, MessageSelection)
{
    struct Case {
        std::uint8_t mode, type, order;
        std::vector<std::uint32_t> vals;
        std::uint32_t v;
        int curPt;
    };
    // Ascending limits suit the unsigned search, which takes the last match. The signed search
    // takes the first match, so its limits run downward.
    const std::vector<std::uint32_t> up{0, 100, 200};
    const std::vector<std::uint32_t> down{10, 0, 0xFFFFFFF6}; // 10, 0, -10
    // With signed 16-bit values 0xFFFB is -5: limits 10 and 0 lie above it and -10 does not, which
    // gives state 2. Read as 32 bits the same value is 65531, and the first limit, 10, already
    // matches. In bit mode 0x10000 must count as non-zero although its low 16 bits are 0. When no
    // limit matches, state 0 is selected.
    const Case cases[] = {
        // bit mode: state 1 for any value but 0
        {0x00, 0, 0, up, 0, 0},
        {0x00, 0, 0, up, 5, 1},
        {0x01, 1, 1, up, 0x10000, 1},
        // unsigned: the last state not above v
        {0x10, 0, 0, up, 150, 1},
        {0x10, 0, 0, up, 250, 2},
        {0x10, 0, 0, up, 50, 0},
        {0x10, 0, 0, up, 100, 1},
        {0x10, 0, 0, {100, 200}, 50, 0},
        // unsigned, scanned downward: the lowest such state
        {0x10, 0, 1, up, 150, 0},
        {0x10, 0, 1, {300, 100, 200}, 250, 1},
        // signed 16-bit: the first state not above v
        {0x10, 1, 0, {0xFFF6, 0, 10}, 0xFFFB, 0},
        {0x10, 1, 0, down, 0xFFFB, 2},
        {0x10, 1, 0, down, 5, 1},
        {0x10, 1, 0, down, 20, 0},
        {0x10, 1, 0, down, 0xFFF0, 0}, // below every state
        // signed 32-bit: 0xFFFB is 65531
        {0x11, 1, 0, down, 0xFFFB, 0},
        {0x11, 1, 0, down, 0xFFFFFFFB, 2},
    };
    for (const Case& c : cases) {
        TMsgTxt msg;
        Fill(msg, {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
        // Some cases have only two limits, so the three states from Fill are cut to match before
        // StateVals is replaced.
        msg.SetStateNum(std::uint8_t(c.vals.size()));
        msg.StateVals = c.vals;
        msg.StateMode = c.mode;
        msg.ValType = c.type;
        msg.RangeOrder = c.order;
        msg.CurRangeSelect(c.v);
        EXPECT_EQ(msg.CurVal, c.v);
        EXPECT_EQ(msg.CurPt, c.curPt) << "mode " << int(c.mode) << " type " << int(c.type) << " order "
                                      << int(c.order) << " v " << c.v;
    }

    // The message drawn is the selected one, from the end of the list in
    // reverse order.
    TMsgTxt msg;
    Fill(msg, {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    msg.StateMode = 0x10;
    msg.StateVals = {0, 100, 200};
    msg.CurRangeSelect(150);
    EXPECT_EQ(Rows(msg.Bmp), Rows(MessageAt(msg, QStringLiteral("B"), 40, 20, 0, 0)));
    // Reverse order acts twice. The downward scan ends at the lowest limit not above 150, state 0,
    // and drawing mirrors that to 3 - 1 - 0 = 2, the message "C".
    msg.RangeOrder = 1;
    msg.CurRangeSelect(150);
    EXPECT_EQ(msg.CurPt, 0);
    EXPECT_EQ(Rows(msg.Bmp), Rows(MessageAt(msg, QStringLiteral("C"), 40, 20, 0, 0)));
}

TEST(MsgTxt, TooWideMessageIsRefusedAndReportedOnce)
{
    TMsgTxt msg;
    msg.DotWidth = 2;
    msg.Bmp.SetSize(40, 10);
    int reports = 0;
    // The callback counts the reports and checks that the object passes itself. It captures locals
    // by reference, so it must not outlive this test.
    msg.OnTooLong = [&](TMsgTxt& sender) {
        EXPECT_EQ(&sender, &msg);
        ++reports;
    };
    msg.StateTexts[0] = TTextItem(QStringLiteral("A"));
    msg.BmpRePaint();
    // The last good picture is kept for comparison. It must not be blank, or a wrongly cleared
    // object would look the same as an untouched one.
    const auto before = Rows(msg.Bmp);
    ASSERT_NE(before, Rows(gfx::Bitmap(40, 10)));

    const QString wide(40, u'W');
    ASSERT_GT(msg.GetWideTextWidth(wide), TMsgTxt::kMaxMsgWidth);
    msg.StateTexts[1] = TTextItem(wide);
    // State 0 is still the selected one: a single message that is too wide, shown or not, stops
    // all drawing.
    EXPECT_EQ(msg.TooWideState(), 1);
    // From here the refusal is tried through repaint, both ways of selecting, and the running and
    // flashing steps. Each of them must leave the picture alone, and together they may report only
    // once.
    msg.BmpRePaint();
    msg.BmpRePaint();
    msg.SetMsgPt(0);
    msg.CurRangeSelect(0);
    msg.Effect = TMsgTxt::kEffectRun;
    msg.CurRangeSelect(1);
    msg.EffectStep();
    msg.Effect = TMsgTxt::kEffectFlash;
    msg.FlashOn = true;
    msg.EffectStep();
    EXPECT_EQ(reports, 1);
    EXPECT_TRUE(msg.TooLong);
    EXPECT_EQ(Rows(msg.Bmp), before); // size and pixels as they were

    // Once every message fits, drawing resumes; a new overflow is a new report.
    msg.Effect = TMsgTxt::kEffectStatic;
    msg.StateTexts[1] = TTextItem(QStringLiteral("B"));
    // This selection repaints and finds that all messages fit, which clears TooLong and makes the
    // next overflow count as new.
    msg.SetMsgPt(1);
    EXPECT_FALSE(msg.TooLong);
    EXPECT_EQ(msg.Bmp.Width(), 40);
    EXPECT_NE(Rows(msg.Bmp), before);
    // The selected message is now 1, so the second report again comes from a state that is not
    // being shown.
    msg.StateTexts[0] = TTextItem(wide);
    msg.BmpRePaint();
    EXPECT_EQ(reports, 2);
    EXPECT_EQ(std::string(TMsgTxt::kTooLongText), "Message Length > 250!!");
}

TEST(MsgTxt, RunningMessageWraps)
{
    const QString text = QStringLiteral("Ab");
    TMsgTxt probe;
    const gfx::Bitmap m = Rendered(probe, text);
    const int tw = m.Width(), th = m.Height();
    // The cases below cut the message after 3 rows or 5 columns and need it smaller than the 40 x
    // 20 object. Other font sizes would make the expected rectangles empty or let the parts
    // overlap.
    ASSERT_GT(th, 3);
    ASSERT_LT(th, 20);
    ASSERT_GT(tw, 5);
    ASSERT_LT(tw, 40);

    struct Case {
        std::uint8_t dir;
        int scroll;
        int scrollAfter;
        // expected parts: source rectangle of the message and where it goes
        std::vector<std::pair<QRect, QPoint>> parts;
    };
    // Directions 0 and 1 move along the height of 20, 2 and 3 along the width of 40. Position -3
    // becomes 20 - 3 = 17, so the first three rows fill 17 to 19 and the rest continue at 0. If tw
    // were 12, the last case would start at 40 - 12 + 1 = 29, with eleven columns up to 39 and the
    // twelfth at column 0.
    const Case cases[] = {
        {0, 2, 2, {{QRect(0, 0, tw, th), QPoint(0, 2)}}},
        {0, -3, 17, {{QRect(0, 0, tw, 3), QPoint(0, 17)}, {QRect(0, 3, tw, th - 3), QPoint(0, 0)}}},
        {1, 20, 0, {{QRect(0, 0, tw, th), QPoint(0, 0)}}},
        {1, 18, 18, {{QRect(0, 0, tw, 2), QPoint(0, 18)}, {QRect(0, 2, tw, th - 2), QPoint(0, 0)}}},
        {2, -5, 35, {{QRect(0, 0, 5, th), QPoint(35, 0)}, {QRect(5, 0, tw - 5, th), QPoint(0, 0)}}},
        {3, 40, 0, {{QRect(0, 0, tw, th), QPoint(0, 0)}}},
        {3, 40 - tw + 1, 40 - tw + 1,
         {{QRect(0, 0, tw - 1, th), QPoint(40 - tw + 1, 0)}, {QRect(tw - 1, 0, 1, th), QPoint(0, 0)}}},
    };
    for (const Case& c : cases) {
        TMsgTxt msg;
        Fill(msg, {text, QStringLiteral("x")});
        msg.Effect = std::uint8_t(TMsgTxt::kEffectRun | c.dir);
        // Set before the selection, which draws at this position and stores it wrapped into the
        // cycle without taking a step.
        msg.ScrollPos = c.scroll;
        msg.CurRangeSelect(0);
        gfx::Bitmap expected(40, 20);
        for (const auto& [src, at] : c.parts)
            expected.canvas().CopyRect(QRect(at, src.size()), m.Image(), src);
        EXPECT_EQ(Rows(msg.Bmp), Rows(expected)) << int(c.dir) << " " << c.scroll;
        EXPECT_EQ(msg.ScrollPos, c.scrollAfter) << int(c.dir) << " " << c.scroll;
    }
}

TEST(MsgTxt, EffectSteps)
{
    const QString text = QStringLiteral("Ab");
    // Running upward: one pixel a step, round the object's height.
    TMsgTxt up;
    Fill(up, {text, text});
    up.Effect = TMsgTxt::kEffectRun | 0;
    up.CurRangeSelect(0);
    up.EffectStep();
    // One step from 0 leads to -1, which wraps to 20 - 1 = 19. Twenty further steps are one full
    // cycle and end at 19 again.
    EXPECT_EQ(up.ScrollPos, 19);
    for (int i = 0; i < 20; ++i)
        up.EffectStep();
    EXPECT_EQ(up.ScrollPos, 19);

    // Running right: back to 0 after the width.
    TMsgTxt right;
    Fill(right, {text, text});
    right.Effect = TMsgTxt::kEffectRun | 3;
    right.CurRangeSelect(0);
    for (int i = 0; i < 40; ++i)
        right.EffectStep();
    EXPECT_EQ(right.ScrollPos, 0);
    EXPECT_EQ(Rows(right.Bmp), Rows(MessageAt(right, text, 40, 20, 0, 0)));

    // A position from outside the cycle is brought into it, the extremes
    // included, in either direction.
    for (const int pos : {1000, -1000, 41, -41, INT_MAX, INT_MIN}) {
        right.ScrollPos = pos;
        right.EffectStep();
        EXPECT_GE(right.ScrollPos, 0) << pos;
        EXPECT_LT(right.ScrollPos, 40) << pos;
        up.ScrollPos = pos;
        up.EffectStep();
        EXPECT_GE(up.ScrollPos, 0) << pos;
        EXPECT_LT(up.ScrollPos, 20) << pos;
    }

    // Flashing: blank and shown in turn.
    TMsgTxt flash;
    Fill(flash, {text, text});
    flash.Effect = TMsgTxt::kEffectFlash;
    flash.CurRangeSelect(0);
    const auto shown = Rows(MessageAt(flash, text, 40, 20, 0, 0));
    EXPECT_EQ(Rows(flash.Bmp), shown);
    // The first step hides the message and the second shows it again. FlashOn holds the phase
    // between steps.
    flash.EffectStep();
    EXPECT_FALSE(flash.FlashOn);
    EXPECT_EQ(Rows(flash.Bmp), Rows(gfx::Bitmap(40, 20)));
    flash.CurRangeSelect(0); // a new value keeps the phase
    EXPECT_EQ(Rows(flash.Bmp), Rows(gfx::Bitmap(40, 20)));
    flash.EffectStep();
    EXPECT_EQ(Rows(flash.Bmp), shown);

    // A still message does not change.
    TMsgTxt still;
    Fill(still, {text, text});
    still.CurRangeSelect(0);
    // Without an effect the step must change neither the phase nor the position.
    still.EffectStep();
    EXPECT_TRUE(still.FlashOn);
    EXPECT_EQ(still.ScrollPos, 0);
}

TEST(MsgTxt, StatesOutsideTheListDrawNothing)
{
    // Each effect has its own way of drawing, so the check for a missing state is repeated for all
    // of these values in both orders.
    for (const std::uint8_t effect : {0x00, 0x10, 0x20, 0x21, 0x2F}) {
        for (const std::uint8_t order : {0, 1}) {
            TMsgTxt msg;
            Fill(msg, {QStringLiteral("A"), QStringLiteral("B")});
            msg.Effect = effect;
            msg.RangeOrder = order;
            for (const int n : {2, -1, 255, 100000, -100000, INT_MIN, INT_MAX}) {
                msg.SetMsgPt(n);
                EXPECT_EQ(msg.ShownState(), -1);
                EXPECT_EQ(Rows(msg.Bmp), Rows(gfx::Bitmap(40, 20))) << n;
                // Stepping with nothing selected has no result to compare; it only has to return.
                msg.EffectStep();
            }
            // Bit mode selects state 1 of a one-state message: nothing.
            msg.SetStateNum(1);
            msg.CurRangeSelect(1);
            EXPECT_EQ(Rows(msg.Bmp), Rows(gfx::Bitmap(40, 20)));
            // With no states left, even index 0 is invalid. Both selection modes are tried, since
            // each finds its state differently.
            msg.SetStateNum(0);
            msg.CurRangeSelect(0);
            msg.StateMode = 0x10;
            msg.CurRangeSelect(0);
        }
    }
}

TEST(MsgTxt, RenderedMessageIsWhatTheObjectShows)
{
    TMsgTxt msg;
    Fill(msg, {QString(), QStringLiteral("Alarm 2")});
    // Widened from the 40 set by Fill to give the longer text room, because the comparison needs
    // the whole message visible.
    msg.Bmp.SetSize(80, 20);
    msg.SetMsgPt(1);
    const int tw = msg.TxtWidth(1), th = msg.TxtHeight(1);
    const std::vector<std::uint8_t> packed = msg.MsgBmpData(1);
    ASSERT_EQ(packed.size(), ka::PanelBitmapSize(tw, th));
    gfx::Bitmap unpacked(tw, th);
    ka::UnpackPanelBitmap(unpacked, packed);
    gfx::Bitmap shown(tw, th);
    // The message starts at (0, 0), so drawing the object into a bitmap of the text's size keeps
    // only the message.
    shown.canvas().Draw(0, 0, msg.Bmp.Image());
    EXPECT_EQ(Rows(unpacked), Rows(shown));
    // Two blank bitmaps would also be equal, so this makes sure that something was rendered.
    EXPECT_NE(Rows(unpacked), Rows(gfx::Bitmap(tw, th)));

    // A destination three bytes too long is accepted and filled from its start. The 0xAA filler
    // makes bytes that were skipped likely to show up in the comparison.
    std::vector<std::uint8_t> into(packed.size() + 3, 0xAA);
    msg.MsgBmpDataGet(into, 1);
    EXPECT_TRUE(std::equal(packed.begin(), packed.end(), into.begin()));
    msg.MsgBmpDataGet({}, 1);

    // An empty or missing message renders to nothing.
    EXPECT_EQ(msg.TxtWidth(0), 0);
    EXPECT_TRUE(msg.MsgBmpData(0).empty());
    EXPECT_TRUE(msg.MsgBmpData(7).empty());
    EXPECT_EQ(msg.TxtHeight(-1), 0);
}
