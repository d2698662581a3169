// The views that follow the project: the page tree, the page manager and the
// page windows' captions after pages are added, inserted, deleted, renamed
// and dragged, as a user does it through the main window.
#include "common/promptscript.h"
#include "common/tempsettings.h"
#include "smallpanel.h"
#include "editor/hmpage.h"
#include "mainwin/frametreeview.h"
#include "mainwin/gorm.h"
#include "mainwin/pglistfrm.h"
#include "model/apppath.h"
#include "model/msgno.h"
#include "model/projectmodel.h"

#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// Drives a real main window the way a user would and compares what its page views show with the
// records in the global Gorm(). Steps go in as menu actions, clicks and keys; ExpectViewsFollow
// then holds the records, the tree, the page manager and the captions against one list of
// "n:title" entries. The helpers below only read widgets or send input, so what a view shows is
// the program's own doing. Tree() needs the tree view opened first, and answers to questions must
// be queued in the PromptScript before the step that asks.
class ProjectViews : public ::testing::Test {
protected:
    ProjectViews() : settings_("ProjectViews")
    {
        // Set before the window is built, so whatever reads the user path during construction
        // already gets the temporary folder.
        qputenv(mdl::kUserPathVariable, userDir_.path().toUtf8());
        gorm_ = std::make_unique<mw::TGorm>();
        // Comes after the window's constructor, so these panel sizes stand when the first page is
        // opened.
        testing_mw::UseSmallPanel();
        Gorm().PageZoom = 2;
        gorm_->resize(1000, 700);
        gorm_->show();
    }
    ~ProjectViews() override
    {
        // The window goes first, while the variable, the temporary folder and the settings still
        // exist for anything it does on closing.
        gorm_.reset();
        qunsetenv(mdl::kUserPathVariable);
    }

    void Trigger(const char* name) { gorm_->Action(name)->trigger(); }
    void Grab(QWidget& w, const char* file)
    {
        // An ordinary run has no such variable and writes no picture; a failed save is ignored and
        // does not fail the test.
        const QString dir = qEnvironmentVariable("NORVIK_GRAB_DIR");
        if (!dir.isEmpty())
            w.grab().save(dir + u'/' + QLatin1String(file));
    }

    // The project's pages as "n:title", in their order.
    static QStringList Order()
    {
        // The number is the zero-based position in PageRecs, so an untitled first page reads "0:".
        QStringList entries;
        for (std::size_t i = 0; i < Gorm().PageRecs.size(); ++i)
            entries << QString::number(i) + u':' + Gorm().PageRecs[i]->Title;
        return entries;
    }
    QTreeWidget& Tree() { return *gorm_->FrameTreeView->TreeViewPage; }
    QStringList TreeNodes()
    {
        QStringList nodes;
        // The page nodes are the children of the first top-level item; an empty tree gives an
        // empty list and so a failed comparison, not a crash.
        const QTreeWidgetItem* pages = Tree().topLevelItem(0);
        for (int i = 0; pages && i < pages->childCount(); ++i)
            nodes << pages->child(i)->text(0);
        return nodes;
    }
    static QStringList Entries(const mw::TPgListFrm& list)
    {
        QStringList entries;
        for (int i = 0; i < list.PgListBx->count(); ++i)
            entries << list.PgListBx->item(i)->text();
        return entries;
    }
    // Every view shows the project's pages as they stand: the tree (its
    // current node on the page being edited), the page manager when it is
    // shown, and each open window's caption.
    void ExpectViewsFollow(const QStringList& order)
    {
        // An ASSERT leaves only this helper, and the calling test goes on with its next step.
        ASSERT_EQ(Order(), order);
        EXPECT_EQ(TreeNodes(), order);
        if (const mw::TPgListFrm* list = mw::PgListFrm(); list->isVisible()) {
            EXPECT_EQ(Entries(*list), order);
        }
        // value() gives an empty string for a number past the end, so a window left with a stale
        // number fails the comparison without an out-of-range access.
        for (THmPage* page : PageWins())
            EXPECT_EQ(page->windowTitle(), order.value(page->Page.PageNo)) << page->Page.PageNo;
        if (const THmPage* current = HmPage()) {
            ASSERT_NE(Tree().currentItem(), nullptr);
            EXPECT_EQ(Tree().currentItem()->text(0), order.value(current->Page.PageNo));
        }
    }
    static void ClickEntry(mw::TPgListFrm& list, int row)
    {
        // visualItemRect is in viewport coordinates, so the click has to go to the viewport and
        // not to the list widget itself.
        const QRect entry = list.PgListBx->visualItemRect(list.PgListBx->item(row));
        QTest::mouseClick(list.PgListBx->viewport(), Qt::LeftButton, {}, entry.center());
    }
    static void Type(mw::TPgListFrm& list, const QString& title)
    {
        // With the old title selected the first key replaces it; without this the new title would
        // be added to the old one.
        list.PgTitleTxt->selectAll();
        QTest::keyClicks(list.PgTitleTxt, title);
    }
    // Presses on entry from, moves over the entries between and releases on
    // entry to, as a hand would.
    static void Drag(mw::TPgListFrm& list, int from, int to)
    {
        QWidget* viewport = list.PgListBx->viewport();
        const auto centre = [&list](int row) { return list.PgListBx->visualItemRect(list.PgListBx->item(row)).center(); };
        QTest::mousePress(viewport, Qt::LeftButton, {}, centre(from));
        // The loop runs up to and including the target in either direction: 0 to 2 visits 0, 1, 2
        // and 2 to 0 visits 2, 1, 0. The two extra pixels make even the first move differ from the
        // press point.
        const int step = from < to ? 1 : -1;
        for (int row = from; row != to + step; row += step)
            QTest::mouseMove(viewport, centre(row) + QPoint(0, step * 2));
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, centre(to));
    }

    testing_settings::TempSettings settings_;
    QTemporaryDir userDir_;
    std::unique_ptr<mw::TGorm> gorm_;
};

