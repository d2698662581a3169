// The page manager and the main window's page commands on a shown main
// window: pages listed, added, inserted, deleted, moved and renamed with
// their records, entries and open windows in step; the screen-page switch,
// zoom and page stepping, the menus' own states and tiling.
#include "common/promptscript.h"
#include "common/tempsettings.h"
#include "editor/hmpage.h"
#include "editor/pageframe.h"
#include "mainwin/gorm.h"
#include "mainwin/pglistfrm.h"
#include "model/apppath.h"
#include "model/katypedata.h"
#include "model/language.h"
#include "model/msgno.h"
#include "model/projectmodel.h"
#include "objects/panelfont.h"
#include "project/panelimage.h"
#include "smallpanel.h"
#include "ui/uiprogress.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFontDialog>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <gtest/gtest.h>

namespace {

// Counts the edits the inspector would be asked to commit.
class CountingGorm : public mw::TGorm {
public:
    // Records the call and does not pass it on to TGorm, so a test can see that a commit was asked
    // for while the inspector itself writes nothing.
    void CommitInspectorEdit() override { ++Commits; }
    int Commits = 0;
};

// Gives each test its own settings, user directory and main window. The page state itself is
// reached through the global accessors Gorm(), HmPage() and PageWins(), so the helpers that need
// no window are static.
class PageList : public ::testing::Test {
protected:
    // The user path is redirected before the window is constructed, so that its constructor
    // already works with the temporary directory. PageZoom is 2 from here on: a page opens at
    // twice the panel size, and one panel pixel is two screen pixels in the expected positions
    // below.
    PageList() : settings_("PageList")
    {
        qputenv(mdl::kUserPathVariable, userDir_.path().toUtf8());
        gorm_ = std::make_unique<CountingGorm>();
        testing_mw::UseSmallPanel();
        Gorm().PageZoom = 2;
        gorm_->resize(1000, 700);
        gorm_->show();
    }
    // The window goes first, while the variable and the temporary directory still exist. Left to
    // the member destructors it would be destroyed after the variable had been unset.
    ~PageList() override
    {
        gorm_.reset();
        qunsetenv(mdl::kUserPathVariable);
    }

    // Appends records that carry a title and nothing else. No window is opened and Modified is
    // left alone, so a later check of that flag sees what the tested command did.
    static void Pages(std::initializer_list<const char*> titles)
    {
        for (const char* title : titles) {
            Gorm().PageRecs.push_back(std::make_unique<PgDataStr>());
            Gorm().PageRecs.back()->Title = QString::fromLatin1(title);
        }
    }
    // Opens the page the way the manager does, handing over the current page, which is null for
    // the first one. A literal 0 picks this overload and not the menu one: int is an exact match,
    // a null pointer needs a conversion.
    static THmPage* Open(int pageNo) { return mw::PgListFrm()->OpenPage(HmPage(), pageNo); }
    // Searches by the number the page holds now, not by its place in PageWins(), so after a delete
    // or a move a window is found under its new number. Null means that the page has no open
    // window.
    static THmPage* WindowOf(int pageNo)
    {
        for (THmPage* page : PageWins())
            if (page->Page.PageNo == pageNo)
                return page;
        return nullptr;
    }
    static QStringList Titles()
    {
        QStringList titles;
        for (const auto& rec : Gorm().PageRecs)
            titles << rec->Title;
        return titles;
    }
    // Keeps the order of PageWins(), so one comparison checks both the captions and the order of
    // the windows.
    static QStringList Captions()
    {
        QStringList captions;
        for (THmPage* page : PageWins())
            captions << page->windowTitle();
        return captions;
    }
    // The manager is shown without a modal loop, so the test can go on driving it. It has to be
    // shown, because isVisible() on a child such as PreviewBox is false while its window is
    // hidden.
    mw::TPgListFrm& List()
    {
        mw::TPgListFrm& list = *mw::PgListFrm();
        list.show();
        return list;
    }
    static QStringList Entries(const mw::TPgListFrm& list)
    {
        QStringList entries;
        for (int i = 0; i < list.PgListBx->count(); ++i)
            entries << list.PgListBx->item(i)->text();
        return entries;
    }
    // Moves the current row and does not call PgListBxClick(); a test that needs the click
    // handling calls it as well.
    static void Select(mw::TPgListFrm& list, int row) { list.PgListBx->setCurrentRow(row); }
    void Trigger(const char* name) { gorm_->Action(name)->trigger(); }
    // Emits the signal a menu sends just before it pops up. The item states are refreshed as for a
    // user, but no popup opens that would have to be closed again.
    void Open(const char* menu) { emit qobject_cast<QMenu*>(gorm_->Control(menu))->aboutToShow(); }
    bool On(const char* name) { return gorm_->Action(name)->isEnabled(); }
    bool Checked(const char* name) { return gorm_->Action(name)->isChecked(); }
    bool Shown(const char* name) { return gorm_->Action(name)->isVisible(); }
    // Saves a picture for looking at by eye when the variable names a directory, and does nothing
    // otherwise. No expectation depends on it.
    void Grab(QWidget& w, const char* file)
    {
        const QString dir = qEnvironmentVariable("NORVIK_GRAB_DIR");
        if (!dir.isEmpty())
            w.grab().save(dir + u'/' + QLatin1String(file));
    }

