// The numeric display and numeric input dialogs driven offscreen as a user
// meets them: opened modally on the page's current object, filled in, OK
// and Cancel, refusals with their message and the object's record as it was.
#include "common/objcreator.h"
#include "common/promptscript.h"
#include "dialogfixture.h"
#include "dialogs/devref.h"
#include "dialogs/valstaset.h"
#include "dialogs/valstget.h"
#include "objects/kagetval.h"
#include "objects/kaval.h"
#include "objects/recordsink.h"
#include "objects/valuetext.h"
#include "project/objfactory.h"
#include "project/objrecwriters.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Gives the bytes the object's kind would be stored as, so that one comparison covers the fields
// its writer puts out. A kind without a writer gives an empty vector, and two such records always
// compare equal.
std::vector<std::uint8_t> RecordOf(const TKaObj& obj)
{
    std::vector<std::uint8_t> bytes;
    ka::MemoryRecordSink sink(bytes);
    if (prj::ObjRecordWriter writer = prj::FindObjRecordWriter(obj.ObjType))
        writer(obj, sink, 0);
    return bytes;
}

// Builds the object through the factory and makes it the page's current object, which is where the
// dialogs look for what they edit. T has to be the class the factory creates for type.
template <typename T>
T& NewObj(dlgfix::Host& host, TKaObjType type)
{
    std::unique_ptr<TKaObj> obj = prj::CreateObj(host.Page, type);
    auto* typed = dynamic_cast<T*>(obj.get());
    EXPECT_NE(typed, nullptr);
    // typed points to the same object. Ownership is given up here so that the new unique_ptr is
    // its only owner; otherwise the object would be deleted twice.
    obj.release();
    return host.Put(std::unique_ptr<T>(typed));
}

// The user picks item index from the list's popup.
void Choose(QComboBox* box, int index)
{
    // A user cannot open a disabled list. The assertion returns from this helper before the index
    // is changed, and the caller goes on.
    ASSERT_TRUE(box->isEnabled()) << box->objectName().toStdString();
    box->setCurrentIndex(index);
    // Qt emits activated for a user's choice only, not for setCurrentIndex, so it is sent by hand
    // to reach handlers connected to it.
    Q_EMIT box->activated(index);
}

// Goes through key events instead of setText, so the edit's length limit and its handlers for
// typed text take part as they would for a user.
void Retype(QLineEdit* edit, const char* text)
{
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

} // namespace

