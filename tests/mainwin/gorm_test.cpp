// The main window: its menus and tool bars from their tables, the start
// values after creation, the enabling rules, the start-up argument, the
// recent files in the File menu and the close.
#include "comm/comprogbar.h"
#include "common/promptscript.h"
#include "common/tempsettings.h"
#include "mainwin/gorm.h"
#include "mainwin/logo.h"
#include "mainwin/mainenabling.h"
#include "mainwin/menutable.h"
#include "mainwin/startup.h"
#include "model/apppath.h"
#include "model/projectmodel.h"
#include "objects/kaobjtype.h"
#include "ui/uiprompt.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <gtest/gtest.h>
#include <map>
#include <string>

namespace {

// A main window with settings and a per-user folder of the test's own.
class GormTest : public ::testing::Test {
protected:
    // The variable must be set before the window is made, because its constructor reads the
    // settings from the per-user folder. The window is therefore built in the body and not in the
    // initializer list.
    GormTest() : settings_("GormTest")
    {
        qputenv(mdl::kUserPathVariable, userDir_.path().toUtf8());
        gorm_ = std::make_unique<mw::TGorm>();
    }
    // The window goes first, while the variable still names the test's own folder.
    ~GormTest() override
    {
        gorm_.reset();
        qunsetenv(mdl::kUserPathVariable);
    }
    // Mind the underscore: Gorm_() is the main window, Gorm() the project model shared by the
    // whole program.
    mw::TGorm& Gorm_() { return *gorm_; }
    QAction* Act(const char* name) { return gorm_->Action(name); }

    // Destroyed in reverse order, so the window never outlives the folder or the settings.
    testing_settings::TempSettings settings_;
    QTemporaryDir userDir_;
    std::unique_ptr<mw::TGorm> gorm_;
};

bool HasFlag(const mw::TMenuEntry& e, unsigned flag) { return (e.Flags & flag) != 0; }

} // namespace

// The tables are the reference: every entry must have become an action or control of the same
// name, with its tag and start state.
TEST_F(GormTest, EveryMenuItemAndToolExistsByNameWithItsTagAndFormState)
{
    QSet<QString> names;
    for (const mw::TMenuEntry& e : mw::MenuTable()) {
        SCOPED_TRACE(e.Name);
        EXPECT_FALSE(names.contains(QLatin1String(e.Name)));
        // Actions are looked up by name, so a name used twice would make one of the two
        // unreachable.
        names.insert(QLatin1String(e.Name));
        QAction* a = Act(e.Name);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->data().toInt(), e.Tag);
        EXPECT_EQ(a->isVisible(), !HasFlag(e, mw::mfHidden));
        EXPECT_EQ(a->isCheckable(), HasFlag(e, mw::mfCheckable));
        EXPECT_EQ(a->isChecked(), HasFlag(e, mw::mfChecked));
        // Disabled at construction; a hidden action reads as disabled.
        if (QLatin1String(e.Name) != QLatin1String("MmClosePrj") && !HasFlag(e, mw::mfHidden)) {
            EXPECT_EQ(a->isEnabled(), !HasFlag(e, mw::mfOff));
        }
    }
    // A sample of the Part's names and tags.
    const std::map<std::string, int> tags{{"MmStTxt", 1},   {"MmRectMeter", 10}, {"MmInputVal", 20},
                                          {"MmGeom", 17},   {"MmPoly", 11},      {"MmPgJump", 1000},
                                          {"MmHide", 1004}, {"MmClock", 1004},   {"MmLangEng", 2},
                                          {"MmFullScrnNpoint", 1}};
    // Tags are not unique, as MmHide and MmClock both have 1004; code can tell such items apart by
    // name only.
    for (const auto& [name, tag] : tags)
        EXPECT_EQ(Act(name.c_str())->data().toInt(), tag) << name;
    // The loop leaves this item's enabled state out of the comparison with its table flags, so it
    // is checked here.
    EXPECT_FALSE(Act("MmClosePrj")->isEnabled());

    for (auto table : {mw::EditToolBarTable(), mw::PostSetToolBarTable()})
        for (const mw::TToolEntry& t : table) {
            if (t.Kind == mw::TToolKind::Separator)
                continue;
            // A tool can be an action or a widget such as a box, so the enabled state is asked
            // from whichever it is.
            QObject* c = Gorm_().Control(t.Name);
            ASSERT_NE(c, nullptr) << t.Name;
            const bool enabled = qobject_cast<QAction*>(c) ? qobject_cast<QAction*>(c)->isEnabled()
                                                            : qobject_cast<QWidget*>(c)->isEnabled();
            EXPECT_EQ(enabled, !t.Off) << t.Name;
        }
    for (const char* bar : mw::kToolBarNames)
        EXPECT_NE(qobject_cast<QToolBar*>(Gorm_().Control(bar)), nullptr) << bar;
    // The object tools: the pointer down, one button per object type.
    EXPECT_TRUE(Act("tbPointTo")->isChecked());
    // The object tools carry the object type as their data, which is what ties a tool to the kind
    // of object it draws.
    EXPECT_EQ(Act("TbProgBar")->data().toInt(), otBarGraph);
    EXPECT_EQ(Act("TbPoly")->data().toInt(), 11);
    EXPECT_TRUE(Act("TbSLine")->isChecked());
}