    // Declared ahead of gorm_, so the temporary settings are in force before the window is made
    // and outlast it.
    testing_settings::TempSettings settings_;
    QTemporaryDir userDir_;
    std::unique_ptr<CountingGorm> gorm_;
};

TEST_F(PageList, DeleteRenumbersTheRecordsTheEntriesAndTheOpenWindows)
{
    Pages({"A", "B", "C"});
    // Opened in the order 2, 0, so that the window order checked after the delete cannot come from
    // the order of opening. Page 0 is the current one when the manager is shown.
    Open(2);
    Open(0);
    mw::TPgListFrm& list = List();
    EXPECT_EQ(Entries(list), (QStringList{"0:A", "1:B", "2:C"}));
    EXPECT_EQ(list.PgListBx->currentRow(), 0); // the current page's entry
    EXPECT_TRUE(list.PreviewBox->isVisible());
    // The 128 by 64 panel is previewed at one screen pixel for each panel pixel; the box around it
    // adds 20 and 24 and comes to 148 by 88.
    EXPECT_EQ(list.PreviewBox->size(), QSize(128 + 20, 64 + 24));
    EXPECT_EQ(list.ImgPage->size(), QSize(128, 64));

    // The question is compared word for word further down, so the English message list has to be
    // loaded first.
    ASSERT_TRUE(mdl::LoadMessageList(mdl::ComputeAppPath() + QStringLiteral("MultiLanEng.txt")));
    testing_ui::PromptScript script;
    // The first delete is answered with No and must leave the titles and the Modified flag as they
    // were.
    script.Answer(ui::mrNo);
    Select(list, 1);
    list.DelBtnClick();
    EXPECT_EQ(Titles(), (QStringList{"A", "B", "C"}));
    EXPECT_FALSE(Gorm().Modified);

    script.Answer(ui::mrYes);
    list.DelBtnClick();
    // One message from the refused delete and one from the accepted one. This is an ASSERT because
    // Messages[1] is read next.
    ASSERT_EQ(script.Messages.size(), 2u);
    EXPECT_EQ(script.Messages[1].Text, QStringLiteral("Are you sure to delete page 1:B?"));
    EXPECT_EQ(Titles(), (QStringList{"A", "C"}));
    EXPECT_EQ(Entries(list), (QStringList{"0:A", "1:C"}));
    EXPECT_EQ(Captions(), (QStringList{"0:A", "1:C"}));
    // This window was opened for page 2. With page 1 gone its record sits at index 1, and the
    // window has to carry that number too.
    THmPage* formerTwo = WindowOf(1);
    ASSERT_NE(formerTwo, nullptr);
    EXPECT_EQ(formerTwo->Page.PageNo, 1);
    // The row stays at 1, which now stands for C, and the title box must show that title and not
    // the deleted B.
    EXPECT_EQ(list.PgListBx->currentRow(), 1);
    EXPECT_EQ(list.PgTitleTxt->text(), QStringLiteral("C"));
    EXPECT_EQ(HmPage(), PageWins().last());
    // The record pointer has to match the renumbered window: page number 1 now means the second of
    // the two remaining records.
    EXPECT_EQ(Gorm().CurPageRec, Gorm().PageRecs[std::size_t(HmPage()->Page.PageNo)].get());
    EXPECT_TRUE(Gorm().Modified);
    EXPECT_FALSE(Gorm().Compiled);
}

TEST_F(PageList, DeletingTheOnlyPageLeavesNothingCurrent)
{
    Pages({"Only"});
    Open(0);
    mw::TPgListFrm& list = List();
    testing_ui::PromptScript script;
    script.Answer(ui::mrYes);
    list.DelBtnClick();
    EXPECT_TRUE(Gorm().PageRecs.empty());
    EXPECT_EQ(list.PgListBx->count(), 0);
    // With the last page gone the row falls back to -1 and the title, preview, window and record
    // pointer are all cleared. CurPageRec pointed to a record owned by PageRecs, so it may not
    // outlive the deletion.
    EXPECT_EQ(list.PgListBx->currentRow(), -1);
    EXPECT_TRUE(list.PgTitleTxt->text().isEmpty());
    EXPECT_FALSE(list.PreviewBox->isVisible());
    EXPECT_EQ(HmPage(), nullptr);
    EXPECT_TRUE(PageWins().isEmpty());
    EXPECT_EQ(Gorm().CurPageRec, nullptr);

    list.DelBtnClick(); // nothing left to delete: no question
    EXPECT_EQ(script.Messages.size(), 1u);
    EXPECT_FALSE(list.PgTitleTxt->isEnabled());
}

TEST_F(PageList, InsertMakesAnEmptyPageAndMovesTheLaterOnesUp)
{
    Pages({"A", "B", "C"});
    Open(2);
    Open(1);
    mw::TPgListFrm& list = List();
    // The new record takes the selected row: with row 1 selected, B goes from 1 to 2 and C from 2
    // to 3. The windows opened for pages 2 and 1 end up as 3 and 2, and the new page gets a window
    // of its own.
    Select(list, 1);
    list.InsBtnClick();
    EXPECT_EQ(Titles(), (QStringList{"A", "", "B", "C"}));
    EXPECT_EQ(Entries(list), (QStringList{"0:A", "1:", "2:B", "3:C"}));
    EXPECT_EQ(Captions(), (QStringList{"1:", "2:B", "3:C"})); // in page order
    ASSERT_NE(HmPage(), nullptr);
    EXPECT_EQ(HmPage()->Page.PageNo, 1);
    EXPECT_TRUE(HmPage()->Page.Objects.empty());
    EXPECT_EQ(Gorm().CurPageRec, Gorm().PageRecs[1].get());
    EXPECT_EQ(list.PgListBx->currentRow(), 1);
    EXPECT_TRUE(list.PgTitleTxt->text().isEmpty());
    EXPECT_TRUE(Gorm().Modified);

    // Without a selected row the page is inserted at the front. The three open windows move from
    // 1, 2 and 3 to 2, 3 and 4, while A, now page 1, still has no window.
    Select(list, -1);
    list.PgListBx->clearSelection();
    list.InsBtnClick();
    EXPECT_EQ(Titles(), (QStringList{"", "A", "", "B", "C"}));
    EXPECT_EQ(HmPage()->Page.PageNo, 0);
    EXPECT_EQ(Captions(), (QStringList{"0:", "2:", "3:B", "4:C"}));
}

TEST_F(PageList, DraggingAPageMovesItAndOpensItUnlessTheUserSaysNo)
{
    Pages({"A", "B", "C"});
    Open(1);
    Open(0);
    mw::TPgListFrm& list = List();
    testing_ui::PromptScript script;

    script.Answer(ui::mrNo);
    // DragFrom holds the row the drag started from. The test sets it by hand because no mouse
    // press takes place, and moves the current row to the drop target, so that the answer No can
    // be seen to put it back to 0.
    list.DragFrom = 0;
    Select(list, 2);
    list.PgListBxEndDrag(2);
    EXPECT_EQ(Titles(), (QStringList{"A", "B", "C"}));
    EXPECT_EQ(list.PgListBx->currentRow(), 0);
    EXPECT_FALSE(Gorm().Modified);

    script.Answer(ui::mrYes);
    // DragFrom is not set again: the refused drag left it at 0, so the same drop can be repeated
    // and this time is confirmed.
    list.PgListBxEndDrag(2);
    ASSERT_EQ(script.Messages.size(), 2u);
    EXPECT_EQ(script.Messages[1].Text, ui::MessageText(kMsgConfirmMovePage));
    // A is taken out at 0 and put in at 2, which moves B and C down by one. B's window therefore
    // changes from 1 to 0 and A's from 0 to 2.
    EXPECT_EQ(Titles(), (QStringList{"B", "C", "A"}));
    EXPECT_EQ(Entries(list), (QStringList{"0:B", "1:C", "2:A"}));
    EXPECT_EQ(Captions(), (QStringList{"0:B", "2:A"}));
    ASSERT_NE(HmPage(), nullptr);
    EXPECT_EQ(HmPage()->Page.PageNo, 2); // the moved page is open
    EXPECT_EQ(HmPage()->windowTitle(), QStringLiteral("2:A"));
    EXPECT_EQ(Gorm().CurPageRec, Gorm().PageRecs[2].get());
    EXPECT_EQ(list.PgListBx->currentRow(), 2);
    EXPECT_TRUE(Gorm().Modified);

    list.DragFrom = 2;
    list.PgListBxEndDrag(2); // onto itself: nothing, no question
    EXPECT_EQ(script.Messages.size(), 2u);
}

TEST_F(PageList, RenamingAClosedPageChangesItsRecordAndEntryOnEveryEdit)
{
    Pages({"A", "B", "C"});
    Open(0);
    // Set by hand so that the edit can be seen to clear it; a rename makes the compiled project
    // out of date.
    Gorm().Compiled = true;
    mw::TPgListFrm& list = List();
    // Page 2 has no window, so the new title can reach just the record and the list entry.
    Select(list, 2);
    list.PgTitleTxt->clear();
    QTest::keyClicks(list.PgTitleTxt, QStringLiteral("Z"));
    EXPECT_EQ(Gorm().PageRecs[2]->Title, QStringLiteral("Z"));
    EXPECT_EQ(list.PgListBx->item(2)->text(), QStringLiteral("2:Z"));
    EXPECT_TRUE(Gorm().Modified);
    EXPECT_FALSE(Gorm().Compiled);

    Select(list, 0); // an open page's window follows
    list.DragFrom = 0;
    // The click makes page 0 the one the title box edits. The typed 1 is added to the A already
    // there, which gives A1 in the window's caption.
    list.PgListBxClick();
    QTest::keyClicks(list.PgTitleTxt, QStringLiteral("1"));
    EXPECT_EQ(HmPage()->windowTitle(), QStringLiteral("0:A1"));
}

// Key presses of each character, also those QTest cannot name by a key.
void TypeKeys(QWidget* widget, const QString& text)
{
    for (const QChar c : text) {
        // The character travels in the event's text, which is what a line edit inserts; the key
        // code can stay unknown. Events are sent one character at a time, so a refused letter does
        // not take its neighbours with it.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QApplication::sendEvent(widget, &release);
    }
}

TEST_F(PageList, ATitleTheCodePageCannotHoldIsRefusedBeforeItIsStored)
{
    Pages({"Main"});
    Open(0);
    Gorm().Modified = false;
    mw::TPgListFrm& list = List();
    Select(list, 0);
    testing_ui::PromptScript script;
    // Puts the cursor behind the last character without marking anything, so the typed text is
    // added to Main and does not replace it.
    list.PgTitleTxt->end(false);
    TypeKeys(list.PgTitleTxt, QStringLiteral(" Главная"));
    // The blank goes in; each Cyrillic letter is refused, named with the
    // code page, and the box keeps the stored title.
    EXPECT_EQ(Gorm().PageRecs[0]->Title, QStringLiteral("Main "));
    EXPECT_EQ(list.PgTitleTxt->text(), QStringLiteral("Main "));
    EXPECT_EQ(list.PgListBx->item(0)->text(), QStringLiteral("0:Main "));
    // Главная has seven letters and each draws its own warning, while the blank draws none. The
    // first warning is for Г, the first letter refused.
    ASSERT_EQ(script.Messages.size(), 7u);
    EXPECT_EQ(script.Messages[0].Type, ui::MsgType::Warning);
    EXPECT_TRUE(script.Messages[0].Text.contains(QStringLiteral("Г"))) << script.Messages[0].Text.toStdString();
    EXPECT_TRUE(script.Messages[0].Text.contains(QStringLiteral("CP1252"))) << script.Messages[0].Text.toStdString();

    // A code page that holds the letters takes them.
    const QByteArray codePage = ka::AnsiCodePage();
    ka::SetAnsiCodePage("CP1251");
    TypeKeys(list.PgTitleTxt, QStringLiteral("Главная"));
    // The code page is set for the whole process, not for this window, so it is put back before
    // the results are checked and before another test runs.
    ka::SetAnsiCodePage(codePage);
    EXPECT_EQ(Gorm().PageRecs[0]->Title, QStringLiteral("Main Главная"));
    EXPECT_EQ(script.Messages.size(), 7u);
}

TEST_F(PageList, ThePreviewShowsTheSelectedPage)
{
    Pages({"Drawn", "Empty"});
    THmPage* page = Open(0);
    // With a tool chosen, the press and release that follow place an object of this type on the
    // page. The ASSERT after them makes sure there is something for the preview to draw.
    page->ToolType = otStaticText;
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(20, 20), QPointF(20, 20), Qt::LeftButton, Qt::LeftButton, {});
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(20, 20), QPointF(20, 20), Qt::LeftButton, {}, {});
    QApplication::sendEvent(page, &press);
    QApplication::sendEvent(page, &release);
    ASSERT_EQ(page->Page.Objects.size(), 1u);

    testing_ui::PromptScript script;
    // The script calls this handler when the command brings up the dialog, and the returned value
    // is taken as the dialog's result. The handler therefore shows the dialog itself and does
    // everything the user would do in it.
    script.Modal([this](QDialog& dialog) {
        dialog.show();
        auto& list = static_cast<mw::TPgListFrm&>(dialog);
        const QImage drawn = list.ImgPage->pixmap().toImage();
        EXPECT_EQ(drawn.size(), QSize(128, 64));
        // Black pixels are counted and not compared with a stored picture, because the exact
        // glyphs depend on the fonts of the machine. More than ten is enough to tell a drawn page
        // from an empty one.
        int black = 0;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x)
                black += drawn.pixel(x, y) == qRgb(0, 0, 0);
        EXPECT_GT(black, 10);
        Grab(dialog, "pagelist.png");
        Select(list, 1);
        list.DragFrom = 1;
        list.PgListBxClick();
        EXPECT_EQ(list.PgTitleTxt->text(), QStringLiteral("Empty"));
        // The click on page 0 was at 20,20 with zoom 2, which is panel pixel 10,10. On the empty
        // page that spot has to be plain white.
        EXPECT_EQ(list.ImgPage->pixmap().toImage().pixel(10, 10), qRgb(255, 255, 255));
        // OK opens the selected page, which is why page 1 and not page 0 is current after the
        // command returns.
        list.PgOKClick();
        return int(QDialog::Accepted);
    });
    Trigger("MmViewPg"); // the page is compiled before the list reads it
    EXPECT_FALSE(Gorm().PageRecs[0]->Data.empty());
    ASSERT_NE(HmPage(), nullptr);
    EXPECT_EQ(HmPage()->Page.PageNo, 1);
}

