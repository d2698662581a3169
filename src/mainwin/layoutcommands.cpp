// The main window's tool bars and tool windows: the layout file written and
// read back, the View items that show and hide them, the page tree and the
// check results the project layer asks for, and the full-screen view.
#include "editor/hmpage.h"
#include "editor/imagepage.h"
#include "inspector/dlgprop.h"
#include "mainwin/docklayout.h"
#include "mainwin/formfullscreen.h"
#include "mainwin/frametreeview.h"
#include "mainwin/frmmsgshow.h"
#include "mainwin/gorm.h"
#include "model/katypedata.h"
#include "model/msgno.h"
#include "model/projectmodel.h"
#include "project/prntmp.h"
#include "project/projecthost.h"
#include "ui/uiprompt.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QMenuBar>
#include <QScreen>
#include <QToolBar>
#include <algorithm>

namespace mw {

namespace {

// Held inside a function so the factory is constructed at first use, whatever order the program's
// static objects are built in.
TInspectorFactory& InspectorFactory()
{
    static TInspectorFactory factory;
    return factory;
}

// The layout is a convenience: a file that cannot be written costs the
// places, nothing more.
void WriteLayoutFile(const TIniFile& ini)
{
    QDir().mkpath(QFileInfo(ini.FileName()).absolutePath());
    ini.UpdateFile();
}

} // namespace

// Returns the factory that was set before, so a caller can put it back. RestoreInspector asks for
// the factory only while it creates the dock, so a dock that already exists keeps its content.
TInspectorFactory SetInspectorFactory(TInspectorFactory factory)
{
    return std::exchange(InspectorFactory(), std::move(factory));
}

void TGorm::ConnectLayoutCommands()
{
    // Tool bars dock only in the tool-bar area at the top.
    for (QToolBar* bar : {EditToolBar, ObjToolBar, GeomToolBar, PosTooBar, PostSetToolBar})
        bar->setAllowedAreas(Qt::TopToolBarArea);
    OnCommand("MmTreeView", &TGorm::MmTreeViewClick);
    OnCommand("MmObjInspector", &TGorm::MmObjInspectorClick);
    const std::pair<const char*, QToolBar*> barItems[] = {
        {"StandTbarSet", EditToolBar}, {"ObjTBarSet", ObjToolBar},         {"GeomTBarSet", GeomToolBar},
        {"PosTBarSet", PosTooBar},     {"PostTBarSet", PostSetToolBar},
    };
    for (const auto& [name, toolBar] : barItems)
        if (QAction* item = Action(name))
            OnCommand(item, [item, bar = toolBar] {
                // isHidden() tells whether the bar itself was hidden, even while the main window
                // is not on screen; isVisible() would be false for every bar then. The check mark
                // is set from the bar's resulting state.
                bar->setVisible(bar->isHidden());
                item->setChecked(!bar->isHidden());
            });
    for (const char* name : {"MmFullScreen", "MmFullScrnNpoint"})
        if (QAction* item = Action(name))
            OnCommand(item, [this, item] { MmFullScreenClick(item); });
}

// Gives the global position of a docking site's top left corner, the point SaveDockState hands on
// with a window's place. QRect::bottom() is the last row inside the rectangle, hence the + 1: a
// menu at y 0 that is 22 high has bottom() 21, and the top site starts at 22.
QPoint TGorm::SiteOrigin(Qt::DockWidgetArea site) const
{
    const QRect centre = centralWidget()->geometry();
    switch (site) {
    case Qt::TopDockWidgetArea: {
        const QWidget* menu = menuWidget();
        return mapToGlobal(QPoint(0, menu && !menu->isHidden() ? menu->geometry().bottom() + 1 : 0));
    }
    case Qt::BottomDockWidgetArea: return mapToGlobal(QPoint(0, centre.bottom() + 1));
    default: return mapToGlobal(QPoint(0, centre.top()));
    }
}

// Records a tool bar's or tool window's place in ini; the callers write the file afterwards with
// WriteLayoutFile. Docks and tool bars are asked for their own floating state, and isWindow()
// answers for other widgets.
void TGorm::SaveDockState(TIniFile& ini, QWidget& control, const QString& section, Qt::DockWidgetArea site)
{
    bool floating = control.isWindow();
    if (const auto* dock = qobject_cast<QDockWidget*>(&control))
        floating = dock->isFloating();
    else if (const auto* bar = qobject_cast<QToolBar*>(&control))
        floating = bar->isFloating();
    const QRect client(control.mapToGlobal(QPoint(0, 0)), control.size());
    WriteDockPlace(ini, section, DockPlaceOf(!control.isHidden(), floating, client, SiteOrigin(site)));
}

// Stores the places and then deletes the tree and the inspector, so each window's state has to be
// taken before its delete. The order of bars must match kToolBarSections, which RestoreLayout and
// RestoreStandardToolBar index the same way.
void TGorm::SaveLayout()
{
    TProjectModel& g = Gorm();
    TIniFile ini = OpenLayoutFile();
    const QToolBar* bars[] = {EditToolBar, ObjToolBar, GeomToolBar, PosTooBar, PostSetToolBar};
    for (std::size_t i = 0; i < std::size(bars); ++i)
        SaveDockState(ini, const_cast<QToolBar&>(*bars[i]), kToolBarSections[i], Qt::TopDockWidgetArea);
    ini.WriteBool(kMessageSection, kMessageFloatKey, g.MsgWinFloating);
    if (FrameTreeView) {
        SaveDockState(ini, *FrameTreeView, kTreeViewSection, Qt::LeftDockWidgetArea);
        delete FrameTreeView.data();
    }
    if (DlgProp) {
        SaveDockState(ini, *DlgProp, kInspectorSection, Qt::LeftDockWidgetArea);
        delete DlgProp.data();
    }
    // The tool windows are gone first: the state holds the bars (and the
    // check results), which the keys cannot float again.
    ini.WriteString(kWindowStateSection, kWindowStateKey, QString::fromLatin1(saveState().toBase64()));
    WriteLayoutFile(ini);
}

void TGorm::RestoreStandardToolBar()
{
    const TIniFile ini = OpenLayoutFile();
    const QByteArray state = QByteArray::fromBase64(ini.ReadString(kWindowStateSection, kWindowStateKey).toLatin1());
    // restoreState brings back the bars' visibility as well, so the Visible key is applied after
    // it and has the last word. Without the key the bar is shown.
    if (!state.isEmpty())
        restoreState(state);
    EditToolBar->setVisible(ini.ReadBool(kToolBarSections[0], QStringLiteral("Visible"), true));
}

// Brings back the bars, and with at least one page window open also the tree and the inspector.
// Each check mark is set before its Restore call, which reads it to decide between creating and
// deleting the window. SplitLeftDock comes last because it needs both windows in place.
void TGorm::RestoreLayout()
{
    TProjectModel& g = Gorm();
    TIniFile ini = OpenLayoutFile();
    SetEnabled({"MmCopyAll", "StandTbarSet", "ObjTBarSet", "GeomTBarSet", "PosTBarSet", "PostTBarSet"}, true);
    for (const char* item : {"ObjTBarSet", "GeomTBarSet", "PosTBarSet"})
        SetChecked(item, true);
    // The standard tool bar is read back only at start-up.
    SaveDockState(ini, *EditToolBar, kToolBarSections[0], Qt::TopDockWidgetArea);
    const QByteArray state = QByteArray::fromBase64(ini.ReadString(kWindowStateSection, kWindowStateKey).toLatin1());
    // Taken before restoreState, which would otherwise replace the bar's present visibility with
    // the stored one.
    const bool standardShown = !EditToolBar->isHidden();
    if (!state.isEmpty())
        restoreState(state);
    EditToolBar->setVisible(standardShown);
    QToolBar* bars[] = {ObjToolBar, GeomToolBar, PosTooBar, PostSetToolBar};
    // The list leaves out EditToolBar, whose section is number 0, so bar i reads section i + 1:
    // ObjToolBar at 0 reads section 1.
    for (std::size_t i = 0; i < std::size(bars); ++i)
        bars[i]->setVisible(ini.ReadBool(kToolBarSections[i + 1], QStringLiteral("Visible"), true));
    g.MsgWinFloating = ini.ReadBool(kMessageSection, kMessageFloatKey, true);
    if (!PageWins().isEmpty()) {
        SetChecked("MmTreeView", ini.ReadBool(kTreeViewSection, QStringLiteral("Visible"), true));
        RestoreTreeView(ini);
        SetChecked("MmObjInspector", ini.ReadBool(kInspectorSection, QStringLiteral("Visible"), true));
        RestoreInspector(ini);
        SplitLeftDock(ini);
    }
    WriteLayoutFile(ini);
}

void TGorm::PlaceToolWindow(QDockWidget& window, const TIniFile& ini, const QString& section)
{
    const TDockPlace place = ReadDockPlace(ini, section, window.size());
    // A newly created window belongs to no area yet and must be added before it can be docked or
    // resized there. One that already has an area is not added again.
    if (dockWidgetArea(&window) == Qt::NoDockWidgetArea)
        addDockWidget(Qt::LeftDockWidgetArea, &window, Qt::Vertical);
    if (!place.Floating) {
        window.setFloating(false);
        // A width from a damaged file: the site keeps a usable one.
        const int width = std::clamp(place.Width, 40, std::max(40, this->width() / 2));
        resizeDocks({&window}, {width}, Qt::Horizontal);
    } else {
        window.setFloating(true);
        window.setGeometry(ClampToScreens(QRect(place.Left, place.Top, place.Width, place.Height)));
    }
    window.show();
}

// Shares the left site's height between the tree and the inspector, and does nothing unless both
// are shown and docked there. With a site of 800, a stored inspector height of 300 gives the tree
// 500; a stored 20 is under the quarter of 200, so both get 400.
void TGorm::SplitLeftDock(const TIniFile& ini)
{
    QDockWidget* tree = FrameTreeView.data();
    QDockWidget* inspector = DlgProp.data();
    const auto dockedLeft = [this](QDockWidget* window) {
        return window && !window->isHidden() && !window->isFloating()
               && dockWidgetArea(window) == Qt::LeftDockWidgetArea;
    };
    if (!dockedLeft(tree) || !dockedLeft(inspector))
        return;
    const int site = centralWidget()->height();
    // A height that leaves either window too little (an older layout kept
    // the inspector at its title bar) gives way to the even split.
    const int stored = ini.HasKey(kInspectorSection, QStringLiteral("Height"))
                           ? ini.ReadInteger(kInspectorSection, QStringLiteral("Height"), 0)
                           : 0;
    const int least = site / 4;
    const int height = stored >= least && stored <= site - least ? stored : site / 2;
    resizeDocks({tree, inspector}, {site - height, height}, Qt::Vertical);
}

// Closes a tool window from its own close handling. The place is saved while the window still
// exists, and Visible is then overwritten with false because the window may not be hidden yet. The
// pointer is cleared at once so that the next command creates a new window instead of using the
// one about to go.
void TGorm::ToolWindowClosed(QDockWidget& window, const QString& section, const char* item)
{
    TIniFile ini = OpenLayoutFile();
    SaveDockState(ini, window, section, Qt::LeftDockWidgetArea);
    ini.WriteBool(section, QStringLiteral("Visible"), false);
    WriteLayoutFile(ini);
    SetChecked(item, false);
    if (&window == FrameTreeView.data())
        FrameTreeView = nullptr;
    if (&window == DlgProp.data())
        DlgProp = nullptr;
    // Deferred because the call comes from the window's own OnClose: deleting it here would
    // destroy the object, and the handler stored in it, while they are still running.
    window.deleteLater();
}

// The menu item's check mark decides: unchecked or absent deletes the window, checked creates it
// or reuses the existing one. Callers set the mark first.
void TGorm::RestoreTreeView(const TIniFile& ini)
{
    const QAction* item = Action("MmTreeView");
    if (!item || !item->isChecked()) {
        delete FrameTreeView.data();
        return;
    }
    if (!FrameTreeView) {
        auto* tree = new TFrameTreeView(*this);
        tree->OnClose = [this, tree] { ToolWindowClosed(*tree, kTreeViewSection, "MmTreeView"); };
        FrameTreeView = tree;
    }
    PlaceToolWindow(*FrameTreeView, ini, kTreeViewSection);
    FrameTreeView->FormShow();
    FrameTreeView->RefreshTree();
}

void TGorm::RestoreInspector(const TIniFile& ini)
{
    const QAction* item = Action("MmObjInspector");
    if (!item || !item->isChecked()) {
        delete DlgProp.data();
        return;
    }
    if (!DlgProp) {
        auto* dock = ui::Named(new TToolDock(this), "DlgProp", "TDlgProp");
        dock->setWindowTitle(QStringLiteral("Object Inspector"));
        dock->setAllowedAreas(Qt::LeftDockWidgetArea);
        // Without a factory the dock gets an empty widget, so it can still be placed, saved and
        // closed.
        dock->setWidget(InspectorFactory() ? InspectorFactory()(*dock) : new QWidget(dock));
        dock->OnClose = [this, dock] {
            // The inspector runs its own FormClose only when it sits inside this dock. Otherwise,
            // as with the empty widget, the dock is closed the way the tree is.
            if (insp::TDlgProp* inspector = insp::DlgProp(); inspector && dock->isAncestorOf(inspector))
                inspector->FormClose();
            else
                ToolWindowClosed(*dock, kInspectorSection, "MmObjInspector");
        };
        DlgProp = dock;
    }
    PlaceToolWindow(*DlgProp, ini, kInspectorSection);
}

// Tells whether the tree or the inspector takes up room at the left side; a floating window does
// not count.
bool TGorm::PanelTreeViewVisible() const
{
    for (const QDockWidget* window : {static_cast<QDockWidget*>(FrameTreeView.data()), static_cast<QDockWidget*>(DlgProp.data())})
        if (window && !window->isHidden() && !window->isFloating() &&
            dockWidgetArea(const_cast<QDockWidget*>(window)) == Qt::LeftDockWidgetArea)
            return true;
    return false;
}

// Toggles on whether the window exists, not on the check mark. SaveDockState still sees the window
// shown, so Visible is set to false after it; in the other branch the mark comes first because
// RestoreTreeView reads it.
void TGorm::MmTreeViewClick()
{
    TIniFile ini = OpenLayoutFile();
    if (FrameTreeView) {
        SaveDockState(ini, *FrameTreeView, kTreeViewSection, Qt::LeftDockWidgetArea);
        ini.WriteBool(kTreeViewSection, QStringLiteral("Visible"), false);
        delete FrameTreeView.data();
        SetChecked("MmTreeView", false);
    } else {
        SetChecked("MmTreeView", true);
        RestoreTreeView(ini);
    }
    WriteLayoutFile(ini);
}

void TGorm::MmObjInspectorClick()
{
    TIniFile ini = OpenLayoutFile();
    if (DlgProp) {
        SaveDockState(ini, *DlgProp, kInspectorSection, Qt::LeftDockWidgetArea);
        ini.WriteBool(kInspectorSection, QStringLiteral("Visible"), false);
        // A deleted widget gets no close event, so the Visible key and the check mark are dealt
        // with here.
        delete DlgProp.data();
        SetChecked("MmObjInspector", false);
    } else {
        SetChecked("MmObjInspector", true);
        RestoreInspector(ini);
    }
    WriteLayoutFile(ini);
}

void TGorm::RefreshPageTree()
{
    if (FrameTreeView)
        FrameTreeView->RefreshTree();
}

// Replaces the lines of the last check and reuses the window if there is one. A new window is
// added to the bottom area even if it is to float, which gives it a place to dock.
void TGorm::ShowCheckResults(const QStringList& lines)
{
    const TProjectModel& g = Gorm();
    if (!FrmMsgShow) {
        FrmMsgShow = new TFrmMsgShow(*this);
        FrmMsgShow->DockingByCode = true;
        addDockWidget(Qt::BottomDockWidgetArea, FrmMsgShow);
        FrmMsgShow->DockingByCode = false;
    }
    FrmMsgShow->setWindowTitle(ui::MessageText(kMsgMessageDisplay));
    FrmMsgShow->lsbChk->clear();
    FrmMsgShow->lsbChk->addItems(lines);
    if (!g.MsgWinFloating) {
        FrmMsgShow->DockingByCode = true;
        FrmMsgShow->setFloating(false);
        FrmMsgShow->DockingByCode = false;
    } else {
        // Over the bottom of the main window, where it would dock.
        const int height = TFrmMsgShow::kDesignHeight;
        // With a centre whose bottom() is 699 and a height of 100 the top is 699 + 1 - 100 = 600,
        // so the window covers the centre's last 100 rows.
        const QPoint bottom = mapToGlobal(QPoint(0, centralWidget()->geometry().bottom() + 1 - height));
        FrmMsgShow->DockingByCode = true;
        FrmMsgShow->setFloating(true);
        FrmMsgShow->DockingByCode = false;
        // Set after setFloating, since the main window's layout controls the geometry of a docked
        // window.
        FrmMsgShow->setGeometry(ClampToScreens(QRect(frameGeometry().left(), bottom.y(), width(), height)));
    }
    FrmMsgShow->show();
}

// Shows the page or the boot screen as rendered from its record, not copied from the editor. The
// open objects are therefore stored into the record first, or the view would miss the latest
// edits.
void TGorm::MmFullScreenClick(QAction* sender)
{
    TProjectModel& g = Gorm();
    TFormFullScreen view(this);
    view.Tag = sender ? sender->data().toInt() : 0;
    const QScreen* shown = screen();
    view.setGeometry(shown ? shown->geometry() : QRect(0, 0, 1024, 768));

    const QSize panel(KaType().ScreenWidth * g.GridWidth, KaType().ScreenHeight * g.GridHeight);
    QSize pictureSize = view.Picture.size();
    PgDataStr* rec = nullptr;
    int pageIndex = 0;
    THmPage* page = HmPage();
    if (g.ViewMode == 3 && page) {
        pictureSize = page->size();
        pageIndex = page->Page.PageNo;
        page->StoreObjects();
        // A page number outside the records leaves rec null, and the view shows a white picture of
        // the page's size.
        if (pageIndex >= 0 && std::size_t(pageIndex) < g.PageRecs.size())
            rec = g.PageRecs[std::size_t(pageIndex)].get();
    } else if (g.ViewMode == 1) {
        const TImagePage* boot = FirstPage();
        pictureSize = boot ? boot->ClientSize() : panel;
        prj::ProjectHost().StoreStartScreen();
        rec = g.StartScreenRec.get();
    }
    // Without a page of its own (the user-menu screens) the view stays
    // empty: nothing stale is shown.
    QImage picture(pictureSize.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    picture.fill(Qt::white);
    if (rec) {
        // CurPageRec keeps pointing at this record after the view is closed. The record itself
        // stays owned by the model.
        g.CurPageRec = rec;
        TPrntmp renderer;
        renderer.Zoom = 1;
        renderer.PageIndex = pageIndex;
        renderer.LoadPage(rec->Data, 0, rec->Data.size());
        renderer.RenderPage();
        // Rendered at zoom 1 and stretched to the editor's size; the fast transformation repeats
        // pixels instead of blending them, so edges stay hard. A null bitmap leaves the white
        // picture.
        if (!renderer.Bitmap.Image().isNull())
            picture = renderer.Bitmap.Image()
                          .convertToFormat(QImage::Format_RGB32)
                          .scaled(picture.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    }
    view.Picture = picture;
    view.DrawIoPoints();
    view.ShowPicture();
    // Runs until the view is closed, which is why the view can live on the stack.
    ui::ExecModal(view);
}

} // namespace mw