// Uniqueness is checked on the table first; then the keys are pressed one after the other, since a
// key can be unique and still not fire.
TEST_F(GormTest, KeysAreSharedByNoTwoItemsAndEachFiresWithAPageFocused)
{
    std::map<QString, const char*> owners;
    for (const mw::TMenuEntry& e : mw::MenuTable()) {
        QAction* a = Act(e.Name);
        // Submenus and hidden items must have no key, as a hidden item could not answer it anyway.
        if (e.Kind != mw::TMenuKind::Item || HasFlag(e, mw::mfHidden)) {
            EXPECT_TRUE(a->shortcut().isEmpty()) << e.Name;
            continue;
        }
        if (!e.Shortcut)
            continue;
        const QString key = a->shortcut().toString();
        EXPECT_FALSE(key.isEmpty()) << e.Name;
        // emplace keeps the first owner when the key is taken, so the message can name both items.
        const auto [it, fresh] = owners.emplace(key, e.Name);
        EXPECT_TRUE(fresh) << key.toStdString() << ": " << e.Name << " and " << it->second;
    }
    // The decided keys.
    const std::map<std::string, QString> keys{
        {"MmCut", "Ctrl+X"},         {"MmExit", "Ctrl+Q"},          {"NvkHelp", "F1"},
        {"MmPrintmmPg", "Ctrl+P"},   {"MmSave", "Ctrl+S"},          {"MmStartPg", "Ctrl+Alt+B"},
        {"MmUserMenu", "Ctrl+Alt+U"}, {"MmTranslate", "Ctrl+T"},    {"MmMovTop", "Ctrl+Shift+T"},
        {"MmViewPg", "Ctrl+M"},      {"MmMultiCopy", "Ctrl+Shift+M"}, {"MmSysPgChgSet", "Ctrl+Shift+F1"},
        {"MmSysPowerOnSet", "Ctrl+Shift+F6"}};
    // Neighbouring keys are easily mixed up, such as Ctrl+T and Ctrl+Shift+T or Ctrl+M and
    // Ctrl+Shift+M, so they are pinned by name.
    for (const auto& [name, key] : keys)
        EXPECT_EQ(Act(name.c_str())->shortcut().toString(), key) << name;

    // A page window stand-in with the focus; every item enabled (after the
    // activation's enabling) so its key counts.
    // The File commands close the project's windows and enable by the
    // project's state: the stand-in and the items are put back each time.
    QPointer<QWidget> page;
    // Runs before the first key and again after every other one, because a command may have closed
    // the page or disabled items.
    const auto standIn = [&] {
        if (!page) {
            // If a command deleted the widget, the QPointer has become null and a new one is made.
            page = new QWidget;
            page->setFocusPolicy(Qt::StrongFocus);
            Gorm_().PageArea->addSubWindow(page)->show();
        }
        // Qt does not fire the shortcut of a disabled action, so all are enabled, whatever the
        // state of the project.
        for (const mw::TMenuEntry& e : mw::MenuTable())
            Act(e.Name)->setEnabled(true);
        page->setFocus();
    };
    Gorm_().show();
    Gorm_().activateWindow();
    // Shortcuts of a window are matched only while it is active, so the key presses have to wait
    // for that.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Gorm_()));
    standIn();
    for (const auto& [key, name] : owners) {
        if (QLatin1String(name) == QLatin1String("MmExit"))
            continue; // closes the window
        // One trigger is wanted, no more: an ambiguous shortcut or one taken by the page would
        // give none.
        QSignalSpy fired(Act(name), &QAction::triggered);
        const QKeySequence sequence(key);
        // Each key is a single combination, so the first part of the sequence is the whole of it.
        QTest::keyClick(page, sequence[0].key(), sequence[0].keyboardModifiers());
        EXPECT_EQ(fired.count(), 1) << name << " " << key.toStdString();
        // A command may have opened a dialog or moved the focus.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != &Gorm_() && w->isVisible() && qobject_cast<QDialog*>(w))
                w->close();
        standIn();
    }
}

