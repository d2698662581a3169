// The message text dialog's logic: loading the three modes, rows in the
// chosen order, counts, the state table's reach, and OK with its checks in
// their order and the write-back of each mode.
#include "dialogdriving.h"
#include "dialogs/msgsetlogic.h"
#include "model/msgno.h"
#include "objects/msgtxt.h"
#include "objects/valuetext.h"

#include <gtest/gtest.h>

using dlg::kPass;
using dlg::TEditKey;
using dlg::TMsgEffect;
using dlg::TMsgSetLogic;
using dlg::TStateSource;

namespace {

// A message text reading D12 by value, placed away from the page's corner.
TMsgTxt& ValueMsg(dlgfix::Host& host, std::uint8_t order, std::vector<std::uint32_t> values)
{
    auto& m = dlgfix::NewObj<TMsgTxt>(host, otMessageText);
    m.SetLeft(8);
    m.SetTop(8);
    // The count comes first, as the loop below writes into StateTexts by index.
    m.SetStateNum(std::uint8_t(values.size()));
    // The high digit 1 is value mode; the low digit is the length, 0 for 16 bits and 1 for 32.
    m.StateMode = 0x10;
    m.RangeOrder = order;
    m.StateVals = values;
    // Each message carries its own value, so a message parted from its range is noticed at once.
    for (std::size_t j = 0; j < values.size(); ++j)
        m.StateTexts[j] = TTextItem(QStringLiteral("m%1").arg(values[j]));
    m.DevAddr = 0x1000 + 12;
    m.CurPt = 0;
    return m;
}

// Widths the tests pin: a pixel a character, ten in the font "Wide".
class FakeWidths {
public:
    // Real font widths differ between machines, so the width check is given fixed numbers: 26
    // characters are 26 pixels, or 260 in "Wide".
    FakeWidths()
    {
        previous_ = gfx::SetTextWidthMeasure([](const gfx::Font& font, const QString& text) {
            return int(text.size()) * (font.Name == QStringLiteral("Wide") ? 10 : 1);
        });
    }
    // The earlier measure returns even when an ASSERT leaves the test halfway, because the
    // destructor still runs.
    ~FakeWidths() { gfx::SetTextWidthMeasure(previous_); }

private:
    gfx::TextWidthMeasure previous_;
};

QStringList Texts(const TMsgSetLogic& l)
{
    QStringList texts;
    for (const TTextItem& t : l.Rows.TextItems)
        texts << t.text;
    return texts;
}

} // namespace

