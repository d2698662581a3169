// Every command of the main window reaches its work, as a user reaches it:
// the walk over every menu item and tool button with a project open,
// Compile with its check and its closing box, the simulator commands, Save
// As and the recent files, an unreadable project chosen while another is
// open, the key-string window of a keypad-only project, and the commands
// whose result the inspector or a later dialog shows.
#include "comm/comprogbar.h"
#include "comm/frmhmiproto.h"
#include "common/promptscript.h"
#include "common/tempsettings.h"
#include "dialogs/frmkeysetting.h"
#include "editor/hmpage.h"
#include "editor/imagepage.h"
#include "inspector/advstringgrid.h"
#include "inspector/dlgprop.h"
#include "mainwin/comset.h"
#include "mainwin/formfullscreen.h"
#include "mainwin/frametreeview.h"
#include "mainwin/frmmsgshow.h"
#include "mainwin/gorm.h"
#include "mainwin/menutable.h"
#include "mainwin/tooldock.h"
#include "model/apppath.h"
#include "model/katypedata.h"
#include "model/msgno.h"
#include "model/projectmodel.h"
#include "model/settingskeys.h"
#include "objects/kagetval.h"
#include "print/showpagepropdlg.h"
#include "project/fontcheck.h"
#include "project/frmplcaddrmap.h"
#include "project/katype.h"
#include "project/projcontainer.h"
#include "project/projectsave.h"
#include "project/settingsfile.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QToolBar>
#include <QWidgetAction>
#include <gtest/gtest.h>
#include <map>
#include <string>

namespace {

class GormCommands : public ::testing::Test {
protected:
    GormCommands() : settings_("GormCommands")
    {
        qputenv(mdl::kUserPathVariable, userDir_.path().toUtf8());
        gorm_ = std::make_unique<mw::TGorm>();
        Gorm().OpenDlgInitialDir = docs_.path();
        gorm_->resize(900, 700);
        gorm_->show();
    }
    ~GormCommands() override
    {
        gorm_.reset();
        prj::StopAutoSaveTimer();
        qunsetenv(mdl::kUserPathVariable);
    }

