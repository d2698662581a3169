// The setting commands as a user meets them: the controller change refused
// for the controllers no project leaves, the condition limit before the
// condition dialogs, the presets each dialog gets, the page's hide flag and
// page-number write marks, the up/down key option, and the page stored
// before printing and listing.
#include "common/bytes.h"
#include "common/promptscript.h"
#include "common/tempsettings.h"
#include "editor/dialogfactory.h"
#include "editor/hmpage.h"
#include "editor/imagepage.h"
#include "mainwin/gorm.h"
#include "mainwin/pglistfrm.h"
#include "model/apppath.h"
#include "model/katypedata.h"
#include "model/msgno.h"
#include "model/projectmodel.h"
#include "objects/kabtn.h"
#include "print/printoptions.h"
#include "project/frmplcaddrmap.h"
#include "project/objfactory.h"
#include "project/panelimage.h"
#include "project/projecthost.h"
#include "project/projectrecords.h"
#include "smallpanel.h"
#include "ui/uiprompt.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using testing_bytes::Hex;
using testing_bytes::ToHex;

namespace {

// Puts a main window over a fresh project with one empty page record and controller id 3. Tests
// queue their answers in prompts_ first and trigger the menu action afterwards, because the
// dialogs and questions come up inside trigger().
class DialogCommands : public ::testing::Test {
protected:
    DialogCommands() : settings_("DialogCommands")
    {
        // Set before the window is built, so that a lookup of the user path during construction
        // already finds the temporary folder.
        qputenv(mdl::kUserPathVariable, userDir_.path().toUtf8());
        gorm_ = std::make_unique<mw::TGorm>();
        Gorm().PlcType = 3;
        KaType().InitModelContext();
        EXPECT_TRUE(KaType().LoadDeviceTable());
        prj::ResetProjectRecords(prj::ResetMoment::NewProject);
        // The new project gets one record by hand; PageCommands opens its page from index 0.
        Gorm().PageRecs.push_back(std::make_unique<PgDataStr>());
        gorm_->show();
    }
    ~DialogCommands() override
    {
        // The window goes first, while the prompt script still lives. Left to member order,
        // prompts_ would be destroyed before gorm_, being declared after it.
        gorm_.reset();
        // The environment belongs to the whole process, and the folder it names is deleted along
        // with userDir_.
        qunsetenv(mdl::kUserPathVariable);
    }

    testing_settings::TempSettings settings_;
    QTemporaryDir userDir_;
    std::unique_ptr<mw::TGorm> gorm_;
    testing_ui::PromptScript prompts_;
};

TEST_F(DialogCommands, ControllerChangeConvertsToTheChosenControllerAndNamesIt)
{
    // Both flags start opposite to what the conversion must leave, so the checks below can't pass
    // by accident.
    Gorm().Modified = false;
    Gorm().Compiled = true;
    const int target = 20;
    // Nothing runs here yet: the callback is kept until trigger() opens the dialog. The cast is to
    // a reference, so a dialog of another class throws instead of being misread.
    prompts_.Modal([&](QDialog& d) {
        auto& dlg = dynamic_cast<TFrmPLCAddrMap&>(d);
        dlg.show();
        EXPECT_EQ(dlg.SourceMachineId, 3);
        // The combo box works by table row, not by controller id, so id 20 is first turned into
        // its row.
        const int entry = KaType().MachineIndexOfId(target);
        dlg.CB_PLCType->setCurrentIndex(entry);
        // QComboBox emits activated only for a user's choice, not for setCurrentIndex, so the
        // signal is sent by hand to run the dialog's handler.
        emit dlg.CB_PLCType->activated(entry);
        dlg.grab().save(QStringLiteral("/tmp/frmplcaddrmap-from-menu.png"));
        QTest::mouseClick(dlg.BtnOK, Qt::LeftButton);
        // The click is handled before mouseClick returns, so result() already holds what the OK
        // button decided.
        return d.result();
    });
    gorm_->Action("MmPLCSet")->trigger();
    EXPECT_EQ(Gorm().PlcType, target);
    EXPECT_TRUE(Gorm().Modified);
    EXPECT_FALSE(Gorm().Compiled);
    EXPECT_EQ(gorm_->StaBarPanels[mw::TGorm::kControllerPanel]->text(),
              QStringLiteral("Device Type: ") + KaType().MachineName(target));
}

// Counts the paints a widget gets.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget& w) { w.installEventFilter(this); }
    int Paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // The comparison adds 1 for a paint event and 0 for any other.
        Paints += event->type() == QEvent::Paint;
        // False passes the event on, so the widget still paints as usual.
        return false;
    }
};

