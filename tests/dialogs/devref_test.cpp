// The device picker, driven offscreen.
#include "common/promptscript.h"
#include "common/shippedmodel.h"
#include "dialogs/devref.h"
#include "model/apppath.h"
#include "model/katypedata.h"
#include "model/msgno.h"
#include "model/projectmodel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A failed ASSERT_TRUE returns from this helper only, and the calling test goes on. The helper has
// to stay void, because the ASSERT macros return without a value.
void LoadMachine(int id)
{
    testing_model::StartWithShippedMachines();
    Gorm().PlcType = std::int16_t(id);
    ASSERT_TRUE(KaType().LoadDeviceTable().Ok);
}

// Finds a keypad button by the text it shows, and the first match wins. An unknown caption gives
// nullptr, which the callers pass straight to mouseClick, so they must name a key that exists.
QPushButton* Key(TDevRef& d, const char* caption)
{
    for (QPushButton* b : d.Keypad)
        if (b->text() == QLatin1String(caption))
            return b;
    return nullptr;
}

} // namespace

TEST(DevRefDialog, PresetKeypadAndOk)
{
    LoadMachine(87);
    testing_ui::PromptScript script;
    TDevRef dlg;
    TDevRefRequest req;
    // Lower case on purpose: the preset splits the text into device "D" and number "100", and
    // DevText later reads "D100".
    req.DevText = QStringLiteral("d100");
    req.DevKind = 2;
    req.ComAddr = 7;
    dlg.Preset(req);
    dlg.show();
    EXPECT_EQ(dlg.Dev_Box->currentText(), QStringLiteral("D"));
    EXPECT_EQ(dlg.DevNum_Txt->text(), QStringLiteral("100"));
    // The title follows DevKind: message 66 for kind 2 here, message 67 for kind 0 in the last
    // test.
    EXPECT_EQ(dlg.GroupBox3->title(), QStringLiteral("Message 66"));
    EXPECT_EQ(dlg.ComAddr_Txt->value(), 7);
    EXPECT_TRUE(dlg.QvMemTypePlc->isChecked());
    EXPECT_FALSE(dlg.QvMemType->isEnabled());
    EXPECT_TRUE(dlg.QvLsb->isHidden());

    // With the old number selected the first key replaces it, so 5 and 0 leave 50 instead of being
    // added to 100.
    dlg.DevNum_Txt->selectAll();
    QTest::mouseClick(Key(dlg, "5"), Qt::LeftButton);
    QTest::mouseClick(Key(dlg, "0"), Qt::LeftButton);
    EXPECT_EQ(dlg.DevNum_Txt->text(), QStringLiteral("50"));

    // An unknown number: message 17 with what was typed and the numbers the
    // chosen device takes; nothing taken.
    QTest::mouseClick(dlg.DelBtn, Qt::LeftButton);
    EXPECT_TRUE(dlg.DevNum_Txt->text().isEmpty());
    QTest::keyClicks(dlg.DevNum_Txt, "99999");
    QTest::mouseClick(dlg.OkBtn, Qt::LeftButton);
    EXPECT_TRUE(dlg.isVisible());
    ASSERT_EQ(script.Texts().size(), 1);
    const QString refusal = script.Texts()[0];
    // The head and the tail of the refusal are checked separately, which leaves the wording
    // between them open. 99999 lies above the highest D number, 8191.
    EXPECT_TRUE(refusal.startsWith(QStringLiteral("Message 17\nD99999\nMessage %1 ").arg(kMsgValidDevices)))
        << refusal.toStdString();
    EXPECT_TRUE(refusal.endsWith(QStringLiteral(" D0.0-D8191.F, D0-D8191"))) << refusal.toStdString();
    EXPECT_FALSE(refusal.contains(QStringLiteral("X0-"))) << "only the chosen device's numbers";
    // The refused number stays in the edit only; DevText still holds the preset device.
    EXPECT_EQ(dlg.DevText, QStringLiteral("D100"));

    dlg.DevNum_Txt->setText(QStringLiteral("50"));
    dlg.ComAddr_Txt->setValue(255);
    QTest::keyClick(dlg.ComAddr_Txt, Qt::Key_Up); // the station wraps
    EXPECT_EQ(dlg.ComAddr_Txt->value(), 0);
    QTest::keyClick(dlg.ComAddr_Txt, Qt::Key_Down);
    EXPECT_EQ(dlg.ComAddr_Txt->value(), 255);
    QTest::mouseClick(dlg.OkBtn, Qt::LeftButton);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.result(), ui::mrOk);
    // The result is read after the dialog has closed, so Values has to work on a hidden dialog.
    const TDevRefRequest out = dlg.Values();
    EXPECT_EQ(out.DevText, QStringLiteral("D50"));
    EXPECT_EQ(out.ComAddr, 255);
    EXPECT_TRUE(out.IsPlcMem);
    EXPECT_TRUE(out.Named);
    EXPECT_EQ(out.LsbState, -1);
}