    QAction* Act(const char* name) { return gorm_->Action(name); }
    void Trigger(const char* name)
    {
        QAction* action = Act(name);
        ASSERT_TRUE(action && action->isEnabled()) << name;
        action->trigger();
    }
    static void Drag(QWidget& w, QPoint from, QPoint to)
    {
        const auto send = [&w](QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
            QMouseEvent e(type, QPointF(at), QPointF(w.mapToGlobal(at)), button, held, {});
            QApplication::sendEvent(&w, &e);
        };
        send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        send(QEvent::MouseMove, (from + to) / 2, Qt::NoButton, Qt::LeftButton);
        send(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    }

    // File > New with the model dialog confirmed; machine 0 keeps the
    // dialog's choice.
    void NewProject(int machine = 0)
    {
        script_.Modal([machine](QDialog& dialog) {
            auto& model = dynamic_cast<TKaType&>(dialog);
            model.FormShow();
            if (machine != 0) {
                TKaTypeData& k = KaType();
                EXPECT_GE(k.SelectMachine(machine), 0);
                model.Factory_Box->setCurrentIndex(k.FactoryIndex);
                model.Factory_BoxChange();
                model.PLCType_Box->setCurrentIndex(k.MachineIndex);
                model.PLCType_BoxChange();
            }
            model.OkBtnClick();
            return model.result();
        });
        Trigger("MmNew");
    }

    // A new project with a rectangle and a numeric input drawn on its page;
    // the numeric input.
    TKaGetVal* NewProjectWithInput()
    {
        NewProject();
        return DrawInput();
    }
    TKaGetVal* DrawInput()
    {
        THmPage* page = HmPage();
        EXPECT_NE(page, nullptr);
        if (!page)
            return nullptr;
        Trigger("TbRect");
        Drag(*page, {20, 20}, {120, 80});
        Trigger("TbInputVal");
        Drag(*page, {40, 120}, {200, 160});
        Trigger("tbPointTo");
        EXPECT_EQ(page->Page.Objects.size(), 2u);
        return page->Page.Objects.empty() ? nullptr : dynamic_cast<TKaGetVal*>(page->Page.Objects.back().get());
    }

    // Keeps a picture of a window where NORVIK_GRAB_DIR says.
    static void Keep(QWidget& window, const char* name)
    {
        if (const QString dir = qEnvironmentVariable("NORVIK_GRAB_DIR"); !dir.isEmpty())
            window.grab().save(QDir(dir).filePath(QLatin1String(name)));
    }

    testing_settings::TempSettings settings_;
    QTemporaryDir userDir_;
    QTemporaryDir docs_;
    testing_ui::PromptScript script_;
    std::unique_ptr<mw::TGorm> gorm_;
};

// A controller of other device names than the default one.
constexpr int kOtherController = 40;

// Items that run nothing, each with the reason.
const std::map<std::string, const char*> kItemsWithoutCommand = {
    {"MmChar", "hidden, and the menu design gives it no command"},
    {"MmPgData", "hidden, and the menu design gives it no command"},
    {"MmMsgShow", "hidden; the check results show themselves when a check finds something"},
    {"MmPLCRangeSet", "shown only for panel model 2, where it does nothing"},
    {"MmTestPLCRange", "hidden, and the menu design gives it no command"},
    {"MmChkFile", "in the hidden Check menu; it does nothing"},
};

// Answers every box, file dialog and modal run the way that changes least,
// so no command waits for a click.
class Unattended {
public:
    Unattended()
    {
        message_ = ui::SetMessageHandler([](const ui::MessageRequest& r) {
            return (r.Shown & ui::btNo) ? int(ui::mrNo) : ui::SafestAnswer(r.Shown);
        });
        file_ = ui::SetFileHandler([](const ui::FileRequest&) { return QString(); });
        // New projects take the model dialog's choice.
        modal_ = ui::SetModalHandler([](QDialog& d) {
            auto* model = dynamic_cast<TKaType*>(&d);
            if (!model)
                return int(ui::mrCancel);
            model->FormShow();
            model->OkBtnClick();
            return model->result();
        });
    }
    ~Unattended()
    {
        ui::SetMessageHandler(std::move(message_));
        ui::SetFileHandler(std::move(file_));
        ui::SetModalHandler(std::move(modal_));
    }

private:
    ui::MessageHandler message_;
    ui::FileHandler file_;
    ui::ModalHandler modal_;
};

TEST_F(GormCommands, EveryMenuItemAndToolButtonReachesItsCommand)
{
    // The link's port is one that cannot be opened: a transfer stops at once.
    ASSERT_NE(NewProjectWithInput(), nullptr);
    const QString noPort = userDir_.filePath(QStringLiteral("no-port"));
    script_.Modal([&noPort](QDialog& d) {
        auto& set = dynamic_cast<mw::TComSet&>(d);
        set.FormShow();
        set.ComPort_Box->setEditText(noPort);
        set.Ok_BtnClick();
        return d.result();
    });
    script_.Answer(ui::mrYes); // kept, though no such port exists
    Trigger("MmComNum");
    ASSERT_EQ(gorm_->LinkPort().Path, noPort);
    std::vector<std::string> names;
    for (const mw::TMenuEntry& e : mw::MenuTable())
        if (e.Kind == mw::TMenuKind::Item)
            names.emplace_back(e.Name);
    for (const char* barName : mw::kToolBarNames)
        for (QAction* button : qobject_cast<QToolBar*>(gorm_->Control(barName))->actions())
            if (!button->objectName().isEmpty() && !qobject_cast<QWidgetAction*>(button))
                names.push_back(button->objectName().toStdString());
    for (const mw::TToolEntry& tool : mw::EditToolBarTable()) {
        if (tool.Kind == mw::TToolKind::Button) {
            EXPECT_NE(std::find(names.begin(), names.end(), tool.Name), names.end()) << tool.Name;
        }
    }

    const Unattended unattended;
    QStringList unreached;
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        // A project open on a page with a rectangle and a numeric input,
        // edited in the screen pages; a command may have closed it.
        if (Gorm().PageRecs.empty() || Gorm().ViewMode != 3 || !HmPage()) {
            Act("MmClosePrj")->setEnabled(true);
            Act("MmClosePrj")->trigger();
            gorm_->show();
            Act("MmNew")->setEnabled(true);
            Act("MmNew")->trigger();
            ASSERT_NE(DrawInput(), nullptr);
        }
        QAction* item = Act(name.c_str());
        ASSERT_NE(item, nullptr);
        // Hidden and disabled items are reached too: their command must be
        // there when the state shows them.
        item->setVisible(true);
        item->setEnabled(true);
        QSignalSpy run(gorm_.get(), &mw::TGorm::CommandRun);
        item->trigger();
        ASSERT_TRUE(QTest::qWaitFor([] { return !ComProgBar; }, 20000)) << "a transfer did not end";
        const bool reached = !run.isEmpty() && run.front().front().toString() == QString::fromStdString(name);
        EXPECT_LE(run.size(), 1) << "connected more than once";
        if (kItemsWithoutCommand.contains(name)) {
            EXPECT_FALSE(reached) << "named as without a command, yet it has one";
        } else if (!reached) {
            unreached << QString::fromStdString(name);
        }
    }
    EXPECT_TRUE(unreached.isEmpty()) << unreached.join(u' ').toStdString();
}

// The check lines of the project, as the check-result window shows them.
QStringList CheckLines(const mw::TGorm& gorm)
{
    QStringList lines;
    if (gorm.FrmMsgShow)
        for (int i = 0; i < gorm.FrmMsgShow->lsbChk->count(); ++i)
            lines << gorm.FrmMsgShow->lsbChk->item(i)->text();
    return lines;
}

TEST_F(GormCommands, CompileChecksTheProjectAndEndsWithItsBox)
{
    TKaGetVal* input = NewProjectWithInput();
    ASSERT_NE(input, nullptr);
    // Operator level 3, and no password entry has it.
    input->UserLevel = 3;
    Gorm().Compiled = false;
    gorm_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(gorm_.get()));
    QTest::keyClick(gorm_.get(), Qt::Key_T, Qt::ControlModifier);
    // The failure box also says how much memory the built image takes.
    ASSERT_EQ(script_.Texts().size(), 1);
    EXPECT_TRUE(script_.Texts()[0].startsWith(ui::MessageText(kMsgCompileFailed) + QStringLiteral("\n\n") +
                                              ui::MessageText(kMsgMemoryUsed)))
        << script_.Texts()[0].toStdString();
    EXPECT_TRUE(script_.Texts()[0].endsWith(u'%'));
    ASSERT_TRUE(gorm_->FrmMsgShow);
    EXPECT_TRUE(gorm_->FrmMsgShow->isVisible());
    EXPECT_EQ(gorm_->FrmMsgShow->windowTitle(), ui::MessageText(kMsgMessageDisplay));
    const QStringList lines = CheckLines(*gorm_);
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("[Error]") + gorm_->MenuCaption(QStringLiteral("MmInputVal")) +
                                    QStringLiteral(" [")))
        << lines[0].toStdString();
    // The line names the user-level fault.
    EXPECT_TRUE(lines[0].endsWith(QStringLiteral("] (") + ui::MessageText(kMsgPageNumber) + QStringLiteral(" 0) : ") +
                                  ui::MessageText(kMsgUserLevelError)))
        << lines[0].toStdString();
    EXPECT_TRUE(Gorm().Compiled) << "a built project counts as compiled, also with check errors";
    Keep(*gorm_, "compile-check.png");

    // The line leads to its object (the page is opened again from its record).
    gorm_->FrmMsgShow->lsbChk->setCurrentRow(0);
    gorm_->FrmMsgShow->lsbChkDblClick();
    ASSERT_NE(HmPage(), nullptr);
    ASSERT_EQ(HmPage()->Page.Selection.size(), 1u);
    input = dynamic_cast<TKaGetVal*>(HmPage()->Page.Selection.front());
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(input->UserLevel, 3);

    // A clean project ends with the memory used, through the tool button;
    // auto-save at each compile refreshes the backup copy.
    input->UserLevel = 0;
    Gorm().AutoSave = true;
    Gorm().AutoSaveMinutes = 0;
    const QString backup = prj::BackupBasePath(prj::CurrentProjectPath()) + QStringLiteral(".qvf");
    ASSERT_FALSE(QFile::exists(backup));
    script_.Messages.clear();
    Trigger("TbTranslate");
    ASSERT_EQ(script_.Messages.size(), 1u);
    const QString head = ui::MessageText(kMsgCompileDone) + QStringLiteral("\n\n") + ui::MessageText(kMsgMemoryUsed);
    const QString box = script_.Messages[0].Text;
    ASSERT_TRUE(box.startsWith(head) && box.endsWith(u'%')) << box.toStdString();
    bool number = false;
    const int percent = box.mid(head.size()).chopped(1).toInt(&number);
    EXPECT_TRUE(number);
    EXPECT_GE(percent, 1) << "a non-empty image uses at least 1%";
    EXPECT_LE(percent, 100);
    EXPECT_TRUE(QFile::exists(backup));
    Gorm().AutoSave = false;
}

