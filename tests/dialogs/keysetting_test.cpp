// The key-string window driven offscreen: loading the project's settings,
// the code and character checks with their messages, the character names,
// the store into the project file's bytes, and the test display it opens.
#include "comm/dlgmondisp.h"
#include "common/keepgrab.h"
#include "common/promptscript.h"
#include "dialogs/frmkeysetting.h"
#include "dialogs/keysettinglogic.h"
#include "model/msgno.h"
#include "model/projectmodel.h"
#include "project/projectfile.h"
#include "project/projectrecords.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Sends real key presses, so the edit's own input filter takes part, which setText would bypass.
// The old text is deleted first, so nothing of it remains if the new keys are rejected.
void Retype(QLineEdit* edit, const QString& text)
{
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

// Start values are set after the reset, which would otherwise wipe them. They supply the codes the
// tests expect, such as 30 for F1 and 3E for Enter. The message list is filled up to entry 5, the
// ending of the refusals.
void KeyStringProject(int machine)
{
    ResetGorm();
    Gorm().PlcType = std::int16_t(machine);
    prj::SetKeyStrStartValues();
    Gorm().MsgList = QStringList{QString(), QString(), QString(), QString(), QString(), QStringLiteral("Setting Error!!")};
}

} // namespace

TEST(KeySettingLogic, KeyCodesAndCharacterNames)
{
    // A code is exactly two hex digits from 20 to FF, with blanks around it ignored. Signs and
    // prefixes are refused although a number parser may take them, and 100000020 must not pass as
    // 20 by losing its upper bits.
    const struct {
        const char* text;
        int code; // -1 refused
    } codes[] = {{"20", 0x20}, {"FF", 0xFF}, {"ff", 0xFF}, {" 7e ", 0x7E}, {"1F", -1}, {"100", -1},
                 {"", -1},     {"5", -1},    {"2.", -1},   {"+20", -1},   {"0x2", -1}, {"100000020", -1}};
    for (const auto& c : codes) {
        const std::optional<std::uint8_t> code = dlg::KeyCode(QString::fromLatin1(c.text));
        EXPECT_EQ(code ? int(*code) : -1, c.code) << '"' << c.text << '"';
    }
    // Characters 0 to 31 are accepted. 32 still has a name to show, '' in quotes, but is not a
    // permitted choice.
    EXPECT_EQ(dlg::KeyCharName(0), QStringLiteral("nul"));
    EXPECT_EQ(dlg::KeyCharName(7), QStringLiteral("bell"));
    EXPECT_EQ(dlg::KeyCharName(31), QStringLiteral("us"));
    EXPECT_EQ(dlg::KeyCharName(32), QStringLiteral("''"));
    EXPECT_TRUE(dlg::KeyCharOk(31));
    EXPECT_FALSE(dlg::KeyCharOk(32));
}

