// The button kinds' rules: states and references by kind, targets and
// widths, defaults, presets, the state count rules and the checks of OK.
#include "dialogfixture.h"
#include "dialogs/btnkind.h"
#include "dialogs/btnsetlogic.h"
#include "dialogs/funkeysetlogic.h"
#include "model/msgno.h"
#include "objects/kabtn.h"
#include "objects/panelrecords.h"
#include "objects/valuetext.h"
#include "project/projectrecords.h"

#include <gtest/gtest.h>

using namespace dlg;

// Each row gives a kind and what each rule answers for it. A kind without a write reference also
// has no read or call reference and no codec width, shown by -1. Kind 8 is the one that writes but
// has nothing to read back.
TEST(BtnKind, StatesReferencesAndGroupsByKind)
{
    struct Row {
        int kind, states;
        bool write, read, call, level;
        int w; // codec width with the bit target
        int devKind; // picker preset
    };
    // The last three rows are no usable kinds: 255 is a button without a kind, -1 a list with
    // nothing chosen, 13 a number past the last kind tested. They must give zero states and no
    // references instead of falling into a neighbouring kind's answer.
    const Row rows[] = {
        {0, 2, true, true, true, true, 0, 1},       {4, 2, true, true, true, true, 0, 1},
        {5, 2, true, true, true, false, 0, 1},      {6, 2, true, true, true, true, 0, 1},
        {7, 1, true, true, true, true, 16, 2},      {8, 1, true, false, true, true, 16, 2},
        {10, 1, true, true, true, true, 16, 2},     {11, 1, false, false, false, true, -1, 0},
        {12, 1, false, false, false, true, -1, 0},  {255, 0, false, false, false, true, -1, 0},
        {-1, 0, false, false, false, true, -1, 0},  {13, 0, false, false, false, true, -1, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.kind);
        EXPECT_EQ(BtnKindStates(r.kind), r.states);
        EXPECT_EQ(BtnHasWriteRef(r.kind), r.write);
        EXPECT_EQ(BtnHasReadRef(r.kind), r.read);
        EXPECT_EQ(BtnHasCallRef(r.kind), r.call);
        EXPECT_EQ(BtnHasLevel(r.kind), r.level);
        // Arrow keys share the level column because the two rules agree for each row. Kind 5 has
        // neither, while the kinds without references have both.
        EXPECT_EQ(BtnTakesArrowKeys(r.kind), r.level);
        EXPECT_EQ(BtnCodecWidth(r.kind, btBit), r.w);
        // The preset's device kind is 1 for the bit kinds, 2 for the word kinds and 0 where no
        // device is taken. The bit target passed in does not turn kind 7 into a bit kind.
        EXPECT_EQ(BtnPickerPreset(r.kind, btBit, 1).DevKind, r.devKind);
    }

    // A new button shows no kind group; each kind its own.
    const TBtnGroups none = BtnGroupsByKind(255);
    EXPECT_FALSE(none.Complex || none.ValIn || none.Normal || none.Add || none.PgChg || none.ValTypeLen);
    EXPECT_TRUE(BtnGroupsByKind(6).Complex && BtnGroupsByKind(6).StateCount);
    EXPECT_TRUE(BtnGroupsByKind(7).ValIn && BtnGroupsByKind(7).ValTypeLen);
    EXPECT_TRUE(BtnGroupsByKind(8).Normal);
    EXPECT_TRUE(BtnGroupsByKind(10).Add);
    EXPECT_TRUE(BtnGroupsByKind(11).PgChg && !BtnGroupsByKind(11).References);
    EXPECT_FALSE(BtnGroupsByKind(12).References);
    EXPECT_TRUE(BtnGroupsByKind(0).References && !BtnGroupsByKind(0).StateCount);
}

