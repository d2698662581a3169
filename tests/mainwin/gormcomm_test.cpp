// The Communication commands from the main window, end to end over a pty
// with the fake panel on its master: the port typed into the settings
// dialog, a download, an upload into an empty editor, the menus during and
// after a transfer, and a panel that goes away mid-transfer.
#include "comm/comprogbar.h"
#include "comm/dlgmondisp.h"
#include "comm/frmhmiproto.h"
#include "comm/modem.h"
#include "common/promptscript.h"
#include "common/tempsettings.h"
#include "dialogs/frmkeysetting.h"
#include "mainwin/comset.h"
#include "mainwin/frametreeview.h"
#include "mainwin/gorm.h"
#include "mainwin/gormlink.h"
#include "mainwin/tooldock.h"
#include "model/apppath.h"
#include "project/projectrecords.h"
#include "project/projectsave.h"
#include "ptypanel.h"
#include "transferbench.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QPointer>
#include <QProgressBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace transfer_testing;

namespace {

// Each test gets its own main window, wired to a pty whose far end plays the panel. Tests queue
// their answers in prompts_ first, then trigger an action, because dialogs and message boxes take
// what is already queued when they open.
class GormComm : public ::testing::Test {
protected:
    GormComm() : settings_("GormComm")
    {
        qputenv(mdl::kUserPathVariable, userDir_.path().toUtf8());
        // The window is built after the path variable is set, so whatever it derives from that
        // variable points into the temporary folder, not the real user's.
        gorm_ = std::make_unique<mw::TGorm>();
        gorm_->show();
        gorm_->LinkSide().Connection.ModemWaitTicks = 2;
        app_.PlaceCommCodeFile(99);
        SetUpProject(app_.Path());
        Gorm().UserPath = mdl::ComputeUserPath(); // the settings file an upload writes
        UseRealCommonArea();
    }
    ~GormComm() override
    {
        // The window goes before the variable is unset, so nothing it does while closing can fall
        // back to the real user folder. Left to the member destructors, it would outlive the
        // variable.
        gorm_.reset();
        qunsetenv(mdl::kUserPathVariable);
    }

    QAction* Act(const char* name) { return gorm_->Action(name); }

    // The settings dialog with the pty's path typed into the port box and
    // 115200 chosen.
    void TypePort()
    {
        // The handler is queued before the trigger that opens the dialog. FormShow is called by
        // hand because this handler never shows the dialog, and it precedes the edits so that
        // nothing it loads can replace them. The reference cast throws if a different dialog turns
        // up.
        prompts_.Modal([this](QDialog& d) {
            auto& set = dynamic_cast<mw::TComSet&>(d);
            set.FormShow();
            set.ComPort_Box->setEditText(pty_.SlavePath());
            set.BaudRate_Box->setCurrentIndex(4);
            set.Ok_BtnClick();
            return d.result();
        });
        Act("MmComNum")->trigger();
    }

    // Gives false after 30 seconds. The condition also holds when no transfer has begun, so a test
    // whose transfer may start late has to see ComProgBar appear first.
    bool WaitForEnd()
    {
        // The end is the panel's too: it has read every byte sent.
        return QTest::qWaitFor(
            [this] { return !ComProgBar && !gorm_->LinkSide().Link.Running() && pty_.Unread() == 0; }, 30000);
    }

    // Keeps a picture of a window where NORVIK_GRAB_DIR says.
    static void Keep(QWidget& window, const char* name)
    {
        // With the variable unset or empty nothing is written, so ordinary runs leave no pictures.
        // A failed save is ignored and cannot fail a test.
        const QByteArray dir = qgetenv("NORVIK_GRAB_DIR");
        if (!dir.isEmpty())
            window.grab().save(QDir(QString::fromLocal8Bit(dir)).filePath(QLatin1String(name)));
    }

    // Declaration order matters here: members are built from the top and destroyed from the
    // bottom, so the settings are replaced before anything else exists and restored after
    // everything else is gone.
    testing_settings::TempSettings settings_;
    QTemporaryDir userDir_;
    TAppFolder app_;
    TPtyPanel pty_;
    testing_ui::PromptScript prompts_;
    std::unique_ptr<mw::TGorm> gorm_;
};

} // namespace