// One long run on purpose of state: each step starts from the order, the current row and the open
// page that the step before it left.
TEST_F(ProjectViews, AddInsertDeleteRenameAndDragShowInTheTreeTheManagerAndTheWindows)
{
    Trigger("MmTreeView");
    // Tree() dereferences this pointer, so nothing may look at the tree before it is known to
    // exist.
    ASSERT_TRUE(gorm_->FrameTreeView);
    Trigger("MmAddPg");
    Trigger("MmAddPg");
    ExpectViewsFollow({"0:", "1:"});
    EXPECT_EQ(HmPage()->Page.PageNo, 1);

    testing_ui::PromptScript script;
    // Queued before MmViewPg is triggered, because the dialog is modal and the trigger does not
    // return until these steps have run.
    script.Modal([&](QDialog& dialog) -> int {
        auto& list = static_cast<mw::TPgListFrm&>(dialog);
        list.show();
        ClickEntry(list, 0);
        Type(list, QStringLiteral("Main"));
        ClickEntry(list, 1);
        Type(list, QStringLiteral("Alarms"));
        ExpectViewsFollow({"0:Main", "1:Alarms"});

        QTest::mouseClick(list.AddBtn, Qt::LeftButton);
        Type(list, QStringLiteral("Trend"));
        ExpectViewsFollow({"0:Main", "1:Alarms", "2:Trend"});

        // Insertion takes the current row: the new page becomes 1, Alarms goes from 1 to 2 and
        // Trend from 2 to 3.
        ClickEntry(list, 1);
        QTest::mouseClick(list.InsBtn, Qt::LeftButton);
        ExpectViewsFollow({"0:Main", "1:", "2:Alarms", "3:Trend"});
        EXPECT_EQ(HmPage()->Page.PageNo, 1);
        Type(list, QStringLiteral("Setup"));
        ExpectViewsFollow({"0:Main", "1:Setup", "2:Alarms", "3:Trend"});

        script.Answer(ui::mrYes);
        ClickEntry(list, 2);
        QTest::mouseClick(list.DelBtn, Qt::LeftButton);
        ExpectViewsFollow({"0:Main", "1:Setup", "2:Trend"});

        // The drag asks first, then moves the page and opens it; the title
        // box stays on the moved page, so typing renames that one.
        script.Answer(ui::mrYes);
        // The delete question is already in Messages, so the drag is measured by the growth of the
        // count.
        const std::size_t asked = script.Messages.size();
        // Main leaves row 0 and lands on row 2, so Setup moves from 1 to 0 and Trend from 2 to 1.
        Drag(list, 0, 2);
        EXPECT_EQ(script.Messages.size(), asked + 1);
        EXPECT_EQ(script.Messages.back().Text, ui::MessageText(kMsgConfirmMovePage));
        ExpectViewsFollow({"0:Setup", "1:Trend", "2:Main"});
        EXPECT_EQ(list.PgListBx->currentRow(), 2);
        EXPECT_EQ(list.PgTitleTxt->text(), QStringLiteral("Main"));
        EXPECT_EQ(HmPage()->Page.PageNo, 2);
        // Moves the cursor behind "Main" without selecting, so the keys append to the title and do
        // not replace it.
        list.PgTitleTxt->end(false);
        QTest::keyClicks(list.PgTitleTxt, QStringLiteral(" page"));
        ExpectViewsFollow({"0:Setup", "1:Trend", "2:Main page"});

        // Dragged back up and refused: nothing moves.
        script.Answer(ui::mrNo);
        // The pointer passes rows 1 and 0 before the refusal, so the current row must still be, or
        // be again, 2.
        Drag(list, 2, 0);
        ExpectViewsFollow({"0:Setup", "1:Trend", "2:Main page"});
        EXPECT_EQ(list.PgListBx->currentRow(), 2);
        Grab(list, "projectviews-manager.png");
        QTest::mouseClick(list.PgOK, Qt::LeftButton);
        return list.result();
    });
    Trigger("MmViewPg");
    ExpectViewsFollow({"0:Setup", "1:Trend", "2:Main page"});
    // The question names the page by the number and title it had before the deletion.
    EXPECT_TRUE(script.Texts().contains(ui::MessageText(kMsgConfirmDelete) + QStringLiteral("2:Alarms?")));

    // A click on a node opens the page its label names.
    QTreeWidgetItem* trend = Tree().topLevelItem(0)->child(1);
    QTest::mouseClick(Tree().viewport(), Qt::LeftButton, {}, Tree().visualItemRect(trend).center());
    ASSERT_NE(HmPage(), nullptr);
    EXPECT_EQ(HmPage()->windowTitle(), QStringLiteral("1:Trend"));
    ExpectViewsFollow({"0:Setup", "1:Trend", "2:Main page"});
    // The page stepping buttons move the tree's selection along.
    Trigger("TbNextPg");
    EXPECT_EQ(Tree().currentItem()->text(0), HmPage()->windowTitle());
    Grab(*gorm_, "projectviews-tree.png");
}

