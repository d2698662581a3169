// The numeric input dialog's logic: loading, the boxes, the type's limits,
// the key choice, the checks of OK in their order and the write-back.
#include "dialogfixture.h"
#include "dialogs/valstgetlogic.h"
#include "model/msgno.h"
#include "objects/kagetval.h"
#include "objects/valuetext.h"

#include <bit>
#include <gtest/gtest.h>

using dlg::kPass;
using dlg::TValStGetLogic;

namespace {

// The float type's position in the dialog's type list, which C.ValType holds. The object stores
// dtFloat instead, so list position and stored type must not be mixed.
constexpr int kFloat = TValStGetLogic::kFloatItem;

// Takes the word's bits as a float without converting its value: 0x3E800000 reads as 0.25. The
// object keeps the fractions and the joined float limits in such words.
float F(std::uint32_t w) { return std::bit_cast<float>(w); }

// A numeric input writing D12 of the general controller, current on the host's page.
TKaGetVal& Input(dlgfix::Host& host)
{
    // Ownership goes to the host with the unique_ptr; the tests keep a plain reference, which must
    // not outlive the host.
    TKaGetVal& g = host.Put(std::make_unique<TKaGetVal>());
    // D devices start at 0x1000 in this controller setup, so adding 12 gives the address that the
    // dialog shows as D12.
    g.WriteAddr = 0x1000 + 12;
    return g;
}

} // namespace

TEST(ValStGetLogic, LoadsTheReferencesAndBoxes)
{
    dlgfix::Load(dlgfix::kGeneral);
    dlgfix::Host host;
    TKaGetVal& g = Input(host);
    g.WriteStation = 1;
    g.ReadUsed = true;
    g.ReadAddr = 0x1000 + 20;
    g.ReadStation = 2;
    g.ReadPort = 1;
    g.CallUsed = true;
    // The notify bit is set through the dialog's own commit, which works out the address from the
    // text. The test keeps that result in m5 and needs no bit address of its own.
    dlg::CommitRef(QStringLiteral("M5"), dlg::TRefWorkingCopy::Of(dlg::CallRefOf(g)), dlg::CallRefOf(g), dlg::TRefKind::Bit);
    const std::uint32_t m5 = g.CallAddr;
    // Two choices share this byte: the high digit is CallState and the low digit CallOrder. 0x10
    // therefore loads as state 1, order 0; with both at 1 the byte stored is 0x11.
    g.CallOpts = 0x10;
    g.RefKey = 3;
    g.Password = {'A', 'B', '1', '2'};
    // Both display bits are set, so Shine and HZero load checked. HZero is the bit worth 2: the
    // storing test below sets it alone on a new object and gets 2.
    g.DispMode = 3;
    TValStGetLogic l(g, &host.Page);
    l.FormShow();
    EXPECT_EQ(l.C.DevWriteTxt, QStringLiteral("D12"));
    EXPECT_TRUE(l.C.DevRdChk);
    EXPECT_EQ(l.C.DevReadTxt, QStringLiteral("D20"));
    EXPECT_TRUE(l.C.CallChk);
    EXPECT_EQ(l.C.DevCallTxt, QStringLiteral("M5"));
    EXPECT_EQ(l.C.CallOrder, 0);
    EXPECT_EQ(l.C.CallState, 1);
    EXPECT_TRUE(l.C.RefKeyChk);
    EXPECT_EQ(l.C.RefKey, 3);
    EXPECT_EQ(l.C.PassTxt, QStringLiteral("AB12"));
    EXPECT_TRUE(l.C.Shine);
    EXPECT_TRUE(l.C.HZero);
    EXPECT_EQ(l.C.MaxTxt, QStringLiteral("65535"));
    // The read reference keeps its own station and port.
    EXPECT_EQ(l.Read.RefStation, 2);
    EXPECT_EQ(l.Read.RefPort, 1);
    // OK without any edit has to write back what was loaded. A station, port or option byte lost
    // on the way in or out would show in the lines below.
    ASSERT_EQ(l.ValStOKClick(), kPass);
    EXPECT_EQ(g.ReadStation, 2);
    EXPECT_EQ(g.ReadPort, 1);
    EXPECT_EQ(g.ReadAddr, 0x1000u + 20);
    EXPECT_EQ(g.CallAddr, m5);
    EXPECT_EQ(g.CallOpts, 0x10);
}