TEST(MsgSetLogic, LoadsRowsInTheChosenOrderAndTurnsThemRound)
{
    dlgfix::Load(dlgfix::kGeneral);
    dlgfix::Host host;
    TMsgTxt& m = ValueMsg(host, 1, {100, 50, 0});
    m.Station = 4;
    // High digit 2 loads as running text, low digit 2 as direction 2.
    m.Effect = 0x22;
    m.Interval = 3;
    const std::vector<std::uint8_t> before = dlgfix::RecordOf(m);
    TMsgSetLogic l(m);
    l.FormShow();
    EXPECT_EQ(l.C.Mode, TStateSource::Value);
    EXPECT_EQ(l.C.DevRefTxt, QStringLiteral("D12"));
    EXPECT_EQ(l.Ref.RefStation, 4);
    EXPECT_EQ(l.C.Order, 1);
    EXPECT_TRUE(l.C.OrderVisible);
    EXPECT_EQ(l.C.RgNumTxt, QStringLiteral("3"));
    // The object keeps 100, 50, 0. Order 1 shows the rows the other way round, and the messages
    // turn with their ranges.
    EXPECT_EQ(l.Rows.RangeTexts, (QStringList{"0", "50", "100"}));
    EXPECT_EQ(Texts(l), (QStringList{"m0", "m50", "m100"}));
    EXPECT_EQ(l.C.State, 0);
    EXPECT_EQ(l.C.CompTxt, QStringLiteral("0"));
    EXPECT_EQ(l.C.MsgTxt, QStringLiteral("m0"));
    EXPECT_EQ(l.C.Effect, TMsgEffect::Running);
    EXPECT_EQ(l.C.Dir, 2);
    EXPECT_EQ(l.C.Interval, 3);
    EXPECT_TRUE(l.C.DirEnabled);
    EXPECT_EQ(dlgfix::RecordOf(m), before); // showing writes nothing

    // Reversing turns ranges and messages round; reversing back restores them.
    l.C.Order = 0;
    // The logic acts when told, so the control is changed first and the click reported afterwards.
    // Row 0 stays selected and its fields are refilled with the new contents.
    l.OrderClick();
    EXPECT_EQ(l.Rows.RangeTexts, (QStringList{"100", "50", "0"}));
    EXPECT_EQ(Texts(l), (QStringList{"m100", "m50", "m0"}));
    EXPECT_EQ(l.C.CompTxt, QStringLiteral("100"));
    EXPECT_EQ(l.C.MsgTxt, QStringLiteral("m100"));
    l.C.Order = 1;
    l.OrderClick();
    EXPECT_EQ(l.Rows.RangeTexts, (QStringList{"0", "50", "100"}));
    EXPECT_EQ(Texts(l), (QStringList{"m0", "m50", "m100"}));

    // OK without a change writes the same values and the same record.
    ASSERT_EQ(l.Check(), QString());
    l.Store();
    // The rows were shown as 0, 50, 100; Store turns them back, so state 0 is 100 again.
    EXPECT_EQ(m.StateVals, (std::vector<std::uint32_t>{100, 50, 0}));
    EXPECT_EQ(m.StateTexts[0].text, QStringLiteral("m100"));
    EXPECT_EQ(dlgfix::RecordOf(m), before);
}