// The values are read from the model after the window's constructor has run, first in the default
// locale and then in another.
TEST_F(GormTest, CreationSetsTheStartValuesWhateverTheLocale)
{
    const TProjectModel& g = Gorm();
    EXPECT_EQ(g.ViewMode, 3);
    EXPECT_EQ(g.PageZoom, 4);
    EXPECT_EQ(g.LangIndex, 2);
    EXPECT_EQ(g.PlcType, 87);
    EXPECT_EQ(g.Com1Param, 4);
    EXPECT_EQ(g.Com2Param, 4);
    EXPECT_EQ(g.ReplyTimeoutTicks, 36);
    EXPECT_EQ(g.DefStation, 1);
    EXPECT_TRUE(g.HasRtc);
    EXPECT_TRUE(g.PageRecs.empty());
    // The start screen has a record from the beginning, but an empty one, while the page list
    // holds nothing.
    ASSERT_NE(g.StartScreenRec, nullptr);
    EXPECT_EQ(g.StartScreenRec->Size(), 0);
    EXPECT_EQ(g.CaptionPrefix, QStringLiteral("Quorrelix - "));
    EXPECT_FALSE(g.MsgList.isEmpty());
    // Reset project records carry the default station.
    EXPECT_EQ(g.ClockRec.Station, 1);
    // The address -1 marks a record that has none yet.
    EXPECT_EQ(g.ClockRec.Addr, -1);

    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::Taiwan));
    // The new window is built before the old one is destroyed, so for a moment both exist. The
    // default locale is put back right after, before any check can fail.
    gorm_ = std::make_unique<mw::TGorm>();
    QLocale::setDefault(QLocale::c());
    EXPECT_EQ(Gorm().LangIndex, 2);
    EXPECT_EQ(Gorm().CaptionPrefix, QStringLiteral("Quorrelix - "));
    // No settings file exists in the test's folder, so the size comes from the screen.
    EXPECT_EQ(Gorm_().size(), mw::FirstStartSize(QGuiApplication::primaryScreen()->availableSize()));

    // The main window is the project's host: buttons are named by their menu item.
    EXPECT_EQ(prj::ProjectHost().ObjectLabel(otButton), QStringLiteral("Button"));
    EXPECT_EQ(prj::ProjectHost().ObjectLabel(otNumericInput), QStringLiteral("Numeric input"));
    // Every kind has the one name its tool and menu item give it.
    for (const auto& [type, name] : std::initializer_list<std::pair<TKaObjType, const char*>>{
             {otLamp, "Lamp"},
             {otBitLamp, "Bit lamp"},
             {otBitLampWithValue, "Bit lamp"},
             {otMultiStatePicture, "Multi-state picture"},
             {otNumericDisplay, "Numeric display"},
             {otQuarterDialMeter, "Linear meter"},
             {otShape, "Shape"},
         })
        EXPECT_EQ(prj::ProjectHost().ObjectLabel(type), QString::fromLatin1(name)) << type;
    QStringList objectItems;
    for (const mw::TMenuEntry& entry : mw::MenuTable())
        if (entry.Caption && entry.Parent
            && (std::string_view(entry.Parent) == "MmEle" || std::string_view(entry.Parent) == "MmLight"))
            objectItems << Gorm_().MenuCaption(QString::fromLatin1(entry.Name));
    // Lamp, Bit lamp and the rest stand in two menus; the plain name may occur once between them,
    // or the user could not tell the items apart.
    EXPECT_EQ(objectItems.count(QStringLiteral("Lamp")), 1) << objectItems.join(u',').toStdString();
    Gorm_().SetCaption(Gorm().CaptionPrefix + QStringLiteral("/p/x.qvf"));
    // The prefix already ends in a dash and a blank, so the path follows it directly.
    EXPECT_EQ(Gorm_().windowTitle(), QStringLiteral("Quorrelix - /p/x.qvf"));
}