TEST_F(GormCommands, ANewUsersTextObjectsCompileWithoutAFontError)
{
    prj::SetFontInstalledCheck({}); // the fonts of this machine
    // A settings file an earlier run wrote with the desktop's generic name.
    gorm_.reset();
    prj::TSettingsFile earlier;
    earlier.FontName = QStringLiteral("Sans Serif");
    earlier.FontSize = 9;
    ASSERT_TRUE(prj::WriteSettingsFile(earlier).Ok);
    gorm_ = std::make_unique<mw::TGorm>();
    Gorm().OpenDlgInitialDir = docs_.path();
    gorm_->resize(900, 700);
    gorm_->show();
    EXPECT_TRUE(prj::FamilyInstalled(Gorm().Font.Name)) << Gorm().Font.Name.toStdString();

    NewProject();
    THmPage* page = HmPage();
    ASSERT_NE(page, nullptr);
    Trigger("TbStTxt");
    Drag(*page, {20, 20}, {120, 60});
    Trigger("TbMsg");
    Drag(*page, {20, 80}, {200, 120});
    Trigger("tbPointTo");
    ASSERT_EQ(page->Page.Objects.size(), 2u);
    for (const auto& obj : page->Page.Objects)
        EXPECT_TRUE(prj::FamilyInstalled(obj->Bmp.canvas().font.Name)) << obj->Bmp.canvas().font.Name.toStdString();
    Trigger("TbTranslate");
    for (const QString& line : CheckLines(*gorm_))
        EXPECT_FALSE(line.contains(QStringLiteral("not installed"))) << line.toStdString();

    // Closing writes an installed family, not the desktop's generic name.
    script_.Answer(ui::mrNo); // the project is not saved
    gorm_->close();
    prj::TSettingsFile written;
    ASSERT_TRUE(prj::ReadSettingsFile(written));
    EXPECT_TRUE(prj::FamilyInstalled(written.FontName)) << written.FontName.toStdString();
}

