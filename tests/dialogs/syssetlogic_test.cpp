// The alarm and power-on dialog's logic: loading each mode, the kind
// switches, the checks of OK with their messages, the write-back by mode
// and the clear.
#include "dialogfixture.h"
#include "dialogs/syssetlogic.h"
#include "model/msgno.h"

#include <cstring>
#include <gtest/gtest.h>

using dlg::kPass;
using dlg::TSysSetLogic;

namespace {

// Comparing raw bytes catches a change in any field without naming the fields. It suits a record
// that holds its data directly, not behind pointers.
bool SameBytes(const TPgSysRec& a, const TPgSysRec& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The project's buzzer: a value alarm on D12.
TPgSysRec& ValueAlarm()
{
    // This refers to the project's own record, so the fields set below are what a dialog loads.
    // The assignment first removes what an earlier test left there.
    TPgSysRec& r = Gorm().SysPgSysRecs[0];
    r = TPgSysRec{};
    // The address is 0x1000 plus the device number, so D12 is 0x100C.
    r.DevAddr = 0x1000 + 12;
    r.UseDevName = 1;
    r.Station = 3;
    r.Port = 1;
    r.CondKind = kCondValue;
    r.ValType = 1;
    r.CmpOp = 4;
    // As a signed 16-bit number this is -2, and in hexadecimal FFFE. The load test relies on both
    // readings of the same bits.
    r.CmpValue = 0xFFFE;
    return r;
}

} // namespace

TEST(SysSetLogic, AlarmLoadsAndStoresAValue)
{
    dlgfix::Load(dlgfix::kGeneral);
    ValueAlarm();
    // False picks the alarm and not the power-on macro, 0 is the record's index, and true takes
    // the project's records, so no page is needed.
    TSysSetLogic l(false, 0, true, nullptr);
    l.FormShow();
    EXPECT_EQ(l.C.Kind, 1);
    EXPECT_EQ(l.C.DevRefTxt, QStringLiteral("D12"));
    EXPECT_EQ(l.C.CompTxt, QStringLiteral("-2"));
    EXPECT_EQ(l.C.Cmp, 4);
    EXPECT_EQ(l.C.ValType, 1);
    EXPECT_EQ(l.C.ValLen, 0);
    EXPECT_EQ(l.Ref.RefStation, 3);
    EXPECT_EQ(l.Ref.RefPort, 1);
    EXPECT_TRUE(l.C.CondValShown);
    EXPECT_FALSE(l.C.SetValueShown);
    // A type change shows the stored value in the new type.
    l.C.ValType = 2;
    // Setting the type alone changes no text. The handler has to run after it to format the value
    // again.
    l.ValType_BoxChange();
    EXPECT_EQ(l.C.CompTxt, QStringLiteral("FFFE"));

    l.C.ValType = 1;
    l.C.ValLen = 1;
    l.C.Cmp = 3;
    l.C.CompTxt = QStringLiteral("50");
    ASSERT_EQ(l.OkBtnClick(), kPass);
    const TPgSysRec& r = Gorm().SysPgSysRecs[0];
    // The length shares this field with the kind: Kind 1 with ValLen 1 is stored as 0x11, while
    // the 16-bit alarm loaded above had kCondValue alone.
    EXPECT_EQ(r.CondKind, 0x11);
    EXPECT_EQ(r.ValType, 1);
    EXPECT_EQ(r.CmpOp, 3);
    EXPECT_EQ(r.CmpValue, 50u);
    EXPECT_EQ(r.DevAddr, 0x1000 + 12);
    EXPECT_EQ(r.Station, 3);
    // A store marks the project as changed and drops its compiled state.
    EXPECT_TRUE(Gorm().Modified);
    EXPECT_FALSE(Gorm().Compiled);

    // Lower-case hexadecimal passes and is read as typed.
    l.C.ValType = 2;
    l.C.ValLen = 0;
    l.C.CompTxt = QStringLiteral("ff");
    // The same dialog object can store again after a passed OK; ff is written as 255.
    ASSERT_EQ(l.OkBtnClick(), kPass);
    EXPECT_EQ(Gorm().SysPgSysRecs[0].CmpValue, 255u);
}

TEST(SysSetLogic, BitAlarmKeepsTheOldValue)
{
    dlgfix::Load(dlgfix::kGeneral);
    dlgfix::Host host;
    // The page gets a copy of the alarm at index 1, so a write to the page can be told from one to
    // the project.
    host.Page.PgSysRecs[1] = ValueAlarm();
    TSysSetLogic l(false, 1, false, &host.Page);
    l.FormShow();
    l.C.Kind = 0;
    // The click handler must follow the change of Kind. It rewrites the device text and swaps
    // which inputs are enabled.
    l.Bit_RdoClick();
    // The stored word shown as a bit device.
    EXPECT_EQ(l.C.DevRefTxt, QStringLiteral("D12.0"));
    EXPECT_TRUE(l.C.OnOffEnabled);
    EXPECT_FALSE(l.C.CompEnabled);
    l.C.DevRefTxt = QStringLiteral("M5");
    // A bit alarm keeps its on or off state in CmpOp. CmpValue and ValType are left as the value
    // alarm had them, which both passes check.
    for (bool on : {false, true}) {
        l.C.On = on;
        ASSERT_EQ(l.OkBtnClick(), kPass);
        const TPgSysRec& r = host.Page.PgSysRecs[1];
        EXPECT_EQ(r.CondKind, 0);
        EXPECT_EQ(r.CmpOp, on ? 1 : 0);
        EXPECT_EQ(r.CmpValue, 0xFFFEu);
        EXPECT_EQ(r.ValType, 1);
    }
    // The project's LED was not touched.
    EXPECT_EQ(Gorm().SysPgSysRecs[1].DevAddr, 0);

    // Value replaces a device that is no word.
    TSysSetLogic v(false, 1, false, &host.Page);
    v.FormShow();
    // The last pass of the loop stored on, so a new dialog on the same record loads it.
    EXPECT_TRUE(v.C.On);
    v.C.Kind = 1;
    // M5 cannot hold a value, so the handler puts the PLC type's default word device in its place.
    v.Val_RdoClick();
    EXPECT_EQ(v.C.DevRefTxt, KaType().DefaultWordText);
}

TEST(SysSetLogic, RefusalsLeaveTheRecords)
{
    dlgfix::Load(dlgfix::kGeneral);
    // A copy, not a reference: the comparison after each refused OK needs the bytes from before.
    const TPgSysRec alarm = ValueAlarm();
    // An address of -1 stands for no device. The power-on cases type their own device over it.
    Gorm().PowerOnRec.DevAddr = -1;
    Gorm().PowerOnRec.UseDevName = 1;
    const TMacPowerOnRec macro = Gorm().PowerOnRec;
    struct Case {
        bool PowerOn;
        int Kind, Len, Type;
        const char* Dev;
        const char* Value;
        int Msg;
    };
    // Each row has one fault: Q1 and M5 are no words, D12 is no bit, C200 does not fit length 0,
    // 70000 is above 65535, type 1 gets no text, g1 is no hexadecimal number, and -1 is below the
    // unsigned range.
    const Case cases[] = {
        {false, 1, 0, 0, "Q1", "1", kMsgDeviceError},
        {false, 0, 0, 0, "D12", "", kMsgDeviceError},
        {false, 1, 0, 0, "C200", "1", kMsgValueLengthError},
        {false, 1, 0, 0, "D12", "70000", kMsgConditionValueError},
        {false, 1, 0, 1, "D12", "", kMsgConditionValueError},
        {false, 1, 0, 2, "D12", "g1", kMsgConditionValueError},
        {true, 1, 0, 0, "D12", "-1", kMsgConditionValueError},
        {true, 1, 0, 0, "M5", "1", kMsgDeviceError},
    };
    for (const Case& c : cases) {
        // A new dialog for each case keeps the refused input of one case out of the next.
        TSysSetLogic l(c.PowerOn, 0, true, nullptr);
        l.FormShow();
        l.C.Kind = c.Kind;
        l.C.ValLen = c.Len;
        l.C.ValType = c.Type;
        l.C.DevRefTxt = QLatin1String(c.Dev);
        (c.PowerOn ? l.C.EdtVal : l.C.CompTxt) = QLatin1String(c.Value);
        // Cleared just before OK, so that a flag found set afterwards can come from this OK alone.
        Gorm().Modified = false;
        EXPECT_EQ(l.OkBtnClick(), c.Msg) << c.Dev << " " << c.Value;
        EXPECT_TRUE(SameBytes(Gorm().SysPgSysRecs[0], alarm));
        EXPECT_EQ(std::memcmp(&Gorm().PowerOnRec, &macro, sizeof macro), 0);
        EXPECT_FALSE(Gorm().Modified);
    }
}

TEST(SysSetLogic, ClearSwitchesTheAlarmOff)
{
    dlgfix::Load(dlgfix::kGeneral);
    // These differ from the alarm's station 3 and port 1, so the checks below can tell that the
    // clear takes the project's defaults.
    Gorm().DefStation = 9;
    Gorm().DefPort = 0;
    ValueAlarm();
    TSysSetLogic l(false, 0, true, nullptr);
    l.FormShow();
    l.CancelBtnClick();
    const TPgSysRec& r = Gorm().SysPgSysRecs[0];
    // The address of -1 is what switches the alarm off. The value goes to 0, but kind, operator
    // and type stay as they were.
    EXPECT_EQ(r.DevAddr, -1);
    EXPECT_EQ(r.CmpValue, 0u);
    EXPECT_EQ(r.Station, 9);
    EXPECT_EQ(r.Port, 0);
    EXPECT_EQ(r.CondKind, kCondValue);
    EXPECT_EQ(r.CmpOp, 4);
    EXPECT_EQ(r.ValType, 1);
    EXPECT_TRUE(Gorm().Modified);
}

TEST(SysSetLogic, PowerOnMacro)
{
    dlgfix::Load(dlgfix::kGeneral);
    // A reference into the project, so each later store or clear shows through p without reading
    // the record again.
    TMacPowerOnRec& p = Gorm().PowerOnRec;
    p = TMacPowerOnRec{};
    p.DevAddr = 0x1000 + 12;
    p.UseDevName = 1;
    p.SetKind = kCondValue;
    p.ValLen = 1;
    p.ValType = 2;
    // The value fills 32 bits and has its top bit set. As unsigned decimal it must read
    // 2882343476; a signed conversion would show a negative number.
    p.SetValue = 0xABCD1234;
    p.Interval = 3;
    TSysSetLogic l(true, 0, true, nullptr);
    l.FormShow();
    EXPECT_EQ(l.C.TimeSet, 3);
    EXPECT_EQ(l.C.Kind, 1);
    EXPECT_EQ(l.C.EdtVal, QStringLiteral("ABCD1234"));
    EXPECT_TRUE(l.C.SetValueShown);
    EXPECT_TRUE(l.C.SetValueEnabled);
    EXPECT_FALSE(l.C.CondValShown);
    // A type change shows the stored value in the new type.
    l.C.ValType = 0;
    l.ValType_BoxChange();
    EXPECT_EQ(l.C.EdtVal, QString::number(0xABCD1234u));

    l.C.Kind = 0;
    // With Kind 0 the macro sets a bit, so the handler disables the value input.
    l.Bit_RdoClick();
    EXPECT_FALSE(l.C.SetValueEnabled);
    l.C.DevRefTxt = QStringLiteral("M5");
    l.C.On = true;
    l.C.TimeSet = 1;
    ASSERT_EQ(l.OkBtnClick(), kPass);
    // Storing a bit resets the length from 1 to 0 and puts On into SetBit, while the old SetValue
    // stays in the record.
    EXPECT_EQ(p.SetKind, 0);
    EXPECT_EQ(p.ValLen, 0);
    EXPECT_EQ(p.ValType, 0);
    EXPECT_EQ(p.SetBit, 1);
    EXPECT_EQ(p.SetValue, 0xABCD1234u);
    EXPECT_EQ(p.Interval, 1);

    Gorm().DefStation = 4;
    Gorm().DefPort = 1;
    // Both are made non-zero to show the difference: the clear keeps PanelMem but sets RefSpare to
    // 0.
    p.PanelMem = 1;
    p.RefSpare = 7;
    l.CancelBtnClick();
    EXPECT_EQ(p.DevAddr, -1);
    EXPECT_EQ(p.UseDevName, 1);
    EXPECT_EQ(p.Station, 4);
    EXPECT_EQ(p.Port, 1);
    EXPECT_EQ(p.PanelMem, 1);
    for (std::uint8_t b : {p.DevCode, p.RefSpare, p.Interval, p.ValType, p.ValLen, p.SetKind, p.SetBit})
        EXPECT_EQ(b, 0);
    EXPECT_EQ(p.SetValue, 0u);
}

TEST(SysSetLogic, LsbMacroStaysLsb)
{
    dlgfix::Load(dlgfix::kGeneral);
    TMacPowerOnRec& p = Gorm().PowerOnRec;
    p = TMacPowerOnRec{};
    p.UseDevName = 1;
    // Code and address of M16 must be derived with the same query, or the two would not describe
    // one device.
    const mdl::TDevQuery q{.Kind = 2, .Named = true};
    p.DevCode = KaType().DevTextToCode(u"M16", q);
    p.DevAddr = std::int32_t(KaType().DevTextToAddr(u"M16", q));
    p.SetKind = kCondLsb;
    p.SetValue = 9;
    // OK without an edit must write these same bytes back. That fails if the Lsb kind turns into a
    // plain value or the device text does not convert back to the same code and address.
    const TMacPowerOnRec before = p;
    TSysSetLogic l(true, 0, true, nullptr);
    l.FormShow();
    EXPECT_EQ(l.C.Kind, 2);
    EXPECT_EQ(l.C.DevRefTxt, QStringLiteral("M16"));
    EXPECT_EQ(l.C.EdtVal, QStringLiteral("9"));
    ASSERT_EQ(l.OkBtnClick(), kPass);
    EXPECT_EQ(std::memcmp(&p, &before, sizeof p), 0);
}

TEST(SysSetLogic, OpensOnlyAnExistingRecord)
{
    // A page record needs a page, and indexes -1 and 2 are refused. The power-on macro is a single
    // record, so its index does not matter and 5 is accepted.
    THmPageData page;
    EXPECT_TRUE(TSysSetLogic::CanOpen(false, 1, false, &page));
    EXPECT_TRUE(TSysSetLogic::CanOpen(false, 0, true, nullptr));
    EXPECT_FALSE(TSysSetLogic::CanOpen(false, 0, false, nullptr));
    EXPECT_FALSE(TSysSetLogic::CanOpen(false, 2, true, nullptr));
    EXPECT_FALSE(TSysSetLogic::CanOpen(false, -1, false, &page));
    EXPECT_TRUE(TSysSetLogic::CanOpen(true, 5, true, nullptr));
}

// The alarm's compare value and the power-on macro's value to write are
// refused with the field, what it holds and the numbers of the type; a
// device with the devices the field takes.
TEST(SysSetLogic, RefusalsNameTheFieldWhatItHoldsAndWhatItTakes)
{
    dlgfix::Load(dlgfix::kGeneral);
    ValueAlarm();
    Gorm().PowerOnRec.DevAddr = -1;
    Gorm().PowerOnRec.UseDevName = 1;
    dlg::TFieldLabels labels;
    labels.Write = QStringLiteral("Device");
    labels.Value = QStringLiteral("Value to write");
    struct Case {
        bool PowerOn;
        int Kind, Len, Type;
        const char* Dev;
        const char* Value;
        // Just the start of the message is given, because the list of valid devices may go on
        // after D.
        QString Head;
    };
    // The range line follows type and length: type 1 at length 0 shows -32768 to 32767, and type 3
    // at length 1 shows 0 to 99999999, which the nine digits of 123456789 exceed.
    const Case cases[] = {
        {false, 1, 0, 0, "Q1", "1",
         dlgfix::DeviceFaultHead("Device", "Q1") + u'\n' + dlgfix::Msg(kMsgValidDevices) + QStringLiteral(" D")},
        {false, 1, 0, 1, "D12", "",
         dlgfix::FaultHead(kMsgConditionValueError, "Value to write", "") + u'\n' +
             dlgfix::ValuesLine("-32768", "32767")},
        {true, 1, 1, 3, "D12", "123456789",
         dlgfix::FaultHead(kMsgConditionValueError, "Value to write", "123456789") + u'\n' +
             dlgfix::ValuesLine("0", "99999999")},
        {true, 1, 0, 0, "D12", "-1",
         dlgfix::FaultHead(kMsgConditionValueError, "Value to write", "-1") + u'\n' + dlgfix::ValuesLine("0", "65535")},
    };
    for (const Case& c : cases) {
        TSysSetLogic l(c.PowerOn, 0, true, nullptr);
        l.FormShow();
        l.C.Kind = c.Kind;
        l.C.ValLen = c.Len;
        l.C.ValType = c.Type;
        l.C.DevRefTxt = QLatin1String(c.Dev);
        (c.PowerOn ? l.C.EdtVal : l.C.CompTxt) = QLatin1String(c.Value);
        // Fault turns the message number from OK into text. It needs the same dialog, which still
        // holds the refused input to quote.
        const QString refusal = l.Fault(l.OkBtnClick(), labels);
        EXPECT_TRUE(refusal.startsWith(c.Head)) << c.Dev << " " << c.Value << ": " << refusal.toStdString();
    }
}
