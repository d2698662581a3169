// The views follow the project and the page being edited, as a user meets
// them: Undo after arrow-key steps, the page tree after the last page window
// closed, the status bar's object text after Add page, a page switch and an
// undo, its controller and panel-model texts after a pointer move, and the
// tool windows while a damaged file's message is up.
#include "common/keepgrab.h"
#include "editorwindow.h"
#include "mainwin/frametreeview.h"
#include "model/katypedata.h"
#include "objects/kaobj.h"

#include <QFile>
#include <QLabel>
#include <QTest>
#include <QTreeWidget>

namespace {

class FollowProject : public testing_mw::EditorWindow {
protected:
    FollowProject() : EditorWindow("FollowProject") {}

    QString Panel(int index) const { return gorm_->StaBarPanels[index]->text(); }
    QString ObjectText() const { return Panel(mw::TGorm::kObjectPanel); }

    // A static text drawn on the current page with its tool; it is selected.
    TKaObj* DrawText()
    {
        THmPage* page = HmPage();
        EXPECT_NE(page, nullptr);
        if (!page)
            return nullptr;
        Trigger("TbStTxt");
        Drag(*page, {20, 20}, {100, 60});
        Trigger("tbPointTo");
        return page->Page.Objects.empty() ? nullptr : page->Page.Objects.back().get();
    }
    bool UndoOffered() const
    {
        const QToolButton* button = Button(*gorm_->EditToolBar, *gorm_->Action("TbUndo"));
        return gorm_->Action("MmUndo")->isEnabled() && button && button->isEnabled();
    }
};

TEST_F(FollowProject, ArrowKeyStepsCanBeUndone)
{
    NewProject();
    TKaObj* text = DrawText();
    ASSERT_NE(text, nullptr);
    THmPage* page = HmPage();
    // The page holds no steps yet (as after it was opened).
    page->History.Clear();
    page->PopSelAllClick();
    ASSERT_FALSE(UndoOffered());
    const int left = text->Left();

    page->setFocus();
    QTest::keyClick(page, Qt::Key_Right);
    QTest::keyClick(page, Qt::Key_Right);
    EXPECT_GT(text->Left(), left);
    EXPECT_TRUE(UndoOffered());

    // Ctrl+Z takes the steps back one by one.
    QTest::mouseClick(Button(*gorm_->EditToolBar, *gorm_->Action("TbUndo")), Qt::LeftButton);
    ASSERT_EQ(page->Page.Objects.size(), 1u);
    EXPECT_GT(page->Page.Objects[0]->Left(), left);
    EXPECT_TRUE(UndoOffered());
    Trigger("MmUndo");
    ASSERT_EQ(page->Page.Objects.size(), 1u);
    EXPECT_EQ(page->Page.Objects[0]->Left(), left);
    EXPECT_FALSE(UndoOffered());
    EXPECT_TRUE(gorm_->Action("MmRedo")->isEnabled());
}

TEST_F(FollowProject, ThePageTreeOpensAPageAfterTheLastWindowClosed)
{
    NewProject();
    ASSERT_TRUE(gorm_->FrameTreeView);
    QTreeWidget& tree = *gorm_->FrameTreeView->TreeViewPage;
    QTreeWidgetItem* pages = tree.topLevelItem(0);
    ASSERT_EQ(pages->childCount(), 1);
    EXPECT_EQ(tree.currentItem(), pages->child(0));

    FrameOf(HmPage())->close();
    QCoreApplication::processEvents();
    ASSERT_TRUE(PageWins().isEmpty());
    EXPECT_EQ(HmPage(), nullptr);
    // No window open: the root is the current node.
    pages = tree.topLevelItem(0);
    EXPECT_EQ(tree.currentItem(), pages);

    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualItemRect(pages->child(0)).center());
    ASSERT_EQ(PageWins().size(), 1);
    ASSERT_NE(HmPage(), nullptr);
    EXPECT_EQ(HmPage()->Page.PageNo, 0);
    EXPECT_EQ(tree.currentItem(), tree.topLevelItem(0)->child(0));
}

TEST_F(FollowProject, ThePageTreeTakesTheUserBackFromTheBootScreen)
{
    NewProject();
    THmPage* page = HmPage();
    QTreeWidget& tree = *gorm_->FrameTreeView->TreeViewPage;
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualItemRect(tree.topLevelItem(1)).center());
    ASSERT_EQ(Gorm().ViewMode, 1);

    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {},
                      tree.visualItemRect(tree.topLevelItem(0)->child(0)).center());
    EXPECT_EQ(Gorm().ViewMode, 3);
    EXPECT_EQ(HmPage(), page);
    EXPECT_EQ(gorm_->PageArea->activeSubWindow(), FrameOf(page));
    EXPECT_TRUE(Clickable(Button(*gorm_->ObjToolBar, *gorm_->Action("TbVal"))));

    // The page's window closed while the boot screen stays: its node opens it.
    FrameOf(page)->close();
    QCoreApplication::processEvents();
    ASSERT_TRUE(PageWins().isEmpty());
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {},
                      tree.visualItemRect(tree.topLevelItem(0)->child(0)).center());
    ASSERT_EQ(PageWins().size(), 1);
    EXPECT_EQ(Gorm().ViewMode, 3);
    EXPECT_EQ(HmPage()->Page.PageNo, 0);
}