TEST_F(PageList, OpenAllOpensEveryPageInOrder)
{
    Pages({"A", "B", "C"});
    mw::TPgListFrm& list = List();
    // Starts with no window open. The pages are opened from the first to the last, so page 2 is
    // the one left current, and the manager closes itself.
    list.AllOpenBtnClick();
    EXPECT_EQ(Captions(), (QStringList{"0:A", "1:B", "2:C"}));
    EXPECT_EQ(HmPage()->Page.PageNo, 2);
    EXPECT_FALSE(list.isVisible());
    EXPECT_EQ(list.OpenPage(nullptr, 3), nullptr); // no such page
    EXPECT_EQ(list.OpenPage(nullptr, -1), nullptr);
}

TEST_F(PageList, OpenAllPaintsOnceAtTheEndAndItsCancelKeepsThePagesOpenedSoFar)
{
    Pages({"A", "B", "C", "D", "E"});
    mw::TPgListFrm& list = List();
    // Holds, for each call of the progress handler, whether the main window was allowed to paint
    // at that moment.
    std::vector<bool> painting;
    ui::SetProgressHandler([&](QProgressDialog& dialog, int done) {
        painting.push_back(gorm_->updatesEnabled());
        if (done != 2)
            return;
        EXPECT_EQ(dialog.maximum(), 5);
        EXPECT_TRUE(dialog.isModal());
        dialog.show(); // as it shows itself once the pages take more than a second
        Grab(dialog, "openall-progress.png");
        // A progress dialog has a single button by default, its Cancel. It is pressed once two of
        // the five pages are done.
        QTest::mouseClick(dialog.findChild<QPushButton*>(), Qt::LeftButton);
    });
    list.AllOpenBtnClick();
    // The handler refers to the local vector painting, so it has to be removed before this test
    // returns.
    ui::SetProgressHandler({});
    // Three calls were made, all with painting switched off. The cancel ends the loop, so there is
    // no run through the remaining pages.
    EXPECT_EQ(painting, (std::vector<bool>{false, false, false}));
    // Painting must be switched on again on the cancelled path too, or the main window would stay
    // frozen.
    EXPECT_TRUE(gorm_->updatesEnabled());
    EXPECT_EQ(Captions(), (QStringList{"0:A", "1:B"}));
    EXPECT_EQ(HmPage()->Page.PageNo, 1);
    EXPECT_FALSE(list.isVisible());
    // Five pages give six offsets, one more than there are pages. The panel image thus covers all
    // five records, although just two of them have windows.
    EXPECT_EQ(Gorm().PageOffsets.size(), 6); // the panel image built, as after every page
    Grab(*gorm_, "openall-cancelled.png");
}

