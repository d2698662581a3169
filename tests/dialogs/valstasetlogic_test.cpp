// The numeric display dialog's logic: loading, the type's digit and length
// controls, the checks of OK and the write-back.
#include "dialogfixture.h"
#include "dialogs/valstasetlogic.h"
#include "model/msgno.h"
#include "objects/kaval.h"
#include "objects/valuetext.h"

#include <gtest/gtest.h>

using dlg::kPass;
using dlg::TValStaSetLogic;

namespace {

TKaVal& D12(dlgfix::Host& host)
{
    TKaVal& val = host.Put(std::make_unique<TKaVal>());
    val.DevAddr = 0x1000 + 12;
    // A wrong text on purpose, so that a correct one after loading must have been derived from the
    // address.
    val.DevText = QStringLiteral("stale");
    return val;
}

} // namespace

TEST(ValStaSetLogic, LoadsTheObjectAndStoresTheDerivedTextAtOnce)
{
    dlgfix::Load(dlgfix::kGeneral);
    dlgfix::Host host;
    TKaVal& val = D12(host);
    val.ValType = dtFloat;
    val.Is32Bit = 1;
    val.IntDigits = 3;
    val.DecDigits = 2;
    val.DispMode = 1;
    val.Station = 4;
    val.Port = 1;
    TValStaSetLogic l(val);
    l.FormShow();
    EXPECT_EQ(val.DevText, QStringLiteral("D12")); // kept also when cancelled
    EXPECT_EQ(l.C.DevRefTxt, QStringLiteral("D12"));
    // The list's float entry has its own number, so loading translates dtFloat to kFloatItem and
    // Store translates it back.
    EXPECT_EQ(l.C.ValType, TValStaSetLogic::kFloatItem);
    EXPECT_EQ(l.C.ValLen, 0); // float: the hidden length list stands at 16-bit
    EXPECT_FALSE(l.C.ValLenVisible);
    // The list of whole digits starts at 1, so 3 digits stand at position 2. The decimals start at
    // 0, so count and position are the same.
    EXPECT_EQ(l.C.Int, 2);
    EXPECT_EQ(l.C.Dec, 2);
    // DispMode 1 is flashing without leading zeros.
    EXPECT_TRUE(l.C.Shine);
    EXPECT_FALSE(l.C.HZero);
    EXPECT_EQ(l.Ref, (dlg::TRefWorkingCopy{.RefStation = 4, .RefNamed = true, .RefPanelMem = false, .RefPort = 1}));

    // Bytes outside their lists select nothing.
    val.ValType = 6;
    val.Is32Bit = 9;
    // No list position belongs to 0 digits: one less than the count is -1, which is no choice.
    val.IntDigits = 0;
    val.HPos = 7;
    val.ObjFrame = 40;
    TValStaSetLogic bad(val);
    bad.FormShow();
    EXPECT_EQ(bad.C.ValType, -1);
    EXPECT_EQ(bad.C.ValLen, -1);
    EXPECT_EQ(bad.C.Int, -1);
    EXPECT_EQ(bad.C.HPos, -1);
    EXPECT_EQ(bad.C.Frame, -1);
}

TEST(ValStaSetLogic, TypeSetsTheDigitAndLengthControls)
{
    dlgfix::Load(dlgfix::kGeneral);
    dlgfix::Host host;
    TKaVal& val = D12(host);
    val.IntDigits = 10;
    val.DecDigits = 3;
    TValStaSetLogic l(val);
    l.FormShow();
    EXPECT_EQ(l.C.Int, 9);

    l.C.ValType = dtHex; // 16-bit: at most 4 digits, no decimals
    // The handler cuts ten digits to four, which is position 3, and drops the three decimals.
    l.ValTypeChange();
    EXPECT_EQ(l.C.Int, 3);
    EXPECT_EQ(l.C.Dec, 0);
    EXPECT_FALSE(l.C.DecEnabled);

    l.C.ValType = dtBinary;
    // Binary is fixed at 16 bits, so the length is locked and both digit lists lose their choice.
    l.ValTypeChange();
    EXPECT_EQ(l.C.ValLen, 0);
    EXPECT_FALSE(l.C.ValLenEnabled);
    EXPECT_EQ(l.C.Int, -1);
    EXPECT_EQ(l.C.Dec, -1);

    // After binary the lists without a choice get one.
    l.C.ValType = TValStaSetLogic::kFloatItem;
    l.ValTypeChange();
    // Position 4 means five digits, the choice given when there was none.
    EXPECT_EQ(l.C.Int, 4);
    EXPECT_EQ(l.C.Dec, 0);
    EXPECT_FALSE(l.C.ValLenVisible);
    l.C.ValType = dtSigned;
    l.ValTypeChange();
    EXPECT_TRUE(l.C.ValLenVisible);
    EXPECT_TRUE(l.C.ValLenEnabled);
}