// Counts the pixels that are exactly opaque black; a nearly black or translucent one doesn't
// match. The test below uses the count as a sign that a lamp is drawn: above zero with it, zero
// once it is gone. A null image gives 0.
int BlackPixels(const QImage& image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixel(x, y) == qRgb(0, 0, 0);
    return n;
}

TEST_F(DialogCommands, AControllerChangeThatRemovesObjectsShowsEveryPageWithoutThem)
{
    testing_mw::UseSmallPanel();
    Gorm().PageRecs.push_back(std::make_unique<PgDataStr>());
    // The lamp is put in by code, so the project is marked changed here as well; the last test
    // shows a page of an unchanged project not being stored again.
    const auto putLamp = [](THmPage& page) {
        page.AttachObj(page.CreateObj(otBitLamp)).SetBounds(8, 8, 32, 32);
        Gorm().Modified = true;
    };
    THmPage* stored = mw::PgListFrm()->OpenPage(HmPage(), 0);
    putLamp(*stored);
    // Opening the second page unloads the first, so the change has to reach two kinds of page: one
    // that is painted without being loaded, and one whose objects are live.
    THmPage* live = mw::PgListFrm()->OpenPage(HmPage(), 1);
    putLamp(*live);
    ASSERT_FALSE(stored->Loaded());
    // The starting point for the last check: without black pixels now, finding none at the end
    // would prove nothing.
    ASSERT_GT(BlackPixels(stored->PaintedImage()), 0);
    // The check results are docked already: nothing else makes the page repaint.
    gorm_->ShowCheckResults({QStringLiteral("an earlier check")});
    // Delivers the paints still pending from the docking, so they aren't counted as the controller
    // change's own.
    QApplication::processEvents();
    const PaintCounter painted(*live);

    prompts_.Answer(ui::mrYes); // the lamps go
    prompts_.Modal([](QDialog& d) {
        auto& dlg = dynamic_cast<TFrmPLCAddrMap&>(d);
        const int entry = KaType().MachineIndexOfId(4); // words only
        dlg.show();
        dlg.CB_PLCType->setCurrentIndex(entry);
        emit dlg.CB_PLCType->activated(entry);
        QTest::mouseClick(dlg.BtnOK, Qt::LeftButton);
        return d.result();
    });
    gorm_->Action("MmPLCSet")->trigger();
    ASSERT_EQ(Gorm().PlcType, 4);
    EXPECT_TRUE(live->Page.Objects.empty());
    // Repaints asked for with update() wait in the event queue; they must be delivered before the
    // count is read.
    QApplication::processEvents();
    EXPECT_GT(painted.Paints, 0) << "the page still shows what is gone";
    EXPECT_EQ(BlackPixels(stored->PaintedImage()), 0);
}

TEST_F(DialogCommands, ControllerChangeOfAKeyStringControllerOpensNoDialog)
{
    // Records each dialog request instead of showing the dialog, so a test can check what would
    // have opened and with which presets.
    ed::ScopedFakeDialogs dialogs;
    Gorm().PlcType = 95;
    gorm_->MmPLCSetClick();
    EXPECT_TRUE(dialogs.Opened.empty());
    EXPECT_EQ(prompts_.Texts(), QStringList{ui::MessageText(kMsgKeyStringNoChange)});

    // The counterpart: the same call with id 3 does open the dialog, so the empty list above comes
    // from the controller and not from a dead command.
    Gorm().PlcType = 3;
    gorm_->MmPLCSetClick();
    ASSERT_EQ(dialogs.Opened.size(), 1u);
    EXPECT_EQ(dialogs.Opened[0].Kind, ed::DialogKind::FrmPLCAddrMap);
    EXPECT_EQ(dialogs.Opened[0].MachineId, 3);
}