TEST(ValStGetLogic, BoxesCopyAndClear)
{
    dlgfix::Load(dlgfix::kGeneral);
    dlgfix::Host host;
    TKaGetVal& g = Input(host);
    g.WriteStation = 5;
    g.WritePort = 1;
    TValStGetLogic l(g, &host.Page);
    l.FormShow();
    EXPECT_FALSE(l.C.ReadEnabled);
    EXPECT_FALSE(l.C.CallEnabled);
    EXPECT_FALSE(l.C.RefKeyEnabled);
    // The handlers read the state of the box from C, so the test sets the box first and then calls
    // the handler, as a click on the form would.
    l.C.DevRdChk = true;
    l.DevRd_ChkClick();
    EXPECT_TRUE(l.C.ReadEnabled);
    // Checking the read box starts it as a copy of the write reference: the text D12 and also
    // station 5 and port 1, which the text does not show.
    EXPECT_EQ(l.C.DevReadTxt, QStringLiteral("D12"));
    EXPECT_EQ(l.Read.RefStation, 5);
    EXPECT_EQ(l.Read.RefPort, 1);
    l.C.DevRdChk = false;
    l.DevRd_ChkClick();
    // Unchecking the read box empties its text at once. The notify box below behaves differently
    // and only disables its field.
    EXPECT_TRUE(l.C.DevReadTxt.isEmpty());
    EXPECT_FALSE(l.C.ReadEnabled);

    l.C.CallChk = true;
    l.Call_ChkClick();
    EXPECT_TRUE(l.C.CallEnabled);
    // The notify reference takes over the write station too, so a bit typed next belongs to
    // station 5 unless it is changed.
    EXPECT_EQ(l.Call.RefStation, 5);
    l.C.DevCallTxt = QStringLiteral("M1");
    l.C.CallChk = false;
    l.Call_ChkClick();
    EXPECT_FALSE(l.C.CallEnabled);
    EXPECT_EQ(l.C.DevCallTxt, QStringLiteral("M1")); // the text stays

    l.C.RefKeyChk = true;
    l.RefKey_ChkClick();
    l.C.RefKey = 2;
    l.C.RefKeyChk = false;
    l.RefKey_ChkClick();
    // -1 means no key selected. Unchecking drops the chosen key 2, so checking the box again does
    // not bring it back.
    EXPECT_EQ(l.C.RefKey, -1);
    EXPECT_FALSE(l.C.RefKeyEnabled);

    // Unchecked references are stored unset.
    ASSERT_EQ(l.ValStOKClick(), kPass);
    EXPECT_FALSE(g.ReadUsed);
    EXPECT_EQ(g.ReadAddr, ka::kNoDevAddr);
    EXPECT_TRUE(g.ReadText.isEmpty());
    EXPECT_FALSE(g.CallUsed);
    // The notify text M1 is still in the control at this point. What counts at OK is the unchecked
    // box, so neither that text nor its address reaches the object.
    EXPECT_EQ(g.CallAddr, ka::kNoDevAddr);
    EXPECT_TRUE(g.CallText.isEmpty());
}

