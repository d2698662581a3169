// The curve dialog's logic: the caption, the stored device text, the bound
// checks with their label-built messages, the device checks and the
// write-back of both curve kinds.
#include "dialogfixture.h"
#include "dialogs/curvesetlogic.h"
#include "objects/kaxycurve.h"

#include <gtest/gtest.h>

using dlg::TCurveSetLogic;

namespace {

// Check puts these captions in front of its messages, so they are filled before Check runs. Each
// bound has its own caption, which lets an expected text show which field was refused.
void Labels(dlg::TCurveSetControls& c)
{
    c.VMaxLab = QStringLiteral("VMax:");
    c.VMinLab = QStringLiteral("VMin:");
    c.HMaxLab = QStringLiteral("HMax:");
    c.HMinLab = QStringLiteral("HMin:");
    c.DevRefLab = QStringLiteral("Sample device");
}

} // namespace

TEST(CurveSetLogic, ChecksWithLabelMessages)
{
    dlgfix::Load(dlgfix::kGeneral);
    dlgfix::Host host;
    TKaXyCurve& xy = host.Put(std::make_unique<TKaXyCurve>());
    xy.DevText = QStringLiteral("D5");
    // The leading space separates caption and message, so a refused maximum reads "VMax: Message
    // 5".
    const QString err = QStringLiteral(" ") + dlgfix::Msg(5);
    // 65535 is the largest bound accepted, 65536 and -1 fall just outside, and equal bounds such
    // as 7/7 pass. Text that is no number and an empty field get the same message as a number out
    // of range. A reversed pair names both captions, and the separator differs by pair:
    // "VMax:/VMin:" but "HMax: / HMin:".
    const struct {
        const char *VMax, *VMin, *HMax, *HMin, *Dev;
        QString Msg;
    } cases[] = {
        {"65535", "0", "10", "0", "D5", QString()},
        {"7", "7", "3", "3", "D5", QString()},
        {"65536", "0", "10", "0", "D5", QStringLiteral("VMax:") + err},
        {"10", "-1", "10", "0", "D5", QStringLiteral("VMin:") + err},
        {"1", "2", "10", "0", "D5", QStringLiteral("VMax:/VMin:") + err},
        {"10", "0", "x", "0", "D5", QStringLiteral("HMax:") + err},
        {"10", "0", "10", "", "D5", QStringLiteral("HMin:") + err},
        {"10", "0", "1", "2", "D5", QStringLiteral("HMax: / HMin:") + err},
        // A refused device is named with the words the controller takes there.
        {"10", "0", "10", "0", "Q5", dlgfix::DeviceFaultHead("Sample device", "Q5") + u'\n' + dlgfix::Msg(kMsgValidDevices) + ' '},
        {"10", "0", "10", "0", "C200", dlgfix::DeviceFaultHead("Sample device", "C200") + u'\n'}, // not message 104
    };
    for (const auto& c : cases) {
        // Each row gets a fresh logic, so no control text carries over from the row before. The
        // curve itself is shared, but Store is not called here.
        TCurveSetLogic l(xy);
        l.FormShow();
        Labels(l.C);
        l.C.VMax = QString::fromLatin1(c.VMax);
        l.C.VMin = QString::fromLatin1(c.VMin);
        l.C.HMax = QString::fromLatin1(c.HMax);
        l.C.HMin = QString::fromLatin1(c.HMin);
        l.C.DevRefTxt = QString::fromLatin1(c.Dev);
        const QString got = l.Check();
        // An expected text ending in a space or a line break is only a prefix. The bound messages
        // end in a digit and the passing rows are empty, so those are compared whole.
        if (c.Msg.endsWith(u' ') || c.Msg.endsWith(u'\n')) // the devices offered follow
            EXPECT_TRUE(got.startsWith(c.Msg)) << got.toStdString();
        else
            EXPECT_EQ(got, c.Msg) << c.VMax << " " << c.VMin << " " << c.HMax << " " << c.HMin << " " << c.Dev;
    }
}

TEST(CurveSetLogic, TrendCurveIgnoresTheHorizontalRange)
{
    dlgfix::Load(dlgfix::kGeneral);
    dlgfix::Host host;
    TKaCurve& curve = host.Put(std::make_unique<TKaCurve>());
    curve.DevText = QStringLiteral("stale"); // shown as stored
    curve.TrigIndex = 2;
    curve.MaxPoints = 40;
    TCurveSetLogic l(curve);
    l.FormShow();
    EXPECT_EQ(l.C.Caption, dlgfix::Msg(100) + u' ' + dlgfix::Msg(204));
    EXPECT_EQ(l.C.DevRefTxt, QStringLiteral("stale"));
    EXPECT_FALSE(l.C.HEnabled);
    Labels(l.C);
    // An XY curve is refused for such a text. Here HEnabled is false and Check has to pass in
    // spite of it.
    l.C.HMax = QStringLiteral("garbage");
    l.C.DevRefTxt = QStringLiteral("D8");
    l.C.VMax = QStringLiteral("500");
    l.C.VMin = QStringLiteral("5");
    // The station travels in Ref, not in the controls, and Store copies it to the curve.
    l.Ref.RefStation = 4;
    ASSERT_EQ(l.Check(), QString());
    // Cleared right before Store, so that the flag found set afterwards comes from the write-back.
    Gorm().Modified = false;
    // Taken before Store to show that the write-back leaves the bitmap's width alone.
    const int painted = curve.Bmp.Width();
    l.Store();
    EXPECT_EQ(curve.DevAddr, 0x1000u + 8);
    EXPECT_EQ(curve.DevText, QStringLiteral("D8"));
    EXPECT_EQ(curve.Station, 4);
    EXPECT_EQ(curve.VMax, 500);
    EXPECT_EQ(curve.VMin, 5);
    EXPECT_EQ(curve.TrigIndex, 2); // carried by the hidden controls
    EXPECT_EQ(curve.MaxPoints, 40);
    EXPECT_TRUE(Gorm().Modified);
    EXPECT_EQ(curve.Bmp.Width(), painted);
}

TEST(CurveSetLogic, XyCurveUsesItsOwnPanelMemoryFlag)
{
    dlgfix::Load(dlgfix::kGeneral);
    dlgfix::Host host;
    TKaXyCurve& xy = host.Put(std::make_unique<TKaXyCurve>());
    xy.PanelMem = true;
    // The XY curve declares a PanelMem that hides the one of its base class, and the cast reaches
    // the base field. With the two set to opposite values, the check of RefPanelMem shows which
    // one was read.
    static_cast<TKaCurve&>(xy).PanelMem = false;
    TCurveSetLogic l(xy);
    l.FormShow();
    EXPECT_EQ(l.C.Caption, dlgfix::Msg(101) + u' ' + dlgfix::Msg(204));
    EXPECT_TRUE(l.Ref.RefPanelMem);
    // The reverse of the stored value, so Store has to write the XY curve's own flag for the last
    // check to hold.
    l.Ref.RefPanelMem = false;
    Labels(l.C);
    l.C.DevRefTxt = QStringLiteral("D1");
    l.C.HMax = QStringLiteral("900");
    l.C.HMin = QStringLiteral("100");
    ASSERT_EQ(l.Check(), QString());
    l.Store();
    EXPECT_FALSE(xy.PanelMem);
    EXPECT_EQ(xy.HMax, 900);
    EXPECT_EQ(xy.HMin, 100);
}
