// The function-key dialog's logic: the order of Set's checks on a record
// that a refusal leaves alone, what Set stores, the page-level refusals,
// Delete, the float entry and Close.
#include "dialogfixture.h"
#include "dialogs/funkeysetlogic.h"
#include "model/msgno.h"
#include "model/pgdatastr.h"
#include "objects/valuetext.h"
#include "project/projectrecords.h"
#include "ui/uiprompt.h"

#include <cstring>
#include <functional>
#include <tuple>
#include <gtest/gtest.h>

using namespace dlg;

namespace {

// Copies the record's raw memory, padding included, so two snapshots compare equal only when no
// byte of the record changed. Comparing field by field would miss a stray write to a field the
// test forgot to name.
std::vector<std::uint8_t> BytesOf(const TPgFunKeyRec& rec)
{
    std::vector<std::uint8_t> b(sizeof rec);
    std::memcpy(b.data(), &rec, sizeof rec);
    return b;
}

// Puts the shared project model into a known state for one test. The pages live in the global
// Gorm(), which outlasts the test, so the destructor drops them again. Up/down starts switched off
// and the passwords start at level 0, so a test that needs either turns it on itself.
struct Fix {
    Fix()
    {
        dlgfix::Load(dlgfix::kGeneral);
        KaType().DefaultBitText = QStringLiteral("M0");
        KaType().DefaultWordText = QStringLiteral("D1000");
        prj::ResetSysFunKeys();
        for (TPasswordRec& p : Gorm().Passwords)
            p.Level = 0;
        // Four pages give the change-page test a record behind its page index 3.
        for (int i = 0; i < 4; ++i)
            Gorm().PageRecs.push_back(std::make_unique<PgDataStr>());
        Gorm().EnableUD = false;
    }
    ~Fix() { Gorm().PageRecs.clear(); }
    // The logic is given a pointer to this fixture's page, so the fixture must outlive what Open
    // returns. FormShow runs before the logic is handed over, so callers start with a loaded
    // dialog. With sysLevel true Close writes the project's keys, with false the page's.
    TFunKeySetLogic Open(bool sysLevel = true)
    {
        TFunKeySetLogic l(sysLevel, &host.Page);
        l.FormShow();
        return l;
    }
    dlgfix::Host host;
};

// Row r with kind k chosen as a user does.
void Choose(TFunKeySetLogic& l, int r, int k)
{
    // The row has to be selected before the kind is picked, because BtnType_BoxChange judges the
    // kind against the current row: the same kind can pass on row 1 and be refused on an arrow. A
    // refusal is reported by the EXPECT, but the calling test goes on.
    l.C.Row = r;
    l.FunKey_GridClick();
    l.C.Kind = k;
    EXPECT_EQ(l.BtnType_BoxChange(), kPass);
}

} // namespace

