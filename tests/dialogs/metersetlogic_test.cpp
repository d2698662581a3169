// The meter dialog's logic: the checks of OK in their order, BCD limits as
// plain numbers, the quarter-dial meter on its own fields.
#include "dialogfixture.h"
#include "dialogs/metersetlogic.h"
#include "model/msgno.h"
#include "objects/cirmeter.h"
#include "objects/rectmeter.h"
#include "objects/valuetext.h"

#include <gtest/gtest.h>

using dlg::kPass;
using dlg::TMeterSetLogic;

// Every case edits the loaded controls and names the one result Check must give. Two faults placed
// in a single case show which is tested first: "divisions before digits" has one main division as
// well as 5 + 5 digits, and the division message wins.
TEST(MeterSetLogic, ChecksInTheirOrder)
{
    dlgfix::Load(dlgfix::kGeneral);
    dlgfix::Host host;
    TCirMeter& meter = host.Put(std::make_unique<TCirMeter>());
    // This is the address of D3: in these tests a D device is 0x1000 plus its number. Cases that
    // leave the device text alone rely on it passing the device check.
    meter.DevAddr = 0x1000 + 3;
    // Lambdas without captures convert to the plain function pointer in Set. Int is a list index
    // one below the digit count, while Dec is the count itself, so Int 2 with Dec 2 is 3 + 2
    // digits: 12345 just fits and 123456 does not. Int 4 with Dec 1 makes 6 digits and is refused
    // for the count.
    const struct {
        const char* What;
        void (*Set)(dlg::TMeterSetControls&);
        int Msg;
    } cases[] = {
        {"as loaded", [](auto&) {}, kPass},
        {"3 + 2 digits, 12345", [](auto& c) { c.Int = 2; c.Dec = 2; c.Max = QStringLiteral("12345"); }, kPass},
        {"3 + 2 digits, 123456", [](auto& c) { c.Int = 2; c.Dec = 2; c.Max = QStringLiteral("123456"); },
         kMsgMaxValueError},
        {"4 + 0 digits, 12345", [](auto& c) { c.Int = 3; c.Dec = 0; c.Max = QStringLiteral("12345"); },
         kMsgMaxValueError},
        {"min of 6 digits", [](auto& c) { c.Max = QStringLiteral("100"); c.Min = QStringLiteral("100000"); },
         kMsgMinValueError},
        {"main 1", [](auto& c) { c.MainS = QStringLiteral("1"); }, kMsgMainScaleNotSet},
        {"main 256", [](auto& c) { c.MainS = QStringLiteral("256"); }, kMsgMainScaleNotSet},
        {"main x", [](auto& c) { c.MainS = QStringLiteral("x"); }, kMsgMainScaleNotSet},
        {"sub 0", [](auto& c) { c.SubS = QStringLiteral("0"); }, kPass},
        {"sub empty", [](auto& c) { c.SubS.clear(); }, kMsgSubScaleNotSet},
        {"6 digits", [](auto& c) { c.Int = 4; c.Dec = 1; }, kMsgDigitCountError},
        {"device refused", [](auto& c) { c.DevRefTxt = QStringLiteral("Q1"); }, kMsgDeviceError},
        {"32-bit range", [](auto& c) { c.DevRefTxt = QStringLiteral("C200"); }, kMsgValueLengthError},
        {"max = min", [](auto& c) { c.Max = c.Min = QStringLiteral("40"); }, kPass},
        {"max < min", [](auto& c) { c.Max = QStringLiteral("39"); c.Min = QStringLiteral("40"); },
         kMsgMaxMinValueError},
        {"divisions before digits", [](auto& c) { c.MainS = QStringLiteral("1"); c.Int = 4; c.Dec = 5; },
         kMsgMainScaleNotSet},
    };
    for (const auto& c : cases) {
        // A new logic per case reloads the controls from the meter, so no edit reaches the next
        // case. Set has to follow FormShow, which would overwrite it.
        TMeterSetLogic l(meter);
        l.FormShow();
        c.Set(l.C);
        EXPECT_EQ(l.Check(), c.Msg) << c.What;
    }
}