// Adds an open page on record 0, so HmPage() has a page to return. The small panel is chosen
// before that page is created.
class PageCommands : public DialogCommands {
protected:
    PageCommands()
    {
        testing_mw::UseSmallPanel();
        prj::CreatePageFromRecord(0);
    }

    THmPage& Page() { return *HmPage(); }
    // Objects on the active page until count device conditions are in use.
    void FillConditions(int count)
    {
        THmPageData& page = Page().Page;
        while (prj::CountConditionEntries(&page) < count)
            page.Objects.push_back(prj::CreateObj(page, otStaticText));
        page.Objects.resize(page.Objects.size() - (prj::CountConditionEntries(&page) - count));
        ASSERT_EQ(prj::CountConditionEntries(&page), count);
    }
    bool Marked(const char* name) const { return gorm_->Action(name)->isChecked(); }
};

} // namespace

TEST_F(PageCommands, TheConditionLimitRefusesAboveSixtyEight)
{
    // The message depends on the command: the first three report the condition entries as full,
    // the other six the project's conditions.
    const struct {
        const char* item;
        int message; // at 69
    } items[] = {
        {"MmPgJump", kMsgConditionEntriesFull},
        {"MmBuzzerSet", kMsgConditionEntriesFull},
        {"MmLedSet", kMsgConditionEntriesFull},
        {"MmSysPgChgSet", kMsgProjectConditionsFull},
        {"MmSysBuzzerSet", kMsgProjectConditionsFull},
        {"MmSysLedSet", kMsgProjectConditionsFull},
        {"MmSysPowerOnSet", kMsgProjectConditionsFull},
        {"MmPgPageWriteSet", kMsgProjectConditionsFull},
        {"MmClock", kMsgProjectConditionsFull},
    };
    for (const auto& c : items) {
        SCOPED_TRACE(c.item);
        // The two sides of the limit: 68 is the last count that still opens the dialog, 69 the
        // first that is refused.
        for (int count : {68, 69}) {
            FillConditions(count);
            // Dialog list and prompt script are new in each round, so the sizes and texts below
            // belong to this one click.
            ed::ScopedFakeDialogs dialogs;
            testing_ui::PromptScript prompts;
            gorm_->Action(c.item)->trigger();
            EXPECT_EQ(dialogs.Opened.size(), count == 68 ? 1u : 0u) << count;
            EXPECT_EQ(prompts.Texts(), count == 68 ? QStringList{} : QStringList{ui::MessageText(c.message)});
            EXPECT_FALSE(Marked(c.item)) << "the click's own toggle is taken back";
        }
    }
}