// Each case makes one entry wrong on an otherwise acceptable key and expects the message of the
// check that meets it. The return value alone would not show a half-finished store, so the
// record's bytes, the used flags and the Modified mark are compared as well.
TEST(FunKeySetLogic, SetChecksInOrderAndARefusalLeavesTheRecord)
{
    struct Case {
        const char* name;
        int row, kind;
        // Runs after the row and kind are chosen, so it overrides whatever defaults the kind
        // change filled in.
        std::function<void(TFunKeySetLogic&)> edit;
        int msg;
    };
    // Builds the edit for the digit and limit cases; i and d are the digit counts before and after
    // the point. D12 is a valid word device, so the write check passes and Set gets as far as the
    // digits and limits.
    const auto input = [](int type, int len, int i, int d, const char* max, const char* min) {
        return [=](TFunKeySetLogic& l) {
            l.C.WriteTxt = QStringLiteral("D12");
            l.C.ValType = type;
            l.C.ValLen = len;
            // Int is a list index that starts at one digit, while Dec is the count itself. Two
            // digits before the point therefore go in as 1, just as SetAcceptsAndStores enters 1
            // and reads back IntDigits 2.
            l.C.Int = i - 1;
            l.C.Dec = d;
            l.C.Max = QString::fromLatin1(max);
            l.C.Min = QString::fromLatin1(min);
        };
    };
    const auto none = [](TFunKeySetLogic&) {};
    // Kinds are given as plain numbers: 7 takes digits and limits, 8 a constant, 9 a step, 10 a
    // bound and 11 a target page. For the digit cases, 3 and 3 make six digits where 65535 has
    // five, and a 32-bit hex value has at most eight. With 2 and 1 digits the limits may reach
    // three digits, so 999 passes while 1000 and -1000 are refused, and 9.9 fails for its point
    // although one decimal is set.
    const Case cases[] = {
        {"up while up/down is off", fkUp, 0, none, kMsgUpDownNotRedefinable},
        {"maintained on an arrow", fkLeft, 0, [](TFunKeySetLogic& l) { l.C.Kind = bkMaintained; },
         kMsgUpDownNotRedefinable},
        {"no kind", 1, 0, [](TFunKeySetLogic& l) { l.C.Kind = -1; }, kMsgButtonKindNotSet},
        {"three password characters", 1, 0, [](TFunKeySetLogic& l) { l.C.Pass = QStringLiteral("abc"); },
         kMsgPasswordError},
        {"a password sign", 1, 0, [](TFunKeySetLogic& l) { l.C.Pass = QStringLiteral("ab-1"); },
         kMsgPasswordError},
        {"level without a password", 1, 0, [](TFunKeySetLogic& l) { l.C.Level = 3; }, kMsgUserLevelError},
        {"empty write", 1, 0, [](TFunKeySetLogic& l) { l.C.WriteTxt.clear(); }, kMsgAssociationEmpty},
        {"word for a bit key", 1, 0, [](TFunKeySetLogic& l) { l.C.WriteTxt = QStringLiteral("D12"); },
         kMsgWriteFrameTypeError},
        {"value mode at 16 bits on a 32-bit range", 1, 6,
         [](TFunKeySetLogic& l) {
             // Value mode has to be on before Set looks at the write device, so that a word device
             // is what the key expects and the refusal comes from its length.
             l.Val_RdoClick();
             l.C.WriteTxt = QStringLiteral("C200");
         },
         kMsgValueLengthError},
        {"bad read", 1, 0,
         [](TFunKeySetLogic& l) {
             // The write device is still a valid bit here, so the read device is what stops Set.
             l.C.ReadChk = true;
             l.C.ReadTxt = QStringLiteral("D12");
         },
         kMsgReadFrameTypeError},
        {"read on a 32-bit range", 1, 6,
         [](TFunKeySetLogic& l) {
             // D12 is an acceptable 16-bit write device, which leaves the 32-bit C200 in the read
             // field as the cause of the refusal.
             l.Val_RdoClick();
             l.C.WriteTxt = QStringLiteral("D12");
             l.C.ReadChk = true;
             l.C.ReadTxt = QStringLiteral("C200");
         },
         kMsgValueLengthError},
        {"bad notify", 1, 0,
         [](TFunKeySetLogic& l) {
             // The notify device must be a bit: the default M0 is accepted in other tests, the
             // word D12 is not.
             l.C.CallChk = true;
             l.C.CallTxt = QStringLiteral("D12");
         },
         kMsgNotifyFrameTypeError},
        {"3 and 3 digits unsigned 16-bit", 1, 7, input(dtUnsigned, 0, 3, 3, "1", "0"), kMsgDigitCountError},
        {"9 hex digits at 32 bits", 1, 7, input(dtHex, 1, 9, 0, "1", "0"), kMsgDigitCountError},
        {"a decimal point", 1, 7, input(dtSigned, 0, 2, 1, "9.9", "0"), kMsgLimitTypeError},
        {"maximum below minimum", 1, 7, input(dtSigned, 0, 2, 1, "5", "10"), kMsgMaxMinValueError},
        {"maximum with too many digits", 1, 7, input(dtSigned, 0, 2, 1, "1000", "0"), kMsgMaxValueError},
        {"minimum with too many digits", 1, 7, input(dtSigned, 0, 2, 1, "999", "-1000"), kMsgMinValueError},
        {"empty constant", 1, 8, [](TFunKeySetLogic& l) { l.C.Normal.clear(); }, kMsgConstantError},
        {"step beyond 16 bits", 1, 9,
         [](TFunKeySetLogic& l) {
             // ValLen 1 selects 32 bits, yet 70000 is still refused: the step is held to 16 bits,
             // at most 65535, whatever the value's length.
             l.C.ValLen = 1;
             l.C.AddVal = QStringLiteral("70000");
         },
         kMsgStepValueError},
        {"empty bound", 1, 10, [](TFunKeySetLogic& l) { l.C.Bound.clear(); }, kMsgBoundError},
        {"no page", 1, 11, none, kMsgTargetPageError},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new fixture per case reloads the global project, so nothing set by one case reaches
        // the next.
        Fix f;
        TFunKeySetLogic l = f.Open();
        // The row holds a key already, which a refusal must leave as it is.
        Choose(l, 1, bkSetOn);
        l.C.WriteTxt = QStringLiteral("M9");
        ASSERT_EQ(l.SetBtnClick(), kPass);
        const auto used = l.KeyUsed;
        // The row is selected again because some cases work on an arrow key, not on row 1, which
        // was just stored.
        l.C.Row = c.row;
        l.FunKey_GridClick();
        l.C.Kind = c.kind;
        // The result is left unchecked since the up-key case is refused here already. A refusal
        // also puts Kind back, to -1 on an empty key, so the next line sets it again. Without
        // that, Set would answer that no kind is set and the intended check would not be reached.
        l.BtnType_BoxChange();
        l.C.Kind = c.kind;
        c.edit(l);
        // Edits sit in l.C until Set succeeds, so a snapshot taken after them still shows the
        // stored record.
        const std::vector<std::uint8_t> before = BytesOf(l.KeyRecs[std::size_t(c.row)]);
        // The successful Set above marked the project as changed; the mark is cleared so that only
        // the refused Set could raise it.
        Gorm().Modified = false;
        EXPECT_EQ(l.SetBtnClick(), c.msg);
        // A password refusal has one side effect on the form: the field is emptied.
        if (c.msg == kMsgPasswordError) {
            EXPECT_TRUE(l.C.Pass.isEmpty());
        }
        EXPECT_EQ(BytesOf(l.KeyRecs[std::size_t(c.row)]), before);
        EXPECT_EQ(l.KeyUsed, used);
        EXPECT_FALSE(Gorm().Modified);
    }
}