// Only a multi-state button, kind 6, can choose its target. For the other kinds tried here the
// target follows from the kind, whatever the caller passes.
TEST(BtnKind, MultiStateTargetsSetWidthPresetAndCountRange)
{
    EXPECT_EQ(BtnCodecWidth(6, btValue), 16);
    EXPECT_EQ(BtnCodecWidth(6, btLsb), 32);
    EXPECT_EQ(BtnTargetOf(6, btLsb), btLsb);
    // Kind 3 is asked for with the LSB target and still answers bit; kind 9 is asked for with bit
    // and answers value. A target left over from an earlier multi-state choice therefore cannot
    // leak into another kind.
    EXPECT_EQ(BtnTargetOf(3, btLsb), btBit);
    EXPECT_EQ(BtnTargetOf(9, btBit), btValue);
    EXPECT_EQ(BtnPickerPreset(6, btValue, 1).DevKind, 2);
    EXPECT_EQ(BtnPickerPreset(6, btValue, 1).ValueLen, 1);
    EXPECT_EQ(BtnPickerPreset(6, btLsb, 0).DevKind, 3);
    EXPECT_EQ(BtnPickerPreset(3, btBit, 1).ValueLen, 0); // a bit asks for no length
    // The chosen length is passed on for kind 8 but forced to 0 for kind 2, which works on a
    // single bit.
    EXPECT_EQ(BtnValueLength(2, 1), 0);
    EXPECT_EQ(BtnValueLength(8, 1), 1);

    struct Wrap {
        std::uint8_t target;
        int position, count;
    };
    // The up and down arrows run in a ring from 1 to the target's top: 16 for LSB, 255 for value,
    // 2 for bit. One step past the top gives 1, and one step below 1 gives the top, so LSB 17
    // becomes 1 and LSB 0 becomes 16. Counts inside the range stay as they are.
    for (const Wrap& w : {Wrap{btLsb, 17, 1}, Wrap{btLsb, 0, 16}, Wrap{btLsb, 16, 16}, Wrap{btValue, 256, 1},
                          Wrap{btValue, 0, 255}, Wrap{btValue, 254, 254}, Wrap{btBit, 3, 1}, Wrap{btBit, 0, 2},
                          Wrap{btBit, 2, 2}}) {
        SCOPED_TRACE(testing::Message() << int(w.target) << " " << w.position);
        EXPECT_EQ(BtnWrapStateCount(w.position, w.target), w.count);
    }
}

TEST(BtnKind, TypedStateCount)
{
    struct Case {
        const char* typed;
        int count;
        const char* shown;
    };
    // Typed text is not wrapped or cut to the nearest bound as the arrows' positions are: whatever
    // is not a whole number from 1 to 255 becomes 1. So 256 gives 1, not 255, and "2a" gives 1,
    // not 2. The eleven-digit entry is too big for a 32-bit int and must end the same way. The
    // shown text is replaced along with the count, so the two cannot differ.
    for (const Case& c : {Case{"7", 7, "7"}, Case{"255", 255, "255"}, Case{"256", 1, "1"}, Case{"300", 1, "1"},
                          Case{"0", 1, "1"}, Case{"", 1, "1"}, Case{"-3", 1, "1"}, Case{"2a", 1, "1"},
                          Case{"99999999999", 1, "1"}}) {
        SCOPED_TRACE(c.typed);
        const TStateCount s = BtnStateCountText(QString::fromLatin1(c.typed));
        EXPECT_EQ(s.Count, c.count);
        EXPECT_EQ(s.Text, QString::fromLatin1(c.shown));
    }
}

TEST(BtnKind, DefaultDeviceFollowsTheWriteCopysMemory)
{
    dlgfix::Load(dlgfix::kGeneral);
    // The defaults are set here so that the expected texts do not depend on what the loaded
    // project holds.
    KaType().DefaultBitText = QStringLiteral("M0");
    KaType().DefaultWordText = QStringLiteral("D1000");
    TRefWorkingCopy plc;
    EXPECT_EQ(BtnDefaultDevice(true, plc), QStringLiteral("M0"));
    EXPECT_EQ(BtnDefaultDevice(false, plc), QStringLiteral("D1000"));
    // The same call with the working copy pointing at panel memory takes the name from the
    // project's panel devices. The bit default is that name followed by the first number of its
    // first range.
    TRefWorkingCopy panel{.RefPanelMem = true};
    const TDeviceRec& b = Gorm().HmiBitDev;
    EXPECT_EQ(BtnDefaultDevice(true, panel), b.Name + QString::number(b.RangeFirst.at(0)));
    EXPECT_TRUE(BtnDefaultDevice(false, panel).startsWith(Gorm().HmiWordDev.Name));
}

