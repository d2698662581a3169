// The user-level dialog driven offscreen: typed passwords and levels reach
// the project and its header, Cancel stores nothing, a new project shows
// the factory password, and no password leaks into a message or a log line.
#include "common/keepgrab.h"
#include "common/promptscript.h"
#include "common/tempsettings.h"
#include "dialogs/frmuserlevel.h"
#include "dialogs/recorddialogs.h"
#include "editor/dialogfactory.h"
#include "model/projectmodel.h"
#include "project/projectfile.h"
#include "project/projectrecords.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The Qt message handler is a plain function and can carry no state, so its lines are collected
// here.
QStringList logged;

void KeepLog(QtMsgType, const QMessageLogContext&, const QString& text) { logged << text; }

// Every log line while it lives.
struct LogCapture {
    // Lines go to the list and are not passed on to the earlier handler. Captures share one list,
    // and a new one empties it, so they should not be nested.
    LogCapture()
    {
        logged.clear();
        previous = qInstallMessageHandler(KeepLog);
    }
    // Without putting the old handler back, later tests would go on writing to the list.
    ~LogCapture() { qInstallMessageHandler(previous); }
    QtMessageHandler previous;
};

// Exactly six bytes are read, so no terminator is needed in the record.
QString PasswordOf(int row) { return QString::fromLatin1(Gorm().Passwords[std::size_t(row)].Password.data(), 6); }

// Uses key events because setText would bypass the validator, and the tests check which digits the
// box accepts.
void Retype(QLineEdit* edit, const QString& text)
{
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

int OpenUserLevel(testing_ui::PromptScript& script, std::function<void(TFrmUserLevel&)> play)
{
    // The script must have its answer before OpenDialog is called, since the dialog is played from
    // within that call. The function is captured by value for this later use.
    script.Modal([play](QDialog& d) {
        // Casting to a reference throws when another dialog opens, so the test fails there instead
        // of driving the wrong form.
        auto& f = dynamic_cast<TFrmUserLevel&>(d);
        f.show();
        play(f);
        return f.result();
    });
    ed::DialogRequest request;
    request.Kind = ed::DialogKind::FrmUserLevel;
    return ed::OpenDialog(request);
}

// Searches inside each text, so a password in the middle of a longer line is found too.
bool Holds(const QStringList& texts, const QString& secret)
{
    for (const QString& t : texts)
        if (t.contains(secret))
            return true;
    return false;
}

} // namespace

TEST(UserLevelDialog, StoresRowsPaddedWithZerosAndMarksTheProject)
{
    ResetGorm();
    dlg::RegisterRecordDialogs();
    prj::ResetPasswords(QStringLiteral("555555"));
    // Set so that the OK below can be seen to clear it.
    Gorm().Compiled = true;
    testing_ui::PromptScript script;
    LogCapture log;

    const int result = OpenUserLevel(script, [](TFrmUserLevel& f) {
        EXPECT_EQ(f.EditPW[0]->text(), QStringLiteral("555555"));
        EXPECT_EQ(f.EditPW[0]->echoMode(), QLineEdit::Password);
        // One check box switches all rows, so the last row is looked at as well as the first. The
        // second click must hide the text again.
        f.ChkShowPW->click();
        EXPECT_EQ(f.EditPW[9]->echoMode(), QLineEdit::Normal);
        f.ChkShowPW->click();
        EXPECT_EQ(f.EditPW[9]->echoMode(), QLineEdit::Password);
        Retype(f.EditPW[0], QStringLiteral("123456"));
        f.ComboBox_level[0]->setCurrentIndex(3);
        // Short input is filled with zeros on the right: 12 is stored as 120000 and an empty box
        // as 000000.
        Retype(f.EditPW[1], QStringLiteral("12"));
        Retype(f.EditPW[2], QString());
        QTest::keyClicks(f.EditPW[3], QStringLiteral("x")); // refused: digits only
        Retype(f.EditPW[4], QStringLiteral("98765432")); // six at most
        f.ComboBox_level[9]->setCurrentIndex(4);
        testing_ui::KeepGrab(f, "userlevel.png");
        f.BtnOK->click();
    });

    EXPECT_EQ(result, ui::mrOk);
    EXPECT_EQ(PasswordOf(0), QStringLiteral("123456"));
    EXPECT_EQ(PasswordOf(1), QStringLiteral("120000"));
    EXPECT_EQ(PasswordOf(2), QStringLiteral("000000"));
    EXPECT_EQ(PasswordOf(3), QStringLiteral("555555"));
    EXPECT_EQ(PasswordOf(4), QStringLiteral("987654"));
    EXPECT_EQ(Gorm().Passwords[0].Level, 3);
    EXPECT_EQ(Gorm().Passwords[9].Level, 4);
    EXPECT_EQ(Gorm().Passwords[1].Level, 0);
    EXPECT_TRUE(Gorm().Modified);
    EXPECT_FALSE(Gorm().Compiled);

    const std::vector<std::uint8_t> h = prj::ProjectHeaderBytes();
    // The first row takes seven bytes of the header from offset 432: the six digits as ASCII
    // codes, then the level as a plain number, not as the character 3.
    const std::vector<std::uint8_t> row1(h.begin() + 432, h.begin() + 439);
    EXPECT_EQ(row1, (std::vector<std::uint8_t>{0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x03}));

    EXPECT_TRUE(script.Messages.empty());
    // Covers a typed password, the one loaded at the start and the one cut to six digits.
    for (const char* secret : {"123456", "555555", "987654"})
        EXPECT_FALSE(Holds(logged, QLatin1String(secret))) << "a log line holds a password";
}