TEST(MsgSetLogic, RowsEditsCountsAndModes)
{
    dlgfix::Load(dlgfix::kGeneral);
    dlgfix::Host host;
    TMsgTxt& m = ValueMsg(host, 0, {9, 5});
    m.CurPt = -1; // shows none: the dialog opens on row 0
    TMsgSetLogic l(m);
    l.FormShow();
    EXPECT_EQ(l.C.State, 0);
    EXPECT_EQ(m.CurPt, -1);

    // Up and Down walk the rows; typed texts are kept, the range trimmed.
    EXPECT_EQ(l.CompKey(TEditKey::Down), kPass);
    EXPECT_EQ(l.C.State, 1);
    EXPECT_EQ(l.C.CompTxt, QStringLiteral("5"));
    l.C.CompTxt = QStringLiteral(" 4 ");
    // TEditKey::Other stands for ordinary typing: the text now in the field is stored in the
    // selected row. Up and Down move the selection instead.
    EXPECT_EQ(l.CompKey(TEditKey::Other), kPass);
    EXPECT_EQ(l.Rows.RangeTexts[1], QStringLiteral("4"));
    l.C.MsgTxt = QStringLiteral("Ünïcode");
    EXPECT_EQ(l.MsgKey(TEditKey::Other), kPass);
    EXPECT_EQ(l.Rows.TextItems[1], TTextItem(QStringLiteral("Ünïcode")));
    EXPECT_EQ(l.MsgKey(TEditKey::Up), kPass);
    EXPECT_EQ(l.C.MsgTxt, QStringLiteral("m9"));
    // With no row selected there is nowhere to put a text. The range field and the row change
    // report one message, the message field reports another and is emptied, and the rows keep 9
    // and 4, so the 7 is not stored.
    l.C.State = -1;
    l.C.CompTxt = QStringLiteral("7");
    EXPECT_EQ(l.CompKey(TEditKey::Other), kMsgStateUnused);
    EXPECT_EQ(l.StateChange(), kMsgStateUnused);
    l.C.MsgTxt = QStringLiteral("lost");
    EXPECT_EQ(l.MsgKey(TEditKey::Other), kMsgStateCountNotSet);
    EXPECT_TRUE(l.C.MsgTxt.isEmpty());
    EXPECT_EQ(l.Rows.RangeTexts, (QStringList{"9", "4"}));

    // Counts typed and stepped in value mode.
    struct Typed {
        const char* text;
        const char* shown;
        int rows;
    };
    // The cases share one logic and build on each other: "ab" falls back to the 3 typed just
    // before it. An empty field is left empty with its three rows intact, so a user can clear it
    // and type a new count.
    const Typed typed[] = {{"300", "255", 255}, {"0", "1", 1}, {"3", "3", 3}, {"ab", "3", 3}, {"", "", 3}};
    for (const Typed& t : typed) {
        l.C.RgNumTxt = QString::fromLatin1(t.text);
        l.RgNumTyped();
        EXPECT_EQ(l.C.RgNumTxt, QString::fromLatin1(t.shown)) << t.text;
        EXPECT_EQ(l.Rows.Count(), t.rows) << t.text;
    }
    // Row 2 was dropped when the count went down to 1, so growing to 3 makes it afresh instead of
    // bringing old contents back.
    EXPECT_EQ(l.Rows.RangeTexts[2], QStringLiteral("0")); // a new row: "0", no message
    EXPECT_TRUE(l.Rows.TextItems[2].text.isEmpty());
    EXPECT_TRUE(l.TableAllowed());
    l.C.RgNumTxt = QStringLiteral("255");
    l.RgNumTyped();
    // Stepping up from 255 wraps to 1, and stepping down from 1 returns to 255.
    l.RgNumStep(true);
    EXPECT_EQ(l.C.RgNumTxt, QStringLiteral("1"));
    EXPECT_FALSE(l.TableAllowed()); // a table of one row is refused
    l.RgNumStep(false);
    EXPECT_EQ(l.Rows.Count(), 255);

    // Bit mode: two rows, no type, the count fixed; its table holds messages only.
    l.BitClick();
    EXPECT_EQ(l.Rows.Count(), 2);
    EXPECT_EQ(l.C.RgNumTxt, QStringLiteral("2"));
    EXPECT_FALSE(l.C.RgNumEnabled);
    EXPECT_EQ(l.C.ValType, -1);
    EXPECT_TRUE(l.C.CompTxt.isEmpty());
    EXPECT_FALSE(l.C.OrderVisible);
    // The count is fixed in this mode, so a typed 9 is put back to 2.
    l.C.RgNumTxt = QStringLiteral("9");
    l.RgNumTyped();
    EXPECT_EQ(l.C.RgNumTxt, QStringLiteral("2"));
    EXPECT_TRUE(l.TableAllowed());
    EXPECT_FALSE(l.TableHasValues());
    // The first list is the table's first column. In bit mode that is the messages and the second
    // list is empty; in the other modes it is the values, with the messages second.
    l.TakeTable({"off", "on"}, {});
    EXPECT_EQ(Texts(l), (QStringList{"off", "on"}));

    // LSB: sixteen rows in the dialog, none in the object until OK; counts wrap.
    l.LsbClick();
    EXPECT_EQ(l.Rows.Count(), 16);
    EXPECT_EQ(m.TotalState, 2);
    // The limit here is 16, not 255, so one step up from 16 gives 1 and one step down gives 16
    // again.
    l.RgNumStep(true);
    EXPECT_EQ(l.C.RgNumTxt, QStringLiteral("1"));
    l.RgNumStep(false);
    EXPECT_EQ(l.C.RgNumTxt, QStringLiteral("16"));
    EXPECT_TRUE(l.TableHasValues());
    l.TakeTable(QStringList(16, QStringLiteral("0")), QStringList(16, QStringLiteral("x")));
    EXPECT_EQ(l.C.MsgTxt, QStringLiteral("x"));

    // An unset address takes the controller's default device of the mode.
    m.DevAddr = ka::kNoDevAddr;
    l.ValClick();
    EXPECT_EQ(l.C.DevRefTxt, KaType().DefaultWordText);
    EXPECT_FALSE(l.C.DevRefTxt.isEmpty());
    l.BitClick();
    EXPECT_EQ(l.C.DevRefTxt, KaType().DefaultBitText);

    // Effects: the direction and interval only for running text.
    l.EffectClick(TMsgEffect::Flashing);
    EXPECT_FALSE(l.C.DirEnabled);
    l.EffectClick(TMsgEffect::Running);
    EXPECT_TRUE(l.C.DirEnabled);
}