// A round trip: the project goes to the panel, the editor is emptied, and the project read back
// has to match byte for byte what was sent.
TEST_F(GormComm, ATypedPortDownloadsAndAnEmptyEditorUploadsTheProjectBack)
{
    ASSERT_TRUE(pty_.Ok());
    TypePort();
    EXPECT_EQ(gorm_->LinkPort().Path, pty_.SlavePath());
    // A typed path is kept in Path, and the port number stays 0.
    EXPECT_EQ(gorm_->LinkPort().Port, 0);
    EXPECT_EQ(gorm_->LinkPort().Baud, 115200);
    EXPECT_EQ(settings::Read(settings::kLinkPortPath), pty_.SlavePath());
    EXPECT_FALSE(Gorm().Compiled); // the settings dialog asks for a new compile

    // Not compiled: Yes to compiling, Yes to sending.
    prompts_.Answer(ui::mrYes);
    prompts_.Answer(ui::mrYes);
    Act("MmComWrt")->trigger();
    ASSERT_TRUE(QTest::qWaitFor([] { return ComProgBar != nullptr; }, 5000));
    EXPECT_FALSE(Act("MmCom")->isEnabled());
    EXPECT_FALSE(gorm_->EditToolBar->isEnabled());
    // A value above zero shows the transfer is really moving before the pictures are taken. The
    // pointer is tested again on each poll because the bar goes away when the transfer ends.
    ASSERT_TRUE(QTest::qWaitFor([] { return ComProgBar && ComProgBar->ComBar->value() > 0; }, 10000));
    Keep(*gorm_, "gorm-download.png");
    Keep(*ComProgBar, "comprogbar-download.png");
    ASSERT_TRUE(WaitForEnd());
    QTest::qWait(50); // the message box comes from the event loop
    EXPECT_TRUE(prompts_.Texts().contains(ui::MessageText(kMsgTransferDone)));
    EXPECT_TRUE(Act("MmCom")->isEnabled());
    EXPECT_TRUE(gorm_->EditToolBar->isEnabled());
    EXPECT_FALSE(gorm_->LinkSide().Port.IsOpen());
    // The link opens at 9600 and moves to the rate chosen in the dialog. The entry before the last
    // is the one compared, so the last frame's rate is left unchecked and at least two frames must
    // have arrived.
    EXPECT_EQ(pty_.FrameBauds.front(), 9600);
    EXPECT_EQ(pty_.FrameBauds[pty_.FrameBauds.size() - 2], 115200);
    EXPECT_EQ(pty_.panel.Log.back().Cmd, comm::lcEnd);
    // Both are copies taken before ResetGorm empties the project, and they are what the upload is
    // compared with below.
    const std::vector<std::uint8_t> page = Gorm().PageRecs.at(0)->Data;
    const std::vector<std::uint8_t> common = prj::CommonAreaBytes();
    EXPECT_EQ(pty_.panel.Read(kImage, Gorm().ImageLen),
              QByteArray(reinterpret_cast<const char*>(Gorm().ImageBuf.data()), Gorm().ImageLen));

    // An empty editor reads it back.
    ResetGorm();
    // Both paths are given again after the reset, so the upload does not depend on what the reset
    // left in them.
    Gorm().AppPath = app_.Path();
    Gorm().UserPath = mdl::ComputeUserPath();
    // Without this the download's own "done" message would still be in the list and would satisfy
    // the check after the upload.
    prompts_.Messages.clear();
    Act("MmComRead")->trigger();
    ASSERT_TRUE(WaitForEnd());
    QTest::qWait(50);
    EXPECT_TRUE(prompts_.Texts().contains(ui::MessageText(kMsgTransferDone)));
    EXPECT_EQ(pty_.panel.Log.back().Cmd, comm::lcEnd);
    ASSERT_EQ(Gorm().PageRecs.size(), 1u);
    EXPECT_EQ(Gorm().PageRecs[0]->Data, page);
    EXPECT_EQ(prj::CommonAreaBytes(), common);
    // The uploaded project counts as compiled and unchanged although it has no file yet.
    EXPECT_FALSE(Gorm().Modified);
    EXPECT_FALSE(Gorm().HasProjFile);
    EXPECT_TRUE(Gorm().Compiled);
    EXPECT_EQ(Gorm().ProjFileName, QStringLiteral("Doc0")); // asked to be saved under it
    // Its layout is back: the drawing tools and the tool windows, and the
    // menus of a project with pages.
    EXPECT_TRUE(Act("MmGlobalSet")->isEnabled());
    // isVisible is true only when the parent windows are shown too, which is why the fixture shows
    // the main window.
    EXPECT_TRUE(gorm_->ObjToolBar->isVisible());
    EXPECT_TRUE(gorm_->FrameTreeView && gorm_->FrameTreeView->isVisible());
    EXPECT_TRUE(gorm_->DlgProp && gorm_->DlgProp->isVisible());
    Keep(*gorm_, "gorm-uploaded.png");
}