TEST(ValStGetLogic, TypeAndLengthGiveTheFullRange)
{
    dlgfix::Load(dlgfix::kGeneral);
    dlgfix::Host host;
    TKaGetVal& g = Input(host);
    // The object's digit counts are set beyond what a 16-bit value needs, to show that loading
    // limits them. OK is not pressed in this test, so 16 and 2 stay in the object for each round
    // of the loop.
    g.IntDigits = 16;
    g.DecDigits = 2;
    // Limits are compared as text because their form depends on the type: type 2 shows FFFF where
    // type 0 shows 65535. The float row has the signed 32-bit limits, as the whole part of a float
    // limit is stored in a 32-bit integer.
    const struct {
        int type, len;
        const char *max, *min;
    } cases[] = {
        {0, 0, "65535", "0"},       {0, 1, "4294967295", "0"},
        {1, 0, "32767", "-32768"},  {1, 1, "2147483647", "-2147483648"},
        {2, 0, "FFFF", "0"},        {2, 1, "FFFFFFFF", "0"},
        {3, 0, "9999", "0"},        {3, 1, "99999999", "0"},
        {kFloat, 1, "2147483647", "-2147483648"},
    };
    // A new logic object in each round loads the controls afresh, so no type or length carries
    // over from the case before.
    for (const auto& c : cases) {
        TValStGetLogic l(g, &host.Page);
        l.FormShow();
        l.C.ValType = c.type;
        // The type comes before the length, each followed by its handler. Each handler has to
        // leave the limits at the full range of the type and length then selected.
        l.ValType_BoxChange();
        l.C.ValLen = c.len;
        l.ValLen_BoxChange();
        EXPECT_EQ(l.C.MaxTxt, QLatin1String(c.max)) << c.type << " " << c.len;
        EXPECT_EQ(l.C.MinTxt, QLatin1String(c.min)) << c.type << " " << c.len;
        EXPECT_EQ(l.C.Int, 4); // 16 stored digits show as 5
        // Types 2 and 3 have no decimals, so the 2 loaded from the object drops to 0; the others
        // keep it.
        EXPECT_EQ(l.C.Dec, c.type == 2 || c.type == 3 ? 0 : 2);
        // A float has one length, so its length box is locked; the other types may be 16 or 32
        // bits.
        EXPECT_EQ(l.C.ValLenEnabled, c.type != kFloat);
    }
}

TEST(ValStGetLogic, FloatLimitsAreSplitAndShownAgain)
{
    dlgfix::Load(dlgfix::kGeneral);
    dlgfix::Host host;
    TKaGetVal& g = Input(host);
    TValStGetLogic l(g, &host.Page);
    l.FormShow();
    l.C.ValType = kFloat;
    l.ValType_BoxChange();
    // Int is a list position, one less than the number of digits: 2 means three whole digits. Dec
    // is the count itself. Three and two digits are just enough for 100.25.
    l.C.Int = 2;
    l.C.Dec = 2;
    l.C.MaxTxt = QStringLiteral("100.25");
    l.C.MinTxt = QStringLiteral("-12.5");
    ASSERT_EQ(l.ValStOKClick(), kPass);
    EXPECT_EQ(g.ValType, dtFloat);
    // Each float limit is stored three ways: the whole part as an integer, the fraction as float
    // bits, and the joined value as float bits. 100.25 gives 100, 0.25 and 100.25.
    EXPECT_EQ(g.MaxVal, 100u);
    EXPECT_EQ(F(g.MaxFrac), 0.25f);
    EXPECT_EQ(F(g.MaxFloat), 100.25f);
    // The split cuts toward zero and the fraction keeps the sign: -12.5 becomes -12, stored as
    // 0xFFFFFFF4, and -0.5. Rounding down would give -13 and 0.5 instead, and the two words would
    // no longer match.
    EXPECT_EQ(g.MinVal, 0xFFFFFFF4u);
    EXPECT_EQ(F(g.MinFrac), -0.5f);
    EXPECT_EQ(F(g.MinFloat), -12.5f);

    // A second dialog on the same object shows that the texts can be rebuilt from the stored
    // parts, and that another OK does not shift them.
    TValStGetLogic again(g, &host.Page);
    again.FormShow();
    EXPECT_EQ(again.C.ValType, kFloat);
    EXPECT_EQ(again.C.ValLen, 1);
    EXPECT_FALSE(again.C.ValLenEnabled);
    EXPECT_EQ(again.C.MaxTxt, QStringLiteral("100.25"));
    EXPECT_EQ(again.C.MinTxt, QStringLiteral("-12.5"));
    EXPECT_EQ(again.ValStOKClick(), kPass);
    EXPECT_EQ(F(g.MinFrac), -0.5f);

    // Float words that are no number show 0.
    g.MaxFrac = 0x7FC00000; // NaN
    TValStGetLogic nan(g, &host.Page);
    nan.FormShow();
    // The whole part is still a valid 100, so only the fraction counts as 0 and the text loses its
    // .25.
    EXPECT_EQ(nan.C.MaxTxt, QStringLiteral("100"));
}