TEST_F(PageCommands, EachDialogGetsItsLevelAndPresets)
{
    // What a dialog request must carry. An empty optional is a demand too: it equals only another
    // empty one, so a preset given to a dialog that should get none fails the test.
    struct Seen {
        ed::DialogKind kind;
        bool sysLevel;
        std::optional<int> alarm, recCode, printMode;
        std::optional<bool> timeSet;
        QString caption;
    };
    const auto seen = [](ed::DialogKind kind, bool sysLevel) { return Seen{kind, sysLevel, {}, {}, {}, {}, {}}; };
    Seen alarm = seen(ed::DialogKind::SysSet, true);
    alarm.alarm = 1;
    alarm.timeSet = false;
    // The caption is expected to be the menu item's own text, so it is asked from the menu rather
    // than written out here.
    alarm.caption = gorm_->MenuCaption(QStringLiteral("MmSysLedSet"));
    Seen powerOn = seen(ed::DialogKind::SysSet, true);
    powerOn.timeSet = true;
    powerOn.caption = gorm_->MenuCaption(QStringLiteral("MmSysPowerOnSet"));
    Seen pageLed = seen(ed::DialogKind::SysSet, false);
    pageLed.alarm = 1;
    pageLed.timeSet = false;
    pageLed.caption = gorm_->MenuCaption(QStringLiteral("MmLedSet"));
    Seen pageWrite = seen(ed::DialogKind::FrmPLCValAddrSet, false);
    pageWrite.recCode = rcPageNumberWrite;
    Seen clock = seen(ed::DialogKind::FrmPLCValAddrSet, false);
    clock.recCode = rcClockWrite;
    const std::pair<const char*, Seen> cases[] = {
        {"MmPgJump", seen(ed::DialogKind::PgJump, false)},
        {"MmFunKeyEt", seen(ed::DialogKind::FunKeySet, false)},
        {"MmLedSet", pageLed},
        {"MmSysPgChgSet", seen(ed::DialogKind::PgJump, true)},
        {"MmSysFunKeySet", seen(ed::DialogKind::FunKeySet, true)},
        {"MmSysLedSet", alarm},
        {"MmSysPowerOnSet", powerOn},
        {"MmPgPageWriteSet", pageWrite},
        {"MmClock", clock},
        {"MmParaset", seen(ed::DialogKind::FrmParaSet, false)},
        {"MmUserLevel", seen(ed::DialogKind::FrmUserLevel, false)},
    };
    for (const auto& [item, want] : cases) {
        SCOPED_TRACE(item);
        ed::ScopedFakeDialogs dialogs;
        bool sysLevel = !want.sysLevel;
        // The level is read while the dialog is opening, since that is when the dialog would use
        // it. Cancel as the answer keeps the cases from applying anything.
        dialogs.OnOpen = [&sysLevel](const ed::DialogRequest&) {
            sysLevel = Gorm().EditSysLevel;
            return int(ui::mrCancel);
        };
        // Starts at the wrong level, so the command must set it itself; sysLevel above starts
        // wrong too, in case the hook is never called.
        Gorm().EditSysLevel = !want.sysLevel;
        gorm_->Action(item)->trigger();
        ASSERT_EQ(dialogs.Opened.size(), 1u);
        const ed::DialogRequest& r = dialogs.Opened[0];
        EXPECT_EQ(r.Kind, want.kind);
        // MmLedSet, the page-level SysSet, is the one case whose owner is not compared.
        if (want.kind != ed::DialogKind::SysSet || want.sysLevel) {
            EXPECT_EQ(r.Owner, gorm_.get());
        }
        // Only the dialogs that edit either level are told which.
        if (want.kind == ed::DialogKind::PgJump || want.kind == ed::DialogKind::FunKeySet ||
            want.kind == ed::DialogKind::SysSet) {
            EXPECT_EQ(sysLevel, want.sysLevel);
        }
        EXPECT_EQ(r.AlarmIndex, want.alarm);
        EXPECT_EQ(r.TimeSetShown, want.timeSet);
        EXPECT_EQ(r.RecCode, want.recCode);
        EXPECT_EQ(r.Caption, want.caption);
    }
}

TEST_F(PageCommands, PageNumberWriteMarksFollowTheAddressTheDialogLeaves)
{
    // The order matters: 100 leaves both marks set, so the round with -1, which stands for no
    // address, has to clear them.
    for (const int addr : {100, -1}) {
        SCOPED_TRACE(addr);
        ed::ScopedFakeDialogs dialogs;
        // Plays the user's part by writing to the page record and answering OK. Station and port
        // are filled in even for -1, to show that they don't survive without an address.
        dialogs.OnOpen = [addr](const ed::DialogRequest&) {
            TPLCValSetRec& rec = HmPage()->Page.PageWriteRec;
            rec.Addr = addr;
            rec.Station = 9;
            rec.Port = 1;
            return int(ui::mrOk);
        };
        gorm_->Action("MmPgPageWriteSet")->trigger();
        EXPECT_EQ(Marked("MmPgPageWriteSet"), addr != -1);
        EXPECT_EQ(Page().PopItem("PopPgPageWriteSet")->isChecked(), addr != -1);
        TPLCValSetRec reset;
        prj::ResetValSetRec(reset);
        const TPLCValSetRec& rec = Page().Page.PageWriteRec;
        // Without an address, station 9 and port 1 must fall back to the values ResetValSetRec
        // gives; with address 100 the station stays 9.
        if (addr == -1)
            EXPECT_EQ(std::tie(rec.Addr, rec.Station, rec.Port), std::tie(reset.Addr, reset.Station, reset.Port));
        else
            EXPECT_EQ(rec.Station, 9);
    }
}

