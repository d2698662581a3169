// The value-range picture dialog's logic: loading in either order, the row
// handlers, turning the rows round, the checks of OK and the write-back.
#include "dialogfixture.h"
#include "dialogs/vrgsetlogic.h"
#include "model/msgno.h"
#include "objects/vrgbmp.h"

#include <gtest/gtest.h>

using dlg::kPass;
using dlg::TEditKey;
using dlg::TVrgSetLogic;

namespace {

TVrgBmp& NewVrg(dlgfix::Host& host)
{
    TVrgBmp& o = host.Put(std::make_unique<TVrgBmp>());
    o.DevAddr = 0x1000 + 12; // D12
    o.RangeVals = {40, 30, 20, 10, 0};
    // Each entry has a different picture, so a value separated from its picture by turning the
    // rows shows at once.
    o.StatePicNos = {1, 2, 3, 4, 5};
    return o;
}


} // namespace

TEST(VrgSetLogic, OpensInTheObjectsOrderAndWritesItBackFalling)
{
    dlgfix::Load(dlgfix::kGeneral);
    dlgfix::Host host;
    TVrgBmp& o = NewVrg(host);
    o.RangeOrder = 1;
    o.StatePicNos = {5, 255, 3, 2, 1};
    // No state is current. Set on purpose, to see that opening the dialog does not write its own
    // starting row into the object.
    o.CurPt = -1;

    TVrgSetLogic l(o);
    l.FormShow();
    EXPECT_EQ(l.C.DevRefTxt, QStringLiteral("D12"));
    EXPECT_EQ(l.C.Order, 1);
    EXPECT_EQ(l.RangeList, (QStringList{"0", "10", "20", "30", "40"}));
    // Values and pictures are both turned round, so the missing picture in entry 1 of the object
    // is row 3 here.
    EXPECT_EQ(l.StatePics, (std::array<int, 5>{1, 2, 3, 255, 5}));
    // A state of none opens on row 0 and is not drawn into the object.
    EXPECT_EQ(l.C.State, 0);
    EXPECT_EQ(o.CurPt, -1);
    EXPECT_EQ(l.C.CompTxt, QStringLiteral("0"));
    EXPECT_EQ(l.C.Pic, 1);

    // A row without a picture shows none and keeps 255 until one is chosen.
    l.C.State = 3;
    ASSERT_EQ(l.StateChange(), kPass);
    EXPECT_EQ(l.C.CompTxt, QStringLiteral("30"));
    EXPECT_EQ(l.C.Pic, -1);
    // The list reports -1 while nothing is selected. That must not be stored in place of 255,
    // which is how the object marks a missing picture.
    EXPECT_EQ(l.BmpChange(), kPass);
    EXPECT_EQ(l.StatePics[3], 255);
    // The row is changed without calling StateChange. BmpChange goes by the row in C.State at the
    // time of the call, so picture 9 goes to row 1.
    l.C.State = 1;
    l.C.Pic = 9;
    ASSERT_EQ(l.BmpChange(), kPass);

    // An empty text means that the check passed. Store comes after it, as the rows must be
    // readable as numbers by then.
    ASSERT_EQ(l.Check(), QString());
    Gorm().Modified = false;
    Gorm().Compiled = true;
    l.Store();
    EXPECT_EQ(o.RangeVals, (std::array<std::uint32_t, 5>{40, 30, 20, 10, 0}));
    // Row 1 goes back to entry 3, which is why the 9 stands fourth here while the 255 is second
    // again.
    EXPECT_EQ(o.StatePicNos, (std::array<std::uint8_t, 5>{5, 255, 3, 9, 1}));
    EXPECT_EQ(o.RangeOrder, 1);
    EXPECT_EQ(o.CurPt, 1);
    EXPECT_EQ(host.StatesShown, std::vector<TKaObj*>{&o});
    EXPECT_TRUE(Gorm().Modified);
    EXPECT_FALSE(Gorm().Compiled);

    // Loading again must undo what storing did, so rows, pictures and the selected row are the
    // ones left behind above.
    TVrgSetLogic again(o);
    again.FormShow();
    EXPECT_EQ(again.RangeList, (QStringList{"0", "10", "20", "30", "40"}));
    EXPECT_EQ(again.StatePics, (std::array<int, 5>{1, 9, 3, 255, 5}));
    EXPECT_EQ(again.C.State, 1);
}