TEST_F(GormComm, AnUploadedProjectIsNamedInTheCaptionAsInTheSaveQuestion)
{
    ASSERT_TRUE(pty_.Ok());
    TypePort();
    prompts_.Answer(ui::mrYes); // compile
    prompts_.Answer(ui::mrYes); // and send
    Act("MmComWrt")->trigger();
    ASSERT_TRUE(QTest::qWaitFor([] { return ComProgBar != nullptr; }, 10000));
    ASSERT_TRUE(WaitForEnd());
    QTest::qWait(50);
    // An ASSERT inside the lambda leaves only the lambda, not the test; the failure is still
    // recorded and the test runs on.
    const auto upload = [this] {
        prompts_.Messages.clear();
        prompts_.Answer(ui::mrNo); // the project in the editor is not saved
        Act("MmComRead")->trigger();
        ASSERT_TRUE(QTest::qWaitFor([] { return ComProgBar != nullptr; }, 10000));
        ASSERT_TRUE(WaitForEnd());
        QTest::qWait(50);
        ASSERT_TRUE(prompts_.Texts().contains(ui::MessageText(kMsgTransferDone)));
    };
    upload();
    // Saving under another name gives the second upload something to replace: a caption that was
    // not refreshed would still end in /Old.qvf.
    prompts_.File(userDir_.filePath(QStringLiteral("Old.qvf")));
    Act("MmSaveAs")->trigger();
    ASSERT_TRUE(gorm_->windowTitle().endsWith(QStringLiteral("/Old.qvf")));

    upload();
    EXPECT_EQ(gorm_->windowTitle(), Gorm().CaptionPrefix + userDir_.filePath(QStringLiteral("Doc0.qvf")));
    prompts_.Messages.clear();
    // Cancel answers the save question, whose text has to name the same Doc0.qvf path as the
    // caption.
    prompts_.Answer(ui::mrCancel);
    Act("MmClosePrj")->trigger();
    ASSERT_EQ(prompts_.Messages.size(), 1u);
    EXPECT_TRUE(prompts_.Messages[0].Text.endsWith(userDir_.filePath(QStringLiteral("Doc0.qvf")) + u'?'));
}

TEST_F(GormComm, APanelGoneMidTransferGivesAMessageAndTheMenusBack)
{
    TypePort();
    // Set before the download starts, so the panel answers three times and then closes its end
    // while the transfer is under way.
    pty_.CloseAfterAnswers(3);
    prompts_.Answer(ui::mrYes);
    prompts_.Answer(ui::mrYes);
    Act("MmComWrt")->trigger();
    ASSERT_TRUE(QTest::qWaitFor([] { return ComProgBar != nullptr; }, 5000));
    ASSERT_TRUE(WaitForEnd());
    QTest::qWait(50);
    ASSERT_FALSE(prompts_.Messages.empty());
    const QString text = prompts_.Messages.back().Text;
    // The message is the connection text, a line break, the port's path and a colon. What follows
    // is the reason, which is not compared.
    EXPECT_TRUE(text.startsWith(ui::MessageText(kMsgConnectionLost) + u'\n' + pty_.SlavePath() + QStringLiteral(": ")))
        << text.toStdString();
    EXPECT_FALSE(gorm_->LinkSide().Port.IsOpen());
    EXPECT_TRUE(Act("MmCom")->isEnabled());
    EXPECT_TRUE(Act("Mmfile")->isEnabled());
}