TEST_F(PageCommands, HidePageTogglesTheFlagAndBothMarks)
{
    Gorm().Modified = false;
    Gorm().Compiled = true;
    gorm_->Action("MmHide")->trigger();
    EXPECT_EQ(Page().Page.PageHide[0], 1);
    EXPECT_TRUE(Marked("MmHide"));
    EXPECT_TRUE(Page().ChkHideSet->isChecked());
    EXPECT_TRUE(Gorm().Modified);
    EXPECT_FALSE(Gorm().Compiled);
    gorm_->Action("MmHide")->trigger();
    EXPECT_EQ(Page().Page.PageHide[0], 0);
    EXPECT_FALSE(Marked("MmHide"));
    EXPECT_FALSE(Page().ChkHideSet->isChecked());

    // The flag is 0 at this point, so a click that got through would turn it to 1.
    Gorm().ViewMode = 2;
    gorm_->Action("MmHide")->trigger();
    EXPECT_EQ(Page().Page.PageHide[0], 0) << "only while screen pages are edited";
}

TEST_F(PageCommands, UpDownKeysAskBeforeShowingHiddenPagesAndDropTheKeysWhenOff)
{
    TProjectModel& g = Gorm();
    // The second page exists only as record bytes and is never opened, so the command has to
    // change stored data as well as the open page.
    std::vector<std::uint8_t> stored = Hex("03 EB 00 06 01 00");
    g.PageRecs.push_back(std::make_unique<PgDataStr>());
    g.PageRecs.back()->Data = stored;
    Page().Page.PageHide[0] = 1;
    g.Modified = false;
    g.Compiled = true;

    // A No must leave everything as it was: mark, option, both pages and the modified flag.
    prompts_.Answer(ui::mrNo);
    gorm_->Action("MmEnableUD")->trigger();
    ASSERT_EQ(prompts_.Messages.size(), 1u);
    EXPECT_EQ(prompts_.Messages[0].Type, ui::MsgType::Confirmation);
    EXPECT_EQ(prompts_.Messages[0].Text, ui::MessageText(kMsgUpDownHidesPages) + QStringLiteral("\n\n")
                                             + ui::MessageText(kMsgGoOn) + QStringLiteral("?"));
    EXPECT_FALSE(Marked("MmEnableUD"));
    EXPECT_FALSE(g.EnableUD);
    EXPECT_EQ(Page().Page.PageHide[0], 1);
    EXPECT_EQ(g.PageRecs.back()->Data, stored);
    EXPECT_FALSE(g.Modified);

    prompts_.Answer(ui::mrYes);
    gorm_->Action("MmEnableUD")->trigger();
    EXPECT_TRUE(Marked("MmEnableUD"));
    EXPECT_TRUE(g.EnableUD);
    EXPECT_EQ(Page().Page.PageHide[0], 0);
    EXPECT_FALSE(Page().ChkHideSet->isChecked());
    // One byte went from 01 to 00; the length and the other bytes are as before.
    EXPECT_EQ(ToHex(g.PageRecs.back()->Data), "03 EB 00 06 00 00");
    EXPECT_TRUE(g.Modified);
    EXPECT_FALSE(g.Compiled);

    auto btn = prj::CreateObj(Page().Page, otButton);
    // The raw pointer is taken before btn is moved into the page and stays valid, because the page
    // then owns the same object.
    auto* b = dynamic_cast<TKaBtn*>(btn.get());
    b->RefKey = 11;
    // Key 11 is entered twice, in the button and in the page's table of used keys; both must be
    // released together.
    Page().Page.ObjKeyUsed[11] = 1;
    Page().Page.Objects.push_back(std::move(btn));
    g.SysFunKeys[10].BtnKind = bkChangePage;
    g.SysFunKeyUsed[10] = 1;
    g.Modified = false;
    gorm_->Action("MmEnableUD")->trigger();
    // The count covers the whole test: one question each for the No and the Yes, none for this
    // click.
    EXPECT_EQ(prompts_.Messages.size(), 2u) << "turning it off asks nothing";
    EXPECT_FALSE(Marked("MmEnableUD"));
    EXPECT_FALSE(g.EnableUD);
    // 255 is what RefKey holds once its key has been taken away.
    EXPECT_EQ(b->RefKey, 255);
    EXPECT_EQ(Page().Page.ObjKeyUsed[11], 0);
    EXPECT_EQ(g.SysFunKeyUsed[10], 0);
    EXPECT_TRUE(g.Modified);
}