TEST(ValStGetLogic, ChecksOfOkInTheirOrder)
{
    dlgfix::Load(dlgfix::kGeneral);
    dlgfix::Host host;
    host.Page.PgKeyUsed[6] = 1;
    struct Case {
        const char* what;
        std::function<void(dlg::TValStGetControls&)> set;
        int msg;
    };
    // Each case changes the controls directly and runs no change handler, so it has to set each
    // control it depends on. The rest keep the values of a new object, which pass as they are. Int
    // is one less than the digits: Int 4 with Dec 1 is six digits, refused for 16-bit decimal,
    // while Int 7 is the eight digits that 32-bit hexadecimal allows. Equal limits are refused for
    // floats only. C200 and C201 are 32-bit devices and clash with the 16-bit length.
    const Case cases[] = {
        {"the full range", [](auto&) {}, kPass},
        {"16-bit decimal 5 + 1 digits", [](auto& c) { c.Int = 4; c.Dec = 1; }, kMsgDigitCountError},
        {"hex 32-bit 8 digits", [](auto& c) { c.ValType = 2; c.ValLen = 1; c.Int = 7; c.Dec = 0; c.MaxTxt = QStringLiteral("FF"); }, kPass},
        {"float max = min", [](auto& c) { c.ValType = kFloat; c.ValLen = 1; c.Int = 2; c.Dec = 2; c.MaxTxt = c.MinTxt = QStringLiteral("5.5"); }, kMsgMaxMinValueError},
        {"float min too long", [](auto& c) { c.ValType = kFloat; c.ValLen = 1; c.Int = 2; c.Dec = 2; c.MaxTxt = QStringLiteral("5"); c.MinTxt = QStringLiteral("1.555"); }, kMsgMinValueError},
        {"integer max = min", [](auto& c) { c.MaxTxt = c.MinTxt = QStringLiteral("5"); }, kPass},
        {"integer limit with a point", [](auto& c) { c.MaxTxt = QStringLiteral("10.5"); }, kMsgLimitTypeError},
        {"empty limit", [](auto& c) { c.MinTxt.clear(); }, kMsgLimitTypeError},
        {"max below min", [](auto& c) { c.MaxTxt = QStringLiteral("4"); c.MinTxt = QStringLiteral("5"); }, kMsgMaxMinValueError},
        {"max longer than the digits", [](auto& c) { c.Int = 1; c.MaxTxt = QStringLiteral("100"); c.MinTxt = QStringLiteral("0"); }, kMsgMaxValueError},
        {"min longer than the digits", [](auto& c) { c.ValType = 1; c.Int = 1; c.MaxTxt = QStringLiteral("10"); c.MinTxt = QStringLiteral("-100"); }, kMsgMinValueError},
        {"password of 3", [](auto& c) { c.PassTxt = QStringLiteral("12a"); }, kMsgPasswordError},
        {"empty write device", [](auto& c) { c.DevWriteTxt = QStringLiteral(" "); }, kMsgAssociationEmpty},
        {"bad write device", [](auto& c) { c.DevWriteTxt = QStringLiteral("Q1"); }, kMsgWriteFrameTypeError},
        {"16-bit on a 32-bit range", [](auto& c) { c.DevWriteTxt = QStringLiteral("C200"); }, kMsgValueLengthError},
        {"bad read device", [](auto& c) { c.DevRdChk = true; c.DevReadTxt = QStringLiteral("M1"); }, kMsgReadFrameTypeError},
        {"read on a 32-bit range", [](auto& c) { c.DevRdChk = true; c.DevReadTxt = QStringLiteral("C201"); }, kMsgValueLengthError},
        {"good read, bad notify", [](auto& c) { c.DevRdChk = true; c.DevReadTxt = QStringLiteral("D1"); c.CallChk = true; c.DevCallTxt = QStringLiteral("Q1"); }, kMsgNotifyFrameTypeError},
        {"Up chosen", [](auto& c) { c.RefKeyChk = true; c.RefKey = 10; }, kMsgUpDownNotRedefinable},
    };
    for (const Case& c : cases) {
        // Each case gets its own object, since a case that passes writes to it and would change
        // the start of the next one.
        TKaGetVal& g = Input(host);
        TValStGetLogic l(g, &host.Page);
        l.FormShow();
        c.set(l.C);
        const std::uint32_t addr = g.WriteAddr;
        // Cleared just before OK so that a refusal which still marks the project as changed is
        // caught.
        Gorm().Modified = false;
        EXPECT_EQ(l.ValStOKClick(), c.msg) << c.what;
        // The checks must all come before the first write. A refused OK leaves the address and the
        // changed mark alone.
        if (c.msg != kPass) {
            EXPECT_FALSE(Gorm().Modified) << c.what;
            EXPECT_EQ(g.WriteAddr, addr) << c.what;
        }
    }
    // A refused password is emptied.
    TKaGetVal& g = Input(host);
    TValStGetLogic l(g, &host.Page);
    l.FormShow();
    l.C.PassTxt = QStringLiteral("12a");
    EXPECT_EQ(l.ValStOKClick(), kMsgPasswordError);
    EXPECT_TRUE(l.C.PassTxt.isEmpty());
}

