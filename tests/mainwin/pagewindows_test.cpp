// The main window with its page windows: pages opened from the project's
// records, the object and shape tools, switching pages, and the tools the
// panel model offers.
#include "common/keepgrab.h"
#include "common/promptscript.h"
#include "common/tempsettings.h"
#include "editor/hmpage.h"
#include "editor/pageframe.h"
#include "mainwin/gorm.h"
#include "model/apppath.h"
#include "model/katypedata.h"
#include "model/msgno.h"
#include "model/projectmodel.h"
#include "objects/geom.h"
#include "project/panelimage.h"
#include "project/prntmp.h"
#include "smallpanel.h"
#include "ui/uiprompt.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <gtest/gtest.h>

namespace {

// Gives each test a shown main window and a project of four titled page records, none of them open
// yet. Tests open pages with Open, pick tools with Trigger and draw with Mouse and Drag; the
// project state they check is shared through Gorm().
class PageWindows : public ::testing::Test {
protected:
    PageWindows() : settings_("PageWindows")
    {
        // Set before TGorm is constructed, so that a lookup of the variable during construction
        // already finds the temporary folder.
        qputenv(mdl::kUserPathVariable, userDir_.path().toUtf8());
        gorm_ = std::make_unique<mw::TGorm>();
        // The sizes in the tests count on a panel of 128 x 64 pixels: at zoom 4 a page window
        // measures 512 x 256.
        testing_mw::UseSmallPanel();
        TProjectModel& g = Gorm();
        for (const char* title : {"Main", "Setup", "Trend", "Alarm"}) {
            // The records carry only a title. Their Data stays empty until a page is compiled into
            // it, which the page switching test relies on.
            g.PageRecs.push_back(std::make_unique<PgDataStr>());
            g.PageRecs.back()->Title = QString::fromLatin1(title);
        }
        gorm_->resize(900, 600);
        gorm_->show();
    }
    ~PageWindows() override
    {
        // The window goes first, while the variable, the folder and the settings still exist. Left
        // to the member destructors, it would go only after the variable was removed.
        gorm_.reset();
        qunsetenv(mdl::kUserPathVariable);
    }

    THmPage& Open(int index, int zoom)
    {
        // The new page takes its zoom from PageZoom, so this has to come before the page is
        // created.
        Gorm().PageZoom = zoom;
        prj::CreatePageFromRecord(index);
        // A fatal ASSERT needs a function returning void, so a missing page is reported with
        // EXPECT.
        EXPECT_NE(HmPage(), nullptr);
        return *HmPage();
    }
    void Trigger(const char* name) { gorm_->Action(name)->trigger(); }

    static void Mouse(QWidget& w, QEvent::Type type, QPoint at, Qt::MouseButtons held)
    {
        // In Qt a move event has no button of its own; the buttons kept down are passed in held. A
        // release names the left button, but held no longer contains it.
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent e(type, QPointF(at), QPointF(w.mapToGlobal(at)), button, held, {});
        // sendEvent delivers at once, so the page has handled the event when Mouse returns and no
        // event loop is needed.
        QApplication::sendEvent(&w, &e);
    }
    static void Drag(QWidget& w, QPoint from, QPoint to)
    {
        Mouse(w, QEvent::MouseButtonPress, from, Qt::LeftButton);
        // A move halfway comes first, so the page sees a drag in progress and not a single jump to
        // the end.
        Mouse(w, QEvent::MouseMove, (from + to) / 2, Qt::LeftButton);
        Mouse(w, QEvent::MouseMove, to, Qt::LeftButton);
        Mouse(w, QEvent::MouseButtonRelease, to, Qt::NoButton);
    }

    // Members are built in this order and destroyed in reverse, so settings_ and userDir_ outlive
    // gorm_. Keep gorm_ last.
    testing_settings::TempSettings settings_;
    QTemporaryDir userDir_;
    std::unique_ptr<mw::TGorm> gorm_;
};

// Counts only opaque black, since qRgb sets full alpha. The area has to lie within the image.
int BlackPixels(const QImage& image, const QRect& area)
{
    int n = 0;
    // QRect's bottom and right are the last row and column inside it, hence <= and not <.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += image.pixel(x, y) == qRgb(0, 0, 0);
    return n;
}

} // namespace