TEST_F(GormCommands, TheSimulatorCommandsWriteTheProjectsFileAndStartTheSimulatorOnIt)
{
    ASSERT_NE(NewProjectWithInput(), nullptr);
    const QString program = userDir_.filePath(QStringLiteral("Sim Dir/Ru Dor"));
    ASSERT_TRUE(QDir().mkpath(userDir_.filePath(QStringLiteral("Sim Dir"))));
    ASSERT_TRUE(QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/norvik_argrecorder"), program));
    settings::Write(settings::kSimulatorProgram, program);
    const QString recorded = userDir_.filePath(QStringLiteral("args"));
    qputenv("NORVIK_RECORDED_ARGS", recorded.toLocal8Bit());
    const QString file = Gorm().UserPath + Gorm().ProjFileName + QStringLiteral(".sim");

    for (const auto& [item, online] : {std::pair{"MmSimOnLine", true}, std::pair{"MmSimOFFLine", false}}) {
        SCOPED_TRACE(item);
        QFile::remove(file);
        Act(item)->setVisible(true); // hidden in the menu design
        Trigger(item);
        QDeadlineTimer deadline(30000);
        while (!QFile::exists(recorded) && !deadline.hasExpired())
            QThread::msleep(20);
        QFile args(recorded);
        ASSERT_TRUE(args.open(QIODevice::ReadOnly));
        QList<QByteArray> started = args.readAll().split('\0');
        args.close();
        QFile::remove(recorded);
        started.removeLast(); // behind the last argument's zero
        QStringList expected{file};
        if (online)
            expected << QStringLiteral("/OnLine");
        EXPECT_EQ(QString::fromLocal8Bit(started.join('|')), expected.join(u'|'));
        EXPECT_GT(QFileInfo(file).size(), 0);
    }
    EXPECT_TRUE(script_.Messages.empty());
    qunsetenv("NORVIK_RECORDED_ARGS");
}

TEST_F(GormCommands, SaveAsPutsTheNewPathFirstInTheRecentFilesAndWritesThemAtOnce)
{
    ASSERT_NE(NewProjectWithInput(), nullptr);
    const QString first = docs_.filePath(QStringLiteral("Line 1.qvf"));
    const QString second = docs_.filePath(QStringLiteral("Line 2.qvf"));
    for (const QString& path : {first, second}) {
        script_.File(path);
        Trigger("MmSaveAs");
        EXPECT_TRUE(QFile::exists(path));
    }
    EXPECT_EQ(Gorm().RecentFiles, (QStringList{second, first}));
    EXPECT_EQ(Act("MmFile1")->text(), second);
    EXPECT_TRUE(Act("MmFile2")->isVisible());
    EXPECT_FALSE(Act("MmFile3")->isVisible());
    // Written already: a run that ends here without closing keeps them.
    prj::TSettingsFile written;
    ASSERT_TRUE(prj::ReadSettingsFile(written));
    EXPECT_EQ(written.RecentFiles, (QStringList{second, first}));
}

TEST_F(GormCommands, OpeningATruncatedProjectLeavesTheOpenProjectOpenAndUnchanged)
{
    // A saved project, then the same file cut short on disk.
    ASSERT_NE(NewProjectWithInput(), nullptr);
    const QString saved = docs_.filePath(QStringLiteral("Whole.qvf"));
    script_.File(saved);
    Trigger("MmSaveAs");
    QFile file(saved);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray whole = file.readAll();
    file.close();
    const QString cut = docs_.filePath(QStringLiteral("Cut.qvf"));
    QFile cutFile(cut);
    ASSERT_TRUE(cutFile.open(QIODevice::WriteOnly));
    cutFile.write(whole.left(whole.size() - 5));
    cutFile.close();

    // The open project has changes since.
    THmPage* page = HmPage();
    ASSERT_NE(page, nullptr);
    Trigger("TbRect");
    Drag(*page, {150, 20}, {220, 60});
    Trigger("tbPointTo");
    ASSERT_EQ(page->Page.Objects.size(), 3u);
    ASSERT_TRUE(Gorm().Modified);
    const QPointer<THmPage> openPage = page;
    const QString caption = gorm_->windowTitle();
    ASSERT_TRUE(gorm_->FrameTreeView);
    ASSERT_TRUE(gorm_->DlgProp);

    const auto expectUnchanged = [&] {
        ASSERT_TRUE(openPage);
        EXPECT_EQ(openPage->Page.Objects.size(), 3u);
        EXPECT_EQ(HmPage(), openPage.data());
        EXPECT_EQ(Gorm().PageRecs.size(), 1u);
        EXPECT_EQ(Gorm().ProjFileName, QStringLiteral("Whole"));
        EXPECT_EQ(Gorm().OpenDlgFileName, saved);
        EXPECT_TRUE(Gorm().Modified);
        EXPECT_EQ(gorm_->windowTitle(), caption);
        EXPECT_TRUE(Act("MmSave")->isEnabled());
        EXPECT_TRUE(Act("MmClosePrj")->isEnabled());
        // The tool windows, put away before the read, are back.
        EXPECT_TRUE(gorm_->FrameTreeView && gorm_->FrameTreeView->isVisible());
        EXPECT_TRUE(gorm_->DlgProp && gorm_->DlgProp->isVisible());
    };
    // File > Open: No to saving, then the cut file; its message, as ever.
    script_.Messages.clear();
    script_.Answer(ui::mrNo);
    script_.File(cut);
    Trigger("MmOpen");
    ASSERT_EQ(script_.Messages.size(), 2u);
    EXPECT_TRUE(script_.Messages[1].Text.contains(cut)) << script_.Messages[1].Text.toStdString();
    expectUnchanged();
    Keep(*gorm_, "open-truncated.png");

    // The same through the recent files.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(whole.left(whole.size() - 5));
    file.close();
    script_.Messages.clear();
    script_.Answer(ui::mrNo);
    Trigger("MmFile1");
    ASSERT_EQ(script_.Messages.size(), 2u);
    EXPECT_TRUE(script_.Messages[1].Text.contains(saved)) << script_.Messages[1].Text.toStdString();
    expectUnchanged();
}

TEST_F(GormCommands, TheKeyStringWindowStaysWithItsProject)
{
    NewProject(95);
    QPointer<TFrmKeySetting> window = gorm_->FrmKeySetting;
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->isVisible());
    auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget());
    ASSERT_NE(frame, nullptr);
    EXPECT_FALSE(frame->windowFlags() & Qt::WindowCloseButtonHint);

    // OK stores and the window stays, with its values.
    window->edtF1->setText(QStringLiteral("41"));
    window->BtnOK->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(Gorm().KeyStrCodes[0], 0x41);
    EXPECT_EQ(gorm_->PageArea->activeSubWindow(), frame);
    // Its frame's system menu cannot take it away either.
    frame->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->isVisible());
    // Cancel shows the stored values again.
    window->edtF1->setText(QStringLiteral("42"));
    window->BtnCancel->click();
    EXPECT_EQ(window->edtF1->text(), QStringLiteral("41"));
    EXPECT_EQ(Gorm().KeyStrCodes[0], 0x41);
    Keep(*gorm_, "keystring-after-ok.png");

    // Closing the project takes it, after the question about the changed keys.
    script_.Answer(ui::mrNo);
    Trigger("MmClosePrj");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(window);
    EXPECT_TRUE(gorm_->PageArea->subWindowList().isEmpty());
    EXPECT_EQ(script_.Messages.size(), 1u);
}