TEST(ValStGetLogic, KeyChoiceIsUndoneWhenRefused)
{
    dlgfix::Load(dlgfix::kGeneral);
    dlgfix::Host host;
    host.Page.PgKeyUsed[6] = 1;
    host.Page.ObjKeyUsed[2] = 1; // the object's own
    TKaGetVal& g = Input(host);
    g.RefKey = 2;
    // With this off, key 10 is refused by a rule of its own, whether or not something uses it.
    Gorm().EnableUD = false;
    TValStGetLogic l(g, &host.Page);
    l.FormShow();
    l.C.RefKey = 10;
    EXPECT_EQ(l.RefKey_BoxChange(), kMsgUpDownNotRedefinable);
    // A refused choice falls back to the key stored in the object, here 2.
    EXPECT_EQ(l.C.RefKey, 2);
    l.C.RefKey = 6;
    EXPECT_EQ(l.RefKey_BoxChange(), kMsgKeyUsed);
    EXPECT_EQ(l.C.RefKey, 2);
    l.C.RefKey = 2;
    // Key 2 is marked as used, but by this very object, so choosing it again must pass. Otherwise
    // the dialog would refuse its own starting value.
    EXPECT_EQ(l.RefKey_BoxChange(), kPass);

    // Without a stored key, a refusal unchecks the box.
    TKaGetVal& free = Input(host);
    TValStGetLogic f(free, &host.Page);
    f.FormShow();
    f.C.RefKeyChk = true;
    f.RefKey_ChkClick();
    f.C.RefKey = 6;
    // This object has no key to fall back to, so the refusal also takes back the check mark and
    // the list shows nothing.
    EXPECT_EQ(f.RefKey_BoxChange(), kMsgKeyUsed);
    EXPECT_FALSE(f.C.RefKeyChk);
    EXPECT_FALSE(f.C.RefKeyEnabled);
    EXPECT_EQ(f.C.RefKey, -1);

    // OK moves the object's key mark.
    l.C.RefKey = 8;
    // The first dialog still works on its own object although another was added to the page since.
    // Both marks must change together: if 2 stayed set, that key would remain blocked with no
    // object using it.
    ASSERT_EQ(l.ValStOKClick(), kPass);
    EXPECT_EQ(g.RefKey, 8);
    EXPECT_EQ(host.Page.ObjKeyUsed[2], 0);
    EXPECT_EQ(host.Page.ObjKeyUsed[8], 1);
}

