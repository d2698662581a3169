// The object inspector in the main window as a user meets it: a static text
// put on a page shows its rows, edits reach the page and its undo, the close
// box and docking, and an address typed for a numeric display.
#include "common/keepgrab.h"
#include "common/promptscript.h"
#include "common/tempsettings.h"
#include "dialogs/bmpset.h"
#include "editor/hmpage.h"
#include "inspector/advstringgrid.h"
#include "inspector/dlgprop.h"
#include "mainwin/docklayout.h"
#include "mainwin/frametreeview.h"
#include "mainwin/gorm.h"
#include "mainwin/pglistfrm.h"
#include "mainwin/tooldock.h"
#include "model/apppath.h"
#include "model/inifile.h"
#include "model/katypedata.h"
#include "model/msgno.h"
#include "model/projectmodel.h"
#include "objects/actbmp.h"
#include "objects/kabtn.h"
#include "objects/kaval.h"
#include "objects/light.h"
#include "objects/stbmp.h"
#include "objects/sttxt.h"
#include "project/projectnotifier.h"
#include "smallpanel.h"

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Works the object inspector with mouse and key events in a real main window holding one project
// page. Put places an object and clicks it, which makes it the inspected one; ClickCell and Type
// then edit its rows, and the results are read from the object, the page, the status bar and the
// tool bar. Tests name a row by its place in the full item list, and GridRowOf turns that into the
// grid row shown now, so a closed group must be opened before its rows are used. Object positions
// are panel pixels multiplied by the page zoom.
class Inspector : public ::testing::Test {
protected:
    // The order matters: the user path is set before the window exists, the language and PLC type
    // before the device table is loaded, and the page record is added before OpenPage asks for
    // page 0.
    Inspector() : settings_("Inspector")
    {
        qputenv(mdl::kUserPathVariable, userDir_.path().toUtf8());
        gorm_ = std::make_unique<mw::TGorm>();
        testing_mw::UseSmallPanel();
        Gorm().LangIndex = 2;
        Gorm().PlcType = 87;
        KaType().InitModelContext();
        EXPECT_TRUE(KaType().LoadDeviceTable());
        gorm_->resize(1200, 700);
        gorm_->show();
        Gorm().PageRecs.push_back(std::make_unique<PgDataStr>());
        Gorm().PageRecs.back()->Title = QStringLiteral("Main");
        mw::PgListFrm()->OpenPage(HmPage(), 0);
        // Triggered only when the inspector is not there yet: the menu item is checkable, so
        // triggering it again would switch it off.
        if (!gorm_->DlgProp)
            gorm_->Action("MmObjInspector")->trigger();
        QApplication::processEvents();
    }
    // The window is destroyed while the user path still names the temporary folder, which outlives
    // this body as a member.
    ~Inspector() override
    {
        gorm_.reset();
        qunsetenv(mdl::kUserPathVariable);
    }