TEST(ValStaSetDialog, OpensFillsRefusesAndStores)
{
    dlgfix::Load(dlgfix::kGeneral);
    testing_ui::PromptScript script;
    dlgfix::Host host;
    auto& val = NewObj<TKaVal>(host, otNumericDisplay);
    val.DevAddr = 0x1000 + 12;
    val.Station = 3;

    // Registered first and run inside TValStaSet::Run below. The checks after Run therefore see
    // the object as OK left it.
    script.Modal([&](QDialog& d) {
        auto& f = dynamic_cast<TValStaSet&>(d);
        f.show();
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Readout"));
        EXPECT_EQ(f.DevRefTxt->text(), QStringLiteral("D12"));
        EXPECT_EQ(f.ValType_Box->currentIndex(), 0);
        EXPECT_TRUE(f.VPos_Box->isHidden());
        EXPECT_TRUE(f.ShineBtn->isHidden());
        f.grab().save(QStringLiteral("/tmp/valstaset.png"));

        // A device the codec refuses: message 17, the dialog stays, the record is as it was.
        const std::vector<std::uint8_t> before = RecordOf(val);
        Retype(f.DevRefTxt, "Q12");
        QTest::mouseClick(f.ValStOK, Qt::LeftButton);
        EXPECT_TRUE(f.isVisible());
        // EXPECT is used because an ASSERT cannot compile in a lambda that returns a value.
        // Execution goes on after a failure, so the text is read with value(0), which gives an
        // empty string when there is none.
        EXPECT_EQ(script.Texts().size(), 1);
        EXPECT_TRUE(script.Texts().value(0).startsWith(dlgfix::DeviceFaultHead(f.DevRef_Lab->text(), "Q12") + u'\n'))
            << script.Texts().value(0).toStdString();
        EXPECT_EQ(RecordOf(val), before);

        // Binary locks the length and the digits.
        Retype(f.DevRefTxt, "D40");
        Choose(f.ValType_Box, 5);
        EXPECT_FALSE(f.ValLen_Box->isEnabled());
        EXPECT_FALSE(f.Int_Box->isEnabled());
        // No digit count is selected for binary, yet the object ends up with 16 digits and a
        // 16-bit length.
        EXPECT_EQ(f.Int_Box->currentIndex(), -1);
        Choose(f.Frame_Box, 2);
        Choose(f.Font_Box, 1);
        f.HZeroBtn->click();
        QTest::mouseClick(f.ValStOK, Qt::LeftButton);
        EXPECT_FALSE(f.isVisible());
        return f.result();
    });
    // Cleared just before Run, so the flag checked below was set while the dialog ran.
    Gorm().Modified = false;
    EXPECT_EQ(TValStaSet::Run(nullptr, QStringLiteral("Readout")), ui::mrOk);
    EXPECT_EQ(val.DevAddr, 0x1000u + 40);
    EXPECT_EQ(val.ValType, dtBinary);
    EXPECT_EQ(val.IntDigits, 16);
    EXPECT_EQ(val.Is32Bit, 0);
    EXPECT_EQ(val.ObjFrame, 2);
    EXPECT_EQ(val.fontsize, 1);
    EXPECT_EQ(val.DispMode, 2);
    EXPECT_EQ(val.Station, 3);
    EXPECT_TRUE(Gorm().Modified);

    // Cancel after the picker chose another device leaves the reference.
    script.Modal([&](QDialog& d) {
        auto& f = dynamic_cast<TValStaSet&>(d);
        f.show();
        // The picker's handler is registered from inside the outer one, before the click on
        // RefBtn. That click opens the picker modally and comes back only after it has closed.
        script.Modal([](QDialog& p) {
            auto& picker = dynamic_cast<TDevRef&>(p);
            picker.show();
            picker.DevNum_Txt->setText(QStringLiteral("77"));
            picker.ComAddr_Txt->setValue(8);
            QTest::mouseClick(picker.OkBtn, Qt::LeftButton);
            return picker.result();
        });
        QTest::mouseClick(f.RefBtn, Qt::LeftButton);
        EXPECT_EQ(f.DevRefTxt->text(), QStringLiteral("D77"));
        QTest::mouseClick(f.ValStCancel, Qt::LeftButton);
        return f.result();
    });
    // Taken after the handler is registered but before Run calls it, so it holds the state before
    // the dialog opened.
    const std::vector<std::uint8_t> before = RecordOf(val);
    EXPECT_EQ(TValStaSet::Run(nullptr, QStringLiteral("Readout")), ui::mrCancel);
    EXPECT_EQ(RecordOf(val), before);
    EXPECT_EQ(val.DevText, QStringLiteral("D40"));

    // Every device-bound kind builds and frees cleanly after the picker ran.
    for (const auto& make : testing_objects::kMakers)
        if (make)
            make().reset();
}

TEST(ValStaSetDialog, NumberOnlyDeviceEditStopsAtItsDigits)
{
    dlgfix::Load(dlgfix::kNumberOnly);
    testing_ui::PromptScript script;
    dlgfix::Host host;
    NewObj<TKaVal>(host, otNumericDisplay);
    // Shown directly instead of through Run, so no modal handler is needed to drive it.
    TValStaSet f;
    f.show();
    // A bare number stops at the controller's four digits, and the fifth key has no effect.
    Retype(f.DevRefTxt, "12345");
    EXPECT_EQ(f.DevRefTxt->text(), QStringLiteral("1234"));
    // The limit depends on what is being typed: after a leading "$" all five digits fit.
    Retype(f.DevRefTxt, "$12345");
    EXPECT_EQ(f.DevRefTxt->text(), QStringLiteral("$12345"));
}