TEST_F(ProjectViews, ADragNearTheEdgesOfALongListScrollsIt)
{
    // These pages are records only, with no windows, and are added before the manager is shown.
    for (int i = 0; i < 40; ++i) {
        Gorm().PageRecs.push_back(std::make_unique<PgDataStr>());
        Gorm().PageRecs.back()->Title = QString::number(i);
    }
    mw::TPgListFrm& list = *mw::PgListFrm();
    list.show();
    QScrollBar* bar = list.PgListBx->verticalScrollBar();
    // A maximum above zero proves that the entries do not all fit; otherwise there would be
    // nothing to scroll.
    ASSERT_GT(bar->maximum(), 0);
    ClickEntry(list, 0);
    QWidget* viewport = list.PgListBx->viewport();
    const QPoint first = list.PgListBx->visualItemRect(list.PgListBx->item(0)).center();
    QTest::mousePress(viewport, Qt::LeftButton, {}, first);
    // Three pixels inside the lower edge; the moves then alternate by one pixel so that each
    // differs from the last.
    const QPoint bottom(first.x(), viewport->height() - 3);
    for (int i = 0; i < 3; ++i)
        QTest::mouseMove(viewport, bottom + QPoint(0, i % 2)); // each move over the edge scrolls a line
    EXPECT_EQ(bar->value(), 3);
    const QPoint top(first.x(), 3);
    // One move near the upper edge takes back one line, from 3 to 2.
    QTest::mouseMove(viewport, top);
    EXPECT_EQ(bar->value(), 2);
    testing_ui::PromptScript script;
    // The answer must be waiting before the release, which asks because the list has scrolled and
    // the pointer is no longer over entry 0.
    script.Answer(ui::mrNo);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, top);
    EXPECT_EQ(script.Messages.size(), 1u);
    EXPECT_EQ(Gorm().PageRecs.front()->Title, QStringLiteral("0"));
    EXPECT_EQ(list.PgListBx->currentRow(), 0);
}

} // namespace