TEST(BtnKind, LevelNeedsAPasswordOfThatLevel)
{
    dlgfix::Load(dlgfix::kGeneral);
    // All levels from the loaded project are cleared first, so the password set below is the only
    // one with a level above 0.
    for (TPasswordRec& p : Gorm().Passwords)
        p.Level = 0;
    Gorm().Passwords[4].Level = 2;
    EXPECT_EQ(CheckUserLevel(0), kPass);
    EXPECT_EQ(CheckUserLevel(2), kPass);
    // Level 3 is refused although a level 2 password exists: a password of a lower level does not
    // stand in for it. Level -1 is refused too and is not read as level 0.
    EXPECT_EQ(CheckUserLevel(3), kMsgUserLevelError);
    EXPECT_EQ(CheckUserLevel(5), kMsgUserLevelError);
    EXPECT_EQ(CheckUserLevel(-1), kMsgUserLevelError);
}

TEST(BtnKind, ReferenceChecksInOrder)
{
    dlgfix::Load(dlgfix::kGeneral);
    // Only the write text is filled in. The read and call references stay switched off until a
    // case sets their flags, so a case without them tests the write reference alone.
    auto refs = [](const char* write) {
        TBtnRefs r;
        r.WriteText = QString::fromLatin1(write);
        return r;
    };
    struct Case {
        const char* name;
        int kind;
        std::uint8_t target;
        int len;
        TBtnRefs refs;
        int msg;
    };
    // The write device M3 is right for a bit kind, so the word device D12 in the read reference is
    // the first thing that can fail. The bad notify case is built the same way.
    TBtnRefs badRead = refs("M3");
    badRead.ReadUsed = true;
    badRead.ReadText = QStringLiteral("D12");
    // D12 passes as a 16-bit write device, which leaves C200, a device in a 32-bit range, to be
    // refused as the read reference.
    TBtnRefs longRead = refs("D12");
    longRead.ReadUsed = true;
    longRead.ReadText = QStringLiteral("C200");
    TBtnRefs badCall = refs("M3");
    badCall.CallUsed = true;
    badCall.CallText = QStringLiteral("D12");
    // Read follows the kind and is a word here, but the notify reference is a bit even when the
    // kind writes words, hence M4 beside D12 and D13.
    TBtnRefs goodAll = refs("D12");
    goodAll.ReadUsed = goodAll.CallUsed = true;
    goodAll.ReadText = QStringLiteral("D13");
    goodAll.CallText = QStringLiteral("M4");
    TBtnRefs unusedRead = refs("D12");
    unusedRead.ReadText = QStringLiteral("junk"); // the box is unchecked
    // Length counts only where the kind has one. The bit kind passes with length 1 because it is
    // ignored, while C200 passes for the input kind with length 1 and is refused for a multi-state
    // value, which is 16 bits wide. Kinds 11 and 12 pass with an empty or senseless write text
    // because they keep no references.
    const Case cases[] = {
        {"empty write", 0, btBit, 0, refs(""), kMsgAssociationEmpty},
        {"word for a bit kind", 0, btBit, 0, refs("D12"), kMsgWriteFrameTypeError},
        {"bit kind, 32-bit list", 0, btBit, 1, refs("M3"), kPass},
        {"bad read", 0, btBit, 0, badRead, kMsgReadFrameTypeError},
        {"bad notify", 0, btBit, 0, badCall, kMsgNotifyFrameTypeError},
        {"value target 16-bit on a 32-bit range", 6, btValue, 0, refs("C200"), kMsgValueLengthError},
        {"value target read on a 32-bit range", 6, btValue, 0, longRead, kMsgValueLengthError},
        {"value target 16-bit", 6, btValue, 0, goodAll, kPass},
        {"input 32-bit on a 32-bit range", 7, btValue, 1, refs("C200"), kPass},
        {"unchecked read is not looked at", 9, btValue, 0, unusedRead, kPass},
        {"change page", 11, btValue, 0, refs(""), kPass},
        {"password", 12, btValue, 0, refs("junk"), kPass},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CheckBtnRefs(c.kind, c.target, c.len, c.refs), c.msg);
    }
}

