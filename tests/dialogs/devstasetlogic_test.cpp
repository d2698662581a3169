// The bit lamp dialog's logic: the Bit/Val switch by panel model and lamp
// kind, the check of OK and the write-back of mode and bit.
#include "dialogfixture.h"
#include "dialogs/devstasetlogic.h"
#include "model/msgno.h"
#include "objects/kaadvdevbmp.h"
#include "objects/recdevref.h"

#include <gtest/gtest.h>

using dlg::kPass;
using dlg::TDevStaSetLogic;

TEST(DevStaSetLogic, BitValSwitchOnModelTwoOnly)
{
    dlgfix::Load(dlgfix::kGeneral);
    dlgfix::Host host;
    TKaAdvDevBmp& lamp = host.Put(std::make_unique<TKaAdvDevBmp>());
    // Address 0x1006 is shown as D6. Together with the word mode and bit 3 the lamp opens on Val,
    // with 3 as its bit state.
    lamp.DevAddr = 0x1000 + 6;
    lamp.WordMode = 0x10;
    lamp.BitNo = 3;
    lamp.OnBmp = 4;
    lamp.OffBmp = 200; // outside the list

    // Set before the dialog logic opens: model 2 shows the Bit/Val switch, model 0 further down
    // does not.
    Gorm().MmiType = 2;
    TDevStaSetLogic l(lamp);
    l.FormShow();
    EXPECT_TRUE(l.C.BitValVisible);
    EXPECT_EQ(l.C.BitVal, 1);
    EXPECT_EQ(l.C.DevRefTxt, QStringLiteral("D6"));
    EXPECT_EQ(l.LsbState(), 3);
    EXPECT_EQ(l.C.On, 4);
    EXPECT_EQ(l.C.Off, -1);
    EXPECT_EQ(l.Check(), kMsgDeviceError); // no OFF picture

    // Val to Bit and back.
    l.C.BitVal = 0;
    // Assigning BitVal only changes the control, so the click handler is called by hand. It puts
    // in the default device of the new kind, resets the bit and sets both pictures to 0, which
    // also replaces the missing OFF picture.
    l.RG_BitValClick();
    EXPECT_EQ(l.C.DevRefTxt, KaType().DefaultBitText);
    // 255 stands for no bit, and LsbState reports it as -1.
    EXPECT_EQ(l.BitNo, 255);
    EXPECT_EQ(l.LsbState(), -1);
    EXPECT_EQ(l.C.On, 0);
    EXPECT_EQ(l.C.Off, 0);
    l.C.BitVal = 1;
    l.RG_BitValClick();
    EXPECT_EQ(l.C.DevRefTxt, KaType().DefaultWordText);
    EXPECT_EQ(l.BitNo, 0);
    l.TakeLsbState(9);
    l.C.DevRefTxt = QStringLiteral("D20");
    ASSERT_EQ(l.Check(), kPass);
    l.Store();
    EXPECT_EQ(lamp.WordMode, 0x10);
    EXPECT_EQ(lamp.BitNo, 9);
    EXPECT_EQ(lamp.DevAddr, 0x1000u + 20);
    // The lamp started with picture 4. The switch to Bit and back reset the choice, and Store
    // writes that 0.
    EXPECT_EQ(lamp.OnBmp, 0);

    // Another model: no switch, checked and stored as a bit lamp.
    Gorm().MmiType = 0;
    // Opened on the lamp as just stored, with word mode 0x10 and bit 9, so Store has to clear
    // both: the mode to 0 and the bit to 255.
    TDevStaSetLogic other(lamp);
    other.FormShow();
    EXPECT_FALSE(other.C.BitValVisible);
    other.C.DevRefTxt = QStringLiteral("Q20");
    EXPECT_EQ(other.Check(), kMsgDeviceError);
    other.C.DevRefTxt = QStringLiteral("M7");
    ASSERT_EQ(other.Check(), kPass);
    other.Store();
    EXPECT_EQ(lamp.WordMode, 0);
    EXPECT_EQ(lamp.BitNo, 255);
    EXPECT_EQ(lamp.DevAddr, KaType().DevTextToAddr(u"M7", {.Kind = 0}));
    // Needed beside the line above: if M7 could not be converted, both sides there might hold the
    // same unset address and still match.
    EXPECT_NE(lamp.DevAddr, ka::kNoDevAddr);
}

TEST(DevStaSetLogic, UnsetAddressOpensEmptyAndIsRefused)
{
    dlgfix::Load(dlgfix::kGeneral);
    dlgfix::Host host;
    TKaDevBmp& lamp = host.Put(std::make_unique<TKaDevBmp>());
    lamp.DevAddr = ka::kNoDevAddr;
    TDevStaSetLogic l(lamp);
    l.FormShow();
    EXPECT_TRUE(l.C.DevRefTxt.isEmpty());
    EXPECT_FALSE(l.C.BitValVisible);
    // Kept to show that a refused Check does not touch the object.
    const std::uint32_t addr = lamp.DevAddr;
    EXPECT_EQ(l.Check(), kMsgDeviceError);
    EXPECT_EQ(lamp.DevAddr, addr);

    l.C.DevRefTxt = QStringLiteral("M3");
    l.C.On = 5;
    l.C.Off = 17;
    Gorm().Modified = false;
    ASSERT_EQ(l.Check(), kPass);
    l.Store();
    EXPECT_EQ(lamp.OnBmp, 5);
    EXPECT_EQ(lamp.OffBmp, 17);
    EXPECT_EQ(lamp.DevText, QStringLiteral("M3"));
    EXPECT_TRUE(Gorm().Modified);
}