TEST(MsgSetLogic, OkChecksInOrder)
{
    FakeWidths widths;
    struct Case {
        const char* name;
        TStateSource mode;
        const char* dev;
        int type, len, order;
        QStringList values;
        const char* font;
        int width2; // characters of row 2's message
        QString message;
    };
    // An order fault names the row that breaks the order: in 10, 5, 6 it is row 2.
    const auto field = [](int i) { return dlgfix::OrderFault(i, 0); };
    // An unreadable range text names the object's state, not the row on screen, so the last row of
    // an order 1 list is reported as state 0.
    const auto state = [](int s) { return dlgfix::Msg(88) + QStringLiteral(" %1 ").arg(s) + dlgfix::Msg(5); };
    const QString long2 = dlgfix::Msg(88) + QStringLiteral("2 ") + dlgfix::Msg(99);
    // Cases with two faults pin the sequence: range texts come before message width, width before
    // the device, and the length before the order. Equal neighbours are allowed. The type decides
    // the comparison: 1, FFFF rises as unsigned hex, while 1, -1 falls as signed. The width limit
    // is 250 pixels, so 26 characters in "Wide" are too many.
    const Case cases[] = {
        {"falling with equals", TStateSource::Value, "D12", 0, 0, 0, {"10", "10", "5"}, "MS Sans Serif", 0, {}},
        {"rising", TStateSource::Value, "D12", 0, 0, 0, {"5", "10", "0"}, "MS Sans Serif", 0, field(1)},
        {"last pair only", TStateSource::Value, "D12", 0, 0, 0, {"10", "5", "6"}, "MS Sans Serif", 0, field(2)},
        {"signed", TStateSource::Value, "D12", dtSigned, 0, 0, {"1", "-1", "-1"}, "MS Sans Serif", 0, {}},
        {"hex unsigned", TStateSource::Value, "D12", dtHex, 0, 0, {"1", "FFFF", "0"}, "MS Sans Serif", 0, field(1)},
        {"small to large", TStateSource::Value, "D12", 0, 0, 1, {"0", "5", "9"}, "MS Sans Serif", 0, {}},
        // The object's state 0 sits in the last row.
        {"bad last row", TStateSource::Value, "D12", 0, 0, 1, {"0", "5", "9x"}, "MS Sans Serif", 0, state(0)},
        {"bad row 2 falling", TStateSource::Value, "D12", 0, 0, 0, {"9", "5", "x"}, "MS Sans Serif", 0, state(2)},
        {"250 pixels", TStateSource::Value, "D12", 0, 0, 0, {"2", "1", "0"}, "MS Sans Serif", 250, {}},
        {"251 pixels", TStateSource::Value, "D12", 0, 0, 0, {"2", "1", "0"}, "MS Sans Serif", 251, long2},
        {"wide font", TStateSource::Value, "D12", 0, 0, 0, {"2", "1", "0"}, "Wide", 26, long2},
        {"width before device", TStateSource::Value, "M2", 0, 0, 0, {"2", "1", "0"}, "Wide", 26, long2},
        {"range text before width", TStateSource::Value, "D12", 0, 0, 0, {"2", "1", "z"}, "Wide", 26, state(2)},
        {"bit device by value",
         TStateSource::Value,
         "M2",
         0,
         0,
         0,
         {"2", "1", "0"},
         "MS Sans Serif",
         0,
         dlgfix::FaultHead(53, {}, "M2") + u'\n' + dlgfix::Msg(kMsgValidDevices) + u' '},
        {"32-bit range at 16",
         TStateSource::Value,
         "C200",
         0,
         0,
         0,
         {"2", "1", "0"},
         "MS Sans Serif",
         0,
         dlgfix::Msg(104)},
        {"32-bit range at 32", TStateSource::Value, "C200", 0, 1, 0, {"2", "1", "0"}, "MS Sans Serif", 0, {}},
        {"order after length",
         TStateSource::Value,
         "C200",
         0,
         0,
         0,
         {"0", "1", "2"},
         "MS Sans Serif",
         0,
         dlgfix::Msg(104)},
        {"LSB word", TStateSource::Lsb, "D12", 0, 0, 0, {"0", "0", "0"}, "MS Sans Serif", 0, {}},
        {"bit device", TStateSource::Bit, "M2", -1, -1, 0, {"-5", "x"}, "MS Sans Serif", 0, {}},
        {"bit, word device",
         TStateSource::Bit,
         "D12",
         -1,
         -1,
         0,
         {"0", "0"},
         "MS Sans Serif",
         0,
         dlgfix::FaultHead(53, {}, "D12") + u'\n' + dlgfix::Msg(kMsgValidDevices) + u' '},
    };
    for (const Case& c : cases) {
        // Settings, host and object are new for each case, so a failure in one cannot colour the
        // next.
        dlgfix::Load(dlgfix::kGeneral);
        dlgfix::Host host;
        TMsgTxt& m = ValueMsg(host, 0, {2, 1, 0});
        TMsgSetLogic l(m);
        l.FormShow();
        // The mode click comes before the fields are filled, because it sets the type, the count
        // and the rows itself.
        if (c.mode == TStateSource::Bit)
            l.BitClick();
        else if (c.mode == TStateSource::Lsb)
            l.LsbClick();
        l.C.DevRefTxt = QString::fromLatin1(c.dev);
        l.C.ValType = c.type;
        l.C.ValLen = c.len;
        l.C.Order = c.order;
        // The order is set in the rows directly. OrderClick would turn them round, and the values
        // of the case are already in screen order.
        l.Rows.ListOrder = c.order;
        // Resize gives ranges and messages the same number of rows before the ranges are replaced;
        // bit mode cases have two, the others three.
        l.Rows.Resize(int(c.values.size()));
        l.Rows.RangeTexts = c.values;
        l.Rows.TextItems.back() = TTextItem(QString(c.width2, u'x'));
        l.MsgFont.Name = QString::fromLatin1(c.font);
        const std::vector<std::uint8_t> before = dlgfix::RecordOf(m);
        // A refused device goes on with the devices the field takes.
        const QString refusal = l.Check();
        // Only the beginning is compared, since a device refusal continues with a list of devices.
        EXPECT_EQ(refusal.left(c.message.size()), c.message) << c.name;
        // An empty expected text matches the beginning of anything, so a case that should pass
        // needs this second check.
        EXPECT_EQ(refusal.isEmpty(), c.message.isEmpty()) << c.name;
        // Check leaves the object alone whether it refuses or passes; writing is left to Store.
        EXPECT_EQ(dlgfix::RecordOf(m), before) << c.name;
    }
}