TEST(MainEnabling, RulesByState)
{
    using mw::TChange;
    // The rules give a list of changes that is applied in order, so the search runs from the back.
    // A control that is not in the list matches no change at all.
    const auto has = [](const std::vector<mw::TControlChange>& changes, const char* name, TChange change) {
        // The last change of a control is the one that stays.
        for (auto it = changes.rbegin(); it != changes.rend(); ++it)
            if (std::string_view(it->Name) == name)
                return it->Change == change;
        return false;
    };
    // Being absent from the list has a meaning of its own: such a control is left as it is. The
    // names are collected to check for that.
    const auto names = [](const std::vector<mw::TControlChange>& changes) {
        QSet<QString> set;
        for (const auto& c : changes)
            set.insert(QLatin1String(c.Name));
        return set;
    };

    // No project: rules 2 to 4, the four editing bars hidden.
    const auto none = mw::FormActivate({3, 87, false, false});
    // In the state given, 3 is the view mode and 87 the machine; the two false values say that
    // there are no pages and no page windows.
    for (const char* off : {"MmSave", "TbSave", "MmClosePrj", "MmEdit", "MmCompile", "TbAddPg", "MmEle", "TbUndo",
                            "TbFont_Box", "MmAutoSave", "MmWin", "MmPt"})
        EXPECT_TRUE(has(none, off, TChange::Disable)) << off;
    for (const char* bar : {"GeomToolBar", "ObjToolBar", "PostSetToolBar", "PosTooBar"})
        EXPECT_TRUE(has(none, bar, TChange::Hide)) << bar;
    // New and the edit bar must not be mentioned, so that work can start without a project.
    EXPECT_FALSE(names(none).contains(QStringLiteral("MmNew")));
    EXPECT_FALSE(names(none).contains(QStringLiteral("EditToolBar")));

    // Screen pages with windows: enabled, nothing hidden.
    const auto pages = mw::FormActivate({3, 87, true, true});
    for (const char* on : {"MmSave", "MmClosePrj", "MmEle", "TbAddPg", "MmPageSize", "MmAutoSave", "MmCompile"})
        EXPECT_TRUE(has(pages, on, TChange::Enable)) << on;
    for (const auto& c : pages)
        EXPECT_NE(c.Change, TChange::Hide) << c.Name;

    // The boot screen: pages but no objects, compile off; bars stay.
    const auto boot = mw::FormActivate({1, 87, true, true});
    // Mode 1 differs from the pages above in its first value alone, which is enough to take the
    // objects and the compile away.
    EXPECT_TRUE(has(boot, "MmEle", TChange::Disable));
    EXPECT_TRUE(has(boot, "MmCompile", TChange::Disable));
    EXPECT_FALSE(names(boot).contains(QStringLiteral("ObjToolBar")));
    // With its window open, the boot screen's Objects menu offers static
    // text and pictures alone.
    const auto bootShown = mw::FormActivate({1, 87, true, true, true});
    // The fifth value says that the boot screen's window is open. It turns MmEle from disabled to
    // enabled, but just a few items in it follow.
    for (const char* on : {"MmEle", "MmStTxt", "MmBmp", "MmStBmp"})
        EXPECT_TRUE(has(bootShown, on, TChange::Enable)) << on;
    for (const char* off : {"MmVal", "MmActBmp", "MmLight", "MmGeom", "MmLine", "MmBtn"})
        EXPECT_TRUE(has(bootShown, off, TChange::Disable)) << off;
    // The user menus hide the bars even with pages.
    EXPECT_TRUE(has(mw::FormActivate({2, 87, true, true}), "ObjToolBar", TChange::Hide));

    // Key-string machines in mode 3: the key-string set alone.
    for (int machine : {95, 99}) {
        // Both machines take their own branch, which gives the same list as EnableMainControls
        // whether or not a page window is open.
        const auto keys = mw::FormActivate({3, machine, true, false});
        EXPECT_EQ(keys, mw::EnableMainControls());
        EXPECT_TRUE(has(keys, "TbSave", TChange::Enable));
        EXPECT_TRUE(has(keys, "TbUndo", TChange::Disable));
        // Saving and closing stay possible, while editing and undo are off. The object bar is not
        // named, so it keeps its state.
        EXPECT_TRUE(has(keys, "MmEdit", TChange::Disable));
        EXPECT_TRUE(has(keys, "MmClosePrj", TChange::Enable));
        EXPECT_FALSE(names(keys).contains(QStringLiteral("ObjToolBar")));
    }
    // Outside mode 3 the machine does not matter.
    EXPECT_EQ(mw::FormActivate({1, 95, true, false}), mw::FormActivate({1, 87, true, false}));
}