    // An object of type put on the page at panel pixel (x, y) and clicked, as
    // a user selects it.
    TKaObj& Put(TKaObjType type, int x, int y)
    {
        THmPage& page = *HmPage();
        page.AttachObj(page.CreateObj(type));
        // Relies on AttachObj adding the new object at the end of the list.
        TKaObj& obj = *page.Page.Objects.back();
        const int z = page.Page.Zoom;
        obj.SetBounds(x * z, y * z, 40 * z, 16 * z);
        // The stored size is kept equal to the bounds, and RecordSelRgn runs once both are final
        // and before the click that selects the object.
        obj.OWidth = 40 * z;
        obj.OHeight = 16 * z;
        obj.RecordSelRgn();
        ClickObject(obj);
        return obj;
    }
    void ClickObject(TKaObj& obj)
    {
        // Three pixels in from the top left corner, so the click lands on the object at any zoom
        // used here.
        const QPoint at(obj.Left() + 3, obj.Top() + 3);
        QTest::mousePress(HmPage(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(HmPage(), Qt::LeftButton, {}, at);
        // Lets queued events run, so that the inspector has caught up before the caller looks at
        // it.
        QApplication::processEvents();
    }
    void Trigger(const char* name) { gorm_->Action(name)->trigger(); }
    insp::TDlgProp& Dlg() { return *insp::DlgProp(); }
    TAdvStringGrid& Grid() { return *Dlg().AdvStrGrid; }
    int GridRowOf(int index)
    {
        // Items are compared by address, because opening or closing a group shifts the grid rows
        // while the place in Items stays the same. A row that is not shown is reported as a
        // failure and 0 is returned, so the test goes on with the first row.
        TPropBase* row = Grid().Items.At(index);
        for (std::size_t i = 0; i < Grid().VisibleItems.size(); ++i)
            if (Grid().VisibleItems[i] == row)
                return int(i);
        ADD_FAILURE() << "row " << index << " not shown";
        return 0;
    }
    void ClickCell(int col, int gridRow, int fromRight = -1)
    {
        // A negative fromRight clicks 5 pixels in from the left, at mid height. Otherwise the
        // distance counts back from the last pixel: a cell at x = 100, 80 wide, with fromRight 2
        // is clicked at 100 + 80 - 1 - 2 = 177, where the pick list opens.
        const QRect cell = Grid().CellRect(col, gridRow);
        const QPoint at = fromRight < 0 ? QPoint(cell.x() + 5, cell.center().y())
                                        : QPoint(cell.x() + cell.width() - 1 - fromRight, cell.y() + 3);
        QTest::mousePress(Grid().viewport(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(Grid().viewport(), Qt::LeftButton, {}, at);
    }
    void Type(int index, const QString& text)
    {
        ClickCell(1, GridRowOf(index));
        QLineEdit* edit = Dlg().EdtTxt;
        // A failed assertion leaves only this helper, not the test that called it.
        ASSERT_FALSE(edit->isHidden());
        // Replaces the whole text at once, so what the editor held before does not matter; Return
        // then commits it.
        edit->setText(text);
        QTest::keyClick(edit, Qt::Key_Return);
    }
    void Grab(const char* name)
    {
        QDir().mkpath(QStringLiteral("/tmp/h36"));
        gorm_->grab().save(QStringLiteral("/tmp/h36/%1.png").arg(QLatin1String(name)));
    }

    testing_settings::TempSettings settings_;
    QTemporaryDir userDir_;
    std::unique_ptr<mw::TGorm> gorm_;
    testing_ui::PromptScript script_;
};

TEST_F(Inspector, AClickedStaticTextShowsItsRowsAndTwoEditsUndoInOneStep)
{
    ASSERT_TRUE(insp::DlgProp());
    auto& text = dynamic_cast<TStTxt&>(Put(otStaticText, 20, 10));
    ASSERT_EQ(Dlg().InspectedObj(), &text);
    EXPECT_EQ(Grid().Items.Count(), 10);
    EXPECT_EQ(Dlg().PageWidth(), HmPage()->ClientSize().width());
    Grab("inspector-shown");

    ClickCell(0, 0); // open the position group
    // Kept from before the edit, to compare with the position after the undo.
    const int left = text.Left();
    Type(1, QStringLiteral("30"));
    EXPECT_EQ(dynamic_cast<TPropVal&>(*Grid().Items.At(1)).GetValue(), 30);
    EXPECT_NE(text.Left(), left);
    EXPECT_TRUE(Gorm().Modified);
    const int frame = text.ObjFrame;
    ClickCell(1, GridRowOf(5), 2);
    QListWidget* list = Dlg().PickList;
    ASSERT_FALSE(list->isHidden());
    Grab("inspector-pick-list");
    // Picks the frame the text does not have, so the choice is always a real change: 1 becomes 0,
    // anything else becomes 1.
    const int choice = frame == 1 ? 0 : 1;
    QTest::mousePress(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(choice)).center());
    EXPECT_EQ(text.ObjFrame, choice);
    Grab("inspector-edited");

    // A single undo has to take back both the typed position and the picked frame.
    HmPage()->Undo();
    QApplication::processEvents();
    ASSERT_FALSE(HmPage()->Page.Objects.empty());
    // Looked up again instead of using text, since the undo may have put new objects on the page.
    const TKaObj& back = *HmPage()->Page.Objects.back();
    EXPECT_EQ(left, 20 * HmPage()->Page.Zoom);
    EXPECT_EQ(back.Left(), left);
    EXPECT_EQ(dynamic_cast<const TStTxt&>(back).ObjFrame, frame);
}

TEST_F(Inspector, EnterCommitsAndTheNextRowTakesTheKeysTypedOnIt)
{
    gorm_->activateWindow();
    // Keys go to the widget with the focus, and there is one only while the window is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(gorm_.get()));
    auto& text = dynamic_cast<TStTxt&>(Put(otStaticText, 20, 10));
    const int z = HmPage()->Page.Zoom;
    // Keys as a user types them, each to whatever has the focus.
    const auto typeKeys = [this](const QString& keys) {
        for (const QChar key : keys) {
            // Asked for again at each key, because the first key can open the editor and move the
            // focus there. Without a focus widget the grid gets the key.
            QWidget* focus = QApplication::focusWidget();
            QTest::keyClick(focus ? focus : &Grid(), key.toLatin1());
        }
    };
    const auto enter = [this] {
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : &Grid(), Qt::Key_Return);
    };
    ClickCell(0, 0); // open the position group
    // A clicked value is replaced by what is typed, not added to.
    ClickCell(1, GridRowOf(1));
    ASSERT_FALSE(Dlg().EdtTxt->isHidden());
    typeKeys(QStringLiteral("30"));
    enter();
    EXPECT_EQ(text.Left(), 30 * z);
    EXPECT_TRUE(Dlg().EdtTxt->isHidden());
    // The next row is ready: typing opens its editor with the keys typed.
    EXPECT_EQ(Grid().currentRow(), GridRowOf(2));
    // Nothing is clicked first: the row was made current by the Return above, and the first key
    // must both open the editor and end up in it.
    typeKeys(QStringLiteral("12"));
    ASSERT_FALSE(Dlg().EdtTxt->isHidden());
    EXPECT_EQ(Dlg().EdtTxt->text(), QStringLiteral("12"));
    enter();
    EXPECT_EQ(text.Top(), 12 * z);
    EXPECT_EQ(Grid().currentRow(), GridRowOf(3));
    Grab("inspector-typed");
}

TEST_F(Inspector, DeletingTheInspectedObjectEmptiesTheInspectorBeforeARepaint)
{
    TKaObj& text = Put(otStaticText, 20, 10);
    ASSERT_EQ(Dlg().InspectedObj(), &text);
    // Goes through the window's edit command, the route a menu or key takes, and not through the
    // inspector.
    gorm_->ForwardEditCommand(mw::TEditCommand::Delete);
    QApplication::processEvents();
    EXPECT_EQ(Dlg().InspectedObj(), nullptr);
    // Activating and painting would use the deleted object if the inspector or the page still held
    // a pointer to it.
    Dlg().FormActivate();
    Dlg().grab();
    HmPage()->repaint();
}

TEST_F(Inspector, TheCloseBoxWritesItHiddenAndUnchecksTheMenuItem)
{
    ASSERT_TRUE(gorm_->DlgProp);
    gorm_->DlgProp->close();
    QApplication::processEvents();
    EXPECT_FALSE(gorm_->DlgProp);
    EXPECT_FALSE(insp::DlgProp());
    EXPECT_FALSE(gorm_->Action("MmObjInspector")->isChecked());
    const TIniFile saved(Gorm().UserPath + QStringLiteral("Loc.ini"));
    // The default is true, so a missing entry fails as well: the closed state must really have
    // been written.
    EXPECT_FALSE(saved.ReadBool(mw::kInspectorSection, QStringLiteral("Visible"), true));
    EXPECT_FALSE(gorm_->PanelTreeViewVisible()); // it held the site alone
}

TEST_F(Inspector, DockedBackItSitsBelowTheTreeAndSplitsItsColumns)
{
    // The tree is shown first, so that the inspector has a neighbour to be docked under.
    gorm_->Action("MmTreeView")->trigger();
    ASSERT_TRUE(gorm_->FrameTreeView && gorm_->DlgProp);
    Put(otStaticText, 20, 10);
    gorm_->DlgProp->setFloating(true);
    QApplication::processEvents();
    gorm_->DlgProp->setFloating(false); // as a double-click on its title does
    QApplication::processEvents();
    EXPECT_FALSE(gorm_->DlgProp->isFloating());
    EXPECT_EQ(gorm_->dockWidgetArea(gorm_->DlgProp), Qt::LeftDockWidgetArea);
    EXPECT_GT(gorm_->DlgProp->y(), gorm_->FrameTreeView->y());
    EXPECT_EQ(HmPage()->IgnoreMouseUp, 1);
    EXPECT_EQ(Grid().columnWidth(0), Grid().columnWidth(1));
    Grab("inspector-docked");
}

TEST_F(Inspector, AnAddressTypedForANumericDisplayChangesItOrIsRefusedWithOneMessage)
{
    auto& val = dynamic_cast<TKaVal&>(Put(otNumericDisplay, 20, 10));
    ASSERT_EQ(Dlg().InspectedObj(), &val);
    const QString before = Grid().Items.At(6)->Text;
    Type(6, QStringLiteral("D100"));
    // Read back from the row, as the wording shown may differ from what was typed. It is also the
    // value the refused entry below must leave in place.
    const QString typed = Grid().Items.At(6)->Text;
    EXPECT_NE(typed, before);
    EXPECT_TRUE(script_.Messages.empty());

    Type(6, QStringLiteral("no such address"));
    ASSERT_EQ(script_.Messages.size(), 1u);
    // Named by its row, with what it held and the devices the row takes.
    const QStringList lines = script_.Messages[0].Text.split(u'\n');
    // Stops the test on another count, because the three lines are read by index below.
    ASSERT_EQ(lines.size(), 3) << script_.Messages[0].Text.toStdString();
    EXPECT_EQ(lines[0], ui::MessageText(kMsgDeviceError));
    EXPECT_EQ(lines[1], Grid().Items.At(6)->PropName + QStringLiteral(": no such address"));
    EXPECT_TRUE(lines[2].startsWith(ui::MessageText(kMsgValidDevices) + u' ')) << lines[2].toStdString();
    EXPECT_EQ(Grid().Items.At(6)->Text, typed);
    Grab("inspector-address");
}

TEST_F(Inspector, TheStatusBarAndTheFontBoxFollowInspectorEditsResizesAndAlignment)
{
    QLabel* status = gorm_->StaBarPanels[1];
    THmPage& page = *HmPage();
    auto& val = dynamic_cast<TKaVal&>(Put(otNumericDisplay, 20, 10));
    // The object text of where the object stands now, which the last step changed.
    QString shown = status->text();
    // Checks two things: that the object's status text differs from the last one seen, and that
    // the status bar shows the new one. It then remembers that text, so it must be called once
    // after each step, in order.
    const auto followed = [&](const TKaObj& obj) {
        const QString now = page.ObjectStatusText(obj);
        EXPECT_NE(now, shown) << "the step changed nothing";
        EXPECT_EQ(status->text(), now);
        shown = now;
    };
    EXPECT_EQ(shown, page.ObjectStatusText(val));

    ClickCell(0, 0); // open the position group
    Type(1, QStringLiteral("30"));
    followed(val);
    ClickCell(1, GridRowOf(10), 2); // the panel font's pick list
    QListWidget* fonts = Dlg().PickList;
    ASSERT_FALSE(fonts->isHidden());
    // Chooses a font other than the current one, 2 becoming 1 and anything else 2, so that the
    // pick always changes something.
    const int font = val.fontsize == 2 ? 1 : 2;
    QTest::mousePress(fonts->viewport(), Qt::LeftButton, {}, fonts->visualItemRect(fonts->item(font)).center());
    ASSERT_EQ(val.fontsize, font);
    EXPECT_EQ(gorm_->TbFont_Box->currentIndex(), font);

    // The right edge dragged 5 panel pixels further.
    const int z = page.Page.Zoom;
    // Two pixels inside the right edge at mid height, where a press takes hold of the edge and not
    // of the whole object.
    const QPoint edge(val.Left() + val.Width() - 2, val.Top() + val.Height() / 2);
    QTest::mouseMove(&page, edge);
    QTest::mousePress(&page, Qt::LeftButton, {}, edge);
    QTest::mouseMove(&page, edge + QPoint(5 * z, 0));
    QTest::mouseRelease(&page, Qt::LeftButton, {}, edge + QPoint(5 * z, 0));
    // Put made the object 40 panel pixels wide, and the drag of 5 * z adds 5, giving 45.
    EXPECT_EQ(val.Width(), 45 * z);
    followed(val);

    TKaObj& other = Put(otNumericDisplay, 50, 30);
    followed(other);
    Trigger("MmSelAll");
    Trigger("TbSideLeft");
    ASSERT_EQ(other.Left(), val.Left());
    // Passes only if the alignment really moved this object, since an unchanged status text fails
    // too.
    followed(other);
    Grab("status-followed");
}

} // namespace

namespace {

// A picture file far larger than the 128 x 64 screen.
QString LargePictureFile(const QTemporaryDir& dir)
{
    QImage art(300, 300, QImage::Format_RGB32);
    art.fill(Qt::white);
    // The painter is a temporary, so it has finished with the image by the end of this statement,
    // before the image is saved.
    QPainter(&art).fillRect(10, 10, 280, 280, Qt::black);
    const QString path = dir.filePath(QStringLiteral("large.bmp"));
    EXPECT_TRUE(art.save(path, "BMP"));
    return path;
}

} // namespace

// Every edit that can grow an object ends with the object inside the screen,
// and the inspector's position rows show where it really is.
TEST_F(Inspector, EveryPathThatGrowsAnObjectEndsInsideTheScreen)
{
    THmPage& page = *HmPage();
    const int z = page.Page.Zoom;
    const QRect screen(0, 0, 128 * z, 64 * z);
    const QString large = LargePictureFile(userDir_);
    // Ignores its argument and works on the selected object, which is the one Put has just
    // clicked. The picture goes into state 0, and the file is queued before the command asks for
    // it.
    const auto loadByToolBar = [this, &large](TKaObj&) {
        gorm_->TbBmpClick();
        gorm_->TbState_Box->setCurrentIndex(0);
        script_.File(large);
        Trigger("TbBmpRead");
    };
    // One way of growing an object. Grow is called with the object already on the page and
    // selected, and has to leave it there, as the checks go on using it.
    struct Path {
        const char* Name;
        TKaObjType Kind;
        bool MovesBack; // the object grew past the screen's edges
        std::function<void(TKaObj&)> Grow;
    };
    const Path paths[] = {
        {"multi-state picture dialog, a large picture, OK", otMultiStatePicture, true,
         [&](TKaObj& obj) {
             // Queued before the double-click below: the dialog waits for input, so these steps
             // have to run from inside it.
             script_.Modal([&](QDialog& d) {
                 auto& f = dynamic_cast<TBmpSet&>(d);
                 f.show();
                 script_.File(large);
                 QTest::mouseClick(f.BmpRdBtn, Qt::LeftButton);
                 QTest::mouseClick(f.OkBtn, Qt::LeftButton);
                 return f.result();
             });
             const QPoint at(obj.Left() + 2, obj.Top() + 2);
             QTest::mouseDClick(HmPage(), Qt::LeftButton, {}, at);
         }},
        {"static picture, tool bar load", otStaticPicture, true, loadByToolBar},
        {"multi-state picture, tool bar load", otMultiStatePicture, true, loadByToolBar},
        {"lamp, tool bar load", otLamp, false, loadByToolBar},
        {"button, tool bar load", otButton, false, loadByToolBar},
        {"inspector width and height rows", otNumericDisplay, false,
         [&](TKaObj&) {
             ClickCell(0, 0); // open the position group
             Type(3, QStringLiteral("300"));
             Type(4, QStringLiteral("200"));
         }},
        {"inspector x and y rows", otNumericDisplay, true,
         [&](TKaObj&) {
             ClickCell(0, 0);
             // At 40 x 16 the furthest corner that still fits is (128 - 40, 64 - 16) = (88, 48),
             // so neither 120 nor 60 can stand as typed.
             Type(1, QStringLiteral("120"));
             Type(2, QStringLiteral("60"));
         }},
        {"shift and arrow keys", otNumericDisplay, false,
         [&](TKaObj&) {
             // Forty steps each way are far more than the 1 pixel free on the right and the 8 free
             // below, so the growth has to stop at the edges.
             for (int i = 0; i < 40; ++i) {
                 QTest::keyClick(HmPage(), Qt::Key_Right, Qt::ShiftModifier);
                 QTest::keyClick(HmPage(), Qt::Key_Down, Qt::ShiftModifier);
             }
         }},
    };
    for (const Path& path : paths) {
        SCOPED_TRACE(path.Name);
        // The object covers 87 to 127 across and 40 to 56 down, just inside the 128 x 64 screen,
        // so nearly any growth to the right would leave it.
        TKaObj& obj = Put(path.Kind, 87, 40);
        ASSERT_TRUE(screen.contains(obj.BoundsRect()));
        // Each path is judged on its own messages, not on those of the path before.
        script_.Messages.clear();
        path.Grow(obj);
        QApplication::processEvents();
        EXPECT_TRUE(screen.contains(obj.BoundsRect()))
            << obj.Left() << "," << obj.Top() << " " << obj.Width() << "x" << obj.Height();
        EXPECT_TRUE(script_.Messages.empty()) << script_.Texts().join(u'|').toStdString();
        // When false, the position is simply not checked; the object must still lie inside the
        // screen.
        if (path.MovesBack) {
            EXPECT_NE(obj.BoundsRect().topLeft(), QPoint(87 * z, 40 * z)) << "the object grew and moved back";
        }
        // What the inspector shows is where the object is.
        ClickObject(obj);
        ASSERT_EQ(Dlg().InspectedObj(), &obj);
        // Gives -1 for a row that holds no number, so a wrong row shows up as a mismatch and not
        // as a crash.
        const auto row = [this](int index) {
            auto* value = dynamic_cast<TPropVal*>(Grid().Items.At(index));
            return value ? value->Value : -1;
        };
        EXPECT_EQ(row(1), obj.Left() / z);
        EXPECT_EQ(row(2), obj.Top() / z);
        EXPECT_EQ(row(3), obj.Width() / z);
        EXPECT_EQ(row(4), obj.Height() / z);
        // The selection and CurObj point at the object, so both are cleared before it is erased.
        // MarkObjectsChanged follows once it is gone, and the next path starts on an empty page;
        // obj must not be used after this.
        page.Page.ClearSelection();
        page.Page.CurObj = nullptr;
        std::erase_if(page.Page.Objects, [&obj](const auto& o) { return o.get() == &obj; });
        prj::MarkObjectsChanged(page.Page.PageNo);
    }
}

// Objects copied on a larger panel and pasted on the small one are kept on
// its screen, a multi-state picture's large picture with them.
TEST_F(Inspector, APasteFromALargerPanelStaysOnTheScreen)
{
    THmPage& page = *HmPage();
    const int z = page.Page.Zoom;
    // The page takes its size from the panel, so FormResize has to follow each change of these two
    // values.
    KaType().ScreenWidth = 240;
    KaType().ScreenHeight = 128;
    page.FormResize();
    auto& act = dynamic_cast<TActBmp&>(Put(otMultiStatePicture, 30, 20));
    // From (30, 20) the picture reaches (230, 120): inside 240 x 128, but too large for the 128 x
    // 64 panel at any position.
    gfx::Bitmap picture(200, 100);
    picture.Fill(gfx::clBlack);
    ASSERT_TRUE(act.BmpCopyIn(picture, 0));
    act.BmpRePaint();
    TKaObj& val = Put(otNumericDisplay, 100, 30);
    // From x = 100 it now ends at 220, which fits the large panel and lies far beyond the small
    // one's 128.
    val.SetWidth(120 * z);
    Trigger("MmSelAll");
    Trigger("MmCopy");

    KaType().ScreenWidth = 128;
    KaType().ScreenHeight = 64;
    page.FormResize();
    // Selection and CurObj are dropped before the objects they point at. With the page emptied,
    // whatever is found after the paste came from the clipboard.
    page.Page.ClearSelection();
    page.Page.CurObj = nullptr;
    page.Page.Objects.clear();
    prj::MarkObjectsChanged(page.Page.PageNo);
    Trigger("MmPaste");
    const QRect screen(0, 0, 128 * z, 64 * z);
    // Without an object the loop below would check nothing and the test would pass.
    ASSERT_FALSE(page.Page.Objects.empty());
    for (const auto& obj : page.Page.Objects) {
        SCOPED_TRACE(obj->ObjType);
        EXPECT_TRUE(screen.contains(obj->BoundsRect()))
            << obj->Left() << "," << obj->Top() << " " << obj->Width() << "x" << obj->Height();
    }
    QGuiApplication::clipboard()->clear(); // the next test starts with none
}