TEST(MsgSetLogic, OkWritesEachMode)
{
    FakeWidths widths;
    dlgfix::Load(dlgfix::kGeneral);
    dlgfix::Host host;
    TMsgTxt& m = ValueMsg(host, 0, {2, 1, 0});
    m.Port = 0;

    // An unknown effect loads as none and stores the direction alone.
    m.Effect = 0x31;
    TMsgSetLogic first(m);
    first.FormShow();
    EXPECT_EQ(first.C.Effect, TMsgEffect::None);
    ASSERT_EQ(first.Check(), QString());
    first.Store();
    EXPECT_EQ(m.Effect, 0x01);

    TMsgSetLogic l(m);
    l.FormShow();

    // Value mode small to large, 32-bit, a new port and font.
    l.Ref.RefPort = 1;
    l.Ref.RefStation = 7;
    l.MsgFont.Name = QStringLiteral("Wide");
    l.C.ValLen = 1;
    l.C.Order = 1;
    // The messages turn to m0, m1, m2 here and the ranges are then typed in screen order. Store
    // turns both back, which puts 100 and m2 in state 0.
    l.OrderClick();
    l.Rows.RangeTexts = {QStringLiteral("0"), QStringLiteral("50"), QStringLiteral("100")};
    l.C.State = 2;
    // Both flags start at the opposite of what Store must leave, so neither check can pass by
    // chance.
    Gorm().Modified = false;
    Gorm().Compiled = true;
    ASSERT_EQ(l.Check(), QString());
    l.Store();
    EXPECT_EQ(m.StateVals, (std::vector<std::uint32_t>{100, 50, 0}));
    EXPECT_EQ(m.StateTexts[0].text, QStringLiteral("m2")); // turned round twice: each stays with its state
    EXPECT_EQ(m.RangeOrder, 1);
    EXPECT_EQ(m.StateMode, 0x11);
    EXPECT_EQ(m.ValType, 0);
    EXPECT_EQ(m.Port, 1);
    EXPECT_EQ(m.Station, 7);
    EXPECT_EQ(m.DevAddr, 0x1000u + 12);
    EXPECT_EQ(m.DevText, QStringLiteral("D12"));
    EXPECT_EQ(m.Bmp.canvas().font.Name, QStringLiteral("Wide"));
    EXPECT_EQ(m.CurPt, 2);
    EXPECT_TRUE(Gorm().Modified);
    EXPECT_FALSE(Gorm().Compiled);

    // The effect byte: direction in the low nibble whatever the effect.
    struct Effect {
        TMsgEffect effect;
        int dir;
        std::uint8_t want;
    };
    // The direction is stored even for effects that do not use it: flashing with direction 3 gives
    // 0x13, and static with direction 1 gives 0x01.
    const Effect effects[] = {{TMsgEffect::Running, 2, 0x22}, {TMsgEffect::Flashing, 3, 0x13},
                              {TMsgEffect::Static, 1, 0x01}};
    for (const Effect& e : effects) {
        l.EffectClick(e.effect);
        l.C.Dir = e.dir;
        l.C.Interval = 4;
        ASSERT_EQ(l.Check(), QString());
        l.Store();
        EXPECT_EQ(m.Effect, e.want);
        EXPECT_EQ(m.Interval, 4);
    }

    // LSB: order 0, mode 0x20 + length, sixteen states.
    l.LsbClick();
    l.C.ValLen = 1;
    ASSERT_EQ(l.Check(), QString());
    l.Store();
    EXPECT_EQ(m.RangeOrder, 0);
    EXPECT_EQ(m.StateMode, 0x21);
    EXPECT_EQ(m.TotalState, 16);

    // Bit: mode 0, values, type and order kept, messages in row order.
    m.SetStateNum(2);
    m.StateVals = {7, 3};
    m.ValType = dtHex;
    m.RangeOrder = 1;
    l.BitClick();
    // Neither text would pass in value mode. Bit mode does not check ranges, so OK goes through
    // and the object keeps 7 and 3.
    l.Rows.RangeTexts = {QStringLiteral("-5"), QStringLiteral("?")};
    l.Rows.TextItems = {TTextItem(QStringLiteral("off")), TTextItem(QStringLiteral("on"))};
    l.C.DevRefTxt = QStringLiteral("M2");
    ASSERT_EQ(l.Check(), QString());
    l.Store();
    EXPECT_EQ(m.StateMode, 0);
    EXPECT_EQ(m.StateVals, (std::vector<std::uint32_t>{7, 3}));
    EXPECT_EQ(m.ValType, dtHex);
    EXPECT_EQ(m.RangeOrder, 1);
    EXPECT_EQ(m.TotalState, 2);
    // RangeOrder is still 1, yet the messages are not turned round: row 0 goes to state 0.
    EXPECT_EQ(m.StateTexts[0].text, QStringLiteral("off"));
    EXPECT_EQ(m.StateTexts[1].text, QStringLiteral("on"));
    EXPECT_EQ(m.DevText, QStringLiteral("M2"));
}