// The rules tested above as a list are applied here to the real controls.
TEST_F(GormTest, ActivationLeavesUnnamedControlsAsTheyAre)
{
    // Both are set against their normal state, so a reset to defaults during the activation would
    // show up.
    Act("MmNew")->setEnabled(false);
    Act("MmOpen")->setVisible(false);
    Gorm_().FormActivate();
    EXPECT_FALSE(Act("MmNew")->isEnabled());
    EXPECT_FALSE(Act("MmOpen")->isVisible());
    EXPECT_FALSE(Act("MmSave")->isEnabled());
    EXPECT_TRUE(Gorm_().ObjToolBar->isHidden());
    EXPECT_FALSE(Gorm_().EditToolBar->isHidden());

    Gorm().PlcType = 95;
    // A machine with key strings and one page record: the activation now takes the other branch of
    // the rules.
    Gorm().PageRecs.push_back(std::make_unique<PgDataStr>());
    // The first activation hid this bar. It is shown by hand to see that the second one leaves it
    // alone.
    Gorm_().ObjToolBar->show();
    Gorm_().FormActivate();
    EXPECT_TRUE(Act("TbSave")->isEnabled());
    EXPECT_TRUE(Act("MmSave")->isEnabled());
    EXPECT_FALSE(Act("TbUndo")->isEnabled());
    EXPECT_FALSE(Act("MmEdit")->isEnabled());
    EXPECT_FALSE(Gorm_().ObjToolBar->isHidden());
}

TEST_F(GormTest, MenuCaptionIsTheItemsTextWithoutMarkShortcutOrDots)
{
    // A single & marks the access key and goes; the doubled one is kept doubled, so the result can
    // serve as a menu text again.
    Act("MmPgJump")->setText(QStringLiteral("Page &Change && more"));
    EXPECT_EQ(Gorm_().MenuCaption(QStringLiteral("MmPgJump")), QStringLiteral("Page Change && more"));
    // An unknown name gives an empty string and not an error.
    EXPECT_EQ(Gorm_().MenuCaption(QStringLiteral("NoSuchItem")), QString());
    // The shipped items that open dialogs name them without the dots.
    Act("MmPgJump")->setText(QStringLiteral("Page change..."));
    EXPECT_EQ(Gorm_().MenuCaption(QStringLiteral("MmPgJump")), QStringLiteral("Page change"));
    EXPECT_EQ(Gorm_().MenuCaption(QStringLiteral("MmSaveAs")), QStringLiteral("Save as"));
    // The shortcut after the tab is cut first; only then do the dots stand at the end, where they
    // can be removed.
    EXPECT_EQ(ui::MenuItemCaption(QStringLiteral("Alarm LED...\tCtrl+F4")), QStringLiteral("Alarm LED"));
    // The one-character ellipsis counts like three dots.
    EXPECT_EQ(ui::MenuItemCaption(QString::fromUtf8("Modem\u2026")), QStringLiteral("Modem"));
}