TEST(ValStaSetLogic, DigitCountsByTypeAndLength)
{
    dlgfix::Load(dlgfix::kGeneral);
    dlgfix::Host host;
    TKaVal& val = D12(host);
    // Whole digits and decimals count together for decimal types: 4+1 passes at 16 bits and 5+1
    // does not, while 32 bits take 8+2 but not 9+2. For float the sum does not decide, as 10+5
    // passes and 1+6 fails.
    const struct {
        int type, len, ints, decs, msg;
    } cases[] = {
        {dtUnsigned, 0, 4, 1, kPass},
        {dtUnsigned, 0, 5, 1, kMsgDigitCountError},
        {dtSigned, 1, 8, 2, kPass},
        {dtSigned, 1, 9, 2, kMsgDigitCountError},
        {dtHex, 1, 8, 0, kPass},
        {dtHex, 0, 8, 0, kMsgDigitCountError}, // only the type list clamps the digits
        {dtBcd, 0, 4, 0, kPass},
        {TValStaSetLogic::kFloatItem, 0, 10, 5, kPass},
        {TValStaSetLogic::kFloatItem, 0, 1, 6, kMsgDigitCountError},
        {dtBinary, 0, 0, 0, kPass},
    };
    for (const auto& c : cases) {
        TValStaSetLogic l(val);
        l.FormShow();
        // Set without calling ValTypeChange, so Check meets the digits as given and not already
        // clamped.
        l.C.ValType = c.type;
        l.C.ValLen = c.len;
        l.C.Int = c.ints - 1;
        l.C.Dec = c.decs;
        EXPECT_EQ(l.Check(), c.msg) << "type " << c.type << " len " << c.len << " " << c.ints << "+" << c.decs;
    }
}

TEST(ValStaSetLogic, DeviceAndLengthChecksComeFirst)
{
    dlgfix::Load(dlgfix::kGeneral);
    dlgfix::Host host;
    TKaVal& val = D12(host);
    TValStaSetLogic l(val);
    l.FormShow();
    l.C.Int = 9; // would give 87
    l.C.DevRefTxt = QStringLiteral("Q1");
    EXPECT_EQ(l.Check(), kMsgDeviceError);
    // Ten digits are still chosen here, so the length fault has to be reported before the digit
    // fault.
    l.C.DevRefTxt = QStringLiteral("C200"); // a 32-bit range
    EXPECT_EQ(l.Check(), kMsgValueLengthError);
    l.C.ValLen = 1;
    l.C.Int = 4;
    EXPECT_EQ(l.Check(), kPass);
    // Float checks at class 0 whatever it stores.
    l.C.ValType = TValStaSetLogic::kFloatItem;
    l.ValTypeChange();
    // The length list stands at 16-bit for float, so C200 is refused, although a stored float sets
    // Is32Bit.
    EXPECT_EQ(l.Check(), kMsgValueLengthError);
}

TEST(ValStaSetLogic, StoresTheObjectByType)
{
    dlgfix::Load(dlgfix::kGeneral);
    dlgfix::Host host;
    TKaVal& val = D12(host);
    val.DispMode = 1;
    TValStaSetLogic l(val);
    l.FormShow();
    l.C.ValType = dtBinary;
    l.ValTypeChange();
    l.C.DevRefTxt = QStringLiteral("D40");
    l.Ref.RefStation = 6;
    l.C.Frame = 2;
    l.C.Font = 3;
    l.C.HPos = 1;
    ASSERT_EQ(l.Check(), kPass);
    // Both flags are set to the opposite of what Store must leave.
    Gorm().Modified = false;
    Gorm().Compiled = true;
    l.Store();
    EXPECT_EQ(val.ValType, dtBinary);
    // The digit list had no choice, but the object still gets the 16 digits a binary word needs.
    EXPECT_EQ(val.IntDigits, 16);
    EXPECT_EQ(val.DecDigits, 0);
    EXPECT_EQ(val.Is32Bit, 0);
    EXPECT_EQ(val.DevAddr, 0x1000u + 40);
    EXPECT_EQ(val.DevText, QStringLiteral("D40"));
    EXPECT_EQ(val.Station, 6);
    EXPECT_EQ(val.DispMode, 1); // flashing stays while leading zeros are off
    EXPECT_EQ(val.ObjFrame, 2);
    EXPECT_EQ(val.fontsize, 3);
    EXPECT_EQ(val.HPos, 1);
    EXPECT_TRUE(Gorm().Modified);
    EXPECT_FALSE(Gorm().Compiled);
    // The host is told once, and about this object.
    EXPECT_EQ(host.FontShown, std::vector<TKaObj*>{&val});

    // A new dialog loads the binary object just stored. Changing to float fills the empty digit
    // choice with five, and these are the digits stored.
    TValStaSetLogic f(val);
    f.FormShow();
    f.C.ValType = TValStaSetLogic::kFloatItem;
    f.ValTypeChange();
    f.C.HZero = true;
    ASSERT_EQ(f.Check(), kPass);
    f.Store();
    EXPECT_EQ(val.ValType, dtFloat);
    // Float is stored as 32-bit even though the dialog's length stands at 16-bit.
    EXPECT_EQ(val.Is32Bit, 1);
    EXPECT_EQ(val.IntDigits, 5);
    // Leading zeros and flashing share this one field, so switching leading zeros on replaces the
    // flashing value 1 with 2.
    EXPECT_EQ(val.DispMode, 2);
}
