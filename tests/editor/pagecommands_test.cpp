// The page window's select all, align, step and drawing-order commands, and
// the popup's page-record items with the condition limit.
#include "pagetesting.h"

#include "common/keepgrab.h"
#include "common/promptscript.h"
#include "editor/dialogfactory.h"
#include "editor/pagearrange.h"
#include "model/msgno.h"
#include "project/projectnotifier.h"
#include "project/projectrecords.h"
#include "ui/uiprompt.h"

#include <QAction>
#include <QMenu>
#include <QSignalSpy>

using page_testing::PageTest;

namespace {

// Logs the two page-record clicks as a verb plus the sender's object name, so a test can tell from
// Runs both which handler ran and which item started it.
class RecordingHost : public page_testing::FakePageHost {
public:
    std::vector<QString> Runs;
    void MmHideClick(QAction* sender) override { Runs.push_back("hide " + sender->objectName()); }
    void MmPgPageWriteSetClick(QAction* sender) override { Runs.push_back("write " + sender->objectName()); }
};

// Puts host_ in place of the base fixture's Host. The order matters: PageTest::SetUp installs Host
// first, so previous_ holds it here, and TearDown puts it back before the base destroys the page
// and restores the earlier host.
class PageCommands : public PageTest {
protected:
    void SetUp() override
    {
        PageTest::SetUp();
        previous_ = ed::SetPageHost(&host_);
    }
    void TearDown() override
    {
        ed::SetPageHost(previous_);
        PageTest::TearDown();
    }
    // Appends straight to the page's list, without CreateObj or AttachObj, so the bounds are
    // exactly those given. The raw pointer is taken before the move empties obj.
    TKaObj& Put(THmPage& page, QRect r)
    {
        auto obj = std::make_unique<TKaObj>();
        obj->SetBounds(r.x(), r.y(), r.width(), r.height());
        TKaObj* raw = obj.get();
        raw->SetParent(&page);
        page.Page.Objects.push_back(std::move(obj));
        return *raw;
    }
    std::vector<TKaObj*> Order(const THmPage& page)
    {
        std::vector<TKaObj*> out;
        for (const auto& o : page.Page.Objects)
            out.push_back(o.get());
        return out;
    }
    RecordingHost host_;
    ed::TPageHost* previous_ = nullptr;
};

TEST_F(PageCommands, SelectAllAndAlignMarkTheProjectModified)
{
    THmPage& page = OpenPage(1);
    page.PopSelAllClick();
    EXPECT_TRUE(page.Page.Selection.empty()) << "an empty page selects nothing";

    TKaObj& a = Put(page, {90, 0, 10, 5});
    TKaObj& b = Put(page, {110, 10, 20, 5});
    page.PopSelAllClick();
    EXPECT_EQ(page.Page.Selection, (std::vector<TKaObj*>{&a, &b}));
    // Compiled starts out true so that the false below can only come from the alignment.
    Gorm().Compiled = true;
    // The right edges are 100 and 130, so a moves to 130 - 10 = 120 and b stays.
    page.AlignSelection(ed::amRight);
    EXPECT_EQ(a.Left(), 120);
    EXPECT_EQ(b.Left(), 110);
    EXPECT_TRUE(Gorm().Modified);
    EXPECT_FALSE(Gorm().Compiled);
    EXPECT_TRUE(page.History.UndoList.empty()) << "no undo step";
}

TEST_F(PageCommands, SelectAllThenAlignOnAShownPage)
{
    THmPage& page = OpenPage(2);
    for (const QPoint at : {QPoint(10, 20), QPoint(60, 40), QPoint(120, 70)}) {
        std::unique_ptr<TKaObj> obj = page.CreateObj(otStaticText);
        obj->SetBounds(at.x(), at.y(), 0, 0);
        page.AttachObj(std::move(obj));
    }
    page.PopSelAllClick();
    page.AlignSelection(ed::amLeft);
    page.AlignSelection(ed::amBottom);
    // The shared bottom depends on the height the objects were created with, so they are compared
    // with the first one rather than with a number.
    const int bottom = page.Page.Objects[0]->BoundsRect().bottom();
    for (const auto& o : page.Page.Objects) {
        EXPECT_EQ(o->Left(), 10);
        EXPECT_EQ(o->BoundsRect().bottom(), bottom);
    }
    testing_ui::KeepGrab(page, "aligned-page.png");
}

TEST_F(PageCommands, AStepIsOnePanelPixelAtThePagesOwnZoom)
{
    Gorm().GridWidth = 2;
    Gorm().GridHeight = 2;
    THmPage& page = OpenPage(4);
    Gorm().PageZoom = 1; // the main window's zoom does not count
    TKaObj& a = Put(page, {16, 16, 8, 8});
    page.Page.Select(a);
    QSignalSpy moved(&prj::Notifier(), &prj::TProjectNotifier::ObjectsChanged);
    // One step is the grid size times the page's zoom, 2 * 4 = 8 window pixels: the top goes from
    // 16 to 24, the left edge from 16 to 8. With the zoom of 1 just set it would be 2.
    page.StepSelection(ed::sdDown);
    page.StepSelection(ed::sdLeft);
    EXPECT_EQ(a.BoundsRect(), QRect(8, 24, 8, 8));
    ASSERT_EQ(moved.size(), 2); // the views follow each step
    EXPECT_EQ(moved[1][0].toInt(), page.Page.PageNo);
    EXPECT_TRUE(Gorm().Modified);
}

TEST_F(PageCommands, DrawingOrderActsOnTheCurrentObjectOnly)
{
    THmPage& page = OpenPage(1);
    TKaObj& a = Put(page, {0, 0, 10, 10});
    TKaObj& b = Put(page, {10, 0, 10, 10});
    TKaObj& c = Put(page, {5, 5, 10, 10});
    for (auto command : {&THmPage::MmMoveUpClick, &THmPage::MmMoveDnClick, &THmPage::MmMovTopClick,
                         &THmPage::MmMovbuttonClick})
        (page.*command)();
    EXPECT_EQ(Order(page), (std::vector<TKaObj*>{&a, &b, &c}));
    EXPECT_FALSE(Gorm().Modified) << "no current object: nothing happens";

    // b only touches a at x = 10 while c overlaps it, so one step up takes a past both.
    page.Page.CurObj = &a;
    page.MmMoveUpClick();
    EXPECT_EQ(Order(page), (std::vector<TKaObj*>{&b, &c, &a}));
    EXPECT_EQ(page.Overlaps, (std::vector<TKaObj*>{&a, &c}));
    EXPECT_TRUE(Gorm().Modified) << "the order is stored with the page";
    // MmMovbuttonClick sends the object to the bottom, which brings back the order the page began
    // with.
    page.MmMovbuttonClick();
    EXPECT_EQ(Order(page), (std::vector<TKaObj*>{&a, &b, &c}));
    page.MmMovTopClick();
    EXPECT_EQ(Order(page), (std::vector<TKaObj*>{&b, &c, &a}));
}

class PageRecords : public PageCommands {
protected:
    // n condition entries in use, made up with objects of the page.
    void UseConditions(THmPage& page, int n)
    {
        // The loop starts from whatever count remains once the objects are gone, not from 0. Each
        // added object is expected to use one entry, which the check at the end confirms.
        page.DeleteAllObjs();
        for (int i = prj::CountConditionEntries(&page.Page); i < n; ++i)
            Put(page, {0, 0, 1, 1});
        // A failed ASSERT only leaves this helper; the calling test goes on.
        ASSERT_EQ(prj::CountConditionEntries(&page.Page), n);
    }
    QAction* Item(THmPage& page, const char* name) { return page.PopItem(name); }
    ed::ScopedFakeDialogs dialogs_;
};

TEST_F(PageRecords, TheConditionLimitRefusesAllButTheFunctionKeys)
{
    THmPage& page = OpenPage(1);
    const char* items[] = {"PopPgJump", "PopBuzzerSet", "PopLedSet", "ChkHideSet", "PopPgPageWriteSet",
                           "PopFunKeySet"};
    // At 68 entries every item still runs; 69 is the first count at which all but PopFunKeySet are
    // refused.
    for (const int n : {68, 69}) {
        SCOPED_TRACE(n);
        UseConditions(page, n);
        dialogs_.Opened.clear();
        host_.Runs.clear();
        testing_ui::PromptScript script;
        ASSERT_TRUE(page.PgPopMmPopup());
        for (const char* name : items)
            Item(page, name)->trigger();
        // Four of the items open a dialog and two go to the host, so only the sum tells how many
        // ran.
        const std::size_t ran = dialogs_.Opened.size() + host_.Runs.size();
        // Qt flips the mark of a checkable action when it is triggered, so the page has to set it
        // back from its own flag.
        EXPECT_FALSE(page.ChkHideSet->isChecked()) << "the mark follows the page's flag, not the click";
        if (n == 68) {
            EXPECT_EQ(ran, 6u);
            EXPECT_TRUE(script.Messages.empty());
            EXPECT_EQ(host_.Runs, (std::vector<QString>{"hide ChkHideSet", "write PopPgPageWriteSet"}));
        } else {
            ASSERT_EQ(ran, 1u);
            EXPECT_EQ(dialogs_.Opened[0].Kind, ed::DialogKind::FunKeySet);
            ASSERT_EQ(script.Messages.size(), 5u);
            EXPECT_EQ(script.Messages[0].Text, ui::MessageText(kMsgProjectConditionsFull));
        }
    }
}

TEST_F(PageRecords, TheAlarmItemsPickTheirRecordByTag)
{
    THmPage& page = OpenPage(1);
    // Set to true first, so the false at the end shows that the clicks cleared it.
    Gorm().EditSysLevel = true;
    Item(page, "PopLedSet")->trigger();
    QAction mainLed(QStringLiteral("Alarm LED..."));
    // The tag selects the record: 1003 gives alarm index 1 and 1002 gives 0. The caption is the
    // action's text with the trailing dots dropped, so this one ends up as Alarm LED.
    mainLed.setData(1003);
    page.PopBuzzerSetClick(&mainLed);
    QAction mainBuzzer(QStringLiteral("Buzzer"));
    mainBuzzer.setData(1002);
    page.PopBuzzerSetClick(&mainBuzzer);
    ASSERT_EQ(dialogs_.Opened.size(), 3u);
    const std::pair<int, QString> expected[] = {{1, "Alarm LED"}, {1, "Alarm LED"}, {0, "Buzzer"}};
    for (std::size_t i = 0; i < 3; ++i) {
        const ed::DialogRequest& r = dialogs_.Opened[i];
        EXPECT_EQ(r.Kind, ed::DialogKind::SysSet);
        EXPECT_EQ(r.AlarmIndex, expected[i].first);
        EXPECT_EQ(r.Caption, expected[i].second);
        EXPECT_EQ(r.TimeSetShown, false);
    }
    EXPECT_FALSE(Gorm().EditSysLevel) << "the page's records are edited";
}

TEST_F(PageRecords, ThePopupShowsTheMarksAndHidesTheHideItemWhileUpDownKeysAreRedefined)
{
    THmPage& page = OpenPage(1);
    page.Page.AddPgJump();
    // Record 1 is the one PopLedSet marks; record 0 stays unset, so PopBuzzerSet shows no mark.
    page.Page.PgSysRecs[1].DevAddr = 4;
    host_.Checks["MmEnableUD"] = true;
    const int pointer = host_.PointerChosen;
    ASSERT_TRUE(page.PgPopMmPopup());
    EXPECT_FALSE(page.ChkHideSet->isVisible());
    EXPECT_TRUE(Item(page, "PopPgJump")->isChecked());
    EXPECT_TRUE(host_.Checks["MmPgJump"]);
    EXPECT_TRUE(Item(page, "PopLedSet")->isChecked());
    EXPECT_FALSE(Item(page, "PopBuzzerSet")->isChecked());
    EXPECT_EQ(host_.PointerChosen, pointer + 1);

    host_.Checks["MmEnableUD"] = false;
    ASSERT_TRUE(page.PgPopMmPopup());
    EXPECT_TRUE(page.ChkHideSet->isVisible());
    // popup() returns at once, unlike exec(), so the menu is still open when the picture is taken.
    page.PgPopMm->popup(page.mapToGlobal(QPoint(4, 4)));
    testing_ui::KeepGrab(*page.PgPopMm, "page-popup.png");
    page.PgPopMm->hide();

    host_.Transfer = true;
    EXPECT_FALSE(page.PgPopMmPopup()) << "nothing shows during a transfer";
}

} // namespace