TEST(BtnKind, KindValueChecks)
{
    // The maximum comes before the minimum in the arguments. The digits are counts here, whereas
    // the dialog's control for the integer digits holds a list index that is one less.
    auto input = [](int type, int len, int i, int d, const char* max, const char* min) {
        TBtnKindValues v;
        v.Type = type;
        v.Len = len;
        v.IntDigits = i;
        v.DecDigits = d;
        v.Max = QString::fromLatin1(max);
        v.Min = QString::fromLatin1(min);
        return v;
    };
    TBtnKindValues constant;
    constant.Type = dtSigned;
    constant.Len = 0;
    TBtnKindValues step;
    step.Type = dtUnsigned;
    step.Len = 1;
    // 100000 does not fit 16 bits, so the bound can pass only if it is read at the chosen 32-bit
    // length. The step stays at 16 bits in the same record, which is why 70000 is refused there.
    step.Bound = QStringLiteral("100000");
    struct Case {
        const char* name;
        int kind;
        TBtnKindValues v;
        int msg;
    };
    // The record is taken by value, so each case changes its own copy and the shared constant and
    // step records keep their missing fields for the other cases.
    auto with = [](TBtnKindValues v, auto set) {
        set(v);
        return v;
    };
    // Integer and decimal digits are added and held against what the length can show: 3 + 2 = 5
    // fits 16 bits, 4 + 2 = 6 does not, and 6 + 4 = 10 fits 32 bits. Hex allows 4 digits at 16
    // bits and ignores the decimals. A limit can fit the digits and still fail: 99999 has five
    // digits but exceeds 65535. The limits are whole numbers without a point, and with two digits
    // both 100 and -100 are too long.
    const Case cases[] = {
        {"3 + 2 digits, 5-digit limits", 7, input(dtUnsigned, 0, 3, 2, "65535", "0"), kPass},
        {"3 + 2 digits at 32-bit", 7, input(dtUnsigned, 1, 3, 2, "99999", "0"), kPass},
        {"4 + 2 digits 16-bit", 7, input(dtUnsigned, 0, 4, 2, "100", "0"), kMsgDigitCountError},
        {"6 + 4 digits 32-bit", 7, input(dtSigned, 1, 6, 4, "100", "0"), kPass},
        {"hex 5 digits", 7, input(dtHex, 0, 5, 0, "FF", "0"), kMsgDigitCountError},
        {"hex 5 digits, decimals not counted", 7, input(dtHex, 0, 5, 3, "FF", "0"), kMsgDigitCountError},
        {"hex 4 digits", 7, input(dtHex, 0, 4, 0, "FFFF", "0"), kPass},
        {"beyond 16 bits", 7, input(dtUnsigned, 0, 3, 2, "99999", "0"), kMsgLimitTypeError},
        {"a point", 7, input(dtUnsigned, 0, 3, 2, "123.45", "0"), kMsgLimitTypeError},
        {"empty min", 7, input(dtUnsigned, 0, 3, 2, "10", ""), kMsgLimitTypeError},
        {"no type", 7, input(-1, 0, 3, 2, "10", "0"), kMsgLimitTypeError},
        {"max below min", 7, input(dtUnsigned, 0, 3, 2, "9", "10"), kMsgMaxMinValueError},
        {"equal", 7, input(dtUnsigned, 0, 3, 2, "10", "10"), kPass},
        {"max too many digits", 7, input(dtUnsigned, 0, 2, 0, "100", "0"), kMsgMaxValueError},
        {"min too many digits", 7, input(dtSigned, 0, 2, 0, "10", "-100"), kMsgMinValueError},
        {"constant", 8, with(constant, [](auto& v) { v.Normal = QStringLiteral("-5"); }), kPass},
        {"constant empty", 8, constant, kMsgConstantError},
        {"constant beyond 16 bits", 8, with(constant, [](auto& v) { v.Normal = QStringLiteral("40000"); }),
         kMsgConstantError},
        {"step beyond 16 bits at 32-bit", 9, with(step, [](auto& v) { v.AddVal = QStringLiteral("70000"); }),
         kMsgStepValueError},
        {"step and 32-bit bound", 9, with(step, [](auto& v) { v.AddVal = QStringLiteral("7"); }), kPass},
        {"bound empty", 10,
         with(step,
              [](auto& v) {
                  // The step is made valid first; otherwise the missing step could be refused
                  // before the empty bound is reached.
                  v.AddVal = QStringLiteral("7");
                  v.Bound.clear();
              }),
         kMsgBoundError},
        {"no page", 11, TBtnKindValues{}, kMsgTargetPageError},
        {"page 0", 11, with(TBtnKindValues{}, [](auto& v) { v.Page = 0; }), kPass},
        {"set ON has no values", 0, TBtnKindValues{}, kPass},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CheckBtnKindValues(c.kind, c.v), c.msg);
    }
}