// A typed port that does not exist is questioned at OK: No leaves the
// dialog open and the settings as they were, Yes keeps it, and a download
// to it then names it in its refusal.
TEST_F(GormComm, ATypedPortThatDoesNotExistIsKeptOnlyWhenTheUserSaysSo)
{
    ASSERT_TRUE(pty_.Ok());
    TypePort();
    const QString missing = QStringLiteral("/dev/norvik-no-such-port");
    bool stayedOpen = false;
    // The two answers are used in order, one for each click on OK below: No for the first, Yes for
    // the second.
    prompts_.Answer(ui::mrNo);
    prompts_.Answer(ui::mrYes);
    prompts_.Modal([&](QDialog& d) {
        auto& set = dynamic_cast<mw::TComSet&>(d);
        set.show();
        set.ComPort_Box->setEditText(missing);
        QTest::mouseClick(set.Ok_Btn, Qt::LeftButton);
        // A result of 0 means the dialog has not been accepted, and the stored path is still the
        // pty's. It is noted here and checked after the dialog has closed.
        stayedOpen = set.result() == 0 && gorm_->LinkPort().Path == pty_.SlavePath();
        Keep(set, "comset-missing-port.png");
        QTest::mouseClick(set.Ok_Btn, Qt::LeftButton);
        return d.result();
    });
    Act("MmComNum")->trigger();
    EXPECT_TRUE(stayedOpen);
    ASSERT_GE(prompts_.Messages.size(), 2u);
    EXPECT_EQ(prompts_.Messages[0].Text, missing + u'\n' + ui::MessageText(kMsgPortMissing));
    EXPECT_EQ(gorm_->LinkPort().Path, missing);
    EXPECT_EQ(gorm_->LinkPort().Port, 0);

    prompts_.Messages.clear();
    prompts_.Answer(ui::mrYes);
    prompts_.Answer(ui::mrYes);
    Act("MmComWrt")->trigger();
    // The compile and send questions are messages too, so the wait is for one that offers OK
    // alone, which is the refusal.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !prompts_.Messages.empty() && prompts_.Messages.back().Shown == ui::btOk; }, 5000));
    const QString refusal = prompts_.Messages.back().Text;
    EXPECT_TRUE(refusal.startsWith(ui::MessageText(kMsgPortUnavailable))) << refusal.toStdString();
    EXPECT_TRUE(refusal.contains(missing)) << refusal.toStdString();
    EXPECT_FALSE(ComProgBar);
    EXPECT_FALSE(gorm_->LinkSide().Port.IsOpen());
}

TEST_F(GormComm, TheCommunicationMenuEnablesByViewModeAndStationEditsAreChecked)
{
    Gorm().ViewMode = 1;
    // The items are enabled when the menu is about to show, so the signal is emitted by hand
    // rather than opening a popup that would wait for the user.
    emit qobject_cast<QMenu*>(gorm_->Control("MmCom"))->aboutToShow();
    EXPECT_TRUE(Act("MmUserStart")->isEnabled());
    EXPECT_FALSE(Act("MmComRead")->isEnabled());
    EXPECT_FALSE(Act("TbComWrt")->isEnabled());
    // View mode 3 turns the choice round: the transfer items, also on the toolbar, become
    // available and the user menu item does not.
    Gorm().ViewMode = 3;
    emit qobject_cast<QMenu*>(gorm_->Control("MmCom"))->aboutToShow();
    EXPECT_TRUE(Act("MmComWrt")->isEnabled());
    EXPECT_TRUE(Act("TbComRead")->isEnabled());
    EXPECT_FALSE(Act("MmUserMenu")->isEnabled());

    // A settings object of the test's own, so these edits never reach the link's port. It is
    // declared before the dialog and so outlives it.
    TLinkPortSettings port;
    mw::TComSet set(gorm_.get(), port);
    set.FormShow();
    // The box starts with 1 and the key is added after it, so typing 7 gives 17.
    QTest::keyClicks(set.HmiUnitAddr_Txt, QStringLiteral("7"));
    EXPECT_EQ(set.Station(), 17);
    set.HmiUnitAddr_Txt->selectAll();
    // 256 is one past the highest station, 255. The message appears and the box goes back to 1,
    // not to the 17 typed before.
    QTest::keyClicks(set.HmiUnitAddr_Txt, QStringLiteral("256"));
    EXPECT_EQ(prompts_.Texts().back(), ui::MessageText(kMsgSettingError));
    EXPECT_EQ(set.HmiUnitAddr_Txt->text(), QStringLiteral("1"));
    set.HmiUnitAddr_Down->click();
    EXPECT_EQ(set.HmiUnitAddr_Txt->text(), QStringLiteral("0"));
    // The arrows wrap at both ends: down from 0 gives 255, and up from 255 gives 0 again.
    set.HmiUnitAddr_Down->click();
    EXPECT_EQ(set.Station(), 255);
    set.HmiUnitAddr_Up->click();
    EXPECT_EQ(set.Station(), 0);
    Keep(set, "comset.png");
}

