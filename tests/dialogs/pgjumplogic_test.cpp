// The page-change condition dialog's logic: the line texts, the list
// operations on the dialog's copy, the checks and Close's rebuild.
#include "dialogfixture.h"
#include "dialogs/pgjumplogic.h"
#include "model/msgno.h"
#include "objects/kaval.h"
#include "project/projectrecords.h"

#include <cstring>
#include <gtest/gtest.h>

using dlg::kPass;
using dlg::TPgJumpLogic;

namespace {

// The number of pages handed to the logic; the target pages used in these tests stay below it.
constexpr int kPages = 20;

// Compares the raw bytes, so a difference in any field counts, including those the dialog does not
// show, such as Spare.
bool SameBytes(const TPgJmpRec& a, const TPgJmpRec& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Starts from a zeroed record, so every field not given here is 0. That includes UseDevName, which
// callers set to 1 when they expect a name like D0 instead of a $ address.
TPgJmpRec Cond(std::int32_t addr, std::uint8_t kind, std::int32_t page)
{
    TPgJmpRec r{};
    r.DevAddr = addr;
    r.CondKind = kind;
    r.TargetPage = page;
    return r;
}

// A value condition on word D12 of the general controller.
void TypeValue(TPgJumpLogic& l, const char* value, int op = 0)
{
    // The kind is set before the click handler is called, in the order a real radio button
    // follows: it is checked first and then reports the click.
    l.C.Kind = 1;
    l.Val_RdoClick();
    l.C.DevRefTxt = QStringLiteral("D12");
    l.C.CompTxt = QLatin1String(value);
    l.C.Cmp = op;
}

} // namespace

// Runs one stored value through several types, so each row shows how type and length change the
// text while the record's bits stay the same.
TEST(PgJumpLogic, LineTexts)
{
    dlgfix::Load(dlgfix::kGeneral);
    struct Case {
        std::int32_t Addr;
        std::uint8_t Kind, ValType, Long32, Op, Bit;
        std::uint32_t Value;
        std::int32_t Page;
        const char* Line;
    };
    // The length matters for 0x12345: with Long32 at 0 only the low 16 bits are shown, as 2345,
    // and with 1 all of it. Likewise 0xFFFB reads -5 as signed and 65531 as unsigned.
    const Case cases[] = {
        {0x0100, kCondBit, 0, 0, 0, 1, 0, 3, "$100 = ON Jump To Pg.3"},
        {0x0100, kCondBit, 0, 0, 0, 0, 0, 0, "$100 = OFF Jump To Pg.0"},
        {0x0010, kCondValue, 1, 0, 3, 0, 0xFFFB, 12, "$10 >= Int(-5) Jump To Pg.12"},
        {0x0010, kCondValue, 0, 0, 0, 0, 0xFFFB, 12, "$10 = UnInt(65531) Jump To Pg.12"},
        {0x0010, kCondValue, 2, 0, 5, 0, 0x12345, 1, "$10 != HEX(2345) Jump To Pg.1"},
        {0x0010, kCondValue, 2, 1, 5, 0, 0x12345, 1, "$10 != HEX(12345) Jump To Pg.1"},
        {0x0010, kCondValue, 3, 0, 1, 0, 0x1234, 2, "$10 > BCD(1234) Jump To Pg.2"},
        // A type the panel does not know shows no value.
        {0x0010, kCondLsb, 255, 0, 2, 0, 7, 2, "$10 <  Jump To Pg.2"},
    };
    for (const Case& c : cases) {
        TPgJmpRec r = Cond(c.Addr, c.Kind, c.Page);
        r.ValType = c.ValType;
        r.Long32 = c.Long32;
        r.CmpOp = c.Op;
        r.BitState = c.Bit;
        r.CmpValue = c.Value;
        // With 0 the address itself is printed in hex after a $ sign, so the expected texts do not
        // depend on the controller's device names.
        r.UseDevName = 0;
        EXPECT_EQ(dlg::PgJumpLine(r), QLatin1String(c.Line));
    }
}

// Add appends a line and makes it current, and Update writes the fields over the current one. The
// limit applies to the length of the list, so deleting a line makes room again.
TEST(PgJumpLogic, AddUpdateAndTheListLimit)
{
    dlgfix::Load(dlgfix::kGeneral);
    Gorm().EditSysLevel = true;
    TPgJumpLogic l(true, nullptr, kPages);
    l.FormShow();
    EXPECT_EQ(l.CurCond, -1);
    EXPECT_EQ(l.C.Kind, 0);
    // An empty value is not refused but stored as 0, which the line text shows as UnInt(0).
    TypeValue(l, "");
    l.C.PgChg = 4;
    ASSERT_EQ(l.AddInBtnClick(), kPass);
    ASSERT_EQ(l.Conds.size(), 1u);
    EXPECT_EQ(l.Conds[0].CmpValue, 0u);
    EXPECT_EQ(l.Conds[0].CondKind, kCondValue);
    EXPECT_EQ(l.Conds[0].TargetPage, 4);
    EXPECT_EQ(l.C.Lines[0], QStringLiteral("D12 = UnInt(0) Jump To Pg.4"));
    EXPECT_TRUE(Gorm().Modified);
    // Changed behind the dialog's back, so that the return to 0 proves Update wrote the fields
    // into the record.
    l.Conds[0].CmpValue = 9;
    ASSERT_EQ(l.UpdateBtnClick(), kPass);
    EXPECT_EQ(l.Conds[0].CmpValue, 0u);

    // Starts at 1 because one condition is already in the list. The loop fills it to 20, and the
    // next Add is refused.
    for (int i = 1; i < TPgJumpLogic::kMaxConds; ++i)
        ASSERT_EQ(l.AddInBtnClick(), kPass) << i;
    EXPECT_EQ(l.AddInBtnClick(), kMsgConditionsFull);
    EXPECT_EQ(l.Conds.size(), 20u);
    l.C.Sel = 3;
    l.DelBtnClick();
    EXPECT_EQ(l.AddInBtnClick(), kPass);
    EXPECT_EQ(l.Conds.size(), 20u);
}

// After a deletion the fields must show the line that is now selected. If they still held the
// deleted one, the next Update would write its values over another record.
TEST(PgJumpLogic, DeleteLoadsTheNextLine)
{
    dlgfix::Load(dlgfix::kGeneral);
    dlgfix::Host host;
    host.Page.AddPgJump();
    host.Page.AddPgJump();
    host.Page.AddPgJump();
    for (int i = 0; i < 3; ++i) {
        TPgJmpRec& r = *host.Page.PgJumps[std::size_t(i)];
        // The three records differ in every shown value: D0, D10 and D20, pages 1 to 3, values 100
        // to 102. Each check can thus tell which line was loaded.
        r = Cond(0x1000 + 10 * i, kCondValue, i + 1);
        r.UseDevName = 1;
        r.CmpValue = std::uint32_t(100 + i);
        r.CmpOp = 2;
    }
    TPgJumpLogic l(false, &host.Page, kPages);
    l.FormShow();
    EXPECT_EQ(l.C.Sel, 0);
    EXPECT_EQ(l.C.DevRefTxt, QStringLiteral("D0"));
    EXPECT_EQ(l.C.CompTxt, QStringLiteral("100"));
    EXPECT_EQ(l.C.Cmp, 2);

    // The last of several: line 0 is selected and shown.
    l.C.Sel = 2;
    l.PgChgListClick();
    l.DelBtnClick();
    EXPECT_EQ(l.C.Sel, 0);
    EXPECT_EQ(l.CurCond, 0);
    EXPECT_EQ(l.C.DevRefTxt, QStringLiteral("D0"));
    EXPECT_EQ(l.C.PgChg, 1);

    // Line 0 of two: Update then leaves the second record as it was.
    const TPgJmpRec second = l.Conds[1];
    l.DelBtnClick();
    ASSERT_EQ(l.Conds.size(), 1u);
    EXPECT_EQ(l.C.DevRefTxt, QStringLiteral("D10"));
    // Update without any edit must give the same bytes, which holds only if the fields were loaded
    // from the record that moved up.
    ASSERT_EQ(l.UpdateBtnClick(), kPass);
    EXPECT_TRUE(SameBytes(l.Conds[0], second));

    // The only line: none is current and Update stores nothing.
    l.DelBtnClick();
    EXPECT_TRUE(l.Conds.empty());
    EXPECT_EQ(l.CurCond, -1);
    // With no current line Update still reports success, so callers cannot tell from the result
    // that nothing was stored.
    EXPECT_EQ(l.UpdateBtnClick(), kPass);
    EXPECT_TRUE(l.Conds.empty());
}

// The logic edits its own copy, and Close replaces the list it was opened for. The page is passed
// along here as well, to show that its list stays empty when the project-wide one is chosen.
TEST(PgJumpLogic, CloseRebuildsTheChosenList)
{
    dlgfix::Load(dlgfix::kGeneral);
    dlgfix::Host host;
    std::vector<TPgJmpRec> before;
    for (int i = 0; i < 3; ++i) {
        TPgJmpRec* r = prj::AddSysPgJump();
        *r = Cond(0x800 + i, kCondBit, i);
        // The dialog has no field for this byte. Giving each record its own value, 0xA0 to 0xA2,
        // shows that it survives the rebuild.
        r->Spare = std::uint8_t(0xA0 + i);
        r->BitState = std::uint8_t(i & 1);
        r->UseDevName = 1;
        before.push_back(*r);
    }
    {
        TPgJumpLogic l(true, &host.Page, kPages);
        l.FormShow();
        l.CloseBtnClick();
    }
    ASSERT_EQ(Gorm().SysPgJumps.size(), 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(SameBytes(*Gorm().SysPgJumps[std::size_t(i)], before[std::size_t(i)])) << i;
    // The rebuild creates the records in order, so the project's current condition must point to
    // the last new one and not to a record that was replaced.
    EXPECT_EQ(Gorm().CurSysPgJump, Gorm().SysPgJumps.back().get());
    EXPECT_TRUE(host.Page.PgJumps.empty());

    TPgJumpLogic l(true, &host.Page, kPages);
    l.FormShow();
    // This empties the copy only; the project's list is cleared by the Close that follows.
    l.DelAllBtnClick();
    EXPECT_EQ(l.CurCond, -1);
    l.CloseBtnClick();
    EXPECT_TRUE(Gorm().SysPgJumps.empty());
}

TEST(PgJumpLogic, PortAndNameFlagAreStoredAndShownAgain)
{
    dlgfix::Load(dlgfix::kGeneral);
    dlgfix::Host host;
    TPgJumpLogic l(false, &host.Page, kPages);
    l.FormShow();
    l.C.DevRefTxt = QStringLiteral("$1A");
    l.C.PgChg = 2;
    l.C.DevCond = 1;
    l.Ref.RefPort = 1;
    l.Ref.RefNamed = false;
    ASSERT_EQ(l.AddInBtnClick(), kPass);
    // Switched before the second Add; otherwise both conditions would share one reference and the
    // reload below would prove nothing.
    l.Ref.RefNamed = true;
    l.Ref.RefPort = 0;
    TypeValue(l, "5");
    ASSERT_EQ(l.AddInBtnClick(), kPass);
    l.C.Sel = 0;
    l.PgChgListClick();
    EXPECT_EQ(l.Ref.RefPort, 1);
    EXPECT_FALSE(l.Ref.RefNamed);
    EXPECT_EQ(l.C.DevRefTxt, QStringLiteral("$1A"));
    EXPECT_EQ(l.C.DevCond, 1);
    l.CloseBtnClick();
    ASSERT_EQ(host.Page.PgJumps.size(), 2u);
    EXPECT_EQ(host.Page.PgJumps[0]->Port, 1);
    EXPECT_EQ(host.Page.PgJumps[0]->UseDevName, 0);
    EXPECT_EQ(host.Page.PgJumps[0]->BitState, 1);
    EXPECT_EQ(host.Page.NewPgJump, host.Page.PgJumps[1].get());
}

// The defaults are read from the project when a dialog starts, so they are set before each logic
// object is created. Both values of Com2Slave are tried because it decides PanelMem.
TEST(PgJumpLogic, NewRecordTakesTheReferenceDefaults)
{
    dlgfix::Load(dlgfix::kGeneral);
    Gorm().DefStation = 7;
    Gorm().DefPort = 1;
    for (bool slave : {false, true}) {
        Gorm().Com2Slave = slave;
        TPgJumpLogic l(true, nullptr, kPages);
        l.FormShow();
        EXPECT_EQ(l.Ref.RefPanelMem, slave);
        ASSERT_TRUE(l.NewRecord());
        const TPgJmpRec& r = l.Conds.back();
        EXPECT_EQ(r.UseDevName, 1);
        EXPECT_EQ(r.Station, 7);
        EXPECT_EQ(r.Port, 1);
        EXPECT_EQ(r.PanelMem, slave);
        EXPECT_EQ(r.CondKind, 0);
        EXPECT_EQ(r.CmpValue, 0u);
    }
    // With the panel as the slave the default devices are its own.
    TPgJumpLogic l(true, nullptr, kPages);
    l.FormShow();
    // Com2Slave is still true from the last round of the loop, so the default is a device in the
    // panel's own memory.
    EXPECT_EQ(l.C.DevRefTxt, QStringLiteral("@B0"));
}

// Every row is tried with Update and with Add, since both go through the same checks. Neither may
// touch the list or the Modified flag, and closing afterwards must give back the old record.
TEST(PgJumpLogic, RefusalsStoreNothing)
{
    dlgfix::Load(dlgfix::kGeneral);
    dlgfix::Host host;
    TPgJmpRec* stored = host.Page.AddPgJump();
    *stored = Cond(0x1000 + 12, kCondValue, 1);
    stored->UseDevName = 1;
    stored->CmpValue = 77;
    // A copy and not the pointer, because Close rebuilds the page's list in every round and the
    // first record does not outlive it.
    const TPgJmpRec old = *stored;
    struct Case {
        const char* Dev;
        int Page, Len, Type;
        const char* Value;
        int Kind, Msg;
    };
    // Each row has one reason for refusal: no target page, an unknown device, a bit device for a
    // value, a device that does not suit the length, or a value outside its type. Hex 12345, for
    // one, needs more than 16 bits.
    const Case cases[] = {
        {"D12", -1, 0, 0, "1", 1, kMsgTargetPageNotSet},
        {"Q99", 1, 0, 0, "1", 1, kMsgDeviceNameError},
        {"M5", 1, 0, 0, "1", 1, kMsgDeviceNameError},
        {"C200", 1, 0, 0, "1", 1, kMsgValueLengthError},
        {"D12", 1, 0, 0, "70000", 1, kMsgConditionValueError},
        {"D12", 1, 0, 1, "-5x", 1, kMsgConditionValueError},
        {"D12", 1, 0, 2, "12345", 1, kMsgConditionValueError},
        // An LSB value is an unsigned 16-bit decimal.
        {"M16", 1, 0, 0, "-1", 2, kMsgConditionValueError},
        {"M16", 1, 0, 0, "65536", 2, kMsgConditionValueError},
    };
    for (const Case& c : cases) {
        TPgJumpLogic l(false, &host.Page, kPages);
        l.FormShow();
        l.C.Kind = c.Kind;
        l.C.DevRefTxt = QLatin1String(c.Dev);
        l.C.PgChg = c.Page;
        l.C.ValLen = c.Len;
        l.C.ValType = c.Type;
        l.C.CompTxt = QLatin1String(c.Value);
        // Reset in each round, so that a refusal which sets the flag is noticed at the row that
        // caused it.
        Gorm().Modified = false;
        EXPECT_EQ(l.UpdateBtnClick(), c.Msg) << c.Dev << " " << c.Value;
        EXPECT_EQ(l.AddInBtnClick(), c.Msg) << c.Dev << " " << c.Value;
        EXPECT_EQ(l.Conds.size(), 1u);
        EXPECT_TRUE(SameBytes(l.Conds[0], old));
        EXPECT_FALSE(Gorm().Modified);
        l.CloseBtnClick();
        EXPECT_TRUE(SameBytes(*host.Page.PgJumps[0], old));
    }
}

// Uses 65535, the largest value this kind accepts, and takes it through storing, loading and
// storing again without a change.
TEST(PgJumpLogic, LsbConditionKeepsItsValue)
{
    dlgfix::Load(dlgfix::kGeneral);
    TPgJumpLogic l(true, nullptr, kPages);
    l.FormShow();
    l.C.Kind = 2;
    l.Lsb_RdoClick();
    l.C.DevRefTxt = QStringLiteral("M16");
    l.C.CompTxt = QStringLiteral("65535");
    l.C.PgChg = 1;
    ASSERT_EQ(l.AddInBtnClick(), kPass);
    EXPECT_EQ(l.Conds[0].CondKind, kCondLsb);
    // This kind has no value type of its own, so 255 is stored in place of one of the types from
    // the box.
    EXPECT_EQ(l.Conds[0].ValType, 255);
    EXPECT_EQ(l.Conds[0].CmpValue, 65535u);
    const TPgJmpRec stored = l.Conds[0];
    l.C.Sel = 0;
    l.PgChgListClick();
    EXPECT_EQ(l.C.Kind, 2);
    EXPECT_EQ(l.C.DevRefTxt, QStringLiteral("M16"));
    EXPECT_EQ(l.C.CompTxt, QStringLiteral("65535"));
    ASSERT_EQ(l.UpdateBtnClick(), kPass);
    EXPECT_TRUE(SameBytes(l.Conds[0], stored));
}

// Besides the limit of 20 lines per list there is one for the entries of the whole project. Here
// the dialog holds only two lines when it is refused, so the project's limit must be the cause.
TEST(PgJumpLogic, AddCountsTheProjectsConditions)
{
    dlgfix::Load(dlgfix::kGeneral);
    dlgfix::Host host;
    host.Page.AddPgJump()->DevAddr = 0x800;
    // 68 entries in all, the page's one condition among them.
    while (prj::CountConditionEntries(&host.Page) < prj::kConditionEntryLimit)
        host.Page.Objects.push_back(std::make_unique<TKaVal>());
    TPgJumpLogic l(false, &host.Page, kPages);
    l.FormShow();
    l.C.DevRefTxt = QStringLiteral("M5");
    l.C.PgChg = 1;
    // At this point the test expects one more condition to be taken and the one after it to be
    // refused.
    EXPECT_EQ(l.AddInBtnClick(), kPass);
    EXPECT_EQ(l.AddInBtnClick(), kMsgConditionsFull);
    EXPECT_EQ(l.Conds.size(), 2u);
}

// A refused device or condition value names its field, what it holds and
// what it takes.
TEST(PgJumpLogic, RefusalsNameTheFieldWhatItHoldsAndWhatItTakes)
{
    dlgfix::Load(dlgfix::kGeneral);
    dlgfix::Host host;
    dlg::TFieldLabels labels;
    labels.Write = QStringLiteral("Device");
    labels.Value = QStringLiteral("Device value");
    // The opening of the second line of a device refusal; each row adds the first letter of the
    // device list it expects.
    const QString devices = u'\n' + dlgfix::Msg(kMsgValidDevices) + u' ';
    struct Case {
        const char* Dev;
        int Len, Type;
        const char* Value;
        int Kind;
        QString Head;
    };
    // The device list follows the kind of condition: a value condition is offered word devices
    // starting with D, a bit condition those starting with X. The range likewise follows type and
    // length, so length 1 with type 1 names the signed 32-bit limits.
    const Case cases[] = {
        {"Q99", 0, 0, "1", 1, dlgfix::FaultHead(kMsgDeviceNameError, "Device", "Q99") + devices + u'D'},
        {"D5", 0, 0, "1", 0, dlgfix::FaultHead(kMsgDeviceNameError, "Device", "D5") + devices + u'X'},
        {"D12", 0, 0, "70000", 1,
         dlgfix::FaultHead(kMsgConditionValueError, "Device value", "70000") + u'\n' +
             dlgfix::ValuesLine("0", "65535")},
        {"D12", 1, 1, "-5x", 1,
         dlgfix::FaultHead(kMsgConditionValueError, "Device value", "-5x") + u'\n' +
             dlgfix::ValuesLine("-2147483648", "2147483647")},
        {"D12", 0, 2, "12345", 1,
         dlgfix::FaultHead(kMsgConditionValueError, "Device value", "12345") + u'\n' + dlgfix::ValuesLine("0", "FFFF")},
        {"M16", 0, 0, "65536", 2,
         dlgfix::FaultHead(kMsgConditionValueError, "Device value", "65536") + u'\n' +
             dlgfix::ValuesLine("0", "65535")},
    };
    for (const Case& c : cases) {
        TPgJumpLogic l(false, &host.Page, kPages);
        l.FormShow();
        l.C.Kind = c.Kind;
        l.C.DevRefTxt = QLatin1String(c.Dev);
        l.C.PgChg = 1;
        l.C.ValLen = c.Len;
        l.C.ValType = c.Type;
        l.C.CompTxt = QLatin1String(c.Value);
        // Fault turns the code returned by the refused Add into the full message. It is called
        // straight away, while the fields still hold the refused input that the message quotes.
        const QString refusal = l.Fault(l.AddInBtnClick(), labels);
        // Only the beginning is compared, because the list of devices goes on after its first
        // letter.
        EXPECT_TRUE(refusal.startsWith(c.Head)) << c.Dev << " " << c.Value << ": " << refusal.toStdString();
    }
}