TEST(ValStGetDialog, OpensFillsRefusesAndStores)
{
    dlgfix::Load(dlgfix::kGeneral);
    testing_ui::PromptScript script;
    dlgfix::Host host;
    // Marks key 4 as taken by the page, so that choosing it as the reference key further down is
    // refused.
    host.Page.PgKeyUsed[4] = 1;
    auto& g = NewObj<TKaGetVal>(host, otNumericInput);
    g.WriteAddr = 0x1000 + 12;
    g.WriteStation = 6;
    // While this is off, choosing entry 10 as the reference key is undone with message 122.
    Gorm().EnableUD = false;

    script.Modal([&](QDialog& d) {
        auto& f = dynamic_cast<TValStGet&>(d);
        f.show();
        EXPECT_EQ(f.DevWriteTxt->text(), QStringLiteral("D12"));
        EXPECT_FALSE(f.DevReadTxt->isEnabled());
        EXPECT_FALSE(f.CallOrderGp->isEnabled());
        EXPECT_FALSE(f.RefKey_Box->isEnabled());
        EXPECT_TRUE(f.PassTxt->isHidden());

        // The read box takes the write device.
        f.DevRd_Chk->click();
        EXPECT_TRUE(f.DevReadTxt->isEnabled());
        EXPECT_EQ(f.DevReadTxt->text(), QStringLiteral("D12"));
        f.Call_Chk->click();
        EXPECT_TRUE(f.CallStateGp->isEnabled());
        Retype(f.DevCallTxt, "M2");
        // This choice and the order below are stored in one field, which reads 0x11 after OK.
        f.CallStateSet->click();
        f.CallOrderAfter->click();

        // Up without its redefinition, and a key of the page, are undone at once.
        f.RefKey_Chk->click();
        EXPECT_TRUE(f.RefKey_Box->isEnabled());
        Choose(f.RefKey_Box, 4);
        EXPECT_FALSE(f.RefKey_Chk->isChecked());
        // The refusal cleared the check box. It has to be checked again before the next choice,
        // since Choose requires an enabled list.
        f.RefKey_Chk->click();
        Choose(f.RefKey_Box, 10);
        EXPECT_FALSE(f.RefKey_Chk->isChecked());
        // The used key is named with what holds it: the page's function keys.
        EXPECT_EQ(script.Texts().size(), 2);
        // The key is named by its own message, the first function key message plus the index 4.
        // Only the start and the end of the text are fixed here.
        EXPECT_TRUE(script.Texts().value(0).startsWith(dlgfix::Msg(14) + u' ' + dlgfix::Msg(kMsgFunctionKeys.First + 4) +
                                                       u' ' + dlgfix::Msg(kMsgKeyBoundTo) + u' '))
            << script.Texts().value(0).toStdString();
        EXPECT_TRUE(script.Texts().value(0).endsWith(QStringLiteral(" 0).")));
        EXPECT_EQ(script.Texts().value(1), dlgfix::Msg(122));
        f.RefKey_Chk->click();
        // Key 7 is neither taken by the page nor the entry that needs EnableUD, so the choice
        // stays. After OK it is entered in the page's ObjKeyUsed.
        Choose(f.RefKey_Box, 7);
        EXPECT_TRUE(f.RefKey_Chk->isChecked());

        // The type gives the full range; a limit outside it is refused.
        Choose(f.ValType_Box, 1);
        EXPECT_EQ(f.Max_Txt->text(), QStringLiteral("32767"));
        EXPECT_EQ(f.Min_Txt->text(), QStringLiteral("-32768"));
        f.grab().save(QStringLiteral("/tmp/valstget.png"));
        // Taken while the dialog is open and already changed: the edits live in the controls, and
        // the object must stay as it is until OK succeeds.
        const std::vector<std::uint8_t> before = RecordOf(g);
        // 1.5 lies between the two limits, so it is refused for its fraction and not for its size.
        Retype(f.Max_Txt, "1.5");
        QTest::mouseClick(f.ValStOK, Qt::LeftButton);
        EXPECT_TRUE(f.isVisible());
        // The pair is named with what it holds and what a signed 16-bit value takes.
        EXPECT_EQ(script.Texts().last(), dlgfix::FaultHead(65, f.Max_Lab->text(), "1.5") + u'\n' + f.Min_Lab->text() +
                                             QStringLiteral(": -32768\n") + dlgfix::ValuesLine("-32768", "32767"));
        EXPECT_EQ(RecordOf(g), before);

        Retype(f.Max_Txt, "500");
        Retype(f.Min_Txt, "-20");
        QTest::mouseClick(f.ValStOK, Qt::LeftButton);
        EXPECT_FALSE(f.isVisible());
        return f.result();
    });
    EXPECT_EQ(TValStGet::Run(nullptr, QStringLiteral("Numeric input")), ui::mrOk);
    EXPECT_TRUE(g.ReadUsed);
    EXPECT_EQ(g.ReadAddr, 0x1000u + 12);
    // No station was entered for the read or the call device. Both end up with the write device's
    // station, 6.
    EXPECT_EQ(g.ReadStation, 6);
    EXPECT_TRUE(g.CallUsed);
    EXPECT_EQ(dlg::DerivedDevText(dlg::CallRefOf(g), dlg::TRefKind::Bit, 0), QStringLiteral("M2"));
    EXPECT_EQ(g.CallStation, 6);
    EXPECT_EQ(g.CallOpts, 0x11);
    EXPECT_EQ(g.RefKey, 7);
    EXPECT_EQ(host.Page.ObjKeyUsed[7], 1);
    EXPECT_EQ(g.ValType, dtSigned);
    EXPECT_EQ(g.MaxVal, 500u);
    // The limits are kept as unsigned 32-bit values, so -20 is stored in two's complement as
    // 4294967276.
    EXPECT_EQ(g.MinVal, std::uint32_t(-20));

    // Cancel writes nothing.
    script.Modal([&](QDialog& d) {
        auto& f = dynamic_cast<TValStGet&>(d);
        f.show();
        // The first run stored ReadUsed, so the box opens checked and this click clears it along
        // with the device text. Cancel has to drop that change too.
        f.DevRd_Chk->click();
        EXPECT_TRUE(f.DevReadTxt->text().isEmpty());
        Retype(f.Max_Txt, "7");
        QTest::mouseClick(f.ValStCancel, Qt::LeftButton);
        return f.result();
    });
    const std::vector<std::uint8_t> before = RecordOf(g);
    EXPECT_EQ(TValStGet::Run(nullptr, QStringLiteral("Numeric input")), ui::mrCancel);
    EXPECT_EQ(RecordOf(g), before);
}

// Without a page or with another kind current the dialogs change nothing.
TEST(SettingDialogs, WithoutTheirObjectDoNothing)
{
    dlgfix::Load(dlgfix::kGeneral);
    testing_ui::PromptScript script;
    // No host exists yet and so there is no page. The dialog still opens, but without a logic, and
    // OK ends it as a cancel.
    TValStaSet display;
    display.show();
    EXPECT_EQ(display.Logic(), nullptr);
    QTest::mouseClick(display.ValStOK, Qt::LeftButton);
    EXPECT_EQ(display.result(), ui::mrCancel);

    // Now there is a page, but its current object is a numeric display, which the numeric input
    // dialog does not accept.
    dlgfix::Host host;
    NewObj<TKaVal>(host, otNumericDisplay);
    TValStGet input;
    input.show();
    EXPECT_EQ(input.Logic(), nullptr);
    QTest::mouseClick(input.ValStOK, Qt::LeftButton);
    // Both clicks on OK ended without any message to the user.
    EXPECT_TRUE(script.Messages.empty());
}