TEST(MeterSetLogic, BcdLimitsArePlainNumbersAndTypeChangeGivesTheRange)
{
    dlgfix::Load(dlgfix::kGeneral);
    dlgfix::Host host;
    TCirMeter& meter = host.Put(std::make_unique<TCirMeter>());
    meter.ValType = dtBcd;
    // The field must show 1234, so a BCD limit is held as an ordinary number. Packed digits would
    // be 0x1234, which is 4660.
    meter.MaxVal = 1234;
    meter.MinVal = 10;
    meter.DecDigits = 1;
    meter.IntDigits = 3;
    TMeterSetLogic l(meter);
    l.FormShow();
    EXPECT_EQ(l.C.Max, QStringLiteral("1234"));
    EXPECT_EQ(l.C.Min, QStringLiteral("10"));
    EXPECT_TRUE(l.C.DecEnabled); // until the type is changed
    l.C.Int = 3;
    l.C.Dec = 0;
    l.C.Max = QStringLiteral("2500");
    ASSERT_EQ(l.Check(), kPass);
    l.Store();
    EXPECT_EQ(meter.MaxVal, 2500u);
    EXPECT_EQ(meter.MinVal, 10);

    // Assigning the type alone changes nothing else; ValTypeChange does the follow-up work. It
    // replaces the typed limits with the 16-bit range of the type, so the 2500 from above gives
    // way to FFFF. Hex also zeroes and disables the decimals, and signed enables them again.
    l.C.ValType = dtHex;
    l.ValTypeChange();
    EXPECT_FALSE(l.C.DecEnabled);
    EXPECT_EQ(l.C.Dec, 0);
    EXPECT_EQ(l.C.Max, QStringLiteral("FFFF"));
    l.C.ValType = dtSigned;
    l.ValTypeChange();
    EXPECT_TRUE(l.C.DecEnabled);
    EXPECT_EQ(l.C.Max, QStringLiteral("32767"));
    EXPECT_EQ(l.C.Min, QStringLiteral("-32768"));
}

TEST(MeterSetLogic, StoresTheCircularMeter)
{
    dlgfix::Load(dlgfix::kGeneral);
    dlgfix::Host host;
    TCirMeter& meter = host.Put(std::make_unique<TCirMeter>());
    TMeterSetLogic l(meter);
    l.FormShow();
    EXPECT_TRUE(l.C.StyleEnabled);
    // Check writes the tidied text back into the control, so " d12 " already reads D12 before
    // Store runs.
    l.C.DevRefTxt = QStringLiteral(" d12 ");
    l.C.ValType = dtSigned;
    l.C.Max = QStringLiteral("50");
    l.C.Min = QStringLiteral("-50");
    l.C.MainS = QStringLiteral("6");
    l.C.SubS = QStringLiteral("0");
    l.C.Style = 1;
    // Index 1 means two integer digits. The sign takes none of them, since -50 passes as well as
    // 50.
    l.C.Int = 1;
    l.C.Dec = 0;
    l.C.Font = 3;
    ASSERT_EQ(l.Check(), kPass);
    EXPECT_EQ(l.C.DevRefTxt, QStringLiteral("D12"));
    l.Store();
    EXPECT_EQ(meter.DevAddr, 0x1000u + 12);
    EXPECT_EQ(meter.ValType, dtSigned);
    EXPECT_EQ(meter.MaxVal, 50u);
    EXPECT_EQ(meter.MinVal, -50);
    EXPECT_EQ(meter.MainDivs, 6);
    EXPECT_EQ(meter.SubDivs, 0);
    EXPECT_TRUE(meter.Is360);
    EXPECT_EQ(meter.IntDigits, 2);
    EXPECT_EQ(meter.fontsize, 3);
    EXPECT_EQ(host.FontShown, std::vector<TKaObj*>{&meter});
}

TEST(MeterSetLogic, QuarterDialMeterOnItsOwnFields)
{
    dlgfix::Load(dlgfix::kGeneral);
    dlgfix::Host host;
    TRectMeter& meter = host.Put(std::make_unique<TRectMeter>());
    TMeterSetLogic l(meter);
    l.FormShow();
    // A new quarter-dial meter loads with D0, signed values, a maximum of 100 and three main
    // divisions. Its type and style are locked, so the test leaves those controls alone.
    EXPECT_EQ(l.C.DevRefTxt, QStringLiteral("D0"));
    EXPECT_EQ(l.C.ValType, dtSigned);
    EXPECT_FALSE(l.C.ValTypeEnabled);
    EXPECT_FALSE(l.C.StyleEnabled);
    EXPECT_EQ(l.C.Max, QStringLiteral("100"));
    EXPECT_EQ(l.C.MainS, QStringLiteral("3"));
    l.C.DevRefTxt = QStringLiteral("D9");
    l.C.Max = QStringLiteral("20");
    l.C.Min = QStringLiteral("-20");
    l.C.MainS = QStringLiteral("5");
    ASSERT_EQ(l.Check(), kPass);
    l.Store();
    EXPECT_EQ(meter.DevAddr, 0x1000u + 9);
    EXPECT_EQ(meter.DevText, QStringLiteral("D9"));
    EXPECT_EQ(meter.MaxVal, 20);
    EXPECT_EQ(meter.MinVal, -20);
    EXPECT_EQ(meter.MainDivs, 5);
}
