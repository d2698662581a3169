// The clock dialog's logic: the time sources by the panel's clock, the write
// box, the checks of OK and the time type byte it stores.
#include "dialogfixture.h"
#include "dialogs/rtcsetlogic.h"
#include "model/msgno.h"
#include "objects/recdevref.h"
#include "objects/rtc.h"

#include <gtest/gtest.h>

using dlg::kPass;
using dlg::TRtcSetLogic;

namespace {

// The host takes over the new clock and the caller gets a reference to it. Time type and address
// are set here because FormShow reads them when a logic object is started on the clock.
TRtc& Clock(dlgfix::Host& host, std::uint8_t timeType, std::uint32_t addr)
{
    TRtc& rtc = host.Put(std::make_unique<TRtc>());
    rtc.TimeType = timeType;
    rtc.DevAddr = addr;
    return rtc;
}

} // namespace

// The time type byte holds two things: the low half is the displayed type, the high half the
// source. A high half of 0 is the panel clock written to a device, 1 the controller's clock, 2 the
// panel clock alone. So 0x02 loads as type 2 with the write box ticked.
TEST(RtcSetLogic, LoadsEachSource)
{
    dlgfix::Load(dlgfix::kGeneral);
    dlgfix::Host host;
    Gorm().HasRtc = true;
    TRtcSetLogic written(Clock(host, 0x02, 0x1000 + 4));
    written.FormShow();
    EXPECT_EQ(written.C.TimeRefItems, (QStringList{dlgfix::Msg(105), dlgfix::Msg(106)}));
    EXPECT_EQ(written.C.TimeRef, 0);
    EXPECT_TRUE(written.C.Writ);
    EXPECT_TRUE(written.C.WritVisible);
    EXPECT_FALSE(written.C.DevLabVisible);
    EXPECT_TRUE(written.C.DevEnabled);
    EXPECT_EQ(written.C.DevRefTxt, QStringLiteral("D4"));
    EXPECT_EQ(written.C.TimeType, 2);

    // 0x20 has no device to write to: the box is off, the device edit is disabled and its text is
    // empty.
    TRtcSetLogic panelOnly(Clock(host, 0x20, ka::kNoDevAddr));
    panelOnly.FormShow();
    EXPECT_FALSE(panelOnly.C.Writ);
    EXPECT_FALSE(panelOnly.C.DevEnabled);
    EXPECT_TRUE(panelOnly.C.DevRefTxt.isEmpty());

    TRtcSetLogic controller(Clock(host, 0x11, 0x1000 + 4));
    controller.FormShow();
    EXPECT_EQ(controller.C.TimeRef, 1);
    EXPECT_FALSE(controller.C.TimeRefEnabled);
    EXPECT_FALSE(controller.C.WritVisible);
    EXPECT_TRUE(controller.C.DevLabVisible);

    // Without a panel clock the list has only the controller entry. Index 0 then means the
    // controller, while in the two-entry list it means the panel, so TimeRef can't be read without
    // HasRtc.
    Gorm().HasRtc = false;
    TRtcSetLogic noClock(Clock(host, 0x00, 0x1000 + 4));
    noClock.FormShow();
    EXPECT_EQ(noClock.C.TimeRefItems, QStringList{dlgfix::Msg(106)});
    EXPECT_EQ(noClock.C.TimeRef, 0);
    EXPECT_FALSE(noClock.C.WritVisible);
}

TEST(RtcSetLogic, SourceSwitchesProposeTheDefaultWordDevice)
{
    dlgfix::Load(dlgfix::kGeneral);
    dlgfix::Host host;
    Gorm().HasRtc = true;
    TRtcSetLogic l(Clock(host, 0x20, ka::kNoDevAddr));
    l.FormShow();
    // Setting the field only moves the selection; the handler has to be called by hand to bring
    // the other fields in line.
    l.C.TimeRef = 1;
    l.TimeRefGpClick();
    EXPECT_EQ(l.C.DevRefTxt, KaType().DefaultWordText);
    EXPECT_FALSE(l.C.DevRefTxt.isEmpty());
    EXPECT_TRUE(l.C.DevLabVisible);
    EXPECT_FALSE(l.C.WritVisible);

    // Back to the panel clock: the write box is checked, which proposes the device.
    l.C.DevRefTxt = QStringLiteral("D9");
    l.C.TimeRef = 0;
    l.TimeRefGpClick();
    EXPECT_TRUE(l.C.Writ);
    EXPECT_TRUE(l.C.DevEnabled);
    EXPECT_EQ(l.C.DevRefTxt, KaType().DefaultWordText);

    l.C.Writ = false;
    // Unticking the box empties the device text as well as disabling the edit, so no old device is
    // left to be stored.
    l.ChkBox_WritClick();
    EXPECT_TRUE(l.C.DevRefTxt.isEmpty());
    EXPECT_FALSE(l.C.DevEnabled);
}