TEST_F(PageWindows, ThePageIsDrawnOnWithTheToolsSelectedMovedAndUndone)
{
    THmPage& page = Open(3, 4);
    EXPECT_EQ(page.windowTitle(), QStringLiteral("3:Alarm"));
    EXPECT_TRUE(gorm_->Action("tbPointTo")->isChecked());

    Trigger("TbProgBar");
    EXPECT_TRUE(gorm_->Action("TbProgBar")->isChecked());
    EXPECT_FALSE(gorm_->Action("tbPointTo")->isChecked());
    // Mouse positions are window pixels. At zoom 4 this drag spans 30 x 20 panel pixels, starting
    // at (10,10).
    Drag(page, {40, 40}, {160, 120});
    Trigger("TbRect");
    Drag(page, {200, 40}, {320, 120});
    Trigger("TbStTxt");
    Drag(page, {40, 160}, {200, 200});
    ASSERT_EQ(page.Page.Objects.size(), 3u);
    EXPECT_EQ(page.Page.Objects[1]->ObjType, otShape);
    EXPECT_EQ(static_cast<TGeom&>(*page.Page.Objects[1]).GeomKind, gtRectangle);
    EXPECT_TRUE(Gorm().Modified);

    Trigger("tbPointTo");
    EXPECT_EQ(page.ToolType, 0);
    TKaObj& bar = *page.Page.Objects[0];
    // 40 x 20 window pixels are 10 x 5 panel pixels at zoom 4, so the object's left edge goes from
    // 40 to 80 and its top from 40 to 60.
    Drag(page, {100, 80}, {140, 100}); // the bar graph, 10 x 5 panel pixels on
    EXPECT_EQ(bar.Left(), 80);
    EXPECT_EQ(bar.Top(), 60);
    // Where the drag left it, not where it started.
    // Named as its tool and menu item name it.
    EXPECT_EQ(gorm_->StaBarPanels[1]->text(), QStringLiteral("Bar graph (20,15) [W=30,H=20] "));

    // Pictures are saved only when this variable names a folder; the test's checks do not depend
    // on it.
    const QString grabDir = qEnvironmentVariable("NORVIK_GRAB_DIR");
    const QPixmap moved = gorm_->grab();
    if (!grabDir.isEmpty())
        moved.save(grabDir + QStringLiteral("/pagewindow-moved.png"));

    Trigger("MmUndo"); // the drag
    // The object is fetched from the list again and not read through bar, so the check does not
    // depend on undo keeping the same object alive.
    EXPECT_EQ(page.Page.Objects[0]->Left(), 40);
    Trigger("MmUndo"); // the text
    EXPECT_EQ(page.Page.Objects.size(), 2u);
    const QImage painted = page.PaintedImage();
    // Both counts are loose floors, far below the 120 x 80 = 9600 pixels of the area, so small
    // changes in the drawing do not break the test.
    EXPECT_GT(BlackPixels(painted, {40, 40, 120, 80}), 500); // the bar graph back at its place
    EXPECT_GT(BlackPixels(painted, {200, 40, 120, 80}), 100); // the rectangle's outline
    if (!grabDir.isEmpty())
        gorm_->grab().save(grabDir + QStringLiteral("/pagewindow-undone.png"));
}

TEST_F(PageWindows, SwitchingPagesCompilesTheLeftPageOnlyWhenModified)
{
    THmPage& a = Open(0, 4);
    a.ToolType = otStaticText;
    // A drag of no length is a plain click: it places a text at (8,8), and that marks the project
    // as modified.
    Drag(a, {8, 8}, {8, 8});
    ASSERT_TRUE(Gorm().Modified);

    // Opening the second page unloads the first, and with Modified set its objects are compiled
    // into its record on the way.
    THmPage& b = Open(1, 2);
    EXPECT_FALSE(a.Loaded());
    EXPECT_FALSE(Gorm().PageRecs[0]->Data.empty()); // A compiled on the way out
    EXPECT_EQ(b.size(), QSize(256, 128));
    EXPECT_EQ(a.size(), QSize(512, 256)); // A keeps its zoom while unloaded

    Gorm().Modified = false;
    // Written straight into the page, past the editing code that would set Modified. The record's
    // Data staying empty then proves that the switch went by the flag.
    b.Page.PageHide[0] = 1; // not a change the project knows of
    // The handler is called directly, as if the window had been activated. It unloads b and loads
    // a again from its record, with the text at its old place.
    a.FormActivate(&a);
    EXPECT_FALSE(b.Loaded());
    EXPECT_TRUE(Gorm().PageRecs[1]->Data.empty()); // B not compiled
    ASSERT_TRUE(a.Loaded());
    // Opening b set the project's PageZoom to 2, so 4 here shows that the page goes by its own
    // zoom.
    EXPECT_EQ(a.Page.Zoom, 4);
    EXPECT_EQ(a.Page.Objects.size(), 1u);
    EXPECT_EQ(a.Page.Objects[0]->Left(), 8);
    EXPECT_EQ(HmPage(), &a);
    EXPECT_EQ(a.windowTitle(), QStringLiteral("0:Main"));
}