TEST_F(FollowProject, TheObjectTextFollowsAddPageASwitchAndAnUndo)
{
    NewProject();
    THmPage* first = HmPage();
    ASSERT_NE(DrawText(), nullptr);
    EXPECT_TRUE(ObjectText().startsWith(gorm_->ObjectLabel(otStaticText))) << ObjectText().toStdString();

    Trigger("MmAddPg");
    ASSERT_NE(HmPage(), first);
    EXPECT_EQ(ObjectText(), QString());
    ASSERT_NE(DrawText(), nullptr);
    EXPECT_FALSE(ObjectText().isEmpty());

    // Back to the first page: it is loaded again with nothing selected.
    gorm_->PageArea->setActiveSubWindow(FrameOf(first));
    ASSERT_EQ(HmPage(), first);
    EXPECT_EQ(ObjectText(), QString());

    // An undo that takes the drawn object away takes its text too.
    ASSERT_NE(DrawText(), nullptr);
    EXPECT_FALSE(ObjectText().isEmpty());
    Trigger("MmUndo");
    EXPECT_TRUE(first->Page.Objects.size() == 1u); // the text drawn before the switch
    EXPECT_EQ(ObjectText(), QString());
    testing_ui::KeepGrab(*gorm_, "follow-statusbar-after-undo.png");
}

TEST_F(FollowProject, TheControllerAndPanelModelStayNamedAfterAPointerMove)
{
    NewProject();
    const QString controller = QStringLiteral("Device Type: ") + KaType().MachineName(Gorm().PlcType);
    const QString model = QStringLiteral("Qv Type: ") + KaType().ModelNames.value(Gorm().MmiType);
    EXPECT_EQ(Panel(mw::TGorm::kControllerPanel), controller);
    EXPECT_EQ(Panel(mw::TGorm::kPanelModelPanel), model);

    THmPage* page = HmPage();
    ASSERT_NE(page, nullptr);
    QTest::mouseMove(page, {40, 40});
    QMouseEvent move(QEvent::MouseMove, QPointF(40, 40), QPointF(page->mapToGlobal(QPoint(40, 40))), Qt::NoButton,
                     Qt::NoButton, {});
    QApplication::sendEvent(page, &move);
    EXPECT_TRUE(Panel(mw::TGorm::kPointerPanel).startsWith(QLatin1String("X:")));
    EXPECT_EQ(ObjectText(), QString());
    EXPECT_EQ(Panel(mw::TGorm::kControllerPanel), controller);
    EXPECT_EQ(Panel(mw::TGorm::kPanelModelPanel), model);
    // Each text is whole on the bar.
    const QLabel& modelPanel = *gorm_->StaBarPanels[mw::TGorm::kPanelModelPanel];
    EXPECT_GE(modelPanel.width(), modelPanel.fontMetrics().horizontalAdvance(model));
    testing_ui::KeepGrab(*gorm_, "follow-statusbar-model.png");
}

TEST_F(FollowProject, TheToolWindowsStandWhileADamagedFilesMessageIsUp)
{
    NewProject();
    ASSERT_NE(DrawText(), nullptr);
    Trigger("MmSave");
    const QString path = Gorm().OpenDlgFileName;
    const std::vector<std::uint8_t>& stored = Gorm().PageRecs[0]->Data;
    const QByteArray page(reinterpret_cast<const char*>(stored.data()), qsizetype(stored.size()));
    Trigger("MmClosePrj");
    {
        // The head of the page's first object record is damaged.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        const QByteArray bytes = file.readAll();
        const qsizetype at = bytes.indexOf(page);
        ASSERT_GE(at, 0);
        ASSERT_GT(page.size(), 8);
        file.seek(at);
        file.write(QByteArray(8, char(0xEE)));
    }

    struct Seen {
        QString Text;
        bool TreeShown = false;
        bool InspectorShown = false;
        QRect PageFrame;
    };
    std::vector<Seen> seen;
    const ui::MessageHandler before = ui::SetMessageHandler([&](const ui::MessageRequest& r) {
        Seen s;
        s.Text = r.Text;
        s.TreeShown = gorm_->FrameTreeView && gorm_->FrameTreeView->isVisible();
        s.InspectorShown = gorm_->DlgProp && gorm_->DlgProp->isVisible();
        if (HmPage())
            s.PageFrame = FrameOf(HmPage())->geometry();
        seen.push_back(s);
        if (r.Shown == ui::btOk)
            return int(ui::mrOk);
        return ui::SafestAnswer(r.Shown);
    });
    script_.File(path);
    Trigger("MmOpen");
    ui::SetMessageHandler(before);

    ASSERT_FALSE(seen.empty()) << "the damaged page said nothing";
    ASSERT_NE(HmPage(), nullptr);
    for (const Seen& s : seen) {
        SCOPED_TRACE(s.Text.toStdString());
        EXPECT_TRUE(s.TreeShown);
        EXPECT_TRUE(s.InspectorShown);
        EXPECT_EQ(s.PageFrame, FrameOf(HmPage())->geometry()); // the page does not move after OK
    }
}

} // namespace