TEST_F(PageList, AddingTheFirstPageRestoresTheLayoutFirst)
{
    gorm_->FormActivate(); // an empty project hides the object tool bars
    ASSERT_FALSE(gorm_->ObjToolBar->isVisibleTo(gorm_.get()));
    Trigger("MmAddPg");
    EXPECT_TRUE(gorm_->ObjToolBar->isVisibleTo(gorm_.get()));
    EXPECT_TRUE(Checked("ObjTBarSet"));
    ASSERT_EQ(Gorm().PageRecs.size(), 1u);
    ASSERT_NE(HmPage(), nullptr);
    EXPECT_EQ(HmPage()->windowTitle(), QStringLiteral("0:"));
    EXPECT_EQ(HmPage()->Page.Zoom, 2);
    EXPECT_EQ(Gorm().CurPageRec, Gorm().PageRecs[0].get());
    EXPECT_TRUE(Gorm().Modified);
    EXPECT_FALSE(Gorm().Compiled);

    mw::TPgListFrm& list = List();
    Select(list, 0);
    list.AddBtnClick();
    EXPECT_EQ(Entries(list), (QStringList{"0:", "1:"}));
    EXPECT_EQ(list.PgListBx->currentRow(), 1);
    EXPECT_EQ(Captions(), (QStringList{"0:", "1:"}));
    // Opening the second page unloads the first one. Its window stays open, but it is no longer
    // the loaded page.
    EXPECT_FALSE(PageWins().first()->Loaded());
}

