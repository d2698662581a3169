// The scale dialog's logic: division and limit checks in their order, the
// direction byte and the signed limits it stores.
#include "dialogfixture.h"
#include "dialogs/scalesetlogic.h"
#include "model/msgno.h"
#include "objects/scale.h"

#include <gtest/gtest.h>

using dlg::kPass;
using dlg::TScaleSetLogic;

// The checks run from the divisions to the limits: main, sub, a missing maximum, a missing
// minimum, each limit's range, then the pair. Main divisions pass at 2 and 255 but not at 1 or
// 256; sub divisions may be 0. A lone space counts as a missing limit.
TEST(ScaleSetLogic, ChecksInTheirOrder)
{
    dlgfix::Load(dlgfix::kGeneral);
    dlgfix::Host host;
    TScale& scale = host.Put(std::make_unique<TScale>());
    const struct {
        const char *Main, *Sub, *Max, *Min;
        int Len;
        int Msg;
    } cases[] = {
        {"5", "2", "-10", "-20", 0, kPass},
        {"5", "2", "7", "7", 0, kPass}, // equal limits
        {"2", "0", "100", "0", 0, kPass},
        {"255", "255", "100", "0", 0, kPass},
        {"1", "2", "100", "0", 0, kMsgMainScaleNotSet},
        {"256", "2", "100", "0", 0, kMsgMainScaleNotSet}, // would not fit its byte
        {"x", "2", "100", "0", 0, kMsgMainScaleNotSet},
        {"", "2", "100", "0", 0, kMsgMainScaleNotSet},
        {"5", "-1", "100", "0", 0, kMsgSubScaleNotSet},
        {"5", "256", "100", "0", 0, kMsgSubScaleNotSet},
        {"5", "", "100", "0", 0, kMsgSubScaleNotSet},
        {"5", "2", "", "0", 0, kMsgMaxNotSet},
        {"5", "2", "100", " ", 0, kMsgMinNotSet},
        {"5", "2", "40000", "0", 0, kMsgMaxValueError},
        {"5", "2", "40000", "0", 1, kPass}, // 32-bit
        {"5", "2", "100", "-40000", 0, kMsgMinValueError},
        {"5", "2", "-20", "-10", 0, kMsgMaxMinValueError},
    };
    // Limits are signed here, so length 0 allows -32768 to 32767. That refuses 40000 as well as
    // -40000, while length 1 takes 40000.
    for (const auto& c : cases) {
        TScaleSetLogic l(scale);
        l.FormShow();
        l.C.Main = QString::fromLatin1(c.Main);
        l.C.Sub = QString::fromLatin1(c.Sub);
        l.C.Max = QString::fromLatin1(c.Max);
        l.C.Min = QString::fromLatin1(c.Min);
        l.C.ValLen = c.Len;
        EXPECT_EQ(l.Check(), c.Msg) << c.Main << " " << c.Sub << " " << c.Max << " " << c.Min;
    }
}

TEST(ScaleSetLogic, LoadsAndStoresTheDirectionByteAndSignedLimits)
{
    dlgfix::Load(dlgfix::kGeneral);
    dlgfix::Host host;
    TScale& scale = host.Put(std::make_unique<TScale>());
    // The low half of the byte is the direction and the high half the side, so 0x12 loads as Dir 2
    // and Side 1.
    scale.ScaleDir = 0x12;
    scale.MinVal = -5;
    TScaleSetLogic l(scale);
    l.FormShow();
    EXPECT_EQ(l.C.Dir, 2);
    EXPECT_EQ(l.C.Side, 1);
    EXPECT_EQ(l.C.Min, QStringLiteral("-5"));

    l.C.Dir = 3; // marks right
    l.C.Side = 1; // reverse
    l.C.Main = QStringLiteral("4");
    l.C.Sub = QStringLiteral("0");
    l.C.Max = QStringLiteral("-10");
    l.C.Min = QStringLiteral("-20");
    l.C.ValLen = 1;
    l.C.Font = 2;
    Gorm().Modified = false;
    ASSERT_EQ(l.Check(), kPass);
    l.Store();
    // Side 1 goes to the high half and Dir 3 to the low half: 0x10 + 3 = 0x13.
    EXPECT_EQ(scale.ScaleDir, 0x13);
    EXPECT_EQ(scale.MainDivs, 4);
    EXPECT_EQ(scale.SubDivs, 0);
    EXPECT_EQ(scale.MaxVal, -10);
    EXPECT_EQ(scale.MinVal, -20);
    EXPECT_EQ(scale.Is32Bit, 1);
    EXPECT_EQ(scale.fontsize, 2);
    EXPECT_TRUE(Gorm().Modified);
    // A scale has a font, so storing it tells the host to show that font, once and for this
    // object.
    EXPECT_EQ(host.FontShown, std::vector<TKaObj*>{&scale});

    // A direction byte outside the lists selects nothing, and is kept so.
    scale.ScaleDir = 0x57;
    TScaleSetLogic bad(scale);
    bad.FormShow();
    EXPECT_EQ(bad.C.Dir, -1);
    EXPECT_EQ(bad.C.Side, -1);
    // The divisions and limits stored above are still in the scale and load as valid, so an
    // unselected direction does not hold up OK.
    ASSERT_EQ(bad.Check(), kPass);
    bad.Store();
    // With -1 in both fields Store must leave the byte alone; building it from them would lose the
    // old value.
    EXPECT_EQ(scale.ScaleDir, 0x57);
}