TEST_F(GormTest, RecentFilesShowInTheFileMenu)
{
    Gorm().RecentFiles = {QStringLiteral("/p/a.qvf"), QStringLiteral("/p/R&D.qvf"), QStringLiteral("/q/c.qvf")};
    Gorm_().ShowRecentFiles();
    EXPECT_EQ(Act("MmFile1")->text(), QStringLiteral("/p/a.qvf"));
    // Qt takes a single & in an action's text as the access key mark, so one in a path has to be
    // doubled to be seen.
    EXPECT_EQ(Act("MmFile2")->text(), QStringLiteral("/p/R&&D.qvf"));
    EXPECT_TRUE(Act("MmFile3")->isVisible());
    // The menu has five fixed places. Those beyond the list's end are hidden, not left blank.
    EXPECT_FALSE(Act("MmFile4")->isVisible());
    EXPECT_FALSE(Act("MmFile5")->isVisible());
    EXPECT_TRUE(Act("MmOldFileRec")->isVisible());

    // An emptied list has to hide the places used before, and MmOldFileRec with them.
    Gorm().RecentFiles.clear();
    Gorm_().ShowRecentFiles();
    for (const char* item : {"MmFile1", "MmFile2", "MmFile3", "MmFile4", "MmFile5", "MmOldFileRec"})
        EXPECT_FALSE(Act(item)->isVisible()) << item;
}

// The argument counts only if it is alone and names an existing file; in every other case the
// result is empty and no project is opened.
TEST(StartUp, TheProjectArgument)
{
    QTemporaryDir dir;
    const QString spaced = dir.path() + QStringLiteral("/p q.qvf");
    QFile file(spaced);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // A blank in the path is no separator, since the arguments arrive already split.
    EXPECT_EQ(mw::ProjectArgument({spaced}), spaced);
    EXPECT_EQ(mw::ProjectArgument({}), QString());
    EXPECT_EQ(mw::ProjectArgument({spaced, QStringLiteral("extra")}), QString());
    EXPECT_EQ(mw::ProjectArgument({dir.path()}), QString());
    EXPECT_EQ(mw::ProjectArgument({dir.path() + QStringLiteral("/missing.qvf")}), QString());
    // Quotes are not stripped, so the quoted path names a file that does not exist.
    EXPECT_EQ(mw::ProjectArgument({u'"' + spaced + u'"'}), QString());
}

TEST_F(GormTest, StartUpWithoutSplashShowsTheWindow)
{
    // The fixture's window is removed first because StartUp makes a main window of its own.
    gorm_.reset();
    gorm_ = mw::StartUp({}, 0);
    EXPECT_TRUE(gorm_->isVisible());
    EXPECT_FALSE(gorm_->Action("MmSave")->isEnabled());
    EXPECT_TRUE(gorm_->ObjToolBar->isHidden());
    // Without a project the title is the bare name, without the dash of the caption prefix.
    EXPECT_EQ(gorm_->windowTitle(), QStringLiteral("Quorrelix"));
    EXPECT_FALSE(gorm_->grab().isNull());
    mw::TLogo logo;
    EXPECT_TRUE(logo.PictureLoaded());
    // The pictures are saved only when a folder for them is named in the environment, so a normal
    // run writes none.
    if (const QByteArray dir = qgetenv("NORVIK_GRAB_DIR"); !dir.isEmpty()) {
        gorm_->grab().save(QString::fromUtf8(dir) + QStringLiteral("/gorm.png"));
        logo.grab().save(QString::fromUtf8(dir) + QStringLiteral("/logo.png"));
    }
    EXPECT_TRUE(gorm_->close());
}

