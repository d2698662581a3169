// The tool bars and tool windows of the main window: their places in the
// layout file and back, the page tree, the check results and their
// double-click, and the full-screen view with its device texts.
#include "common/promptscript.h"
#include "common/tempsettings.h"
#include "editor/hmpage.h"
#include "mainwin/docklayout.h"
#include "mainwin/formfullscreen.h"
#include "mainwin/frametreeview.h"
#include "mainwin/frmmsgshow.h"
#include "mainwin/gorm.h"
#include "mainwin/pglistfrm.h"
#include "model/apppath.h"
#include "model/msgno.h"
#include "model/projectmodel.h"
#include "objects/devreffields.h"
#include "objects/kaobj.h"
#include "project/prntmp.h"
#include "smallpanel.h"
#include "ui/uiprompt.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>
#include <QToolBar>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

using mw::TCheckLineTarget;
using mw::TDockPlace;

// The docked left offset is 2 less than the plain distance: 120 - 100 - 2 = 18, while the top is
// the plain 53 - 50 = 3. The same 2 is taken off in the tool bar test on a live window, so a
// change to this constant must be made in both places.
TEST(DockLayout, PlacesAreOffsetsFromTheSiteWhenDockedAndScreenPointsWhenFloating)
{
    // Docked 20 right of and 3 below the site's client origin.
    EXPECT_EQ(mw::DockPlaceOf(true, false, QRect(120, 53, 300, 26), QPoint(100, 50)),
              (TDockPlace{true, false, 18, 3, 300, 26}));
    // The site origin (100, 50) is passed here too, and the expected place shows that it is
    // ignored for a floating window. Being hidden does not blank the place either, so a window can
    // come back where it was.
    EXPECT_EQ(mw::DockPlaceOf(false, true, QRect(100, 200, 250, 400), QPoint(100, 50)),
              (TDockPlace{false, true, 100, 200, 250, 400}));

    // No file, and numbers that are none: visible, floating, at (0, 0),
    // the current size.
    TIniFile ini = TIniFile::FromBytes("[ObjInspector]\nLeft=twelve\nTop=\nVisible=x\n");
    // The first section is missing altogether, the second has values that do not parse. Both must
    // end in the same defaults, with the width and height taken from the size handed in.
    for (const QString& section : {QStringLiteral("TreeViewPage"), QStringLiteral("ObjInspector")})
        EXPECT_EQ(mw::ReadDockPlace(ini, section, QSize(150, 90)), (TDockPlace{true, true, 0, 0, 150, 90}));

    // Numbers that parse but are out of range are pulled to a limit instead of being replaced by a
    // default.
    const TIniFile damaged = TIniFile::FromBytes("[X]\nLeft=2147483647\nTop=-2147483648\nWidth=-5\n");
    // The offsets stop at plus and minus 1048576, which leaves room for later sums without integer
    // overflow. Width -5 becomes 0, not the fallback 1, because the key is there; Height is
    // missing and so takes the fallback 2.
    EXPECT_EQ(mw::ReadDockPlace(damaged, QStringLiteral("X"), QSize(1, 2)), (TDockPlace{true, true, 1 << 20, -(1 << 20), 0, 2}));

    // A round trip through text, with values that differ from the defaults in each field, so a key
    // that was dropped or swapped on the way would show.
    const TDockPlace stored{false, true, -7, 12, 250, 400};
    mw::WriteDockPlace(ini, QStringLiteral("ToolBar3"), stored);
    EXPECT_EQ(mw::ReadDockPlace(TIniFile::FromBytes(ini.Text()), QStringLiteral("ToolBar3"), {}), stored);
    // The exact text is pinned as well as the round trip: a key renamed in both the writer and the
    // reader would pass the line above but lose the places in files already on disk. Location=1
    // stands for floating.
    EXPECT_TRUE(ini.Text().contains("[ToolBar3]\nVisible=0\nLocation=1\nLeft=-7\nTop=12\nWidth=250\nHeight=400\n"));
}