TEST_F(GormComm, TheModemDialerCallsAndADownloadRunsThroughTheCall)
{
    ASSERT_TRUE(pty_.Ok());
    TypePort();
    // The role changes only after the port is typed, and the far end then answers as a modem that
    // accepts the call.
    pty_.Role = TPtyPanel::TRole::Modem;
    pty_.ModemConnects = true;
    bool connected = false;
    prompts_.Modal([&](QDialog& d) {
        auto& dialer = dynamic_cast<TModem&>(d);
        // The dialer's waits are cut to milliseconds so that the call is through well within the
        // five seconds allowed below.
        dialer.TickMs = 20;
        dialer.PauseMs = 10;
        dialer.StartPauseMs = 10;
        dialer.show();
        dialer.Tel_Txt->setText(QStringLiteral("5551234"));
        QTest::mouseClick(dialer.DialBtn, Qt::LeftButton);
        connected = QTest::qWaitFor([&] { return dialer.Connected; }, 5000);
        Keep(dialer, "modem-connected.png");
        dialer.close();
        return d.result();
    });
    gorm_->MmModemSetClick(); // a hidden item: no user reaches its action

    ASSERT_TRUE(connected) << pty_.Heard.toStdString() << "|" << prompts_.Texts().join(u'|').toStdString();
    // The modem is reset first and then told to tone dial the number from the box, each command
    // ended by a carriage return.
    EXPECT_TRUE(pty_.Heard.startsWith("ATZ\rATDT5551234\r"));
    EXPECT_TRUE(gorm_->LinkSide().Port.IsOpen()); // the call stays up

    // No modem probe refuses the call's own modem.
    prompts_.Answer(ui::mrYes);
    prompts_.Answer(ui::mrYes);
    Act("MmComWrt")->trigger();
    ASSERT_TRUE(WaitForEnd());
    QTest::qWait(50);
    EXPECT_TRUE(prompts_.Texts().contains(ui::MessageText(kMsgTransferDone))) << prompts_.Texts().join(u'|').toStdString();
    EXPECT_EQ(pty_.panel.Read(kImage, Gorm().ImageLen),
              QByteArray(reinterpret_cast<const char*>(Gorm().ImageBuf.data()), Gorm().ImageLen));
}

TEST_F(GormComm, ThePanelProtocolCommandStoresItsDialog)
{
    // Cleared first, so that the flag found set at the end can only come from the dialog's OK.
    Gorm().Modified = false;
    prompts_.Modal([](QDialog& d) {
        auto& proto = dynamic_cast<TFrmHMIProto&>(d);
        proto.show();
        proto.UD_UID->setValue(17);
        Keep(proto, "frmhmiproto.png");
        QTest::mouseClick(proto.Ok_Btn, Qt::LeftButton);
        return d.result();
    });
    Act("MmHMIProto")->trigger();
    EXPECT_EQ(Gorm().DefStation, 17);
    EXPECT_TRUE(Gorm().Modified);
    EXPECT_FALSE(Gorm().Compiled);
}

