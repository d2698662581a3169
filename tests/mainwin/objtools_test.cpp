// The object and shape tools as a user clicks them: the button widgets on
// their tool bars, after the views that used to leave them dead (the boot
// screen, the last page window closed, the project opened again), and the
// three tools the boot screen keeps.
#include "common/keepgrab.h"
#include "editor/imagepage.h"
#include "editorwindow.h"
#include "objects/kaobj.h"
#include "objects/kaobjtype.h"

#include <QMenu>
#include <QTest>

namespace {

class ObjectTools : public testing_mw::EditorWindow {
protected:
    ObjectTools() : EditorWindow("ObjectTools") {}

    // Clicks the tool's button, drags on the page and checks that one object
    // of the tool's kind was made; the pointer's button ends it.
    template <class Page>
    void ClickAndDraw(Page& page, std::vector<std::unique_ptr<TKaObj>>& objects, QToolBar& bar, QAction& tool, int kind)
    {
        SCOPED_TRACE(tool.objectName().toStdString());
        // A drag that starts on an object moves it: the page is emptied first.
        page.PopSelAllClick();
        page.PopDelClick();
        QToolButton* button = Button(bar, tool);
        ASSERT_TRUE(Clickable(button));
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_TRUE(tool.isChecked());
        EXPECT_FALSE(gorm_->Action("tbPointTo")->isChecked());
        Drag(page, {16, 16}, {96, 64});
        ASSERT_EQ(objects.size(), 1u);
        EXPECT_EQ(objects.back()->ObjType, kind);
        EXPECT_GT(objects.back()->Width(), 2);
        QToolButton* pointer = Button(*gorm_->ObjToolBar, *gorm_->Action("tbPointTo"));
        ASSERT_TRUE(Clickable(pointer));
        QTest::mouseClick(pointer, Qt::LeftButton);
        EXPECT_TRUE(gorm_->Action("tbPointTo")->isChecked());
    }

    // Every object tool and every shape tool arms and creates its object on
    // the current page.
    void EveryToolCreatesItsObject()
    {
        THmPage* page = HmPage();
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(page->Loaded());
        EXPECT_TRUE(gorm_->ObjToolBar->isEnabled());
        EXPECT_TRUE(gorm_->GeomToolBar->isEnabled());
        for (QAction* tool : ShownTools(*gorm_->ObjToolBar)) {
            if (tool->objectName() == QLatin1String("tbPointTo"))
                continue;
            ClickAndDraw(*page, page->Page.Objects, *gorm_->ObjToolBar, *tool, tool->data().toInt());
        }
        for (QAction* tool : ShownTools(*gorm_->GeomToolBar)) {
            // Pens, and the polyline that ends on a double-click, make nothing by a drag.
            if (QStringList{"TbSLine", "TbDLine", "TbTLine", "TbDot", "TbPoly"}.contains(tool->objectName()))
                continue;
            ClickAndDraw(*page, page->Page.Objects, *gorm_->GeomToolBar, *tool, otShape);
        }
    }
};

TEST_F(ObjectTools, EveryToolWorksOnANewPage)
{
    NewProject();
    testing_ui::KeepGrab(*gorm_, "objtools-1440.png");
    EveryToolCreatesItsObject();
}

TEST_F(ObjectTools, TheBootScreenKeepsItsThreeToolsAndThePageGetsAllBack)
{
    NewProject();
    THmPage* page = HmPage();
    ASSERT_NE(page, nullptr);
    Trigger("MmStartPg");
    TImagePage* boot = FirstPage();
    ASSERT_NE(boot, nullptr);
    ASSERT_EQ(Gorm().ViewMode, 1);

    // Static text, static picture and the pointer; no other object tool.
    for (QAction* tool : ShownTools(*gorm_->ObjToolBar)) {
        const QString name = tool->objectName();
        const bool kept = name == QLatin1String("tbPointTo") || name == QLatin1String("TbStTxt") ||
                          name == QLatin1String("TbStBmp");
        EXPECT_EQ(Clickable(Button(*gorm_->ObjToolBar, *tool)), kept) << name.toStdString();
    }
    // The Objects menu offers the same two kinds.
    auto* objects = qobject_cast<QMenu*>(gorm_->Control("MmEle"));
    ASSERT_NE(objects, nullptr);
    EXPECT_TRUE(objects->menuAction()->isEnabled());
    for (const char* on : {"MmStTxt", "MmStBmp"})
        EXPECT_TRUE(gorm_->Action(on)->isEnabled()) << on;
    EXPECT_TRUE(qobject_cast<QMenu*>(gorm_->Control("MmBmp"))->menuAction()->isEnabled());
    for (const char* off : {"MmVal", "MmActBmp", "MmBtn", "MmInputVal", "MmLine"})
        EXPECT_FALSE(gorm_->Action(off)->isEnabled()) << off;

    ClickAndDraw(*boot, boot->Objects, *gorm_->ObjToolBar, *gorm_->Action("TbStTxt"), otStaticText);
    ClickAndDraw(*boot, boot->Objects, *gorm_->ObjToolBar, *gorm_->Action("TbStBmp"), otStaticPicture);
    ClickAndDraw(*boot, boot->Objects, *gorm_->GeomToolBar, *gorm_->Action("TbRect"), otShape);

    // Back into page 0: every tool again.
    gorm_->PageArea->setActiveSubWindow(FrameOf(page));
    ASSERT_EQ(Gorm().ViewMode, 3);
    ASSERT_EQ(HmPage(), page);
    EveryToolCreatesItsObject();
}

TEST_F(ObjectTools, ClosingTheLastPageWindowAndReopeningThePageLeavesTheToolsAlive)
{
    NewProject();
    THmPage* page = HmPage();
    ASSERT_NE(page, nullptr);
    QMdiSubWindow* frame = FrameOf(page);
    ASSERT_NE(frame, nullptr);
    frame->close();
    QCoreApplication::processEvents();
    ASSERT_TRUE(PageWins().isEmpty());
    // Nothing to draw in: every creating tool is off, the bars themselves are not.
    EXPECT_TRUE(gorm_->ObjToolBar->isEnabled());
    EXPECT_FALSE(Clickable(Button(*gorm_->ObjToolBar, *gorm_->Action("TbStTxt"))));
    EXPECT_FALSE(qobject_cast<QMenu*>(gorm_->Control("MmEle"))->menuAction()->isEnabled());

    Trigger("MmNvk"); // View > Screen pages opens page 0 again
    EveryToolCreatesItsObject();
}

TEST_F(ObjectTools, ToolsWorkAfterTheProjectIsOpenedAgain)
{
    NewProject();
    Trigger("MmStartPg"); // the boot screen last, as a user may leave it
    Trigger("MmSave");
    const QString path = Gorm().OpenDlgFileName;
    Trigger("MmClosePrj");
    script_.File(path);
    Trigger("MmOpen");
    EveryToolCreatesItsObject();
}

} // namespace