TEST(FunKeySetLogic, SetAcceptsAndStores)
{
    Fix f;
    // A user level above 0 is accepted only if a password entry has it. The fixture zeroed them
    // all, so level 3 needs this one.
    Gorm().Passwords[2].Level = 3;
    TFunKeySetLogic l = f.Open();

    // Signed 16-bit, 2 and 1 digits: the sign is not counted.
    Choose(l, 2, bkInputValue);
    l.C.WriteTxt = QStringLiteral("D12");
    l.C.ValType = dtSigned;
    l.C.Int = 1;
    l.C.Dec = 1;
    l.C.Max = QStringLiteral("999");
    l.C.Min = QStringLiteral("-999");
    l.C.Pass = QStringLiteral("ab12");
    l.C.Level = 3;
    l.C.ReadChk = true;
    // Ticking the read box copies the write device into the read field, which is why ReadAddr
    // equals WriteAddr below.
    l.DevRd_ChkClick();
    Gorm().Modified = false;
    ASSERT_EQ(l.SetBtnClick(), kPass);
    const TPgFunKeyRec& k = l.KeyRecs[2];
    EXPECT_EQ(k.BtnKind, bkInputValue);
    EXPECT_EQ(k.StateTarget, btValue);
    EXPECT_EQ(k.KindVal1, 999);
    EXPECT_EQ(k.KindVal2, -999);
    EXPECT_EQ(k.IntDigits, 2);
    EXPECT_EQ(k.DecDigits, 1);
    // The expected address comes from the project's own converter, so the test does not depend on
    // how the PLC type numbers its devices.
    EXPECT_EQ(k.WriteAddr, std::int32_t(KaType().DevTextToAddr(u"D12", {.Kind = 1})));
    EXPECT_EQ(k.ReadAddr, k.WriteAddr);
    EXPECT_EQ(k.ReadUsed, 1);
    // An unticked notify device is stored as address -1.
    EXPECT_EQ(k.CallAddr, -1);
    EXPECT_EQ(k.UserLevel, 3);
    // Letters are stored in upper case, so the ab12 typed above comes back as AB12 in both the
    // record and the field. Only the first four of the five bytes hold characters.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(k.Password.data()), 4), "AB12");
    EXPECT_EQ(l.C.Pass, QStringLiteral("AB12"));
    EXPECT_EQ(l.KeyUsed[2], 1);
    EXPECT_TRUE(Gorm().Modified);
    EXPECT_EQ(l.C.Row, 2);
    EXPECT_EQ(l.C.Kind, bkInputValue);

    // An empty password stays none; level 0 needs no entry.
    Choose(l, 3, bkPulseOn);
    EXPECT_EQ(l.C.StaNum, QStringLiteral("1"));
    ASSERT_EQ(l.SetBtnClick(), kPass);
    // 255 in the first byte marks a key without a password.
    EXPECT_EQ(l.KeyRecs[3].Password[0], 255);
    EXPECT_EQ(l.KeyRecs[3].StateTarget, btBit);
    EXPECT_EQ(l.KeyRecs[3].TotalState, 1);

    // A value-mode multi-state key keeps no type or length.
    Choose(l, 4, bkMultiState);
    l.Val_RdoClick();
    l.C.WriteTxt = QStringLiteral("D20");
    l.C.StaNum = QStringLiteral("5");
    // The typed count takes effect in the key-up handler, so it has to be called after the text is
    // set.
    l.StaNum_TxtKeyUp();
    l.C.StateTo = 1;
    ASSERT_EQ(l.SetBtnClick(), kPass);
    EXPECT_EQ(l.KeyRecs[4].StateTarget, btValue);
    EXPECT_EQ(l.KeyRecs[4].TotalState, 5);
    EXPECT_EQ(l.KeyRecs[4].StateStep, 1);
    // 255 stands for "not set" in both the type and the length of this key.
    EXPECT_EQ(l.KeyRecs[4].ValType, 255);
    EXPECT_EQ(l.KeyRecs[4].Is32Bit, 255);
    EXPECT_EQ(l.C.Target, btValue);

    // Change page and password keep no reference, whatever the edits held.
    for (const int kind : {bkChangePage, bkSetPassword}) {
        SCOPED_TRACE(kind);
        // The row first becomes a bit key with a notify device, so there is a real call address
        // for the new kind to clear.
        Choose(l, 5, bkSetOn);
        l.C.CallChk = true;
        l.Call_ChkClick();
        ASSERT_EQ(l.SetBtnClick(), kPass);
        EXPECT_NE(l.KeyRecs[5].CallAddr, -1);
        l.C.Kind = kind;
        EXPECT_EQ(l.BtnType_BoxChange(), kPass);
        EXPECT_TRUE(l.C.WriteTxt.isEmpty());
        // The text is put back after the kind change emptied it, to show that Set ignores the
        // field for these two kinds and does not merely find it empty.
        l.C.WriteTxt = QStringLiteral("M4");
        l.C.Page = 3;
        ASSERT_EQ(l.SetBtnClick(), kPass);
        const TPgFunKeyRec& p = l.KeyRecs[5];
        EXPECT_EQ(std::tie(p.WriteAddr, p.ReadAddr, p.CallAddr), std::make_tuple(-1, -1, -1));
        EXPECT_EQ(p.CallUsed, 0);
        EXPECT_EQ(p.WritePanelMem + p.ReadPanelMem + p.CallPanelMem, 0);
        EXPECT_EQ(p.WriteUseDevName, 1);
        EXPECT_EQ(p.WriteStation, Gorm().DefStation);
        // Only the change-page kind keeps the page number, and it does so in KindVal1.
        if (kind == bkChangePage) {
            EXPECT_EQ(p.KindVal1, 3);
        }
    }
}