TEST_F(PageList, AddingAPageThatWouldOverflowAddsNothing)
{
    Pages({"Big"});
    // The single record is given 0x40001 bytes, that is 262145, so the project is too large before
    // a page is added.
    Gorm().PageRecs[0]->Data.assign(0x40001, 0);
    testing_ui::PromptScript script;
    Trigger("MmAddPg");
    EXPECT_EQ(script.Texts(), QStringList{ui::MessageText(kMsgOverMemory)});
    // The size is checked before anything is changed: after the message there is no new record, no
    // window and no Modified flag to take back.
    EXPECT_EQ(Gorm().PageRecs.size(), 1u);
    EXPECT_TRUE(PageWins().isEmpty());
    EXPECT_FALSE(Gorm().Modified);
}

TEST_F(PageList, AddingAPageDeselectsTheCurrentObjectAndCommitsOnlyANonShape)
{
    gorm_->Action("MmObjInspector")->setChecked(true);
    // The same steps run for both types: adding a page asks for no commit when the current object
    // is a shape and for one when it is a static text. The selection is cleared in both cases.
    for (TKaObjType type : {otShape, otStaticText}) {
        SCOPED_TRACE(type);
        Trigger("MmAddPg");
        THmPage& page = *HmPage();
        page.AttachObj(page.CreateObj(type));
        TKaObj& obj = *page.Page.Objects.back();
        page.Page.Select(obj);
        page.Page.CurObj = &obj;
        // Reset here because the MmAddPg at the top of the round may also have asked for a commit;
        // just the second one is measured.
        gorm_->Commits = 0;
        Trigger("MmAddPg");
        EXPECT_EQ(gorm_->Commits, type == otShape ? 0 : 1);
        EXPECT_TRUE(page.Page.Selection.empty());
        EXPECT_NE(HmPage(), &page);
    }
}

TEST_F(PageList, ScreenPagesOpenPageZeroOrTheManagerForAnEmptyProject)
{
    testing_ui::PromptScript script;
    Gorm().ViewMode = 1;
    bool shown = false;
    // An empty project has no page 0 to open, so the manager comes up instead. The handler notes
    // which dialog it was and closes it with Rejected, after which the view mode must still be 1.
    script.Modal([&shown](QDialog& d) {
        shown = d.objectName() == QLatin1String("PgListFrm");
        return int(QDialog::Rejected);
    });
    Trigger("MmNvk");
    EXPECT_TRUE(shown);
    EXPECT_EQ(Gorm().ViewMode, 1);

    Pages({"A", "B", "C"});
    Trigger("MmNvk");
    // Once there are pages the same command switches to mode 3 and opens page 0 without asking.
    EXPECT_EQ(Gorm().ViewMode, 3);
    ASSERT_NE(HmPage(), nullptr);
    EXPECT_EQ(HmPage()->Page.PageNo, 0);
    EXPECT_EQ(HmPage()->windowTitle(), QStringLiteral("0:A"));
}

