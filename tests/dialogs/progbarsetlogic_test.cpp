// The bar graph dialog's logic: the limits a type change gives, the checks
// of OK in their order and the write-back.
#include "dialogfixture.h"
#include "dialogs/progbarsetlogic.h"
#include "model/msgno.h"
#include "objects/progbar.h"
#include "objects/valuetext.h"

#include <gtest/gtest.h>

using dlg::kPass;
using dlg::TProgBarSetLogic;

// The logic object runs without a window: FormShow fills l.C from the bar, the test edits those
// fields as a user would, and the handler rewrites them. ValTypeChange takes ValType and ValLen
// together to pick the limits, so both must be set before the call.
TEST(ProgBarSetLogic, TypeChangeGivesTheFullRange)
{
    dlgfix::Load(dlgfix::kGeneral);
    dlgfix::Host host;
    TProgBar& bar = host.Put(std::make_unique<TProgBar>());
    // Word device D counts from 0x1000 in this project, so 0x1000 + 7 reads back as D7.
    bar.DevAddr = 0x1000 + 7;
    TProgBarSetLogic l(bar);
    l.FormShow();
    EXPECT_EQ(l.C.DevRefTxt, QStringLiteral("D7"));
    EXPECT_EQ(l.C.Max, QStringLiteral("9999"));
    const struct {
        int Type, Len;
        const char *Max, *Min;
    } cases[] = {
        {dtUnsigned, 0, "65535", "0"},
        {dtSigned, 1, "2147483647", "-2147483648"},
        {dtBcd, 1, "99999999", "0"},
        {dtHex, 0, "FFFF", "0"},
    };
    // One logic object serves the whole table, so each row starts from the limits the row before
    // left. A type change that failed to replace them would show up as stale text.
    for (const auto& c : cases) {
        l.C.ValType = c.Type;
        l.C.ValLen = c.Len;
        l.ValTypeChange();
        EXPECT_EQ(l.C.Max, QLatin1String(c.Max)) << c.Type << " " << c.Len;
        EXPECT_EQ(l.C.Min, QLatin1String(c.Min)) << c.Type << " " << c.Len;
        EXPECT_EQ(l.C.DevRefTxt, QStringLiteral("D7")); // ranges do not depend on the length here
    }

    // Ranges by length: the controller's default word device.
    dlgfix::Load(dlgfix::kLenSpecific);
    // A second logic object goes over the same bar once the other project is loaded. The bar still
    // holds D7 and the test types D55, so a D0 afterwards can only come from ValTypeChange.
    TProgBarSetLogic ls(bar);
    ls.FormShow();
    ls.C.DevRefTxt = QStringLiteral("D55");
    ls.C.ValType = dtSigned;
    ls.C.ValLen = 1;
    ls.ValTypeChange();
    EXPECT_EQ(ls.C.DevRefTxt, QStringLiteral("D0"));
}

// The device is judged first, then the length against its range, then the maximum, the minimum and
// last the two against each other. Values are compared as numbers of the chosen type: in hex FF is
// 255 and 1F is 31, while signed -5 lies above -10.
TEST(ProgBarSetLogic, ChecksInTheirOrder)
{
    dlgfix::Load(dlgfix::kGeneral);
    dlgfix::Host host;
    TProgBar& bar = host.Put(std::make_unique<TProgBar>());
    const struct {
        const char* Dev;
        int Type, Len;
        const char *Max, *Min;
        int Msg;
    } cases[] = {
        {"D10", dtUnsigned, 0, "100", "0", kPass},
        {"d10", dtUnsigned, 0, " 100 ", "0", kPass}, // upper-cased and trimmed
        {"D10", dtUnsigned, 0, "5", "5", kPass}, // max = min
        {"Q10", dtUnsigned, 0, "100", "0", kMsgDeviceError},
        {"C200", dtUnsigned, 0, "100", "0", kMsgValueLengthError},
        {"C200", dtUnsigned, 1, "100", "0", kPass},
        {"D10", dtUnsigned, 0, "70000", "0", kMsgMaxValueError},
        {"D10", dtUnsigned, 0, "100", "-1", kMsgMinValueError},
        {"D10", dtUnsigned, 0, "4", "5", kMsgMaxMinValueError},
        {"D10", dtSigned, 0, "-5", "-10", kPass},
        {"D10", dtHex, 0, "FF", "1F", kPass},
    };
    // Each row gets a new logic object and Store is not called, so a row's edits stay in its own
    // l.C.
    for (const auto& c : cases) {
        TProgBarSetLogic l(bar);
        l.FormShow();
        l.C.DevRefTxt = QString::fromLatin1(c.Dev);
        l.C.ValType = c.Type;
        l.C.ValLen = c.Len;
        l.C.Max = QString::fromLatin1(c.Max);
        l.C.Min = QString::fromLatin1(c.Min);
        EXPECT_EQ(l.Check(), c.Msg) << c.Dev << " " << c.Max << " " << c.Min;
        // This holds for refused rows too: the text is upper-cased in the field itself, whatever
        // Check returns.
        EXPECT_EQ(l.C.DevRefTxt, QString::fromLatin1(c.Dev).toUpper());
    }
}

TEST(ProgBarSetLogic, StoresReferenceDirectionTypeAndLimits)
{
    dlgfix::Load(dlgfix::kGeneral);
    dlgfix::Host host;
    TProgBar& bar = host.Put(std::make_unique<TProgBar>());
    TProgBarSetLogic l(bar);
    l.FormShow();
    l.C.DevRefTxt = QStringLiteral("d40");
    // The station has no field in C. It is set in the working copy Ref, from which Store carries
    // it to the bar.
    l.Ref.RefStation = 9;
    l.C.ValType = dtSigned;
    l.C.ValLen = 1;
    l.C.Pos = 3;
    l.C.Max = QStringLiteral("100000");
    l.C.Min = QStringLiteral("-100000");
    Gorm().Modified = false;
    // Check must run before Store, as it turns the typed d40 into the D40 stored below; the
    // assertion keeps refused input from being stored.
    ASSERT_EQ(l.Check(), kPass);
    l.Store();
    EXPECT_EQ(bar.DevText, QStringLiteral("D40"));
    EXPECT_EQ(bar.DevAddr, 0x1000u + 40);
    EXPECT_EQ(bar.Station, 9);
    EXPECT_EQ(bar.ProgBarDirect, 3);
    EXPECT_EQ(bar.ValType, dtSigned);
    EXPECT_EQ(bar.Is32Bit, 1);
    EXPECT_EQ(bar.MaxVal, 100000u);
    // A negative limit is kept as its 32-bit pattern: -100000 becomes 4294967296 - 100000 =
    // 4294867296.
    EXPECT_EQ(bar.MinVal, std::uint32_t(-100000));
    EXPECT_TRUE(Gorm().Modified);
    EXPECT_FALSE(Gorm().Compiled);
    EXPECT_TRUE(host.FontShown.empty()); // a bar graph has no panel font
}