TEST(FunKeySetLogic, PageLevelKeysAndArrowRules)
{
    Fix f;
    // Marks key 3 as taken on this page. At page level such a row refuses all the kinds and shows
    // the message in the grid.
    f.host.Page.ObjKeyUsed[3] = 1;
    TFunKeySetLogic l = f.Open(false);
    // Only two kind texts are given, so the kinds after the second have none and leave their grid
    // cell empty. The grid is filled again because the texts arrive after FormShow.
    l.KindTexts = QStringList{QStringLiteral("On"), QStringLiteral("Off")};
    l.FillKeyGrid();
    EXPECT_EQ(l.Caption(), ui::MessageText(kMsgFunctionKeySet));
    EXPECT_EQ(l.C.Names.at(fkDown), QStringLiteral("Down"));
    EXPECT_EQ(l.C.Grid.at(3), ui::MessageText(kMsgKeyUsed));
    EXPECT_EQ(l.C.Grid.at(fkUp), ui::MessageText(kMsgUpDownNotRedefinable));
    EXPECT_EQ(l.C.Grid.at(fkDown), ui::MessageText(kMsgUpDownNotRedefinable));
    EXPECT_TRUE(l.C.Grid.at(fkLeft).isEmpty());

    l.C.Row = 3;
    l.FunKey_GridClick();
    for (int k = 0; k < kBtnKinds; ++k) {
        // The refusal sets Kind back to -1, so it has to be set anew on every pass.
        l.C.Kind = k;
        EXPECT_EQ(l.BtnType_BoxChange(), kMsgKeyUsed);
        EXPECT_EQ(l.C.Kind, -1);
    }
    l.C.Row = fkDown;
    l.FunKey_GridClick();
    l.C.Kind = bkSetOn;
    EXPECT_EQ(l.BtnType_BoxChange(), kMsgUpDownNotRedefinable);
    EXPECT_EQ(l.C.Kind, -1);

    // Left keeps its kind when the maintained kind is picked.
    Choose(l, fkLeft, bkAlternate);
    l.C.WriteTxt = QStringLiteral("M2");
    // The kind must be stored first: a refused choice falls back to the record's kind, here
    // bkAlternate, where an undefined key falls back to -1.
    ASSERT_EQ(l.SetBtnClick(), kPass);
    l.C.Kind = bkMaintained;
    EXPECT_EQ(l.BtnType_BoxChange(), kMsgUpDownNotRedefinable);
    EXPECT_EQ(l.C.Kind, bkAlternate);
    EXPECT_EQ(l.C.Grid.at(fkLeft), QString()); // "Alternate" is no text of this list

    // With up/down switched on, Up takes a kind; a new page's key has no password.
    Gorm().EnableUD = true;
    Choose(l, fkUp, bkSetOff);
    EXPECT_TRUE(l.C.Pass.isEmpty());
    ASSERT_EQ(l.SetBtnClick(), kPass);
    EXPECT_EQ(l.C.Grid.at(fkUp), QStringLiteral("Off"));
    Choose(l, 1, bkSetOff);
    ASSERT_EQ(l.SetBtnClick(), kPass);
    EXPECT_EQ(l.C.Grid.at(1), QStringLiteral("Off"));
    // Close is what carries the working copy over to the page. The system keys' flags must stay as
    // they were.
    l.CloseBtnClick();
    EXPECT_EQ(f.host.Page.PgKeyUsed[1], 1);
    EXPECT_EQ(f.host.Page.FunKeys[fkUp].BtnKind, bkSetOff);
    EXPECT_EQ(Gorm().SysFunKeyUsed[1], 0);
}