TEST(DevRefDialog, NumberOnlyControllerKeepsFiveDigits)
{
    LoadMachine(30);
    testing_ui::PromptScript script;
    TDevRef dlg;
    TDevRefRequest req;
    req.DevText = QStringLiteral("12");
    req.DevKind = 2;
    dlg.Preset(req);
    dlg.show();
    EXPECT_TRUE(dlg.Dev_Box->isHidden());
    // A bare number is filled up with zeros to five digits, so 12 is shown as 00012.
    EXPECT_EQ(dlg.DevNum_Txt->text(), QStringLiteral("00012"));
    dlg.DevNum_Txt->clear();
    // Six digits are typed and the last one is dropped, which leaves 40001.
    QTest::keyClicks(dlg.DevNum_Txt, "400012");
    EXPECT_EQ(dlg.DevNum_Txt->text(), QStringLiteral("40001"));
    QTest::mouseClick(dlg.OkBtn, Qt::LeftButton);
    EXPECT_EQ(dlg.result(), ui::mrOk);
    EXPECT_EQ(dlg.DevText, QStringLiteral("40001"));
}

TEST(DevRefDialog, SlavePortSwitchesToPanelMemory)
{
    LoadMachine(12); // the panel is the slave on COM2
    testing_ui::PromptScript script;
    TDevRef dlg;
    TDevRefRequest req;
    req.DevText = KaType().DefaultWordText;
    req.DevKind = 2;
    dlg.Preset(req);
    dlg.show();
    dlg.ComboBoxHMICom->setFocus();
    // One step down moves from the first port to the second. That single key also checks the panel
    // memory button and replaces the preset device by @V 0, so the request comes back as "@V0" on
    // port 1 with IsPlcMem false.
    QTest::keyClick(dlg.ComboBoxHMICom, Qt::Key_Down);
    EXPECT_EQ(dlg.ComboBoxHMICom->currentIndex(), 1);
    EXPECT_TRUE(dlg.QvMemTypeHmi->isChecked());
    EXPECT_EQ(dlg.Dev_Box->currentText(), QStringLiteral("@V"));
    EXPECT_EQ(dlg.DevNum_Txt->text(), QStringLiteral("0"));
    QTest::mouseClick(dlg.OkBtn, Qt::LeftButton);
    const TDevRefRequest out = dlg.Values();
    EXPECT_EQ(out.DevText, QStringLiteral("@V0"));
    EXPECT_FALSE(out.IsPlcMem);
    EXPECT_EQ(out.Port, 1);
}

TEST(DevRefDialog, RunReadsBackOnlyOnOk)
{
    LoadMachine(40); // addressed absolutely only
    testing_ui::PromptScript script;
    // One request serves both runs. The cancelled run must leave it untouched, since the second
    // run starts from the same values.
    TDevRefRequest req;
    req.DevText = QStringLiteral("$10");
    req.DevKind = 0;
    req.Named = false;
    req.LsbState = 3;
    // The handler is registered before Run, because Run opens the dialog modally and returns only
    // once it is closed. The cast to a reference throws if some other dialog is opened.
    script.Modal([](QDialog& d) {
        auto& dlg = dynamic_cast<TDevRef&>(d);
        dlg.show();
        EXPECT_FALSE(dlg.DevChk->isEnabled());
        EXPECT_FALSE(dlg.Dev_Box->isEnabled());
        EXPECT_EQ(dlg.GroupBox3->title(), QStringLiteral("Message 67"));
        EXPECT_FALSE(dlg.QvLsb->isHidden());
        EXPECT_EQ(dlg.CB_LsbState->currentIndex(), 3);
        // The bit and the number are both changed before closing, so the unchanged request below
        // shows that the edits were dropped, not that there were none.
        dlg.CB_LsbState->setCurrentIndex(5);
        dlg.DevNum_Txt->setText(QStringLiteral("1A2"));
        QTest::mouseClick(dlg.CloseBtn, Qt::LeftButton);
        return dlg.result();
    });
    EXPECT_FALSE(TDevRef::Run(nullptr, req));
    EXPECT_EQ(req.DevText, QStringLiteral("$10"));
    EXPECT_EQ(req.LsbState, 3);

    script.Modal([](QDialog& d) {
        auto& dlg = dynamic_cast<TDevRef&>(d);
        dlg.show();
        dlg.CB_LsbState->setCurrentIndex(5);
        // The edit takes the number without its prefix, hex digits included; the text handed back
        // gets the "$" again, as "$1A2".
        dlg.DevNum_Txt->setText(QStringLiteral("1A2"));
        QTest::mouseClick(dlg.OkBtn, Qt::LeftButton);
        return dlg.result();
    });
    EXPECT_TRUE(TDevRef::Run(nullptr, req));
    EXPECT_EQ(req.DevText, QStringLiteral("$1A2"));
    EXPECT_EQ(req.LsbState, 5);
    EXPECT_FALSE(req.Named);
}