// A close during a transfer must be turned down with the window still open, and must work again
// once the transfer has ended.
TEST_F(GormTest, CloseIsRefusedWhileATransferRuns)
{
    Gorm_().show();
    TComProgBar* transfer = TComProgBar::Open(&Gorm_(), {}, {});
    // Open also sets the global pointer to the running transfer.
    ASSERT_EQ(ComProgBar, transfer);
    EXPECT_FALSE(Gorm_().close());
    EXPECT_TRUE(Gorm_().isVisible());
    transfer->CloseTransferWindow();
    // The transfer window is deleted later through the event loop. No loop runs here, so the
    // pending deletion is carried out by hand before the next close.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(Gorm_().close());
}

TEST(Application, AnExceptionReachingTheEventLoopIsShownAndTheRunGoesOn)
{
    testing_ui::PromptScript script;
    // The exception is caught, its text shown as a message, and false returned as if the event had
    // not been handled.
    EXPECT_FALSE(mw::DeliverShowingErrors([]() -> bool { throw std::runtime_error("disk on fire"); }));
    ASSERT_EQ(script.Messages.size(), 1u);
    EXPECT_EQ(script.Messages[0].Text, QStringLiteral("disk on fire"));
    // Without an exception the function's own result comes through and no further message is
    // added.
    EXPECT_TRUE(mw::DeliverShowingErrors([] { return true; }));
    EXPECT_EQ(script.Messages.size(), 1u);
}