TEST_F(PageList, ZoomStepsTheCurrentPageAndTheItemsAndButtonsFollow)
{
    Pages({"A", "B"});
    THmPage* page = Open(0);
    page->AttachObj(page->CreateObj(otStaticText));
    // Pages open at zoom 2 here, so the page is first taken down to 1, where zooming out has to be
    // disabled.
    gorm_->ZoomPage(page, 1);
    EXPECT_TRUE(On("TbZoomIn"));
    EXPECT_FALSE(On("TbZoomOut"));
    const int width1 = page->Page.Objects[0]->Width();
    std::vector<int> zooms;
    // Four steps lead from 1 to 16. The fifth shows that the zoom stops there and does not go on
    // to 32; the loop downwards checks the same at 1.
    for (int i = 0; i < 5; ++i) {
        Trigger("TbZoomIn");
        zooms.push_back(page->Page.Zoom);
        if (page->Page.Zoom > 1 && page->Page.Zoom < 16) {
            EXPECT_TRUE(On("TbZoomIn") && On("TbZoomOut")) << page->Page.Zoom;
        }
    }
    EXPECT_EQ(zooms, (std::vector<int>{2, 4, 8, 16, 16}));
    EXPECT_FALSE(On("TbZoomIn"));
    EXPECT_TRUE(On("TbZoomOut"));
    EXPECT_TRUE(Checked("Mm1600"));
    // Objects grow by the same factor as the page: 16 times the width at zoom 1, on a page of 2048
    // by 1024.
    EXPECT_EQ(page->Page.Objects[0]->Width(), width1 * 16);
    EXPECT_EQ(page->size(), QSize(128 * 16, 64 * 16));
    zooms.clear();
    for (int i = 0; i < 5; ++i) {
        Trigger("TbZoomOut");
        zooms.push_back(page->Page.Zoom);
    }
    EXPECT_EQ(zooms, (std::vector<int>{8, 4, 2, 1, 1}));
    EXPECT_TRUE(Checked("MmPgSize100"));

    gorm_->ZoomPage(page, 3); // not a zoom of the menu: the largest item shows it
    EXPECT_TRUE(Checked("Mm1600"));
    gorm_->ZoomPage(page, 8);
    page->Page.Zoom = 8;
    // The check marks are set from the current page's zoom when the menu opens, and just one item
    // may carry one.
    Open("MmPageSize");
    for (const char* item : {"MmPgSize100", "MmPgSize200", "MmPgSize400", "Mm1600"})
        EXPECT_FALSE(Checked(item)) << item;
    EXPECT_TRUE(Checked("Mm800"));
}

TEST_F(PageList, AllPagesZoomRescalesOpenPagesExceptForTheUserMenus)
{
    Pages({"A", "B"});
    THmPage* a = Open(0);
    a->AttachObj(a->CreateObj(otStaticText));
    Gorm().Modified = true;
    THmPage* b = Open(1);
    ASSERT_FALSE(a->Loaded());

    // In mode 2 the command changes the zoom for pages opened later, while the two open pages keep
    // their 2. In mode 3, further down, it rescales them as well.
    Gorm().ViewMode = 2;
    gorm_->Action("Mm800All")->trigger();
    EXPECT_EQ(Gorm().PageZoom, 8);
    EXPECT_EQ(a->Page.Zoom, 2);
    EXPECT_EQ(b->Page.Zoom, 2);

    Gorm().ViewMode = 3;
    gorm_->Action("MmPgSize400All")->trigger();
    EXPECT_EQ(Gorm().PageZoom, 4);
    EXPECT_EQ(a->Page.Zoom, 4);
    EXPECT_EQ(b->Page.Zoom, 4);
    // The unloaded page is drawn anew from its record, kept at panel
    // resolution and shown at its new size.
    EXPECT_EQ(a->Snapshot.size(), QSize(128, 64));
    const QImage shown = a->PaintedImage();
    EXPECT_EQ(shown.size(), QSize(128 * 4, 64 * 4));
    int black = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            black += shown.pixel(x, y) == qRgb(0, 0, 0);
    // At zoom 4 one panel pixel covers 4 by 4 screen pixels, so more than 40 black ones need just
    // a few drawn panel pixels.
    EXPECT_GT(black, 40);
    Grab(*gorm_, "pagelist-zoomed.png");
}

TEST_F(PageList, PreviousAndNextStepThroughTheOpenWindows)
{
    Pages({"A", "B", "C"});
    Open(0);
    Open(1);
    THmPage* c = Open(2);
    // The last window is current already, so Next has nowhere to go and does not wrap round to the
    // first. The second of the two TbPrePg steps below checks the same at the front.
    Trigger("TbNextPg");
    EXPECT_EQ(HmPage(), c);
    Trigger("TbPrePg");
    EXPECT_EQ(HmPage()->Page.PageNo, 1);
    EXPECT_FALSE(c->Loaded());
    Trigger("TbPrePg");
    Trigger("TbPrePg");
    EXPECT_EQ(HmPage()->Page.PageNo, 0);

    // A current page that is not among the windows: back to the last one.
    THmPage* outside = HmPage();
    // Taken out of the list but not destroyed, so the pointer stays valid. The list now holds
    // pages 1 and 2, and a window that is not found gets the index 2, the size of the list.
    PageWins().removeAll(outside);
    // From index 2 there is no next window, so the page stays current. One step back from 2 is
    // index 1, which is c.
    gorm_->TbNextPgClick();
    EXPECT_EQ(HmPage(), outside);
    gorm_->TbPrePgClick();
    EXPECT_EQ(HmPage(), c);
    EXPECT_EQ(gorm_->IndexOfPageWin(outside), int(PageWins().size()));
    EXPECT_EQ(gorm_->IndexOfPageWin(c), 1);
    EXPECT_EQ(gorm_->IndexOfImagePageWin(nullptr), 0);
    // Put back so that the list knows all open windows again before the main window is destroyed.
    PageWins().push_back(outside);
}