TEST(FunKeySetLogic, DeleteResetsTheKeyAndMarksTheProject)
{
    Fix f;
    Gorm().Com1Slave = true; // reset keys keep their panel-memory flags
    TFunKeySetLogic l = f.Open();
    // Three keys are defined so that, with row 8 deleted, row 6 is left as the last one to be
    // selected.
    for (const int r : {2, 6, 8}) {
        Choose(l, r, bkIncrement);
        l.C.WriteTxt = QStringLiteral("D30");
        l.C.Pass = QStringLiteral("1234");
        // A station other than the default lets the deleted key show that its station goes back to
        // DefStation.
        l.Write.RefStation = 7;
        l.Write.RefPanelMem = false;
        ASSERT_EQ(l.SetBtnClick(), kPass);
    }
    // The first dialog has to be closed so that the second one loads these keys from the project.
    l.CloseBtnClick();
    TFunKeySetLogic d = f.Open();
    EXPECT_EQ(d.C.Row, 0); // opening selects the first row
    d.C.Row = 8;
    d.FunKey_GridClick();
    // Taken by value, since Delete rewrites the record in place and a reference would show the new
    // contents.
    const TPgFunKeyRec before = d.KeyRecs[8];
    Gorm().Modified = false;
    d.DelBtnClick();
    const TPgFunKeyRec& k = d.KeyRecs[8];
    EXPECT_EQ(k.BtnKind, bkNone);
    EXPECT_EQ(std::tie(k.WriteStation, k.ReadStation, k.CallStation),
              std::tie(Gorm().DefStation, Gorm().DefStation, Gorm().DefStation));
    EXPECT_EQ(std::tie(k.WriteAddr, k.ReadAddr, k.CallAddr), std::make_tuple(-1, -1, -1));
    EXPECT_EQ(std::tie(k.WritePort, k.ReadPort, k.CallPort), std::tie(Gorm().DefPort, Gorm().DefPort, Gorm().DefPort));
    EXPECT_EQ(std::tie(k.WriteUseDevName, k.ReadUseDevName, k.CallUseDevName), std::make_tuple(1, 1, 1));
    EXPECT_EQ(std::tie(k.WritePanelMem, k.ReadPanelMem, k.CallPanelMem),
              std::tie(before.WritePanelMem, before.ReadPanelMem, before.CallPanelMem));
    EXPECT_EQ(k.TotalState, 1);
    EXPECT_EQ(k.UserLevel, 0);
    EXPECT_EQ(k.Password, (std::array<std::uint8_t, 5>{255, 255, 255, 255, 0}));
    // Delete is not a full wipe: the kind's value, the value type and the target stay in the
    // record, and the key counts as undefined through BtnKind and KeyUsed.
    EXPECT_EQ(std::tie(k.KindVal1, k.ValType, k.StateTarget),
              std::tie(before.KindVal1, before.ValType, before.StateTarget));
    EXPECT_EQ(d.KeyUsed[8], 0);
    EXPECT_TRUE(Gorm().Modified);
    EXPECT_EQ(d.C.Row, 6); // the last key still defined
    EXPECT_EQ(d.C.Kind, bkIncrement);
    EXPECT_EQ(Gorm().SysFunKeyUsed[8], 1) << "the project changes at Close only";

    d.DelAllBtnClick();
    for (const TPgFunKeyRec& key : d.KeyRecs)
        EXPECT_EQ(key.BtnKind, bkNone);
    d.CloseBtnClick();
    // With all keys deleted, Close writes the flags as zeros, which the value-initialised array
    // stands for.
    EXPECT_EQ(Gorm().SysFunKeyUsed, (std::array<std::uint8_t, kFunKeyCount>{}));
}