TEST(ValStGetLogic, StoresTheReferencesAndFields)
{
    dlgfix::Load(dlgfix::kGeneral);
    dlgfix::Host host;
    TKaGetVal& g = Input(host);
    TValStGetLogic l(g, &host.Page);
    l.FormShow();
    // The blanks are cut off and the small letter is accepted. The text is stored as typed, d40,
    // while the address is worked out as D40.
    l.C.DevWriteTxt = QStringLiteral(" d40 ");
    // Set before the read box is checked, because checking copies the write reference. That is how
    // the read reference comes to store station 9 below.
    l.Write.RefStation = 9;
    l.C.DevRdChk = true;
    l.DevRd_ChkClick();
    // Typed after the handler has run, which would otherwise overwrite it with the write device's
    // text.
    l.C.DevReadTxt = QStringLiteral("D41");
    l.C.CallChk = true;
    l.Call_ChkClick();
    l.C.DevCallTxt = QStringLiteral("M3");
    l.C.CallState = 1;
    l.C.CallOrder = 1;
    l.C.ValType = 1;
    l.ValType_BoxChange();
    // The limits follow the type change, as its handler resets them to the full range of the new
    // type.
    l.C.MaxTxt = QStringLiteral("100");
    l.C.MinTxt = QStringLiteral("-12");
    l.C.PassTxt = QStringLiteral("ab12");
    l.C.UserLevel = 3;
    l.C.Frame = 1;
    l.C.Font = 2;
    l.C.HZero = true;
    // Both flags start opposite to what a passing OK must leave, so the test sees that OK sets
    // them.
    Gorm().Modified = false;
    Gorm().Compiled = true;
    // A level no password gives is refused at OK, as the button dialog does.
    ASSERT_EQ(l.ValStOKClick(), kMsgUserLevelError);
    EXPECT_EQ(g.UserLevel, 0);
    // Giving one password level 3 is all that changes between the two calls. The same controls now
    // pass, so the level was the only reason for the refusal.
    Gorm().Passwords[4].Level = 3;
    ASSERT_EQ(l.ValStOKClick(), kPass);
    EXPECT_EQ(g.WriteText, QStringLiteral("d40"));
    EXPECT_EQ(g.WriteAddr, 0x1000u + 40);
    EXPECT_EQ(g.WriteStation, 9);
    EXPECT_TRUE(g.ReadUsed);
    EXPECT_EQ(g.ReadAddr, 0x1000u + 41);
    EXPECT_EQ(g.ReadStation, 9);
    EXPECT_TRUE(g.CallUsed);
    EXPECT_EQ(g.CallText, QStringLiteral("M3"));
    // The text is derived again from the stored reference, which shows that the address agrees
    // with the stored text M3.
    EXPECT_EQ(dlg::DerivedDevText(dlg::CallRefOf(g), dlg::TRefKind::Bit, 0), QStringLiteral("M3"));
    EXPECT_EQ(g.CallOpts, 0x11);
    EXPECT_EQ(g.ValType, dtSigned);
    EXPECT_EQ(g.MaxVal, 100u);
    // Negative limits are stored as 32-bit two's complement: -12 is 0xFFFFFFF4.
    EXPECT_EQ(g.MinVal, std::uint32_t(-12));
    // Small letters in the password are stored as capitals: ab12 becomes AB12.
    EXPECT_EQ(g.Password, (std::array<std::uint8_t, 4>{'A', 'B', '1', '2'}));
    EXPECT_EQ(g.UserLevel, 3);
    EXPECT_EQ(g.ObjFrame, 1);
    EXPECT_EQ(g.fontsize, 2);
    EXPECT_EQ(g.DispMode, 2);
    EXPECT_TRUE(Gorm().Modified);
    EXPECT_FALSE(Gorm().Compiled);
    // One entry after two presses of OK: the refused one did not update the shown font.
    EXPECT_EQ(host.FontShown, std::vector<TKaObj*>{&g});
}