// The value the inspector shows in the row whose name begins with name.
QString InspectorValue(const QString& name)
{
    const insp::TDlgProp* inspector = insp::DlgProp();
    if (!inspector)
        return QStringLiteral("(no inspector)");
    const QTableWidget& grid = *inspector->AdvStrGrid;
    for (int row = 0; row < grid.rowCount(); ++row) {
        const QTableWidgetItem* key = grid.item(row, 0);
        const QTableWidgetItem* value = grid.item(row, 1);
        if (key && value && key->text().trimmed().startsWith(name))
            return value->text();
    }
    return QStringLiteral("(no row)");
}

TEST_F(GormCommands, ThePanelProtocolAndTheControllerChangeShowTheirResultInTheInspector)
{
    ASSERT_NE(NewProjectWithInput(), nullptr);
    ASSERT_TRUE(gorm_->DlgProp);
    EXPECT_EQ(InspectorValue(QStringLiteral("Write port")), QStringLiteral("COM1"));

    // Tools > Panel protocol: every reference to COM2.
    script_.Modal([](QDialog& d) {
        auto& proto = dynamic_cast<TFrmHMIProto&>(d);
        proto.show();
        proto.ChkBox_Port->setChecked(true);
        proto.ChkBox_PortClick();
        const QList<QRadioButton*> ports = proto.RgSelCom->findChildren<QRadioButton*>();
        EXPECT_EQ(ports.size(), 2);
        if (ports.size() == 2)
            ports[1]->setChecked(true);
        QTest::mouseClick(proto.Ok_Btn, Qt::LeftButton);
        return d.result();
    });
    Trigger("MmHMIProto");
    EXPECT_EQ(InspectorValue(QStringLiteral("Write port")), QStringLiteral("COM2"));

    // Settings > Controller type: the device takes the new controller's name.
    const QString before = InspectorValue(QStringLiteral("Write addr"));
    script_.Modal([](QDialog& d) {
        auto& dlg = dynamic_cast<TFrmPLCAddrMap&>(d);
        dlg.show();
        const int entry = KaType().MachineIndexOfId(kOtherController);
        dlg.CB_PLCType->setCurrentIndex(entry);
        emit dlg.CB_PLCType->activated(entry);
        QTest::mouseClick(dlg.BtnOK, Qt::LeftButton);
        return d.result();
    });
    Trigger("MmPLCSet");
    ASSERT_EQ(Gorm().PlcType, kOtherController);
    const QString after = InspectorValue(QStringLiteral("Write addr"));
    EXPECT_NE(after, before);
    insp::DlgProp()->FormShow(); // what a fresh look shows
    EXPECT_EQ(InspectorValue(QStringLiteral("Write addr")), after);
    Keep(*gorm_, "inspector-after-controller-change.png");
}