TEST_F(PageWindows, TheToolsFollowThePanelModelAndTheController)
{
    THmPage& page = Open(0, 1);
    Gorm().MmiType = 2;
    // The model fields alone change nothing on screen; this call applies them to the tool bar and
    // the menu.
    gorm_->ShowObjToolsByModel();
    // Button and menu item must agree: with this model both choose the bit lamp with a value, not
    // the plain one.
    for (const char* item : {"TbBit", "MmBit"}) {
        SCOPED_TRACE(item);
        Trigger(item);
        EXPECT_EQ(page.ToolType, otBitLampWithValue);
    }
    EXPECT_FALSE(gorm_->Action("TbInputVal")->isVisible());
    EXPECT_TRUE(gorm_->Action("MmPLCRangeSet")->isVisible());

    Gorm().MmiType = 0;
    Gorm().PlcType = 41;
    gorm_->ShowObjToolsByModel();
    // The button is hidden but its menu item stays, so the tool is still reachable and now gives
    // the plain bit lamp.
    EXPECT_FALSE(gorm_->Action("TbBit")->isVisible());
    EXPECT_TRUE(gorm_->Action("MmBit")->isVisible());
    EXPECT_TRUE(gorm_->Action("TbInputVal")->isVisible());
    EXPECT_TRUE(gorm_->Action("TbCirMeter")->isVisible());
    Trigger("MmBit");
    EXPECT_EQ(page.ToolType, otBitLamp);
}

TEST_F(PageWindows, MoreThanSixtyEightConditionsRefuseEveryObjectTool)
{
    THmPage& page = Open(0, 1);
    // Attached directly, not through a tool, so the limit does not stop the test from going past
    // it.
    for (int i = 0; i < 69; ++i)
        page.AttachObj(page.CreateObj(otStaticText));
    // Has to exist before the tools are triggered, as it collects the messages they raise: one for
    // the button, one for the menu item.
    testing_ui::PromptScript script;
    Trigger("TbStTxt");
    Trigger("MmVal");
    // The refusal falls back to the pointer, both in the page's ToolType and in the checked
    // buttons.
    EXPECT_EQ(page.ToolType, 0);
    EXPECT_FALSE(gorm_->Action("TbStTxt")->isChecked());
    EXPECT_TRUE(gorm_->Action("tbPointTo")->isChecked());
    ASSERT_EQ(script.Messages.size(), 2u);
    EXPECT_EQ(script.Messages[0].Text, ui::MessageText(kMsgConditionEntriesFull));

    // The entries are counted afresh at each trigger, so dropping from 69 to 68 is enough to allow
    // the tool again.
    page.Page.Objects.pop_back(); // 68 are allowed
    Trigger("TbStTxt");
    EXPECT_EQ(page.ToolType, otStaticText);
}

TEST_F(PageWindows, TheLineStyleTakesTheSelectedShapesAsAStep)
{
    THmPage& page = Open(0, 2);
    Trigger("TbLine");
    Drag(page, {10, 10}, {100, 60});
    // A shape just drawn stays selected, so the style command below has something to act on.
    ASSERT_EQ(page.Page.Selection.size(), 1u);
    const std::size_t steps = page.History.UndoList.size();
    // Cleared after the drawing, so that only the style change can set it again.
    Gorm().Modified = false;
    Trigger("TbDot");
    // The style goes to two places: the project's pen settings, and the pen of the selected shape
    // itself.
    EXPECT_EQ(Gorm().GeomPenWidth, 1);
    EXPECT_EQ(Gorm().GeomPenStyle, 2);
    EXPECT_EQ(page.Page.Selection[0]->Bmp.canvas().pen.Style, gfx::PenStyle::Dot);
    EXPECT_TRUE(Gorm().Modified);
    EXPECT_EQ(page.History.UndoList.size(), steps + 1);
    // The line styles exclude each other: choosing the thick line clears the mark on the dotted
    // one.
    Trigger("TbTLine");
    EXPECT_EQ(Gorm().GeomPenWidth, 3);
    EXPECT_FALSE(gorm_->Action("TbDot")->isChecked());
    EXPECT_TRUE(gorm_->Action("TbTLine")->isChecked());
}