TEST(FunKeySetLogic, FloatEntryStoresWholeNumbersAndLoadsBack)
{
    Fix f;
    TFunKeySetLogic l = f.Open();
    Choose(l, 0, bkInputValue);
    l.C.WriteTxt = QStringLiteral("D12");
    // kFloatIndex is a position in the type list, not the stored type. Set turns it into dtFloat
    // with Is32Bit 1, and loading the key turns it back. The length is fixed at 32 bits, so its
    // field is locked.
    l.C.ValType = TFunKeySetLogic::kFloatIndex;
    l.ValType_BoxChange();
    EXPECT_FALSE(l.C.LenEnabled);
    EXPECT_EQ(l.C.Max, QStringLiteral("2147483647"));
    l.C.Int = 5;
    l.C.Dec = 2;
    l.C.Max = QStringLiteral("123456");
    // Even a float key keeps its limits as whole numbers, so -1.5 is refused despite the two
    // decimals. Int 5 means six digits, which with Dec 2 leaves room for 123456.
    l.C.Min = QStringLiteral("-1.5");
    EXPECT_EQ(l.SetBtnClick(), kMsgLimitTypeError);
    l.C.Min = QStringLiteral("-2000");
    ASSERT_EQ(l.SetBtnClick(), kPass);
    const TPgFunKeyRec& k = l.KeyRecs[0];
    EXPECT_EQ(k.ValType, dtFloat);
    EXPECT_EQ(k.Is32Bit, 1);
    EXPECT_EQ(k.KindVal1, 123456);
    EXPECT_EQ(k.KindVal2, -2000);
    EXPECT_EQ(l.C.ValType, TFunKeySetLogic::kFloatIndex);
    EXPECT_FALSE(l.C.LenEnabled);
    EXPECT_EQ(l.C.Min, QStringLiteral("-2000"));

    // Set again without a change stores the same bytes.
    const std::vector<std::uint8_t> stored = BytesOf(k);
    // The form was reloaded from the record by the first Set, so equal bytes show that loading and
    // storing undo each other.
    ASSERT_EQ(l.SetBtnClick(), kPass);
    EXPECT_EQ(BytesOf(k), stored);

    // Only the input value takes the float entry.
    Choose(l, 1, bkSetConstant);
    l.C.ValType = TFunKeySetLogic::kFloatIndex;
    l.C.Normal = QStringLiteral("5");
    EXPECT_EQ(l.SetBtnClick(), kMsgConstantError);
}