TEST_F(GormTest, TheSettingsFileIsApplied)
{
    // The fixture has already made a window without a settings file. It is removed so that the
    // next constructor finds the file written here.
    gorm_.reset();
    QFile file(userDir_.path() + QStringLiteral("/Nvk.ini"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Each setting has its key in brackets with the value behind it on the same line. The file
    // list is special: its number says how many of the following lines are paths.
    file.write("[Version]=120\n[COM]=1\n[Baud]=19200\n[WindowState]=2\n[Width]=500\n[Height]=400\n"
               "[Path]=/p\n[BmpPath]=/b\n[Files]=3\n/p/a.qvf\n/p/b.qvf\n/p/c.qvf\n"
               "[Font]=DejaVu Sans\n[FontSize]=11\n[AutoSave]=1\n[SaveTimeInterval]=5\n");
    file.close();
    gorm_ = std::make_unique<mw::TGorm>();
    // The stored size is set even though the window is to be maximized, so it has a normal size to
    // return to.
    EXPECT_EQ(Gorm_().size(), QSize(500, 400));
    EXPECT_TRUE(Gorm_().windowState() & Qt::WindowMaximized);
    EXPECT_EQ(Gorm_().LinkPort().Baud, 19200);
    EXPECT_EQ(Gorm().OpenDlgInitialDir, QStringLiteral("/p"));
    EXPECT_EQ(Gorm().BmpDlgDir, QStringLiteral("/b"));
    EXPECT_TRUE(Gorm().AutoSave);
    EXPECT_EQ(Gorm().AutoSaveMinutes, 5);
    EXPECT_EQ(Gorm_().font().family(), QStringLiteral("DejaVu Sans"));
    // The font goes both to the window and to the model, so the two have to agree.
    EXPECT_EQ(Gorm().Font.Name, QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(Gorm().Font.Size, 11);
    // The recent files are checked after the window has been shown.
    Gorm_().show();
    EXPECT_EQ(Act("MmFile1")->text(), QStringLiteral("/p/a.qvf"));
    EXPECT_EQ(Act("MmFile3")->text(), QStringLiteral("/p/c.qvf"));
    EXPECT_TRUE(Act("MmFile3")->isVisible());
    EXPECT_FALSE(Act("MmFile4")->isVisible());
    EXPECT_FALSE(Act("MmFile5")->isVisible());

    // Without the file: most of the screen, the per-user project folder.
    gorm_.reset();
    // With the file gone, nothing of the previous run may remain: the paths and recent files read
    // from it must be back at their start values.
    ASSERT_TRUE(QFile::remove(userDir_.path() + QStringLiteral("/Nvk.ini")));
    gorm_ = std::make_unique<mw::TGorm>();
    EXPECT_EQ(Gorm_().size(), mw::FirstStartSize(QGuiApplication::primaryScreen()->availableSize()));
    EXPECT_EQ(Gorm_().windowState(), Qt::WindowNoState);
    EXPECT_EQ(Gorm().OpenDlgInitialDir, Gorm().UserPath + QStringLiteral("DocFiles"));
    EXPECT_TRUE(Gorm().RecentFiles.isEmpty());
}

TEST(FirstStart, TheMainWindowTakesMostOfTheScreen)
{
    // Nine tenths of the screen in both directions: 1600 by 1000 gives 1440 by 900.
    EXPECT_EQ(mw::FirstStartSize(QSize(1600, 1000)), QSize(1440, 900));
    EXPECT_EQ(mw::FirstStartSize(QSize(3840, 2100)), QSize(3456, 1890));
    // Never below the design size where the screen has room for it, never past the screen.
    EXPECT_EQ(mw::FirstStartSize(QSize(800, 700)), QSize(mw::kDesignWidth, mw::kDesignHeight));
    // Nine tenths of 800 by 700 would be 720 by 630, so there the design size is used. This screen
    // is too small even for that and is filled whole.
    EXPECT_EQ(mw::FirstStartSize(QSize(640, 480)), QSize(640, 480));
}

// A switch replaces menu texts from the file, yet the recent file entries are texts made at run
// time and have to come through it.
TEST_F(GormTest, LanguageSwitchAppliesTheFileAndKeepsTheRecentPaths)
{
    QTemporaryDir appDir;
    QFile lan(appDir.filePath(QStringLiteral("DATAChs.Lan")));
    ASSERT_TRUE(lan.open(QIODevice::WriteOnly));
    // The file names a caption for MmFile1 too, which would replace the path if the recent files
    // were not shown again after the load.
    lan.write("[Gorm]\nGorm.MmNew.Caption=Xin\nGorm.MmFile1.Caption=MmFile1\n");
    lan.close();
    Gorm().AppPath = appDir.path() + u'/';
    Gorm().RecentFiles = {QStringLiteral("/p/a.qvf")};
    Gorm_().ShowRecentFiles();

    Act("MmLangChs")->trigger();
    EXPECT_EQ(Gorm().LangIndex, 1);
    EXPECT_EQ(Act("MmNew")->text(), QStringLiteral("Xin"));
    EXPECT_EQ(Act("MmFile1")->text(), QStringLiteral("/p/a.qvf")) << "the path, not the file's caption";
    EXPECT_TRUE(Act("MmFile1")->isVisible());
    EXPECT_FALSE(Act("MmFile2")->isVisible());

    // The current language reads nothing: a changed file is not applied.
    ASSERT_TRUE(lan.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Changed on disk while language 1 is current, so a second choice of that language would bring
    // in Other if it read the file.
    lan.write("[Gorm]\nGorm.MmNew.Caption=Other\n");
    lan.close();
    Act("MmLangChs")->trigger();
    EXPECT_EQ(Act("MmNew")->text(), QStringLiteral("Xin"));

    // The skeleton of the main window in the language now applied.
    Act("MmWriteLan")->trigger();
    // The extension CHS follows from language 1, applied by the switch above.
    QFile skeleton(userDir_.filePath(QStringLiteral("Lan/Gorm.CHS")));
    ASSERT_TRUE(skeleton.open(QIODevice::ReadOnly));
    const QByteArray text = skeleton.readAll();
    EXPECT_TRUE(text.startsWith("Gorm.Caption=")) << text.left(80).toStdString();
    // The skeleton holds the texts now on screen, so the translated caption is written and not the
    // built-in one.
    EXPECT_TRUE(text.contains("Gorm.MmNew.Caption=Xin\r\n"));
}