TEST_F(PageWindows, TheEditMenuCopiesAndPastesOnThePageAndTheToolBarShowsTheObject)
{
    THmPage& page = Open(0, 4);
    Trigger("TbProgBar");
    Drag(page, {40, 40}, {160, 120});
    Trigger("TbBtn");
    Drag(page, {200, 40}, {320, 120});
    Trigger("tbPointTo");
    TKaObj& button = *page.Page.Objects[1];
    // Press and release at one point select without moving. (240,60) lies inside the second
    // object, which spans 200 to 320 by 40 to 120, and clear of the first.
    Mouse(page, QEvent::MouseButtonPress, {240, 60}, Qt::LeftButton);
    Mouse(page, QEvent::MouseButtonRelease, {240, 60}, Qt::NoButton);
    ASSERT_EQ(page.Page.Selection, std::vector<TKaObj*>{&button});
    // Copying needs only a selection; pasting stays off until something has been copied.
    EXPECT_TRUE(gorm_->Action("MmCopy")->isEnabled());
    EXPECT_FALSE(gorm_->Action("MmPaste")->isEnabled());
    EXPECT_TRUE(gorm_->TbFont_Box->isEnabled());
    EXPECT_EQ(gorm_->TbFont_Box->currentText(), QStringLiteral("5x8"));
    EXPECT_TRUE(gorm_->TbState_Box->isEnabled());

    Trigger("MmCopy");
    EXPECT_TRUE(gorm_->Action("MmPaste")->isEnabled());
    Trigger("MmPaste");
    ASSERT_EQ(page.Page.Objects.size(), 3u);
    // The copy lands exactly on the original and becomes the current object, so a drag starting
    // there moves the copy.
    EXPECT_EQ(page.Page.Objects[2]->BoundsRect(), button.BoundsRect());
    EXPECT_EQ(page.Page.CurObj, page.Page.Objects[2].get());
    // The copy moved aside, to be seen.
    Drag(page, {240, 60}, {240, 160});
    // The drag went 100 pixels down from a top of 40.
    EXPECT_EQ(page.Page.Objects[2]->Top(), 140);
    const QString grabDir = qEnvironmentVariable("NORVIK_GRAB_DIR");
    if (!grabDir.isEmpty())
        gorm_->grab().save(grabDir + QStringLiteral("/pagewindow-pasted.png"));

    // Deletes the pasted copy, which is still selected after the drag. With nothing selected any
    // more, the delete command and the font box go off.
    Trigger("MmDel");
    EXPECT_EQ(page.Page.Objects.size(), 2u);
    EXPECT_FALSE(gorm_->Action("MmDel")->isEnabled());
    EXPECT_FALSE(gorm_->TbFont_Box->isEnabled());
}