TEST(RtcSetLogic, ChecksAndStoresTheTimeType)
{
    dlgfix::Load(dlgfix::kGeneral);
    dlgfix::Host host;
    const struct {
        const char* What;
        bool HasRtc;
        int TimeRef;
        bool Writ;
        const char* Dev;
        int TimeType;
        int Msg;
        std::uint8_t Stored;
        std::uint32_t Addr;
    } cases[] = {
        {"date, controller", true, 1, false, "D4", 2, kPass, 0x12, 0x1004},
        {"time, panel, write off", true, 0, false, "", 0, kPass, 0x20, ka::kNoDevAddr},
        {"weekday, panel, write on", true, 0, true, "D4", 1, kPass, 0x01, 0x1004},
        // "Write To" ticked with its device emptied is refused, not unticked.
        {"panel, write on, no device", true, 0, true, "", 0, kMsgDeviceError, 0, 0},
        {"panel, bad device", true, 0, true, "Q4", 0, kMsgDeviceError, 0, 0},
        {"controller, empty", true, 1, false, "", 0, kMsgDeviceError, 0, 0},
        {"32-bit range", true, 1, false, "C200", 0, kMsgValueLengthError, 0, 0},
        {"no clock, device", false, 0, false, "D4", 2, kPass, 0x12, 0x1004},
        {"no clock, empty", false, 0, false, "", 0, kMsgDeviceError, 0, 0},
    };
    // The fields are set directly, without the click handlers, so Check meets just the combination
    // in the row, such as a ticked box with an empty device. HasRtc must be set before FormShow,
    // which builds the source list from it.
    for (const auto& c : cases) {
        Gorm().HasRtc = c.HasRtc;
        TRtc& rtc = Clock(host, 0x00, 0x1000);
        TRtcSetLogic l(rtc);
        l.FormShow();
        l.C.TimeRef = c.TimeRef;
        l.C.Writ = c.Writ;
        l.C.DevRefTxt = QString::fromLatin1(c.Dev);
        l.C.TimeType = c.TimeType;
        ASSERT_EQ(l.Check(), c.Msg) << c.What;
        // A refused row ends here, so the zeros in its last two columns are not compared.
        if (c.Msg != kPass)
            continue;
        l.Store();
        // The source goes to the high half and the type to the low half: controller with type 2
        // gives 0x12. The row without a panel clock gives 0x12 too, though its TimeRef is 0.
        EXPECT_EQ(rtc.TimeType, c.Stored) << c.What;
        EXPECT_EQ(rtc.DevAddr, c.Addr) << c.What;
        // With no device in use the whole reference goes back to its defaults, not just the
        // address.
        if (c.Addr == ka::kNoDevAddr) {
            EXPECT_TRUE(rtc.DevText.isEmpty());
            EXPECT_EQ(rtc.Station, Gorm().DefStation);
            EXPECT_TRUE(rtc.UseDevName);
        }
    }
}

// A refused device is named by the field the user sees: "Write To" while
// the panel clock is written, "Read" while the controller clock is read.
TEST(RtcSetLogic, ARefusalNamesTheFieldShown)
{
    dlgfix::Load(dlgfix::kGeneral);
    dlgfix::Host host;
    Gorm().HasRtc = true;
    TRtc& rtc = Clock(host, 0x00, 0x1000);
    TRtcSetLogic l(rtc);
    l.FormShow();
    // Time type 0x00 loads with the write box ticked, which makes the emptied device an error
    // below.
    ASSERT_TRUE(l.C.Writ);
    l.C.DevRefTxt.clear();
    ASSERT_EQ(l.Check(), kMsgDeviceError);
    // Check returns only a number; Fault builds the text for it from the fields as they stand. The
    // first line names field and device, and the valid devices follow.
    const QString writeFault = l.Fault(kMsgDeviceError);
    EXPECT_TRUE(writeFault.startsWith(dlgfix::DeviceFaultHead(dlgfix::Msg(kMsgWriteTo), "") + u'\n'))
        << writeFault.toStdString();
    EXPECT_TRUE(writeFault.contains(dlgfix::Msg(kMsgValidDevices) + QStringLiteral(" D")));

    l.C.TimeRef = 1;
    l.TimeRefGpClick();
    // The device is typed after the click, because the click puts the default device into the edit
    // and would overwrite Q4.
    l.C.DevRefTxt = QStringLiteral("Q4");
    ASSERT_EQ(l.Check(), kMsgDeviceError);
    EXPECT_TRUE(l.Fault(kMsgDeviceError).startsWith(dlgfix::DeviceFaultHead(dlgfix::Msg(kMsgRead), "Q4") + u'\n'));
}