TEST(VrgSetLogic, OrderTurnsRowsRoundAndBack)
{
    dlgfix::Load(dlgfix::kGeneral);
    dlgfix::Host host;
    TVrgBmp& o = NewVrg(host);
    TVrgSetLogic l(o);
    l.FormShow();
    l.C.State = 1;
    l.StateChange();

    l.C.Order = 1;
    // The handler compares the chosen order with the one the rows are already in, so C.Order has
    // to be set first.
    l.OrderClick();
    EXPECT_EQ(l.RangeList, (QStringList{"0", "10", "20", "30", "40"}));
    EXPECT_EQ(l.StatePics, (std::array<int, 5>{5, 4, 3, 2, 1}));
    EXPECT_EQ(l.C.CompTxt, QStringLiteral("10")); // the selected row shows its new text
    EXPECT_EQ(l.C.Pic, 4);
    l.OrderClick(); // the same order again changes nothing
    EXPECT_EQ(l.RangeList.front(), QStringLiteral("0"));
    l.C.Order = 0;
    l.OrderClick();
    // Turning twice restores the start exactly, so trying out the other order costs the user
    // nothing.
    EXPECT_EQ(l.RangeList, (QStringList{"40", "30", "20", "10", "0"}));
    EXPECT_EQ(l.StatePics, (std::array<int, 5>{1, 2, 3, 4, 5}));
}

TEST(VrgSetLogic, RowEditsAndNoRowSelected)
{
    dlgfix::Load(dlgfix::kGeneral);
    dlgfix::Host host;
    TVrgBmp& o = NewVrg(host);
    TVrgSetLogic l(o);
    l.FormShow();

    // Up and Down stop at either end; other keys take the trimmed text.
    EXPECT_EQ(l.CompKey(TEditKey::Up), kPass);
    EXPECT_EQ(l.C.State, 0);
    // Six presses for four steps: the last two must stay on row 4 instead of running past the end
    // or starting again at row 0.
    for (int k = 0; k < 6; ++k)
        l.CompKey(TEditKey::Down);
    EXPECT_EQ(l.C.State, 4);
    EXPECT_EQ(l.C.CompTxt, QStringLiteral("0"));
    l.C.CompTxt = QStringLiteral(" 5 ");
    EXPECT_EQ(l.CompKey(TEditKey::Other), kPass);
    EXPECT_EQ(l.RangeList[4], QStringLiteral("5"));

    // The table's value column replaces the rows.
    l.TakeTable({"9", "8", "7", "6", "1"});
    // The selected row stays 4, so the edit has to take over that row's new text, 1.
    EXPECT_EQ(l.RangeList, (QStringList{"9", "8", "7", "6", "1"}));
    EXPECT_EQ(l.C.CompTxt, QStringLiteral("1"));

    // No row: message 89 everywhere, nothing stored.
    l.C.State = -1;
    // Values that differ from the stored ones, so anything written without a selected row would
    // show in the two lists below.
    l.C.Pic = 7;
    l.C.CompTxt = QStringLiteral("3");
    EXPECT_EQ(l.BmpChange(), kMsgStateUnused);
    EXPECT_EQ(l.CompKey(TEditKey::Other), kMsgStateUnused);
    EXPECT_EQ(l.CompKey(TEditKey::Down), kMsgStateUnused);
    EXPECT_EQ(l.StateChange(), kMsgStateUnused);
    EXPECT_EQ(l.StatePics, (std::array<int, 5>{1, 2, 3, 4, 5}));
    EXPECT_EQ(l.RangeList, (QStringList{"9", "8", "7", "6", "1"}));
}