TEST(UserLevelDialog, OkWithoutChangeMarksAndCancelKeepsAllRows)
{
    ResetGorm();
    dlg::RegisterRecordDialogs();
    prj::ResetPasswords(QStringLiteral("246810"));
    // A level other than 0, so that a row reset to its defaults would not pass as kept.
    Gorm().Passwords[6].Level = 2;
    const auto before = Gorm().Passwords;
    testing_ui::PromptScript script;

    EXPECT_EQ(OpenUserLevel(script,
                            [](TFrmUserLevel& f) {
                                // Every password and one level are changed before Cancel, so the
                                // form has to hold its input itself until OK.
                                for (QLineEdit* e : f.EditPW)
                                    Retype(e, QStringLiteral("1"));
                                f.ComboBox_level[0]->setCurrentIndex(4);
                                f.BtnCancel->click();
                            }),
              ui::mrCancel);
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(Gorm().Passwords[i].Password, before[i].Password) << i;
        EXPECT_EQ(Gorm().Passwords[i].Level, before[i].Level) << i;
    }
    EXPECT_FALSE(Gorm().Modified);

    Gorm().Compiled = true;
    // OK counts as a change even when nothing was typed: the project is marked and its compiled
    // state dropped, while passwords and levels stay the same.
    EXPECT_EQ(OpenUserLevel(script, [](TFrmUserLevel& f) { f.BtnOK->click(); }), ui::mrOk);
    EXPECT_TRUE(Gorm().Modified);
    EXPECT_FALSE(Gorm().Compiled);
    EXPECT_EQ(PasswordOf(6), QStringLiteral("246810"));
    EXPECT_EQ(Gorm().Passwords[6].Level, 2);
}

TEST(UserLevelDialog, ANewProjectShowsTheFactoryPassword)
{
    testing_settings::TempSettings temp("UserLevelDialog");
    // Has to be set before the records are reset, because the reset brings it into the rows.
    QSettings().setValue(QStringLiteral("Project/FactoryPassword"), QStringLiteral("482913"));
    ResetGorm();
    dlg::RegisterRecordDialogs();
    prj::ResetProjectRecords(prj::ResetMoment::FormCreated);
    prj::ResetProjectRecords(prj::ResetMoment::NewProject);
    testing_ui::PromptScript script;
    LogCapture log;

    // All ten rows must show the factory password with level 0. The result is not checked, as the
    // dialog is opened just to be read.
    OpenUserLevel(script, [](TFrmUserLevel& f) {
        for (int i = 0; i < 10; ++i) {
            EXPECT_EQ(f.EditPW[std::size_t(i)]->text(), QStringLiteral("482913")) << i;
            EXPECT_EQ(f.ComboBox_level[std::size_t(i)]->currentIndex(), 0) << i;
        }
        f.BtnCancel->click();
    });
    EXPECT_FALSE(Holds(logged, QStringLiteral("482913")));
    EXPECT_TRUE(script.Messages.empty());
}

// The box is full of the six positions of the stored password: a click and
// the digits typed replace them, a digit typed with the cursor inside a box
// replaces the one after it, and Show reads back what was kept.
TEST(UserLevelDialog, DigitsTypedAfterAClickReplaceTheStoredPassword)
{
    ResetGorm();
    dlg::RegisterRecordDialogs();
    prj::ResetPasswords(QStringLiteral("000000"));
    testing_ui::PromptScript script;

    const auto clickRightOf = [](QLineEdit* edit) {
        // Clicks 4 pixels inside the right edge at half height, where a user aiming at the box
        // would hit it behind the digits.
        QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(edit->width() - 4, edit->height() / 2));
    };
    EXPECT_EQ(OpenUserLevel(script,
                            [&](TFrmUserLevel& f) {
                                // A window that is not active may not give its boxes the focus,
                                // and the click behaviour depends on that.
                                f.activateWindow();
                                clickRightOf(f.EditPW[0]);
                                // Four digits typed into the full box end up as 123400: the typed
                                // ones lead and zeros fill the rest up to six.
                                QTest::keyClicks(f.EditPW[0], QStringLiteral("1234"));
                                f.ComboBox_level[0]->setCurrentIndex(3);
                                clickRightOf(f.EditPW[1]);
                                // Home moves the cursor to the front of a full box. Each digit
                                // then replaces the one after it, so 98 turns 000000 into 980000;
                                // plain inserting would find no room.
                                QTest::keyClick(f.EditPW[1], Qt::Key_Home);
                                QTest::keyClicks(f.EditPW[1], QStringLiteral("98"));
                                f.BtnOK->click();
                            }),
              ui::mrOk);
    EXPECT_EQ(PasswordOf(0), QStringLiteral("123400"));
    EXPECT_EQ(PasswordOf(1), QStringLiteral("980000"));
    EXPECT_EQ(Gorm().Passwords[0].Level, 3);

    // Opened again to read the stored rows. displayText is what the user sees, so Show has to be
    // clicked first or it would give the masking characters.
    OpenUserLevel(script, [](TFrmUserLevel& f) {
        f.ChkShowPW->click();
        EXPECT_EQ(f.EditPW[0]->displayText(), QStringLiteral("123400"));
        EXPECT_EQ(f.ComboBox_level[0]->currentText(), QStringLiteral("3"));
        testing_ui::KeepGrab(f, "userlevel-typed-shown.png");
        f.BtnCancel->click();
    });
    EXPECT_TRUE(script.Messages.empty());
}