TEST_F(PageCommands, PrintingAndListingStoreTheEditedPageFirst)
{
    TProjectModel& g = Gorm();
    // Gives the page something to store.
    Page().AttachObj(Page().CreateObj(otStaticText));
    // The boot screen open beside it, holding a static text.
    if (!g.StartScreenRec)
        g.StartScreenRec = std::make_unique<PgDataStr>();
    gorm_->Action("MmStartPg")->trigger();
    ASSERT_NE(FirstPage(), nullptr);
    FirstPage()->AttachObj(FirstPage()->CreateObj(otStaticText));
    // Each row is one click in a given view mode. MmPrintmmPg follows the mode: 3 prints the
    // screen pages, 1 the boot screen, 2 nothing. MmPrintStartPg prints the boot screen from modes
    // 2 and 3 alike. The two flags tell which record must have been filled by the click.
    const struct {
        const char* item;
        int viewMode;
        std::optional<ed::DialogKind> kind; // none: nothing opens
        std::optional<int> printMode;
        bool stores;
        bool storesBoot;
    } cases[] = {
        {"MmPrintmmPg", 3, ed::DialogKind::PrnSet, prn::kPrintScreenPages, true, false},
        {"TbPrint", 3, ed::DialogKind::PrnSet, prn::kPrintScreenPages, true, false},
        {"MmPrintmmPg", 1, ed::DialogKind::PrnSet, prn::kPrintBootScreen, false, true},
        {"MmPrintmmPg", 2, std::nullopt, std::nullopt, false, false},
        {"MmPrintStartPg", 2, ed::DialogKind::PrnSet, prn::kPrintBootScreen, false, true},
        {"MmPrintStartPg", 3, ed::DialogKind::PrnSet, prn::kPrintBootScreen, false, true},
        {"MmPgDataSave", 3, ed::DialogKind::ShowPagePropDlg, std::nullopt, true, false},
        {"MmPgDataSave", 1, ed::DialogKind::ShowPagePropDlg, std::nullopt, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.item << " view mode " << c.viewMode);
        g.ViewMode = c.viewMode;
        // Both records are emptied in each round, so data found afterwards was stored by this
        // click and not by an earlier row.
        g.PageRecs[0]->Data.clear();
        g.StartScreenRec->Data.clear();
        // Set again each time, because the rows in view mode 1 are not held to leaving it on the
        // screen page.
        g.CurPageRec = g.PageRecs[0].get();
        // Needed in every round: as the end of the test shows, nothing is stored while the project
        // counts as unchanged.
        g.Modified = true;
        ed::ScopedFakeDialogs dialogs;
        gorm_->Action(c.item)->trigger();
        ASSERT_EQ(dialogs.Opened.size(), c.kind ? 1u : 0u);
        if (c.kind) {
            EXPECT_EQ(dialogs.Opened[0].Kind, *c.kind);
            EXPECT_EQ(dialogs.Opened[0].PrintMode, c.printMode);
        }
        EXPECT_EQ(!g.PageRecs[0]->Data.empty(), c.stores);
        EXPECT_EQ(!g.StartScreenRec->Data.empty(), c.storesBoot);
        if (c.viewMode != 1) {
            EXPECT_EQ(g.CurPageRec, g.PageRecs[0].get()) << "the screen page keeps its record";
        }
    }
    // The same command and mode that stored the page in the table above; only Modified differs.
    g.ViewMode = 3;
    g.Modified = false;
    g.PageRecs[0]->Data.clear();
    ed::ScopedFakeDialogs dialogs;
    gorm_->Action("MmPgDataSave")->trigger();
    EXPECT_TRUE(g.PageRecs[0]->Data.empty()) << "an unchanged project is not stored again";
}