TEST(KeySettingWindow, LoadsChecksAndStores)
{
    KeyStringProject(99);
    // This entry is given a value of its own to show that storing the form leaves it alone.
    Gorm().KeyStrCodes[15] = 0x77;
    testing_ui::PromptScript script;
    // The QPointer turns null if the window is destroyed, so the later ASSERT_TRUE(w) checks
    // really prove that it survived OK and close.
    QPointer<TFrmKeySetting> w = new TFrmKeySetting;
    w->show();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Key Press Setting"));
    EXPECT_EQ(w->edtF1->text(), QStringLiteral("30"));
    EXPECT_EQ(w->edtEnter->text(), QStringLiteral("3E"));
    EXPECT_EQ(w->edtStartChar->value(), 2);
    EXPECT_EQ(w->StartCharName->text(), QStringLiteral("stx"));
    EXPECT_EQ(w->TerminateName->text(), QStringLiteral("etx"));
    EXPECT_TRUE(w->ComAddr_Txt->isEnabled());
    EXPECT_FALSE(w->rgBright->isEnabled()) << "nothing stores a brightness";

    // Refusals: the first bad edit's hint or the character's label, then message 5.
    const struct {
        // The edits are a mix of named members and KeyEdits entries, so the table also shows which
        // label each index reports: index 4 is F5.
        QLineEdit* edit;
        const char* text;
        const char* message;
    } refused[] = {
        {w->edtF1, "1F", "Function Key - F1 Setting Error!!"},
        {w->KeyEdits[4], "1F", "Function Key - F5 Setting Error!!"}, // named as its label names it
        {w->edtRight, "100", "Function Key - RIGHT Setting Error!!"},
        {w->edtUP, "", "Function Key - UP Setting Error!!"},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.text);
        // The valid text is put back after each case, so the next one has a single bad edit and
        // its message cannot come from an earlier field.
        const QString before = r.edit->text();
        r.edit->setText(QString::fromLatin1(r.text));
        script.Messages.clear();
        EXPECT_FALSE(w->StoreKeySettings());
        EXPECT_EQ(script.Texts(), QStringList{QString::fromLatin1(r.message)});
        r.edit->setText(before);
    }
    EXPECT_EQ(Gorm().KeyStrCodes[0], 0x30);

    // The arrows reach 32, whose name shows, and OK refuses it.
    w->edtStartChar->setValue(31);
    w->edtStartChar->stepBy(1);
    EXPECT_EQ(w->StartCharName->text(), QStringLiteral("''"));
    script.Messages.clear();
    w->BtnOK->click();
    EXPECT_EQ(script.Texts(), QStringList{QStringLiteral("Start character Value Setting Error!!")});
    ASSERT_TRUE(w);
    EXPECT_EQ(Gorm().KeyStrStartChar, 2);

    // A typed value above 31 becomes 31; backspace edits.
    QLineEdit* startEdit = w->edtStartChar->Edit();
    w->edtStartChar->selectAll();
    QTest::keyClicks(w->edtStartChar, QStringLiteral("45"));
    // Pending events are run before reading, so that the edit has settled after the typing.
    QCoreApplication::processEvents();
    EXPECT_EQ(startEdit->text(), QStringLiteral("31"));
    EXPECT_EQ(w->edtStartChar->value(), 31);
    // From 31, backspace leaves 3, and typing 2 makes 32, which is cut to 31 again. Short
    // intermediate texts must be left alone for such editing to work.
    QTest::keyClick(w->edtStartChar, Qt::Key_End);
    QTest::keyClick(w->edtStartChar, Qt::Key_Backspace);
    EXPECT_EQ(startEdit->text(), QStringLiteral("3"));
    QTest::keyClicks(w->edtStartChar, QStringLiteral("2"));
    QCoreApplication::processEvents();
    EXPECT_EQ(startEdit->text(), QStringLiteral("31"));
    EXPECT_EQ(w->edtStartChar->value(), 31);
    w->edtStartChar->selectAll();
    QTest::keyClicks(w->edtStartChar, QStringLiteral("7"));
    QCoreApplication::processEvents();
    EXPECT_EQ(w->edtStartChar->value(), 7);
    EXPECT_EQ(w->StartCharName->text(), QStringLiteral("bell"));

    Retype(w->edtF1, QStringLiteral("ff"));
    Retype(w->KeyEdits[9], QStringLiteral("20"));
    QTest::keyClicks(w->KeyEdits[1], QStringLiteral("."));
    EXPECT_EQ(w->KeyEdits[1]->text(), QStringLiteral("31")) << "only hex digits are typed";
    w->ComAddr_Txt->setValue(200);
    w->ComboBoxHMICom->setCurrentIndex(1);
    script.Messages.clear();
    // Cleared so that the check after OK can show that storing these settings does not mark the
    // project as changed.
    Gorm().Modified = false;
    w->BtnOK->click();
    EXPECT_TRUE(script.Messages.empty());
    EXPECT_FALSE(w->close()) << "the window stays with its project";
    // Runs deletions queued with deleteLater, which processEvents may leave waiting. A window that
    // had scheduled its own end would be gone before the next check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isVisible());
    const TProjectModel& g = Gorm();
    EXPECT_EQ(g.KeyStrCodes[0], 0xFF);
    EXPECT_EQ(g.KeyStrCodes[9], 0x20);
    EXPECT_EQ(g.KeyStrCodes[14], 0x3E);
    EXPECT_EQ(g.KeyStrCodes[15], 0x77);
    EXPECT_EQ(g.KeyStrStartChar, 7);
    EXPECT_EQ(g.KeyStrEndChar, 3);
    EXPECT_EQ(g.KeyStrStation, 200);
    EXPECT_EQ(g.KeyStrPort, 1);
    EXPECT_FALSE(g.Modified);
    // The window has no parent and refuses to close, so the test has to delete it.
    delete w;
}