TEST_F(GormCommands, ALanguageSwitchReadsTheInspectorsRowsFromThatLanguage)
{
    ASSERT_NE(NewProjectWithInput(), nullptr);
    ASSERT_TRUE(gorm_->DlgProp);
    gorm_->DlgProp->hide();
    // A language whose texts are there but whose property catalogue is not.
    QTemporaryDir appDir;
    QFile lan(appDir.filePath(QStringLiteral("DATAChs.Lan")));
    ASSERT_TRUE(lan.open(QIODevice::WriteOnly));
    lan.write("[Gorm]\nGorm.MmNew.Caption=Xin\n");
    lan.close();
    Gorm().AppPath = appDir.path() + u'/';
    Act("MmLangChs")->setVisible(true); // hidden in the menu design
    Trigger("MmLangChs");
    EXPECT_EQ(Act("MmNew")->text(), QStringLiteral("Xin"));
    EXPECT_TRUE(gorm_->DlgProp->isVisible());
    EXPECT_TRUE(script_.Texts().join(u'|').contains(QStringLiteral("objchs.db")))
        << script_.Texts().join(u'|').toStdString();
}

TEST_F(GormCommands, TheListingsExportStartsInTheProjectsFolder)
{
    ASSERT_NE(NewProjectWithInput(), nullptr);
    script_.File(docs_.filePath(QStringLiteral("Line.qvf")));
    Trigger("MmSaveAs");
    script_.Modal([this](QDialog& d) {
        auto& listing = dynamic_cast<prn::TShowPagePropDlg&>(d);
        listing.show();
        script_.Modal([](QDialog& saveAs) {
            dynamic_cast<prn::TSaveAsDlg&>(saveAs).OKBtn->click();
            return saveAs.result();
        });
        script_.File(QString()); // the file dialog cancelled
        listing.BtnSaveAs->click();
        return int(ui::mrCancel);
    });
    Trigger("MmPgDataSave");
    ASSERT_FALSE(script_.FileRequests.empty());
    EXPECT_EQ(script_.FileRequests.back().Dir, docs_.filePath(QStringLiteral("Line.txt")));
}