TEST_F(PageList, MenusSetTheirItemsWhenTheyOpen)
{
    // Three recent files fill the first three items; the fourth has no file and has to be hidden.
    Gorm().RecentFiles = {"/p/a.qvf", "/p/b.qvf", "/p/c.qvf"};
    Open("Mmfile");
    EXPECT_TRUE(Shown("MmFile3"));
    EXPECT_EQ(gorm_->Action("MmFile2")->text(), QStringLiteral("/p/b.qvf"));
    EXPECT_FALSE(Shown("MmFile4"));
    EXPECT_FALSE(On("MmSaveAs"));
    Gorm().RecentFiles.clear();
    Gorm().PlcType = 95; // key-string machine: the recent items still follow
    Open("Mmfile");
    EXPECT_FALSE(Shown("MmFile1"));
    EXPECT_FALSE(Shown("MmOldFileRec"));
    EXPECT_TRUE(On("MmSaveAs"));
    EXPECT_FALSE(On("MmMenuSet"));
    Gorm().PlcType = 87;

    Pages({"A"});
    Open(0);
    // Qt ignores setChecked() on an action that is not checkable, so this has to come first.
    gorm_->Action("MmEnableUD")->setCheckable(true);
    gorm_->Action("MmEnableUD")->setChecked(true);
    Gorm().ParaRec.Addr = 100;
    Gorm().HasRtc = false;
    Open("MmPageSet");
    EXPECT_FALSE(Shown("MmHide"));
    EXPECT_FALSE(On("MmPgJump"));
    EXPECT_TRUE(On("MmFunKeyEt"));
    Open("MmGlobalSet");
    EXPECT_TRUE(Checked("MmParaset"));
    EXPECT_FALSE(On("MmSysPgChgSet"));
    EXPECT_FALSE(Shown("MmClock"));

    // In these modes opening the Edit menu leaves the items as they are. One is set on and the
    // other off beforehand, so a refresh in either direction would be noticed.
    for (int mode : {1, 2}) {
        Gorm().ViewMode = mode;
        gorm_->Action("MmUndo")->setEnabled(true);
        gorm_->Action("MmAddPg")->setEnabled(false);
        Open("MmEdit");
        EXPECT_TRUE(On("MmUndo")) << mode;
        EXPECT_FALSE(On("MmAddPg")) << mode;
    }
}