// The input value kind offers the full range of each type and length as its
// limits, in the button dialog and the function key dialog alike; OK and Set
// take those defaults as they stand.
TEST(BtnKind, InputValueDefaultsPassTheirOwnCheckInBothDialogs)
{
    dlgfix::Load(dlgfix::kGeneral);
    KaType().DefaultBitText = QStringLiteral("M0");
    KaType().DefaultWordText = QStringLiteral("D1000");
    for (TPasswordRec& p : Gorm().Passwords)
        p.Level = 0;
    dlgfix::Host host;
    TKaBtn& btn = host.Put(std::make_unique<TKaBtn>());
    btn.SetLeft(8);
    btn.SetTop(8);
    // Without a stored device the dialog fills in the defaults set above, so the references pass
    // and the result depends on the limits.
    btn.WriteAddr = ka::kNoDevAddr;
    prj::ResetSysFunKeys();

    struct Case {
        int type, len;
        const char* max;
        int digits;
    };
    // The digit count is the length of the largest value: 65535 takes 5 digits, 4294967295 takes
    // 10. BCD keeps one decimal digit in four bits, so 16 bits hold 9999 and 32 bits hold
    // 99999999.
    const Case cases[] = {
        {dtUnsigned, 0, "65535", 5}, {dtUnsigned, 1, "4294967295", 10},
        {dtSigned, 0, "32767", 5},   {dtSigned, 1, "2147483647", 10},
        {dtHex, 0, "FFFF", 4},       {dtHex, 1, "FFFFFFFF", 8},
        {dtBcd, 0, "9999", 4},       {dtBcd, 1, "99999999", 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " length " << c.len);
        // A fresh logic object is opened on the same button for each case. Check stores nothing in
        // the button, so one case cannot affect the next.
        TBtnSetLogic b(btn, &host.Page);
        b.FormShow();
        // The logic has no widgets to raise events: a test sets the control's value and then calls
        // its handler, in the order a user's choice would.
        b.C.Kind = bkInputValue;
        b.BtnType_BoxChange();
        b.C.ValType = c.type;
        b.ValType_BoxChange();
        b.C.ValLen = c.len;
        b.ValLen_BoxChange();
        EXPECT_EQ(b.C.Max, QLatin1String(c.max));
        // The integer digits are chosen from a list that starts at one digit, so index 4 stands
        // for 5 digits.
        EXPECT_EQ(b.C.Int + 1, c.digits);
        EXPECT_EQ(b.Check(), kPass) << "button";

        TFunKeySetLogic k(true, &host.Page);
        k.FormShow();
        // The row picks the key being edited; the same number indexes the key records checked at
        // the end of the loop.
        k.C.Row = 3;
        k.FunKey_GridClick();
        k.C.Kind = bkInputValue;
        ASSERT_EQ(k.BtnType_BoxChange(), kPass);
        EXPECT_EQ(k.C.Int + 1, 5) << "the kind's first type and length";
        EXPECT_EQ(k.SetBtnClick(), kPass) << "function key, as chosen";
        k.C.ValType = c.type;
        k.C.ValLen = c.len;
        // One handler call after setting both type and length is enough here to refresh the limits
        // and digits.
        k.ValType_BoxChange();
        EXPECT_EQ(k.C.Max, QLatin1String(c.max));
        EXPECT_EQ(k.C.Int + 1, c.digits);
        EXPECT_EQ(k.SetBtnClick(), kPass) << "function key";
        EXPECT_EQ(k.KeyRecs[3].BtnKind, bkInputValue);
    }
    // The function keys' float entry: whole signed 32-bit numbers.
    TFunKeySetLogic k(true, &host.Page);
    k.FormShow();
    k.C.Row = 3;
    k.FunKey_GridClick();
    k.C.Kind = bkInputValue;
    ASSERT_EQ(k.BtnType_BoxChange(), kPass);
    // Float is an extra entry in the function keys' type list. It takes ten digits, as many as
    // 2147483647 has.
    k.C.ValType = TFunKeySetLogic::kFloatIndex;
    k.ValType_BoxChange();
    EXPECT_EQ(k.C.Int + 1, 10);
    EXPECT_EQ(k.SetBtnClick(), kPass) << "float";
}