TEST_F(GormCommands, AProjectOfAnOlderVersionOpensOnItsFirstPage)
{
    ASSERT_NE(NewProjectWithInput(), nullptr);
    Trigger("MmAddPg");
    ASSERT_EQ(Gorm().PageRecs.size(), 2u);
    const QString path = docs_.filePath(QStringLiteral("Old.qvf"));
    script_.File(path);
    Trigger("MmSaveAs");
    Trigger("MmClosePrj");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    QByteArray bytes = file.readAll();
    prj::PutLE32(reinterpret_cast<std::uint8_t*>(bytes.data()) + 4, 100);
    file.seek(0);
    file.write(bytes);
    file.close();

    script_.File(path);
    Trigger("MmOpen");
    ASSERT_EQ(Gorm().PageRecs.size(), 2u);
    ASSERT_NE(HmPage(), nullptr);
    EXPECT_EQ(HmPage()->Page.PageNo, 0);
    EXPECT_EQ(gorm_->windowTitle(), Gorm().CaptionPrefix + path);
}

TEST_F(GormCommands, TheFullScreenViewOfTheBootScreenHasTheBootPagesSize)
{
    NewProject();
    Trigger("MmStartPg");
    ASSERT_EQ(Gorm().ViewMode, 1);
    const TImagePage* boot = FirstPage();
    ASSERT_NE(boot, nullptr);
    QSize shown;
    script_.Modal([&shown](QDialog& d) {
        shown = dynamic_cast<mw::TFormFullScreen&>(d).Picture.size();
        return int(ui::mrOk);
    });
    Act("MmFullScrnNpoint")->setEnabled(true); // the View menu enables it as it opens
    Trigger("MmFullScrnNpoint");
    EXPECT_EQ(shown, boot->ClientSize());
}

} // namespace