// A refusal names the field by the label the form gives it, what it holds
// and what it takes: the devices of its kind, or the numbers of the type
// within the digits chosen.
TEST(ValStGetLogic, RefusalsNameTheFieldWhatItHoldsAndWhatItTakes)
{
    dlgfix::Load(dlgfix::kGeneral);
    dlgfix::Host host;
    dlg::TFieldLabels labels;
    labels.Write = QStringLiteral("Write device");
    // The form's label ends in a colon here, but the expected message has Read device without it.
    labels.Read = QStringLiteral("Read device:");
    labels.Notify = QStringLiteral("Notify bit");
    labels.Max = QStringLiteral("Maximum");
    labels.Min = QStringLiteral("Minimum");
    // The line that follows a refused device; each case adds its own device letter, D for the word
    // devices and X for the notify bit.
    const QString devices = u'\n' + dlgfix::Msg(kMsgValidDevices) + u' ';
    struct Case {
        const char* what;
        std::function<void(dlg::TValStGetControls&)> set;
        // Only the start of the message is compared, so the text may go on after it, for instance
        // with further device letters.
        QString head;
    };
    // The value ranges come from the digits: two digits give 0 to 99, or -99 to 99 when signed,
    // and a float with three whole digits and two decimals gives -999.99 to 999.99. The limit with
    // a point is a fault of type, so its message names the other limit too and gives the full
    // range of the type.
    const Case cases[] = {
        {"bad write device", [](auto& c) { c.DevWriteTxt = QStringLiteral("Q1"); },
         dlgfix::FaultHead(kMsgWriteFrameTypeError, "Write device", "Q1") + devices + u'D'},
        {"bad read device",
         [](auto& c) {
             c.DevRdChk = true;
             c.DevReadTxt = QStringLiteral("M1");
         },
         dlgfix::FaultHead(kMsgReadFrameTypeError, "Read device", "M1") + devices + u'D'},
        {"bad notify bit",
         [](auto& c) {
             c.CallChk = true;
             c.DevCallTxt = QStringLiteral("Q1");
         },
         dlgfix::FaultHead(kMsgNotifyFrameTypeError, "Notify bit", "Q1") + devices + u'X'},
        {"max longer than the digits",
         [](auto& c) {
             c.Int = 1;
             c.MaxTxt = QStringLiteral("100");
             c.MinTxt = QStringLiteral("0");
         },
         dlgfix::FaultHead(kMsgMaxValueError, "Maximum", "100") + u'\n' + dlgfix::ValuesLine("0", "99")},
        {"signed min longer than the digits",
         [](auto& c) {
             c.ValType = 1;
             c.Int = 1;
             c.MaxTxt = QStringLiteral("10");
             c.MinTxt = QStringLiteral("-100");
         },
         dlgfix::FaultHead(kMsgMinValueError, "Minimum", "-100") + u'\n' + dlgfix::ValuesLine("-99", "99")},
        {"limit with a point", [](auto& c) { c.MaxTxt = QStringLiteral("10.5"); },
         dlgfix::FaultHead(kMsgLimitTypeError, "Maximum", "10.5") + QStringLiteral("\nMinimum: 0\n") +
             dlgfix::ValuesLine("0", "65535")},
        {"float min too long",
         [](auto& c) {
             c.ValType = kFloat;
             c.ValLen = 1;
             c.Int = 2;
             c.Dec = 2;
             c.MaxTxt = QStringLiteral("5");
             c.MinTxt = QStringLiteral("1.555");
         },
         dlgfix::FaultHead(kMsgMinValueError, "Minimum", "1.555") + u'\n' + dlgfix::ValuesLine("-999.99", "999.99")},
    };
    for (const Case& c : cases) {
        TKaGetVal& g = Input(host);
        TValStGetLogic l(g, &host.Page);
        l.FormShow();
        c.set(l.C);
        // Fault is asked on the same logic object after OK, as the labels give only the field
        // names and the refused text has to come from the controls.
        const int msg = l.ValStOKClick();
        const QString refusal = l.Fault(msg, labels);
        EXPECT_TRUE(refusal.startsWith(c.head)) << c.what << ": " << refusal.toStdString();
    }
}