TEST(VrgSetLogic, ChecksOfOk)
{
    struct Case {
        const char* name;
        const char* dev;
        int type;
        int len;
        int order;
        QStringList rows;
        QString message; // empty: passes
    };
    // The row number in the message counts from 0: the bad text is the third value, and the
    // message says 2.
    const QString bad2 = dlgfix::Msg(88) + QStringLiteral(" 2 ") + dlgfix::Msg(5);
    // A refused device is named with the word devices the field takes.
    const auto refused = [](const char* dev) {
        return dlgfix::FaultHead(61, {}, dev) + u'\n' + dlgfix::Msg(kMsgValidDevices) + QStringLiteral(" D");
    };
    // Equal neighbours are allowed; only a step the wrong way is refused, and the fault gives the
    // second row of the pair: 40, 50 gives 1, and a last pair of 10, 20 gives 4. FFFF counts as
    // 65535, so it rises from the 0 before it and row 2 is named; read as signed it would be -1
    // and fall. 70000 is over the 65535 of 16 bits. The last case has a bad device and a bad
    // value, and the device is reported first.
    const std::vector<Case> cases = {
        {"falling with equal neighbours", "D7", 0, 0, 0, {"40", "30", "30", "10", "0"}, {}},
        {"first pair rises", "D7", 0, 0, 0, {"40", "50", "20", "10", "0"}, dlgfix::OrderFault(1, 0)},
        {"only the last pair rises", "D7", 0, 0, 0, {"40", "30", "20", "10", "20"}, dlgfix::OrderFault(4, 0)},
        {"small to large rising", "D7", 0, 0, 1, {"0", "10", "20", "30", "40"}, {}},
        {"small to large falling", "D7", 0, 0, 1, {"40", "30", "20", "10", "0"}, dlgfix::OrderFault(1, 1)},
        {"signed 16-bit", "D7", 1, 0, 0, {"1", "0", "-1", "-2", "-3"}, {}},
        {"hexadecimal is unsigned", "D7", 2, 0, 0, {"1", "0", "FFFF", "0", "0"}, dlgfix::OrderFault(2, 0)},
        {"bad text in row 2", "D7", 0, 0, 0, {"4", "3", "x", "1", "0"}, bad2},
        {"too large for 16 bits", "D7", 0, 0, 0, {"4", "3", "70000", "1", "0"}, bad2},
        {"32-bit takes it", "D7", 0, 1, 0, {"80000", "70000", "3", "1", "0"}, {}},
        {"bit device", "M2", 0, 0, 0, {"4", "3", "2", "1", "0"}, refused("M2")},
        {"empty device", "", 0, 0, 0, {"4", "3", "2", "1", "0"}, refused("")},
        {"32-bit range at 16-bit", "C200", 0, 0, 0, {"4", "3", "2", "1", "0"}, dlgfix::Msg(104)},
        {"32-bit range at 32-bit", "C200", 0, 1, 0, {"4", "3", "2", "1", "0"}, {}},
        {"device before values", "M2", 0, 0, 0, {"x", "3", "2", "1", "0"}, refused("M2")},
    };
    dlgfix::Load(dlgfix::kGeneral);
    dlgfix::Host host;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TVrgBmp& o = NewVrg(host);
        TVrgSetLogic l(o);
        l.FormShow();
        l.C.DevRefTxt = QString::fromLatin1(c.dev);
        l.C.ValType = c.type;
        l.C.ValLen = c.len;
        l.C.Order = c.order;
        // Called before the rows are put in, since it turns the rows round and would otherwise
        // reverse the case's own list.
        l.OrderClick();
        l.RangeList = c.rows;
        const QString refusal = l.Check();
        // Only the beginning is compared, as the list of valid devices may go on. For an empty
        // expected message this compares nothing, so the line below is needed to catch a refusal
        // where none is expected.
        EXPECT_EQ(refusal.left(c.message.size()), c.message);
        EXPECT_EQ(refusal.isEmpty(), c.message.isEmpty());
    }
}

TEST(VrgSetLogic, VariableRangesStillCheckAndStoreTheRows)
{
    dlgfix::Load(dlgfix::kGeneral);
    dlgfix::Host host;
    TVrgBmp& o = NewVrg(host);
    o.VarRange = 0x10;
    o.ValType = 1;
    o.Is32Bit = 1;
    TVrgSetLogic l(o);
    l.FormShow();
    EXPECT_FALSE(l.C.CompEnabled);
    EXPECT_EQ(l.VarRange, 0x10);
    EXPECT_EQ(l.C.ValType, 1);
    EXPECT_EQ(l.C.ValLen, 1);

    // 5 before 10 rises, so OK is refused although the edit is disabled. The constants are checked
    // even when they are not in use.
    l.RangeList = {"5", "10", "1", "0", "-1"};
    EXPECT_EQ(l.Check(), dlgfix::OrderFault(1, 0));
    // 100000 and -70000 pass only because the object is both signed and 32 bits wide.
    l.RangeList = {"100000", "10", "1", "0", "-70000"};
    ASSERT_EQ(l.Check(), QString());
    l.Store();
    EXPECT_EQ(o.VarRange, 0x10);
    // The negative value is stored as the same 32 bits in two's complement, since the array is
    // unsigned.
    EXPECT_EQ(o.RangeVals, (std::array<std::uint32_t, 5>{100000, 10, 1, 0, std::uint32_t(-70000)}));

    // Constant again: the edit comes back and the object follows on OK.
    l.ConstClick();
    EXPECT_TRUE(l.C.CompEnabled);
    l.Store();
    EXPECT_EQ(o.VarRange, 0);
}