TEST_F(PageList, EditCommandsAndKeysReachTheCurrentPageInItsModeOnly)
{
    Pages({"A"});
    THmPage* page = Open(0);
    page->AttachObj(page->CreateObj(otStaticText));
    TKaObj& obj = *page->Page.Objects[0];
    const int left = obj.Left();
    // The key goes to the main window and not to the page, so the test covers the passing on of
    // keys as well as the move.
    const auto pressRight = [this] {
        QKeyEvent key(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
        QApplication::sendEvent(gorm_.get(), &key);
    };

    // Outside mode 3 neither a command nor a key may touch the page: select all selects nothing,
    // and an object selected by hand does not move.
    for (int mode : {1, 2}) {
        Gorm().ViewMode = mode;
        gorm_->ForwardEditCommand(mw::TEditCommand::SelectAll);
        EXPECT_TRUE(page->Page.Selection.empty()) << mode;
        page->Page.Select(obj);
        pressRight();
        EXPECT_EQ(obj.Left(), left) << mode;
        page->Page.ClearSelection();
    }

    Gorm().ViewMode = 3;
    // Both boxes are switched on first, so that finding them disabled afterwards must be the work
    // of select all.
    gorm_->TbState_Box->setEnabled(true);
    gorm_->TbFont_Box->setEnabled(true);
    Trigger("MmSelAll");
    EXPECT_EQ(page->Page.Selection.size(), 1u);
    EXPECT_FALSE(gorm_->TbState_Box->isEnabled()); // the after-steps of select all
    EXPECT_FALSE(gorm_->TbFont_Box->isEnabled());
    pressRight();
    EXPECT_EQ(obj.Left(), left + 2); // one panel pixel at zoom 2
}

TEST_F(PageList, AlignStepAndLayerButtonsReachTheCurrentPage)
{
    Pages({"A"});
    THmPage* page = Open(0);
    // Two objects at left edges 10 and 40. Aligning to the left side brings the second one to 10
    // as well.
    for (const int x : {10, 40}) {
        std::unique_ptr<TKaObj> obj = page->CreateObj(otStaticText);
        obj->SetBounds(x, x, 0, 0);
        page->AttachObj(std::move(obj));
    }
    TKaObj* a = page->Page.Objects[0].get();
    TKaObj* b = page->Page.Objects[1].get();
    Gorm().ViewMode = 3;
    Trigger("MmSelAll");
    Trigger("TbSideLeft");
    EXPECT_EQ(b->Left(), 10);
    const int top = a->Top();
    Trigger("TbStepDown");
    EXPECT_EQ(a->Top(), top + 2); // one panel pixel at zoom 2
    page->Page.ClearSelection();
    page->Page.Select(*a);
    page->Page.CurObj = a;
    // The selection was set directly and not through a command, so the edit actions are refreshed
    // here. A disabled action ignores trigger(), and the move would not take place.
    page->UpdateEditState();
    Trigger("MmMovTop");
    // The order of Objects is the order of the layers with the top one last; a started at index 0.
    EXPECT_EQ(page->Page.Objects.back().get(), a);
}

TEST_F(PageList, TheHiddenFontCommandGivesTheMainWindowTheChosenFont)
{
    testing_ui::PromptScript script;
    QFont chosen = gorm_->font();
    chosen.setPointSize(chosen.pointSize() + 3);
    // The handlers are used in the order they were given: the first font dialog is cancelled and
    // must change nothing, the second one is accepted with a font three points larger.
    script.Modal([](QDialog&) { return int(QDialog::Rejected); });
    script.Modal([chosen](QDialog& d) {
        static_cast<QFontDialog&>(d).setCurrentFont(chosen);
        return int(QDialog::Accepted);
    });
    const int before = gorm_->font().pointSize();
    gorm_->MmWinFontClick();
    EXPECT_EQ(gorm_->font().pointSize(), before);
    gorm_->MmWinFontClick();
    EXPECT_EQ(gorm_->font().pointSize(), chosen.pointSize());
}

TEST_F(PageList, AUserBuildsPagesThroughThePageManager)
{
    Pages({"Start"});
    testing_ui::PromptScript script;
    script.Modal([this](QDialog& d) {
        auto& list = static_cast<mw::TPgListFrm&>(d);
        list.show();
        // Real clicks are used here, so the buttons' connections are tested too. Each new page
        // becomes the current entry, so the title typed afterwards goes to page 2.
        QTest::mouseClick(list.AddBtn, Qt::LeftButton);
        QTest::mouseClick(list.AddBtn, Qt::LeftButton);
        EXPECT_EQ(Entries(list), (QStringList{"0:Start", "1:", "2:"}));
        QTest::keyClicks(list.PgTitleTxt, QStringLiteral("Alarms"));
        EXPECT_EQ(list.PgListBx->item(2)->text(), QStringLiteral("2:Alarms"));
        const QRect entry = list.PgListBx->visualItemRect(list.PgListBx->item(0));
        QTest::mouseClick(list.PgListBx->viewport(), Qt::LeftButton, {}, entry.center());
        // The double click opens page 0, which stays current when the dialog is closed with OK.
        QTest::mouseDClick(list.PgListBx->viewport(), Qt::LeftButton, {}, entry.center());
        EXPECT_EQ(HmPage()->Page.PageNo, 0);
        EXPECT_EQ(list.PgTitleTxt->text(), QStringLiteral("Start"));
        Grab(list, "pagelist-three.png");
        QTest::mouseClick(list.PgOK, Qt::LeftButton);
        return list.result();
    });
    Trigger("MmViewPg");
    EXPECT_EQ(Titles(), (QStringList{"Start", "", "Alarms"}));
    EXPECT_EQ(Captions(), (QStringList{"0:Start", "1:", "2:Alarms"}));
    EXPECT_EQ(HmPage()->Page.PageNo, 0);
    Trigger("TbZoomIn");
    EXPECT_EQ(HmPage()->Page.Zoom, 4);
    Trigger("TbNextPg");
    EXPECT_EQ(HmPage()->Page.PageNo, 1);
    Trigger("MmHorz"); // in page order
    // The x positions must rise with the page number, although page 0 was opened after the other
    // two.
    EXPECT_LT(ed::FrameOf(WindowOf(0))->x(), ed::FrameOf(WindowOf(1))->x());
    EXPECT_LT(ed::FrameOf(WindowOf(1))->x(), ed::FrameOf(WindowOf(2))->x());
    Grab(*gorm_, "pagelist-mainwindow.png");
}

TEST_F(PageList, TwoPagesTileOneAboveTheOtherAndSideBySide)
{
    Pages({"A", "B"});
    Open(0);
    Open(1);
    // Taken once before tiling. Qt lists subwindows in the order of their creation by default, so
    // frames[0] belongs to A whichever window is active.
    const QList<QMdiSubWindow*> frames = gorm_->PageArea->subWindowList();
    ASSERT_EQ(frames.size(), 2);
    // Vertical puts the frames one above the other: the same x, and the first ends above the start
    // of the second. Horizontal, below, puts them side by side with the same y.
    Trigger("MmVert");
    EXPECT_EQ(frames[0]->x(), frames[1]->x());
    EXPECT_LT(frames[0]->geometry().bottom(), frames[1]->y());
    Grab(*gorm_, "pagelist-vertical.png");
    Trigger("MmHorz");
    EXPECT_EQ(frames[0]->y(), frames[1]->y());
    EXPECT_LT(frames[0]->geometry().right(), frames[1]->x());
    Grab(*gorm_, "pagelist-horizontal.png");
    // A frame larger than its page keeps the page at its top-left corner.
    QApplication::processEvents();
    for (QMdiSubWindow* frame : frames)
        EXPECT_EQ(frame->widget()->pos(), frame->layout()->contentsRect().topLeft());
}

} // namespace