TEST(FunKeySetLogic, CloseWithoutAChangeWritesBackTheSameBytes)
{
    Fix f;
    // Every byte set, padding included, at both levels.
    const auto fill = [](auto& keys, std::uint8_t byte) {
        // The whole array is filled as raw memory, as plain field assignments would leave the
        // padding unset. The two levels get different patterns so that a copy to the wrong level
        // shows up.
        const std::vector<std::uint8_t> bytes(sizeof keys, byte);
        std::memcpy(keys.data(), bytes.data(), bytes.size());
    };
    fill(Gorm().SysFunKeys, 0x5A);
    fill(f.host.Page.FunKeys, 0xA5);
    Gorm().SysFunKeys[4].BtnKind = bkMultiState;
    Gorm().SysFunKeyUsed[4] = 1;
    f.host.Page.PgKeyUsed[9] = 1;
    const auto sys = Gorm().SysFunKeys;
    const auto page = f.host.Page.FunKeys;
    for (const bool sysLevel : {true, false}) {
        SCOPED_TRACE(sysLevel);
        Gorm().Modified = false;
        TFunKeySetLogic l = f.Open(sysLevel);
        // Selecting a row loads its filled-in bytes into the form. That alone must neither alter
        // the record nor mark the project.
        l.C.Row = 7;
        l.FunKey_GridClick();
        l.CloseBtnClick();
        // Both levels are compared on both passes, so a Close that also touched the level not open
        // would fail.
        EXPECT_EQ(std::memcmp(Gorm().SysFunKeys.data(), sys.data(), sizeof sys), 0);
        EXPECT_EQ(std::memcmp(f.host.Page.FunKeys.data(), page.data(), sizeof page), 0);
        EXPECT_EQ(Gorm().SysFunKeyUsed[4], 1);
        EXPECT_EQ(f.host.Page.PgKeyUsed[9], 1);
        EXPECT_FALSE(Gorm().Modified);
    }
}

TEST(FunKeySetLogic, KindChangesSetDefaultsAndStateCounts)
{
    Fix f;
    TFunKeySetLogic l = f.Open();
    Choose(l, 0, bkMultiState);
    EXPECT_EQ(l.C.Target, btBit);
    EXPECT_EQ(l.C.StaNum, QStringLiteral("2"));
    EXPECT_EQ(l.WritePreset().DevKind, 1);
    l.C.StaNum = QStringLiteral("7");
    l.StaNum_TxtKeyUp(); // more than two states: the value target
    EXPECT_EQ(l.C.Target, btValue);
    EXPECT_EQ(l.WritePreset().DevKind, 2);
    // A count that is too large is not cut to the limit but goes back to 1.
    l.C.StaNum = QStringLiteral("300");
    l.StaNum_TxtKeyUp();
    EXPECT_EQ(l.C.StaNum, QStringLiteral("1"));
    l.C.StaNum = QStringLiteral("40");
    // Least-significant-bit mode allows 16 states, one for each bit of a word, and picking it cuts
    // 40 down to 16.
    l.Lsb_RdoClick();
    EXPECT_EQ(l.C.StaNum, QStringLiteral("16"));
    // Stepping past the limit wraps round: 17 becomes 1, unlike the typed 40, which was cut to 16.
    l.StaNum_UDClick(17);
    EXPECT_EQ(l.C.StaNum, QStringLiteral("1"));

    Choose(l, 0, bkIncrement);
    EXPECT_EQ(l.C.AddVal, QStringLiteral("1"));
    EXPECT_EQ(l.C.Bound, QStringLiteral("65535"));
    EXPECT_FALSE(l.C.WriteTxt.isEmpty());
    l.C.ReadChk = true;
    l.DevRd_ChkClick();
    EXPECT_EQ(l.C.ReadTxt, l.C.WriteTxt);
    // The read device belongs to the kind and is unticked when that changes; the notify device
    // below is kept.
    l.C.Kind = bkSetConstant;
    l.BtnType_BoxChange();
    EXPECT_FALSE(l.C.ReadChk);

    // A notify device stays through a change of kind.
    l.C.CallChk = true;
    l.Call_ChkClick();
    EXPECT_EQ(l.C.CallTxt, QStringLiteral("M0"));
    l.C.Kind = bkSetOn;
    l.BtnType_BoxChange();
    EXPECT_EQ(l.C.CallTxt, QStringLiteral("M0"));
}