namespace {

TEST_F(PageWindows, APageLargerThanItsFrameIsReachedWithScrollBars)
{
    THmPage& page = Open(0, 4);
    QMdiSubWindow* frame = ed::FrameOf(&page);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(ed::PageIn(frame), &page);
    auto* scroller = qobject_cast<QScrollArea*>(frame->widget());
    ASSERT_NE(scroller, nullptr);
    // Small enough: the frame shows the whole page, without scroll bars.
    QApplication::processEvents();
    // At zoom 4 the page is 512 x 256 and fits the window, so the view is exactly as large as the
    // page.
    EXPECT_EQ(scroller->viewport()->size(), page.size());

    // 1600%: 2048 x 1024 pixels in a 900 x 600 window.
    Trigger("Mm1600");
    // Lets the pending layout work finish; the sizes measured below would otherwise be the old
    // ones.
    QApplication::processEvents();
    ASSERT_EQ(page.Page.Zoom, 16);
    ASSERT_EQ(page.size(), QSize(128 * 16, 64 * 16));
    const QRect area(QPoint(0, 0), gorm_->PageArea->viewport()->size());
    EXPECT_TRUE(area.contains(frame->geometry())) << "the frame stays within the page area";
    QScrollBar* across = scroller->horizontalScrollBar();
    QScrollBar* down = scroller->verticalScrollBar();
    EXPECT_TRUE(across->isVisible());
    EXPECT_TRUE(down->isVisible());
    // A scroll bar's maximum is the part of the page that does not fit, so maximum plus view width
    // has to give the full 2048 pixels.
    EXPECT_EQ(across->maximum() + scroller->viewport()->width(), page.width());
    EXPECT_EQ(down->maximum() + scroller->viewport()->height(), page.height());
    // The bottom-right corner scrolled into view is the page's.
    across->setValue(across->maximum());
    down->setValue(down->maximum());
    const QWidget& view = *scroller->viewport();
    // Maps the view's last pixel into page coordinates, expected at (2047,1023). mapFrom requires
    // the page to lie inside the viewport's widget tree.
    const QPoint corner = page.mapFrom(&view, QPoint(view.width() - 1, view.height() - 1));
    EXPECT_EQ(corner, QPoint(page.width() - 1, page.height() - 1));
    testing_ui::KeepGrab(*gorm_, "pagewin-1600.png");

    // Back to 100%: the frame shrinks to the page again.
    Trigger("MmPgSize100");
    QApplication::processEvents();
    EXPECT_EQ(scroller->viewport()->size(), page.size());
}

// Every pixel pure black or pure white: the panel has no other colour.
bool BlackAndWhite(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            // The mask drops the alpha byte, so only the colour decides.
            const QRgb p = image.pixel(x, y) & 0xFFFFFF;
            if (p != 0 && p != 0xFFFFFF)
                return false;
        }
    return true;
}

} // namespace

TEST_F(PageWindows, EveryKindMadeByItsToolWithItsDefaultsCanBeSeenInBlackAndWhite)
{
    THmPage& page = Open(0, 2);
    // Without the grid dots every black pixel is an object's own.
    gorm_->Action("MmPtEnable")->setChecked(false);
    const char* tools[] = {"TbStTxt", "TbVal", "TbBit", "TbValRange", "TbStBmp", "TbActBmp", "TbScale",
                           "TbProgBar", "TbCirMeter", "TbMsg", "TbBtn", "TbRtc", "TbLighter", "TbMetrol",
                           "TbInputVal", "TbCurves", "TbXyCurve"};
    const QString grabDir = qEnvironmentVariable("NORVIK_GRAB_DIR");
    for (const char* tool : tools) {
        SCOPED_TRACE(tool);
        Trigger(tool);
        // A click without a drag leaves the size and the contents to the tool's defaults.
        Mouse(page, QEvent::MouseButtonPress, {20, 10}, Qt::LeftButton);
        Mouse(page, QEvent::MouseButtonRelease, {20, 10}, Qt::NoButton);
        // Holds for every tool only because the undo at the end of each round empties the page
        // again.
        ASSERT_EQ(page.Page.Objects.size(), 1u);
        page.ClearSelection(); // the handles would be black pixels of their own
        const TKaObj& obj = *page.Page.Objects.front();
        const QImage shown = page.PaintedImage();
        if (!grabDir.isEmpty())
            shown.save(grabDir + QStringLiteral("/kind-%1.png").arg(QLatin1String(tool)));
        // PaintedImage and BoundsRect share the window's scale, so the object's bounds can be used
        // directly as the area to search.
        EXPECT_GT(BlackPixels(shown, obj.BoundsRect()), 0);
        EXPECT_TRUE(BlackAndWhite(shown));

        // The panel's picture of the page (print, full-screen view, image
        // export) holds the object alone, never the page window's outline.
        gfx::Bitmap rendered;
        // Works from the object list alone, without the page window, so marks that only the editor
        // draws cannot get in.
        prj::RenderObjects(rendered, page.Page.Objects);
        EXPECT_TRUE(BlackAndWhite(rendered.Image()));
        // A picture object with its defaults has nothing to render. The black pixels found for it
        // on the page are the editor's outline, which must be missing here.
        if (obj.ObjType == otStaticPicture) {
            EXPECT_EQ(BlackPixels(rendered.Image(), rendered.Image().rect()), 0);
        }
        // Ends the use of obj, which refers to the object this removes.
        Trigger("MmUndo");
        ASSERT_TRUE(page.Page.Objects.empty());
    }
}