TEST(KeySettingWindow, SingleStationPanelKeepsItsStationAndBytesFollow)
{
    // With this machine number the station field is locked, while 99 leaves it open. The stored
    // station must still show and survive a store.
    KeyStringProject(95);
    Gorm().KeyStrStation = 9;
    testing_ui::PromptScript script;
    QPointer<TFrmKeySetting> w = new TFrmKeySetting;
    w->show();
    EXPECT_FALSE(w->ComAddr_Txt->isEnabled());
    EXPECT_FALSE(w->ComAddr_Lab->isEnabled());
    testing_ui::KeepGrab(*w, "keysetting95.png");
    EXPECT_EQ(w->ComAddr_Txt->value(), 9);
    Retype(w->edtF1, QStringLiteral("41"));
    EXPECT_TRUE(w->StoreKeySettings());
    EXPECT_EQ(Gorm().KeyStrStation, 9);
    const std::vector<std::uint8_t> file = prj::ProjectFileBytes();
    // Stops the test before the index below could run past the end of the file's bytes. The first
    // key code is at offset 516.
    ASSERT_GT(file.size(), 531u);
    EXPECT_EQ(file[516], 0x41);

    // Cancel drops what was typed since and shows the stored values again.
    Retype(w->edtF1, QStringLiteral("42"));
    // setValue works on the disabled field too, so Cancel has something to undo here as well.
    w->ComAddr_Txt->setValue(3);
    w->BtnCancel->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->edtF1->text(), QStringLiteral("41"));
    EXPECT_EQ(w->ComAddr_Txt->value(), 9);
    EXPECT_EQ(Gorm().KeyStrCodes[0], 0x41);
    EXPECT_TRUE(script.Messages.empty());
    delete w;
}

TEST(KeySettingWindow, TestStoresThenOpensTheTestDisplay)
{
    KeyStringProject(99);
    testing_ui::PromptScript script;
    std::vector<TMonDispOpener> opened;
    // The real test display is replaced by a recorder that only notes what it is asked to open, so
    // no further window appears.
    const TMonDispRunner previous = SetMonDispRunner([&](QWidget*, const TMonDispOpener& o) {
        opened.push_back(o);
        return int(ui::mrOk);
    });
    auto* w = new TFrmKeySetting;
    w->show();
    w->ComAddr_Txt->setValue(17);
    w->edtTerminal->setValue(13);
    w->ComboBoxHMICom->setCurrentIndex(1);
    // A single digit is not a code. The Test button runs the same checks as OK first and opens
    // nothing when they fail.
    w->edtLeft->setText(QStringLiteral("1"));
    w->BtnDisp->click();
    EXPECT_TRUE(opened.empty()) << "a bad code opens nothing";
    EXPECT_EQ(script.Texts(), QStringList{QStringLiteral("Function Key - LEFT Setting Error!!")});
    w->edtLeft->setText(QStringLiteral("4C"));
    // The second click stores the settings and then opens the display with the station, end
    // character and port item from the form.
    w->BtnDisp->click();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].Station, 17);
    EXPECT_EQ(opened[0].Terminator, 13);
    EXPECT_EQ(opened[0].PortItem, 1);
    EXPECT_EQ(Gorm().KeyStrEndChar, 13);
    EXPECT_EQ(Gorm().KeyStrCodes[12], 0x4C);
    // The recorder refers to the local vector, so the previous runner must be back in place before
    // this function ends.
    SetMonDispRunner(previous);
    delete w;
}