// The button dialog's OK and the function key dialog's Set name a refused
// device or kind value by its field, with what it holds and what it takes.
TEST(BtnKind, RefusalsNameTheFieldWhatItHoldsAndWhatItTakesInBothDialogs)
{
    dlgfix::Load(dlgfix::kGeneral);
    KaType().DefaultBitText = QStringLiteral("M0");
    KaType().DefaultWordText = QStringLiteral("D1000");
    for (TPasswordRec& p : Gorm().Passwords)
        p.Level = 0;
    dlgfix::Host host;
    TKaBtn& btn = host.Put(std::make_unique<TKaBtn>());
    btn.SetLeft(8);
    btn.SetTop(8);
    btn.WriteAddr = ka::kNoDevAddr;
    prj::ResetSysFunKeys();

    // The logic knows no captions, so the caller hands them in and the refusal names the field by
    // them.
    TFieldLabels labels;
    labels.Write = QStringLiteral("Write to");
    labels.Read = QStringLiteral("Read");
    labels.Notify = QStringLiteral("Notify");
    labels.Max = QStringLiteral("Maximum");
    labels.Min = QStringLiteral("Minimum");
    labels.Constant = QStringLiteral("Constant");
    labels.Step = QStringLiteral("Step");
    labels.Bound = QStringLiteral("Bound");
    const QString devices = u'\n' + dlgfix::Msg(kMsgValidDevices) + u' ';
    struct Case {
        const char* what;
        int kind;
        // The edit works on the part of the controls that both dialogs share, so one case drives
        // the button dialog and the function key dialog alike.
        std::function<void(TBtnKindControls&)> set;
        QString head;
    };
    // Each head holds the message, the field with its content, and the start of what is allowed.
    // For devices it stops at the first letter, X for bits or D for words, because only the
    // beginning of the text is compared. Digits index 2 means three digits, so the maximum may
    // reach 999 and 1000 is refused. The step keeps the range 0 to 65535 even at the 32-bit
    // length.
    const Case cases[] = {
        {"bit kind, word device", 0, [](auto& c) { c.WriteTxt = QStringLiteral("D5"); },
         dlgfix::FaultHead(kMsgWriteFrameTypeError, "Write to", "D5") + devices + u'X'},
        {"bad read device", bkInputValue,
         [](auto& c) {
             c.ReadChk = true;
             c.ReadTxt = QStringLiteral("Q7");
         },
         dlgfix::FaultHead(kMsgReadFrameTypeError, "Read", "Q7") + devices + u'D'},
        {"bad notify bit", bkInputValue,
         [](auto& c) {
             c.CallChk = true;
             c.CallTxt = QStringLiteral("D7");
         },
         dlgfix::FaultHead(kMsgNotifyFrameTypeError, "Notify", "D7") + devices + u'X'},
        {"maximum beyond its digits", bkInputValue,
         [](auto& c) {
             c.Int = 2;
             c.Max = QStringLiteral("1000");
         },
         dlgfix::FaultHead(kMsgMaxValueError, "Maximum", "1000") + u'\n' + dlgfix::ValuesLine("0", "999")},
        {"constant beyond 16 bits", bkSetConstant, [](auto& c) { c.Normal = QStringLiteral("70000"); },
         dlgfix::FaultHead(kMsgConstantError, "Constant", "70000") + u'\n' + dlgfix::ValuesLine("0", "65535")},
        {"step beyond 16 bits", bkIncrement,
         [](auto& c) {
             c.ValLen = 1;
             c.AddVal = QStringLiteral("70000");
         },
         dlgfix::FaultHead(kMsgStepValueError, "Step", "70000") + u'\n' + dlgfix::ValuesLine("0", "65535")},
        {"signed bound", bkDecrement,
         [](auto& c) {
             c.ValType = dtSigned;
             c.Bound = QStringLiteral("x");
         },
         dlgfix::FaultHead(kMsgBoundError, "Bound", "x") + u'\n' + dlgfix::ValuesLine("-32768", "32767")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TBtnSetLogic b(btn, &host.Page);
        b.FormShow();
        b.C.Kind = c.kind;
        b.BtnType_BoxChange();
        // The edit must follow the kind's handler, which fills in default devices and values and
        // would overwrite it.
        c.set(b.C);
        const QString button = b.Fault(b.Check(), labels);
        EXPECT_TRUE(button.startsWith(c.head)) << "button: " << button.toStdString();

        TFunKeySetLogic k(true, &host.Page);
        k.FormShow();
        k.C.Row = 3;
        k.FunKey_GridClick();
        k.C.Kind = c.kind;
        ASSERT_EQ(k.BtnType_BoxChange(), kPass);
        c.set(k.C);
        const QString key = k.Fault(k.SetBtnClick(), labels);
        EXPECT_TRUE(key.startsWith(c.head)) << "function key: " << key.toStdString();
    }
}