TEST(DockLayout, FloatingPlacesAreClampedToTheScreens)
{
    // The screens lie side by side and differ in height, so clamping to the rectangle around both
    // would give other results than clamping to one screen.
    const QList<QRect> screens{QRect(0, 0, 800, 600), QRect(800, 0, 1024, 768)};
    struct Case {
        QRect Wanted, Placed;
    };
    // The size is settled before the position. In the last case 5000 is cut to the screen's 800
    // and 0 is raised to 1, and a window 800 wide fits only at x = 0, while y stays 10. In the
    // fourth case the second screen ends at 1824 by 768, which gives 1824 - 300 = 1524 and 768 -
    // 200 = 568.
    const Case cases[] = {
        {{100, 200, 250, 400}, {100, 200, 250, 400}}, // inside
        {{0, 0, 150, 90}, {0, 0, 150, 90}},
        {{-300, -50, 200, 100}, {0, 0, 200, 100}}, // off the left and top
        {{1700, 700, 300, 200}, {1524, 568, 300, 200}}, // off the second screen's far corner
        {{5000, 5000, 100, 100}, {700, 500, 100, 100}}, // on no screen: the first
        {{10, 10, 5000, 0}, {0, 10, 800, 1}}, // a damaged size
    };
    for (const Case& c : cases)
        EXPECT_EQ(mw::ClampToScreens(c.Wanted, screens), c.Placed) << c.Wanted.x() << ',' << c.Wanted.y();
}

