// The working state lists of the multi-state dialogs: resizing, reversal,
// the state count typed or stepped per source, and the checks of OK.
#include "dialogs/staterows.h"
#include "dialogfixture.h"
#include "objects/valuetext.h"

#include <gtest/gtest.h>

using dlg::TStateSource;

// All three lists must have one length and turn together, so that one index names the range text,
// label and picture of the same state. Resize and SetOrder are the calls that could break this.
TEST(StateRows, ResizeAndReverseKeepTheListsTogether)
{
    dlg::TStateRows rows;
    // New states start with the text "0", an empty label and an empty picture.
    rows.Resize(3);
    EXPECT_EQ(rows.RangeTexts, (QStringList{"0", "0", "0"}));
    EXPECT_EQ(rows.TextItems.size(), 3u);
    EXPECT_TRUE(rows.PicList[2].Empty());
    EXPECT_TRUE(rows.TextItems[2].text.isEmpty());
    rows.RangeTexts = {QStringLiteral("100"), QStringLiteral("50"), QStringLiteral("0")};
    rows.TextItems[0] = TTextItem(QStringLiteral("high"));
    rows.PicList[0] = gfx::Bitmap(4, 2);

    // The switch to order 1 reverses the rows: 100, 50, 0 becomes 0, 50, 100, and the label and
    // the 4 wide picture move from row 0 to row 2.
    rows.SetOrder(1);
    EXPECT_EQ(rows.RangeTexts, (QStringList{"0", "50", "100"}));
    EXPECT_EQ(rows.TextItems[2].text, QStringLiteral("high"));
    EXPECT_EQ(rows.PicList[2].Width(), 4);
    rows.SetOrder(1); // unchanged order: nothing moves
    EXPECT_EQ(rows.RangeTexts.front(), QStringLiteral("0"));

    // Row 0 is what survives. Its picture is empty because the reversal had moved the filled one
    // to row 2, which is cut off here.
    rows.Resize(1); // the last states go with their pictures and texts
    EXPECT_EQ(rows.Count(), 1);
    EXPECT_EQ(rows.TextItems.size(), 1u);
    EXPECT_TRUE(rows.PicList[0].Empty());
    // A negative count acts as zero, and an index check on the empty lists must then fail even for
    // row 0.
    rows.Resize(-4);
    EXPECT_EQ(rows.Count(), 0);
    EXPECT_FALSE(rows.Has(0));
}

TEST(StateRows, CountTypedOrSteppedPerSource)
{
    struct Typed {
        const char* text;
        TStateSource source;
        // Empty means the text is no number and is refused. A number outside the range is
        // corrected instead.
        std::optional<int> want;
    };
    // For Value, 300 comes down to 255 and 0 goes up to 1. The long zero-padded 9 must give 255,
    // so a plain conversion to 9 would fail. For Bit and Lsb the source overrides the number: 7
    // gives 2 and 1 gives 16.
    const Typed typed[] = {
        {"300", TStateSource::Value, 255}, {"0", TStateSource::Value, 1},   {"12", TStateSource::Value, 12},
        {"0000000000000009", TStateSource::Value, 255}, {"", TStateSource::Value, std::nullopt},
        {"1a", TStateSource::Value, std::nullopt}, {" 5", TStateSource::Value, std::nullopt},
        {"-3", TStateSource::Value, std::nullopt}, {"7", TStateSource::Bit, 2}, {"1", TStateSource::Lsb, 16},
    };
    for (const Typed& t : typed)
        EXPECT_EQ(dlg::StateCountFromText(QString::fromLatin1(t.text), t.source), t.want) << t.text;

    struct Step {
        int position;
        TStateSource source;
        int want;
    };
    // Stepping wraps where typing stops at the limit: past 255 comes 1, below 1 comes 255, and Lsb
    // does the same at 16. Bit stays at 2.
    const Step steps[] = {
        {256, TStateSource::Value, 1}, {0, TStateSource::Value, 255}, {17, TStateSource::Value, 17},
        {17, TStateSource::Lsb, 1},    {0, TStateSource::Lsb, 16},    {9, TStateSource::Lsb, 9},
        {3, TStateSource::Bit, 2},
    };
    for (const Step& s : steps)
        EXPECT_EQ(dlg::WrapStateCount(s.position, s.source), s.want) << s.position;

    // The selection does not wrap. True moves towards row 0, both ends hold, and -1 for no
    // selection stays -1.
    EXPECT_EQ(dlg::MoveStateSelection(0, 3, true), 0);
    EXPECT_EQ(dlg::MoveStateSelection(1, 3, true), 0);
    EXPECT_EQ(dlg::MoveStateSelection(1, 3, false), 2);
    EXPECT_EQ(dlg::MoveStateSelection(2, 3, false), 2);
    EXPECT_EQ(dlg::MoveStateSelection(-1, 3, false), -1);
}