TEST_F(GormComm, TheTestDisplayBorrowsTheLinksPortAndGivesItBack)
{
    ASSERT_TRUE(pty_.Ok());
    TypePort();
    Gorm().PlcType = 95;
    Gorm().KeyStrStartChar = 2;
    pty_.Role = TPtyPanel::TRole::KeyString;
    pty_.KeyStringReply = QByteArray::fromHex("024f4b0d");
    TSerialLink& port = gorm_->LinkSide().Port;
    // The link's port is opened here so that the test display has an open port to take over and
    // return.
    port.Configure(gorm_->LinkPort());
    ASSERT_TRUE(port.Open());
    QString reply;
    bool portClosedMeanwhile = false;
    prompts_.Modal([&](QDialog& d) {
        auto& display = dynamic_cast<TDlgMonDisp&>(d);
        display.show();
        // Read while the display is on screen, the only time the port is lent out.
        portClosedMeanwhile = !port.IsOpen();
        display.MemEdit->setPlainText(QStringLiteral("AB\nC"));
        // The wait after the click has its result dropped: if no reply comes, the text stays empty
        // and the comparison after the dialog fails.
        QTest::mouseClick(display.BtnSend, Qt::LeftButton);
        (void)QTest::qWaitFor([&] { return !display.edtRec->text().isEmpty(); }, 3000);
        reply = display.edtRec->text();
        Keep(display, "dlgmondisp.png");
        return ui::mrCancel;
    });
    OpenMonDisp(gorm_.get(), TMonDispOpener{5, 3, 0});
    EXPECT_TRUE(portClosedMeanwhile);
    // Control bytes are shown as /x and two hex digits, so 02 4f 4b 0d reads /x02OK/x0d.
    EXPECT_EQ(reply, QStringLiteral("/x02OK/x0d"));
    // The typed text is sent as 41 42 0a 43, that is AB, a line feed and C, with 46 01 in front
    // and 03 behind.
    EXPECT_EQ(pty_.Heard, QByteArray::fromHex("460141420a4303"));
    EXPECT_TRUE(port.IsOpen());
}

TEST_F(GormComm, TheKeyStringWindowIsAskedBeforeDownloadAndSave)
{
    Gorm().PlcType = 95;
    prj::SetKeyStrStartValues();
    gorm_->OpenKeySettingWindow();
    // A QPointer turns null when its window is destroyed, so the later check on it proves that
    // Cancel leaves the window alive.
    QPointer<TFrmKeySetting> window = gorm_->FrmKeySetting;
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(gorm_->PageArea->subWindowList().size(), 1);
    Keep(*gorm_, "keysettingwindow.png");

    // 1F is a value the window refuses, so the download stops at its message and no progress bar
    // appears.
    window->edtF1->setText(QStringLiteral("1F"));
    gorm_->MmComWrtClick();
    ASSERT_EQ(prompts_.Messages.size(), 1u);
    EXPECT_TRUE(prompts_.Messages[0].Text.startsWith(QStringLiteral("Function Key - F1 ")));
    EXPECT_FALSE(ComProgBar);
    // Marked as changed so that the save has work to do. The flag still being set afterwards shows
    // that nothing was saved, and the stored code is still 0x30.
    Gorm().Modified = true;
    prj::TbSaveClick();
    EXPECT_EQ(prompts_.Messages.size(), 2u) << "the save stops at the window's message";
    EXPECT_TRUE(Gorm().Modified);
    EXPECT_EQ(Gorm().KeyStrCodes[0], 0x30);

    // Cancel shows the stored values again, which the save then keeps.
    window->BtnCancel->click();
    ASSERT_TRUE(window);
    // The box shows the code in hex without a prefix, so 0x30 appears as 30.
    EXPECT_EQ(window->edtF1->text(), QStringLiteral("30"));
    EXPECT_TRUE(gorm_->StoreKeySettings());
    EXPECT_EQ(Gorm().KeyStrCodes[0], 0x30);
}