TEST(CheckLine, NamesAPageAPlaceOrTheSystemAndNothingElse)
{
    // The two words are handed to the parser as arguments, so it can be tested without loading a
    // language.
    const QString page = QStringLiteral("Page number");
    const QString system = QStringLiteral("System");
    struct Case {
        const char* Line;
        TCheckLineTarget Target;
    };
    // An empty target means that a double-click on the line has nowhere to go. A place that is
    // present but malformed rejects the whole line, even if the page number after it is good; a
    // missing place is accepted and leaves the label empty as well. The number in the System line
    // belongs to a key set and is not reported as a page. 99999999999 does not fit a 32-bit
    // integer and must be refused, not wrapped to some other page.
    const Case cases[] = {
        {"[Error]Static Text [10,20] (Page number 3) : Device not set",
         {TCheckLineTarget::Page, 3, true, 10, 20, QStringLiteral("Static Text")}},
        {"[Error]Function key set (Page number 12) : User level error", {TCheckLineTarget::Page, 12, false, 0, 0, {}}},
        {"[Error]System(Function key set 2):User level error", {TCheckLineTarget::System, 0, false, 0, 0, {}}},
        {"Compile OK", {}},
        {"[Error]ReadOut [x,20] (Page number 3) : Device not set", {}},
        {"[Error]ReadOut [10,2y] (Page number 3) : Device not set", {}},
        {"[Error]ReadOut [10,20 (Page number 3) : Device not set", {}},
        {"[Error]ReadOut [10,20] (Page number three) : x", {}},
        {"[Error]ReadOut [10,20] (Page number -1) : x", {}},
        {"[Error]ReadOut [10,20] (Page number 99999999999) : x", {}},
        {"[Error]ReadOut [10,20] (Page number 3", {}},
        {"Page number", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(mw::ParseCheckLine(QString::fromLatin1(c.Line), page, system), c.Target) << c.Line;
    // The page word of the language in use, not the English one.
    EXPECT_EQ(mw::ParseCheckLine(QStringLiteral("[Error]T [1,2] (Seite 4) : x"), QStringLiteral("Seite"), system),
              (TCheckLineTarget{TCheckLineTarget::Page, 4, true, 1, 2, QStringLiteral("T")}));
}

TEST(FullScreen, DeviceTextsStayInsideThePage)
{
    testing_mw::UseSmallPanel();
    TPrntmp page;
    // A fixed text size takes the place of real font metrics, so the expected positions are plain
    // arithmetic and do not depend on the fonts installed.
    const auto measure = [](const QString&) { return QSize(60, 14); };
    // The page makes the object but it is not attached to it; the caller owns what is returned.
    const auto make = [&page](TKaObjType type, int x, int y) {
        std::unique_ptr<TKaObj> obj = page.CreateObj(type);
        obj->SetBounds(x, y, 20, 14);
        return obj;
    };
    // Wmax 512, Hmax 256.
    const auto display = make(otNumericDisplay, 480, 250);
    // The expected text is read from the object itself, so the check is about the position and
    // holds whatever text a new object starts with.
    const auto* displayRefs = dynamic_cast<const TDevRefFields*>(display.get());
    ASSERT_NE(displayRefs, nullptr);
    // At its own corner the text would reach 480 + 60 = 540 and 250 + 14 = 264. It is moved back
    // to end on the page edges: 512 - 60 = 452 and 256 - 14 = 242.
    EXPECT_EQ(mw::PlaceIoTexts(*display, 512, 256, measure), (std::vector<mw::TIoText>{{displayRefs->DevText, {452, 242}}}));
    // A text that fits stays at the object's own top left corner.
    EXPECT_EQ(mw::PlaceIoTexts(*make(otClock, 10, 20), 512, 256, measure).at(0).At, QPoint(10, 20));

    const auto button = make(otButton, 5, 240);
    auto* refs = dynamic_cast<TTriDevRefFields*>(button.get());
    ASSERT_NE(refs, nullptr);
    refs->WriteText = QStringLiteral("M1");
    refs->ReadText = QStringLiteral("M2");
    refs->CallText = QStringLiteral("M3");
    refs->ReadUsed = true;
    refs->CallUsed = true;
    // Lines are 15 apart, the height of 14 and one more. From y = 240 the third would start at 270
    // and end at 284, which is 28 too low, so the block moves up as a whole to 212, 227 and 242.
    // Clamping the lines one by one would have piled them on top of each other.
    EXPECT_EQ(mw::PlaceIoTexts(*button, 512, 256, measure),
              (std::vector<mw::TIoText>{{QStringLiteral("M1"), {5, 212}},
                                        {QStringLiteral("M2"), {5, 227}},
                                        {QStringLiteral("M3"), {5, 242}}}));
    refs->ReadUsed = false; // the notify line keeps its place
    // Room is reckoned for three lines even when the middle one is not used. If the block shrank
    // to two, M1 would start at 227 instead of 212.
    EXPECT_EQ(mw::PlaceIoTexts(*button, 512, 256, measure),
              (std::vector<mw::TIoText>{{QStringLiteral("M1"), {5, 212}}, {QStringLiteral("M3"), {5, 242}}}));

    // These kinds carry no device text. A kind for which the page creates no object is passed over
    // without failing the test.
    for (TKaObjType type : {otStaticText, otStaticPicture, otScale, otPage, otShape, otUnitSymbol, otBitLampWithValue})
        if (std::unique_ptr<TKaObj> obj = page.CreateObj(type)) {
            EXPECT_TRUE(mw::PlaceIoTexts(*obj, 512, 256, measure).empty()) << type;
        }
    // The point size grows with the zoom, 6 points for each step.
    EXPECT_EQ(mw::IoFontPoints(1), 6);
    EXPECT_EQ(mw::IoFontPoints(2), 12);
}

// ------------------------------------------------------------ the main window

class Layout : public ::testing::Test {
protected:
    Layout() : settings_("Layout")
    {
        // The variable is set before the window is built, so its constructor already works with
        // the temporary user directory and not with the settings of whoever runs the test.
        qputenv(mdl::kUserPathVariable, userDir_.path().toUtf8());
        gorm_ = std::make_unique<mw::TGorm>();
        testing_mw::UseSmallPanel();
        Gorm().PageZoom = 2;
        gorm_->resize(1000, 560);
        gorm_->show();
    }
    ~Layout() override
    {
        // The window is destroyed by hand because members go only after this body has run;
        // otherwise the variable would be unset while the window still lived.
        gorm_.reset();
        qunsetenv(mdl::kUserPathVariable);
    }

    // Adds records with a title and nothing else. A page's number is its index in the list, so the
    // first title becomes page 0. Call it before Open, which takes such an index.
    static void Pages(std::initializer_list<const char*> titles)
    {
        for (const char* title : titles) {
            Gorm().PageRecs.push_back(std::make_unique<PgDataStr>());
            Gorm().PageRecs.back()->Title = QString::fromLatin1(title);
        }
    }
    static THmPage* Open(int pageNo) { return mw::PgListFrm()->OpenPage(HmPage(), pageNo); }
    void Trigger(const char* name) { gorm_->Action(name)->trigger(); }
    bool Checked(const char* name) { return gorm_->Action(name)->isChecked(); }
    // Reads the file anew at each call, so a check sees what has reached the disk. Changes to the
    // returned copy stay in memory until UpdateFile.
    TIniFile Saved() const { return TIniFile(Gorm().UserPath + QStringLiteral("Loc.ini")); }
    // The pictures are for a person to look at; no check depends on them and a failed save goes
    // unnoticed.
    void Grab(QWidget& w, const char* name) { w.grab().save(QStringLiteral("/tmp/layout-%1.png").arg(QLatin1String(name))); }

    // The order of these members matters: the window comes last, so that it is destroyed before
    // the directory and the settings it uses, even when the constructor fails later on.
    testing_settings::TempSettings settings_;
    QTemporaryDir userDir_;
    std::unique_ptr<mw::TGorm> gorm_;
};

TEST_F(Layout, AFloatingInspectorIsSavedAtItsScreenPlaceAndSwitchingItOffWritesItHidden)
{
    Pages({"Main"});
    Open(0);
    Trigger("MmObjInspector");
    ASSERT_TRUE(gorm_->DlgProp);
    EXPECT_TRUE(Checked("MmObjInspector"));
    gorm_->DlgProp->setFloating(true);
    gorm_->DlgProp->setGeometry(100, 200, 250, 400);
    // Saving also takes the tool window down and leaves its pointer null, so the restore below has
    // to build a new one from the file alone.
    gorm_->SaveLayout();
    EXPECT_FALSE(gorm_->DlgProp);
    EXPECT_EQ(mw::ReadDockPlace(Saved(), QStringLiteral("ObjInspector"), {}), (TDockPlace{true, true, 100, 200, 250, 400}));

    gorm_->RestoreLayout();
    ASSERT_TRUE(gorm_->DlgProp);
    EXPECT_TRUE(gorm_->DlgProp->isFloating());
    EXPECT_EQ(gorm_->DlgProp->geometry(), QRect(100, 200, 250, 400));

    // Switching off writes the hidden state at once, without a call to SaveLayout.
    Trigger("MmObjInspector"); // off
    EXPECT_FALSE(gorm_->DlgProp);
    EXPECT_FALSE(Checked("MmObjInspector"));
    // The default passed is true, so a missing key fails the check as surely as a wrong value; the
    // reads of Visible further down work in the same way.
    EXPECT_FALSE(Saved().ReadBool(QStringLiteral("ObjInspector"), QStringLiteral("Visible"), true));
    gorm_->RestoreLayout();
    EXPECT_FALSE(Checked("MmObjInspector"));
    EXPECT_FALSE(gorm_->DlgProp);
}

TEST_F(Layout, ADockedTreeAndAFloatingInspectorComeBackWhereTheyWere)
{
    Pages({"Main", "B"});
    Open(0);
    Trigger("MmTreeView");
    Trigger("MmObjInspector");
    ASSERT_TRUE(gorm_->FrameTreeView && gorm_->DlgProp);
    gorm_->DlgProp->setFloating(true);
    gorm_->DlgProp->setGeometry(300, 120, 220, 300);
    // Docking is laid out through the event loop. Without this the rectangle measured below could
    // be one from before the layout settled.
    QApplication::processEvents();
    ASSERT_FALSE(gorm_->FrameTreeView->isFloating());
    // A docked window's geometry() is relative to its parent, so the corner is mapped to the
    // screen to make the two measurements comparable.
    const QRect tree(gorm_->FrameTreeView->mapToGlobal(QPoint()), gorm_->FrameTreeView->size());
    EXPECT_TRUE(gorm_->PanelTreeViewVisible());
    Grab(*gorm_, "before");

    // Unlike switching the tree off, this removes the window and clears the menu check but keeps
    // it visible in the file, which is why the restore brings it back.
    gorm_->SaveLayout();
    EXPECT_FALSE(gorm_->FrameTreeView);
    EXPECT_FALSE(Checked("MmTreeView"));
    gorm_->RestoreLayout();
    QApplication::processEvents();
    ASSERT_TRUE(gorm_->FrameTreeView && gorm_->DlgProp);
    EXPECT_TRUE(Checked("MmTreeView"));
    EXPECT_EQ(gorm_->dockWidgetArea(gorm_->FrameTreeView), Qt::LeftDockWidgetArea);
    EXPECT_FALSE(gorm_->FrameTreeView->isFloating());
    const QRect treeAgain(gorm_->FrameTreeView->mapToGlobal(QPoint()), gorm_->FrameTreeView->size());
    // The dock layout has the last word on a docked window, so a few pixels of drift are allowed;
    // the floating inspector below must match exactly.
    EXPECT_LE((treeAgain.topLeft() - tree.topLeft()).manhattanLength(), 4) << treeAgain.x() << ',' << treeAgain.y();
    EXPECT_LE(std::abs(treeAgain.width() - tree.width()), 4);
    EXPECT_TRUE(gorm_->DlgProp->isFloating());
    EXPECT_EQ(gorm_->DlgProp->geometry(), QRect(300, 120, 220, 300));
    Grab(*gorm_, "after");
}

TEST_F(Layout, DockedToolBarsKeepTheirPlaceAndWithoutPagesOnlyBarsAndTheCheckModeReturn)
{
    gorm_->SaveLayout();
    const QRect bar(gorm_->ObjToolBar->mapToGlobal(QPoint()), gorm_->ObjToolBar->size());
    // The site starts right under the menu. QRect::bottom() is the last row inside the rectangle,
    // hence the + 1.
    const QPoint site = gorm_->mapToGlobal(QPoint(0, gorm_->menuWidget()->geometry().bottom() + 1));
    const TDockPlace saved = mw::ReadDockPlace(Saved(), QStringLiteral("ToolBar2"), {});
    EXPECT_EQ(saved, (TDockPlace{true, false, bar.x() - site.x() - 2, bar.y() - site.y(), bar.width(), bar.height()}));

    // Moved to a row of its own, hidden, and back where it was.
    gorm_->addToolBarBreak();
    // Adding a bar that is already there moves it, here into the row opened by the break.
    gorm_->addToolBar(gorm_->ObjToolBar);
    gorm_->GeomToolBar->hide();
    QApplication::processEvents();
    // Guards the test itself: had the bar not moved, finding it at its old place after the restore
    // would prove nothing.
    ASSERT_NE(gorm_->ObjToolBar->mapToGlobal(QPoint()), bar.topLeft());
    {
        // The file is edited between save and restore, so what comes back can be told from what
        // the window still holds in memory. The bar of section ToolBar5 is visible now and must be
        // hidden afterwards.
        TIniFile ini = Saved();
        ini.WriteBool(QStringLiteral("MessageShow"), QStringLiteral("Float"), true);
        ini.WriteBool(QStringLiteral("ToolBar5"), QStringLiteral("Visible"), false);
        ASSERT_TRUE(ini.UpdateFile());
    }
    // Set to the opposite of the file's value, so the true found later can only have come from the
    // restore.
    Gorm().MsgWinFloating = false;
    gorm_->RestoreLayout();
    QApplication::processEvents();
    EXPECT_EQ(gorm_->ObjToolBar->mapToGlobal(QPoint()), bar.topLeft());
    EXPECT_FALSE(gorm_->GeomToolBar->isHidden());
    EXPECT_TRUE(gorm_->PostSetToolBar->isHidden());
    EXPECT_TRUE(Gorm().MsgWinFloating);
    // No page window: no tool window.
    EXPECT_FALSE(gorm_->FrameTreeView);
    EXPECT_FALSE(gorm_->DlgProp);
    // Tool bars dock only at the top.
    EXPECT_EQ(gorm_->ObjToolBar->allowedAreas(), Qt::TopToolBarArea);
}

TEST_F(Layout, TheViewItemsShowAndHideTheBarsAndTheStandardBarReturnsAtTheNextStart)
{
    const std::pair<const char*, QToolBar*> items[] = {
        {"StandTbarSet", gorm_->EditToolBar}, {"ObjTBarSet", gorm_->ObjToolBar}, {"GeomTBarSet", gorm_->GeomToolBar},
        {"PosTBarSet", gorm_->PosTooBar},     {"PostTBarSet", gorm_->PostSetToolBar},
    };
    // The bars start out shown, so the first trigger hides and the second shows. The menu check
    // has to follow both times.
    for (const auto& [name, bar] : items) {
        SCOPED_TRACE(name);
        Trigger(name);
        EXPECT_TRUE(bar->isHidden());
        EXPECT_FALSE(Checked(name));
        Trigger(name);
        EXPECT_FALSE(bar->isHidden());
        EXPECT_TRUE(Checked(name));
    }

    Trigger("StandTbarSet");
    ASSERT_TRUE(gorm_->close());
    EXPECT_FALSE(Saved().ReadBool(QStringLiteral("ToolBar1"), QStringLiteral("Visible"), true));
    // The old window goes first. Assigning the new one directly would construct it while the old
    // one was still alive.
    gorm_.reset();
    gorm_ = std::make_unique<mw::TGorm>(); // the settings file of the close is there
    EXPECT_TRUE(gorm_->EditToolBar->isHidden());
}

TEST_F(Layout, TheCheckWindowDocksUnlessTheUserFloatedIt)
{
    Gorm().MsgWinFloating = false;
    gorm_->ShowCheckResults({QStringLiteral("[Error]one"), QStringLiteral("[Error]two")});
    ASSERT_TRUE(gorm_->FrmMsgShow);
    // The reference is used to the end of the test, which relies on the check window being kept:
    // neither a second run of results nor SaveLayout nor closing it may replace it.
    mw::TFrmMsgShow& window = *gorm_->FrmMsgShow;
    EXPECT_EQ(window.lsbChk->count(), 2);
    EXPECT_EQ(window.windowTitle(), ui::MessageText(kMsgMessageDisplay));
    EXPECT_EQ(gorm_->dockWidgetArea(&window), Qt::BottomDockWidgetArea);
    EXPECT_FALSE(window.isFloating());
    EXPECT_FALSE(Gorm().MsgWinFloating);
    Grab(*gorm_, "checkresults");

    // The flag follows the window's own change of state, so dragging it off needs no menu command
    // to be remembered.
    window.setFloating(true); // the user drags it off
    EXPECT_TRUE(Gorm().MsgWinFloating);
    gorm_->SaveLayout();
    EXPECT_TRUE(Saved().ReadBool(QStringLiteral("MessageShow"), QStringLiteral("Float"), false));
    // New results replace the old lines, 1 and not 3, and leave the window floating where the user
    // put it.
    gorm_->ShowCheckResults({QStringLiteral("[Error]three")});
    EXPECT_TRUE(window.isFloating());
    EXPECT_EQ(window.lsbChk->count(), 1);

    window.setFloating(false); // and back into the bottom site
    EXPECT_FALSE(Gorm().MsgWinFloating);
    window.close(); // hidden, kept
    EXPECT_TRUE(gorm_->FrmMsgShow);
    EXPECT_TRUE(window.isHidden());
}

TEST_F(Layout, ThePageTreeListsThePagesAndOpensTheOneChosen)
{
    Pages({"Main", "B", "C"});
    // In this view mode the tree marks the page in front. Page 2 is opened before the tree exists,
    // so the tree must find the current page while it is being built.
    Gorm().ViewMode = 3;
    Open(2);
    Trigger("MmTreeView");
    ASSERT_TRUE(gorm_->FrameTreeView);
    QTreeWidget& tree = *gorm_->FrameTreeView->TreeViewPage;
    ASSERT_EQ(tree.topLevelItemCount(), 2);
    QTreeWidgetItem* pages = tree.topLevelItem(0);
    EXPECT_EQ(pages->text(0), ui::MessageText(kMsgPagesRoot));
    EXPECT_EQ(tree.topLevelItem(1)->text(0), ui::MessageText(kMsgBootScreen));
    EXPECT_EQ(tree.topLevelItem(1)->childCount(), 0);
    QStringList nodes;
    for (int i = 0; i < pages->childCount(); ++i)
        nodes << pages->child(i)->text(0);
    EXPECT_EQ(nodes, (QStringList{QStringLiteral("0:Main"), QStringLiteral("1:B"), QStringLiteral("2:C")}));
    EXPECT_TRUE(pages->isExpanded());
    EXPECT_EQ(tree.currentItem(), pages->child(2));
    EXPECT_EQ(gorm_->FrameTreeView->RememberedPage, 2);
    EXPECT_EQ(tree.editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_EQ(gorm_->FrameTreeView->allowedAreas(), Qt::LeftDockWidgetArea); // dropped elsewhere, it floats
    Grab(*gorm_, "tree");

    THmPage* current = HmPage();
    // Called directly because setting the item that is already current would send no change
    // signal. The remembered page number is what makes the second choice do nothing.
    gorm_->FrameTreeView->TreeViewPageChange(pages->child(2)); // chosen again: nothing new
    EXPECT_EQ(HmPage(), current);
    EXPECT_EQ(PageWins().size(), 1);

    // Changing the current item is enough to open the page, as a click would. The window of page 2
    // stays open beside it, so the count rises to 2.
    tree.setCurrentItem(pages->child(0));
    ASSERT_NE(HmPage(), nullptr);
    EXPECT_EQ(HmPage()->Page.PageNo, 0);
    EXPECT_EQ(PageWins().size(), 2);

    Gorm().ViewMode = 2;
    // In this mode no node stands for what is shown, so the refresh leaves the tree without a
    // current item.
    gorm_->FrameTreeView->RefreshTree();
    EXPECT_EQ(tree.currentItem(), nullptr);
    Gorm().ViewMode = 1; // the boot screen: the second node, and no page opens
    gorm_->FrameTreeView->RefreshTree();
    EXPECT_EQ(tree.currentItem(), tree.topLevelItem(0)->child(0));
    Gorm().ViewMode = 3;
    gorm_->RefreshPageTree();
    EXPECT_EQ(tree.currentItem(), tree.topLevelItem(0)->child(0));
    // Refreshing moves the current item from code, and that must not be taken for a user's choice
    // and open further windows.
    EXPECT_EQ(PageWins().size(), 2);

    // The pages root shows the current page anew and points at the first page.
    tree.setCurrentItem(tree.topLevelItem(0));
    EXPECT_EQ(HmPage()->Page.PageNo, 0);
    EXPECT_EQ(PageWins().size(), 2);
    EXPECT_EQ(tree.currentItem(), tree.topLevelItem(0)->child(0));

    // Floating alone, the left site is hidden: a choice opens nothing.
    gorm_->FrameTreeView->setFloating(true);
    EXPECT_FALSE(gorm_->PanelTreeViewVisible());
    tree.setCurrentItem(tree.topLevelItem(0)->child(1));
    // The node for page 1 is current in the tree now, yet page 0 stays in front.
    EXPECT_EQ(HmPage()->Page.PageNo, 0);
    EXPECT_EQ(PageWins().size(), 2);

    gorm_->FrameTreeView->setFloating(false);
    Trigger("MmTreeView"); // off
    EXPECT_FALSE(gorm_->FrameTreeView);
    EXPECT_FALSE(Checked("MmTreeView"));
    EXPECT_FALSE(Saved().ReadBool(QStringLiteral("TreeViewPage"), QStringLiteral("Visible"), true));
    EXPECT_FALSE(gorm_->PanelTreeViewVisible());
}

TEST_F(Layout, ClosingTheTreeWritesItHiddenAndALanguageSwitchRebuildsIt)
{
    Pages({"Main"});
    Open(0);
    Trigger("MmTreeView");
    ASSERT_TRUE(gorm_->FrameTreeView);
    QTemporaryDir appDir;
    // A language file with a single entry is enough to make the switch possible; it lies in a
    // directory of its own that serves as the program's path.
    QFile lan(appDir.filePath(QStringLiteral("DATAChs.Lan")));
    ASSERT_TRUE(lan.open(QIODevice::WriteOnly));
    lan.write("[Gorm]\nGorm.MmNew.Caption=Xin\n");
    lan.close();
    Gorm().AppPath = appDir.path() + u'/';
    // The title is changed behind the tree's back. Its node keeps the old text until something
    // rebuilds it, so the new text below shows that the language switch did.
    Gorm().PageRecs[0]->Title = QStringLiteral("Renamed");
    Trigger("MmLangChs");
    EXPECT_EQ(gorm_->FrameTreeView->TreeViewPage->topLevelItem(0)->child(0)->text(0), QStringLiteral("0:Renamed"));
    // Closing by the window's own button has the same effect as the menu item: the window is gone,
    // the item unchecked and the hidden state written.
    gorm_->FrameTreeView->close();
    EXPECT_FALSE(gorm_->FrameTreeView);
    EXPECT_FALSE(Checked("MmTreeView"));
    EXPECT_FALSE(Saved().ReadBool(QStringLiteral("TreeViewPage"), QStringLiteral("Visible"), true));
}

TEST_F(Layout, ACheckLineOpensItsPageAndSelectsTheNamedObjectsAtItsPlace)
{
    Pages({"A", "B", "C", "D"});
    THmPage* page = Open(3);
    // Takes places in page units and scales them by the object's zoom, since bounds are in screen
    // pixels: at zoom 2, (10, 20) becomes (20, 40). The object is looked up again after attaching
    // because ownership has passed to the page.
    const auto add = [page](TKaObjType type, int x, int y) {
        page->AttachObj(page->CreateObj(type));
        TKaObj& obj = *page->Page.Objects.back();
        obj.SetBounds(x * obj.ObjSize, y * obj.ObjSize, obj.Width(), obj.Height());
        return &obj;
    };
    // Two objects match in kind and place, and two decoys differ in one of these each, so testing
    // just the kind or just the place would select too many.
    add(otStaticText, 10, 20);
    add(otNumericDisplay, 10, 20); // another kind at the place
    add(otStaticText, 11, 20); // the kind at another place
    add(otStaticText, 10, 20);
    page->StoreObjects();
    Open(0);

    // The label is asked of the program, as the line has to name the kind in the language in use.
    const QString label = gorm_->ObjectLabel(otStaticText);
    gorm_->ShowCheckResults({QStringLiteral("[Error]%1 [10,20] (Page number 3) : Device not set").arg(label),
                             QStringLiteral("[Error]System(Function key set 2):User level error"),
                             QStringLiteral("Compile OK"),
                             QStringLiteral("[Error]ReadOut [x,20] (Page number 3) : Device not set")});
    QListWidget& lines = *gorm_->FrmMsgShow->lsbChk;
    lines.setCurrentRow(0);
    gorm_->FrmMsgShow->lsbChkDblClick();
    ASSERT_NE(HmPage(), nullptr);
    ASSERT_EQ(HmPage()->Page.PageNo, 3);
    // The page was stored and loaded again: its objects are new ones.
    ASSERT_EQ(HmPage()->Page.Objects.size(), 4u);
    const int zoom = HmPage()->Page.Objects[0]->ObjSize;
    EXPECT_EQ(HmPage()->Page.Selection.size(), 2u);
    for (const TKaObj* obj : HmPage()->Page.Selection)
        EXPECT_TRUE(obj->ObjType == otStaticText && obj->Left() == 10 * zoom && obj->Top() == 20 * zoom);

    // A System line leads back to page 0; page 3 is in front at this point, so the move is
    // visible.
    lines.setCurrentRow(1);
    gorm_->FrmMsgShow->lsbChkDblClick();
    EXPECT_EQ(HmPage()->Page.PageNo, 0);
    // The last row does name page 3, but its broken place makes the whole line useless, so page 0
    // must stay in front.
    for (int row : {2, 3}) {
        lines.setCurrentRow(row);
        gorm_->FrmMsgShow->lsbChkDblClick();
        EXPECT_EQ(HmPage()->Page.PageNo, 0) << row;
    }
}

TEST_F(Layout, FullScreenShowsThePageAndWritesDeviceTextsOnlyWhenAsked)
{
    Pages({"Main"});
    THmPage* page = Open(0);
    page->AttachObj(page->CreateObj(otNumericDisplay));
    dynamic_cast<TDevRefFields&>(*page->Page.Objects.back()).DevText = QStringLiteral("D100");
    page->Page.Objects.back()->SetBounds(60, 40, 20, 10);
    page->AttachObj(page->CreateObj(otStaticText));
    page->AttachObj(page->CreateObj(otTrendCurve));
    page->Page.Objects.back()->SetBounds(100, 20, 60, 40);
    testing_ui::PromptScript script;
    std::vector<QImage> shown;
    // The three answers are queued before the clicks, because a modal dialog blocks the test until
    // it is closed. One is used up by each full-screen view.
    for (int i = 0; i < 3; ++i)
        script.Modal([&shown](QDialog& d) {
            auto& view = dynamic_cast<mw::TFormFullScreen&>(d);
            EXPECT_TRUE(view.windowFlags() & Qt::FramelessWindowHint);
            shown.push_back(view.Picture);
            // Black and white all over, the device texts and the screen
            // around the page included.
            const QImage grabbed = view.grab().toImage().convertToFormat(QImage::Format_RGB32);
            int grey = 0;
            for (int y = 0; y < grabbed.height(); ++y)
                for (int x = 0; x < grabbed.width(); ++x) {
                    // The alpha byte is masked off before comparing. Pixels are counted instead of
                    // checked one by one, so a failure gives one message with the total.
                    const QRgb p = grabbed.pixel(x, y) & 0xFFFFFF;
                    grey += p != 0 && p != 0xFFFFFF;
                }
            EXPECT_EQ(grey, 0);
            grabbed.save(QStringLiteral("/tmp/layout-fullscreen-%1.png").arg(shown.size()));
            return int(QDialog::Accepted);
        });
    // The first view is plain, the second has the device texts, and the third asks for them in a
    // view mode that has no page.
    gorm_->MmFullScreenClick(gorm_->Action("MmFullScreen"));
    gorm_->MmFullScreenClick(gorm_->Action("MmFullScrnNpoint"));
    Gorm().ViewMode = 2;
    gorm_->MmFullScreenClick(gorm_->Action("MmFullScrnNpoint"));
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].size(), page->size());

    // The plain view is the page as the renderer draws it.
    TPrntmp renderer;
    // Drawn at zoom 1 and then enlarged to the page window's size. Qt's default fast scaling
    // repeats pixels without blending, so no greys arise.
    renderer.Zoom = 1;
    const PgDataStr& rec = *Gorm().PageRecs[0];
    renderer.LoadPage(rec.Data, 0, rec.Data.size());
    renderer.RenderPage();
    // Both sides are brought to the same format, since images of different formats do not compare
    // equal.
    EXPECT_EQ(shown[0], renderer.Bitmap.Image().convertToFormat(QImage::Format_RGB32).scaled(page->size()));
    EXPECT_NE(shown[1], shown[0]); // the device text written over it
    // Without a page of the view mode: white.
    QImage white(shown[2].size(), QImage::Format_RGB32);
    // A new QImage holds undefined pixels until it is filled.
    white.fill(Qt::white);
    EXPECT_EQ(shown[2], white);
}

} // namespace