TEST(StateRows, OkChecksRangeTextsAndFallingValues)
{
    // The result is the zero-based row of the first unreadable text, here "x" before "y", or -1
    // when all can be read.
    EXPECT_EQ(dlg::FirstBadRangeText({"1", "2", "x", "y"}, dtUnsigned, 0), 2);
    EXPECT_EQ(dlg::FirstBadRangeText({"65535", "0"}, dtUnsigned, 0), -1);
    EXPECT_EQ(dlg::BadRangeTextMessage(2), dlgfix::Msg(88) + QStringLiteral(" 2 ") + dlgfix::Msg(5));
    EXPECT_EQ(dlg::OrderFaultMessage(3, 1), dlgfix::OrderFault(3, 1));

    // Small to large texts come back in the object's falling order.
    EXPECT_EQ(dlg::ObjectOrderValues({"0", "50", "100"}, dtUnsigned, 1), (std::vector<std::uint32_t>{100, 50, 0}));
    // Values travel as 32-bit patterns, so negative ones are cast for the comparison. Order 0 is
    // already the object's order and is not reversed.
    EXPECT_EQ(dlg::ObjectOrderValues({"-5", "-10"}, dtSigned, 0),
              (std::vector<std::uint32_t>{std::uint32_t(-5), std::uint32_t(-10)}));

    struct Case {
        QStringList texts;
        int type, len;
        int want;
    };
    // The row reported is the second of the pair that rises, so 50, 100 gives 1. Equal neighbours
    // pass. -70000 does not fit 16 bits and therefore needs len 1.
    const Case cases[] = {
        {{"100", "100", "50"}, dtUnsigned, 0, -1},
        {{"50", "100"}, dtUnsigned, 0, 1},
        {{"-5", "-10"}, dtSigned, 0, -1},
        {{"-10", "-5"}, dtSigned, 0, 1},
        {{"-5", "-10"}, dtSigned, 1, -1},
        {{"5", "-70000"}, dtSigned, 1, -1},
        {{"65535", "0"}, dtUnsigned, 0, -1},
        {{"FFFF", "1"}, dtHex, 0, -1}, // hex compares unsigned
        {{"9", "8", "9"}, dtUnsigned, 0, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(dlg::FirstOutOfOrderRow(c.texts, c.type, c.len, 0), c.want)
            << c.texts.join(u',').toStdString();
}

TEST(StateRows, OutOfOrderRowFollowsTheShownOrder)
{
    struct Case {
        QStringList texts;
        int type, len, order;
        int want;
    };
    // With order 1 the shown texts must rise: in 0, 50, 50, 40, 30 the 40 in row 3 is the first to
    // fall. The type decides too: 1, -1 falls as signed, while 1, FFFF rises as hex.
    const Case cases[] = {
        {{"10", "10", "5"}, dtUnsigned, 0, 0, -1},
        {{"5", "10"}, dtUnsigned, 0, 0, 1},
        {{"10", "5", "6"}, dtUnsigned, 0, 0, 2}, // only the last pair
        {{"9", "10", "11", "5"}, dtUnsigned, 0, 0, 1}, // the first of several
        {{"1", "-1"}, dtSigned, 0, 0, -1},
        {{"1", "FFFF"}, dtHex, 0, 0, 1},
        {{"0", "50", "100"}, dtUnsigned, 0, 1, -1},
        {{"0", "50", "50", "40", "30"}, dtUnsigned, 0, 1, 3},
        {{"-1", "1"}, dtSigned, 0, 1, -1},
        {{"-70000", "5"}, dtSigned, 1, 1, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(dlg::FirstOutOfOrderRow(c.texts, c.type, c.len, c.order), c.want)
            << c.texts.join(u',').toStdString() << " order " << c.order;
}
