/*
 * Runs the editor window of one screen page, which is either loaded, with live objects to edit, or
 * unloaded, with only a small picture that is enlarged for painting. Activating a page first makes
 * the previous one store its edits, draw its picture and drop its objects, then loads this page's
 * objects from its project record. The current page and the list of open windows are shared by all
 * page windows. Undo steps are whole pages as byte streams, put back by the same loading code.
 * Mouse events go to the TPageMouse base, while keys are handled here.
 */
#include "hmpage.h"

#include "editor/pageframe.h"
#include "editor/pagehost.h"
#include "model/katypedata.h"
#include "model/projectmodel.h"
#include "platform/gfx/canvas.h"
#include "project/loadfixup.h"
#include "project/objfactory.h"
#include "project/pageload.h"
#include "project/pagewriter.h"
#include "project/panelimage.h"
#include "project/prntmp.h"
#include "project/projecthost.h"
#include "project/projectnotifier.h"
#include "project/projectrecords.h"

#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace {

THmPage* g_hmPage = nullptr;

// A grid size below 1 counts as 1, so sizes and key steps multiplied by it never come to nothing.
int GridW() { return std::max(Gorm().GridWidth, 1); }
int GridH() { return std::max(Gorm().GridHeight, 1); }

// A paint event of more pieces than this paints their bounding box once.
constexpr int kMaxPictureRects = 16;

// The picture of an unloaded page at panel resolution: one bit a pixel when
// it is black and white only, as a panel page is; anything else is kept as
// it stands, so that no pixel changes.
QImage KeptPicture(const QImage& picture)
{
    // One known pixel format lets the scan below read every picture as 32-bit pixels.
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        // The top byte is masked off, so 0xFF000000 counts as black and 0xFFFFFFFF as white. The
        // first pixel of another colour ends the scan.
        for (int x = 0; x < rgb.width(); ++x)
            if (const QRgb rgbOnly = line[x] & 0xFFFFFFu; rgbOnly != 0 && rgbOnly != 0xFFFFFFu)
                return rgb;
    }
    // With only black and white left, thresholding without dithering changes no pixel. A picture
    // of 320 by 240 takes 9600 bytes this way instead of 307200.
    return rgb.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither | Qt::AvoidDither);
}

// The popup items of commands other pages of the editor bring; off until then.
constexpr const char* kLaterPopupItems[][2] = {
    {"MmCopyAll", "Copy page"},       {"MmPasteAll", "Paste page"},       {nullptr, nullptr},
    {"PopDel", "Delete"},        {"PopCut", "Cut\tCtrl+X"},          {"PopCopy", "Copy\tCtrl+C"},
    {"PopPaste", "Paste\tCtrl+V"},    {"MmMultiCopy", "Multiple copy..."}, {"MmMoveUp", "Layer up"},
    {"MmMoveDn", "Layer down"},       {"MmMovTop", "To top layer"},       {"MmMovbutton", "To bottom layer"},
    {nullptr, nullptr},               {"PopPgJump", "Page change..."},    {"PopFunKeySet", "Function keys..."},
    {"PopBuzzerSet", "Alarm buzzer..."}, {"PopLedSet", "Alarm LED..."},
};

} // namespace

THmPage* HmPage() { return g_hmPage; }
// Listeners hear only of a real change, and by then HmPage() already gives the new page. Setting
// the same page again is silent, which FormActivate has to allow for.
void SetHmPage(THmPage* page)
{
    if (g_hmPage == page)
        return;
    g_hmPage = page;
    emit prj::Notifier().CurrentPageChanged();
}

// A destroyed window turns its QPointer null, and each call drops such entries first, so positions
// and counts cover living windows only.
QList<QPointer<THmPage>>& PageWins()
{
    static QList<QPointer<THmPage>> wins;
    wins.removeAll(nullptr);
    return wins;
}

// Gives the window's place in the open list, or -1 when it is not there, as after closeEvent has
// removed it.
int IndexOfPageWin(const THmPage* page)
{
    const QList<QPointer<THmPage>>& wins = PageWins();
    for (qsizetype i = 0; i < wins.size(); ++i)
        if (wins[i] == page)
            return int(i);
    return -1;
}

THmPage::THmPage(QWidget* owner) : QWidget(owner), TPageMouse(*this, ed::kScreenPagePolicy)
{
    setObjectName(QStringLiteral("HmPage"));
    setWindowTitle(QStringLiteral("Page"));
    // Qt does not clear the background before a paint event, so painting must cover every exposed
    // pixel itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    // The page needs the keyboard focus for the arrow keys and for the Del shortcut, and takes it
    // by click or Tab.
    setFocusPolicy(Qt::StrongFocus);
    QImage white(KaType().ScreenWidth * GridW(), KaType().ScreenHeight * GridH(), QImage::Format_RGB32);
    white.fill(Qt::white);
    Snapshot = KeptPicture(white);
    BuildPopup();
    FormCreate();
    // Undo and Redo follow the steps the page holds, however they came.
    History.Changed = [this] {
        if (Current())
            RequestEditState();
    };
    connect(&prj::Notifier(), &prj::TProjectNotifier::PagesChanged, this, &THmPage::FollowPageRecord);
    connect(&prj::Notifier(), &prj::TProjectNotifier::ObjectsChanged, this, &THmPage::FollowObjects);
}

THmPage::~THmPage()
{
    // Objects go before the window they report to.
    DeleteAllObjs();
    // Cleared directly and not through SetHmPage, so no listener is called while the window is
    // being destroyed.
    if (g_hmPage == this)
        g_hmPage = nullptr;
    PageWins().removeAll(this);
}

// Items stand in the menu in the order they are added. Those from the table start disabled and get
// their handlers afterwards by name; ComputeEditState's popup flags go by the same names.
void THmPage::BuildPopup()
{
    PgPopMm = new QMenu(this);
    PgPopMm->setObjectName(QStringLiteral("PgPopMm"));
    // The keys are the main window's Edit items'; the popup only names them.
    PopUndo = PgPopMm->addAction(QStringLiteral("Undo\tCtrl+Z"), this, &THmPage::PopUndoClick);
    PopUndo->setObjectName(QStringLiteral("PopUndo"));
    PopRedo = PgPopMm->addAction(QStringLiteral("Redo\tCtrl+Alt+Z"), this, &THmPage::PopRedoClick);
    PopRedo->setObjectName(QStringLiteral("PopRedo"));
    PgPopMm->addSeparator();
    PopSelAll = PgPopMm->addAction(QStringLiteral("Select all\tCtrl+A"), this, &THmPage::PopSelAllClick);
    PopSelAll->setObjectName(QStringLiteral("PopSelAll"));
    for (const auto& [name, caption] : kLaterPopupItems) {
        // An entry without a name stands for a separator.
        if (!name) {
            PgPopMm->addSeparator();
            continue;
        }
        QAction* item = PgPopMm->addAction(QString::fromLatin1(caption));
        item->setObjectName(QString::fromLatin1(name));
        item->setEnabled(false);
    }
    const std::pair<const char*, void (THmPage::*)()> handlers[] = {
        {"MmCopyAll", &THmPage::MmCopyAllClick}, {"MmPasteAll", &THmPage::MmPasteAllClick},
        {"PopDel", &THmPage::PopDelClick},       {"PopCut", &THmPage::PopCutClick},
        {"PopCopy", &THmPage::PopCopyClick},     {"PopPaste", &THmPage::PopPasteClick},
    };
    // Each name here must also stand in kLaterPopupItems, since the item looked up is connected
    // straight away. The same holds for the next table.
    for (const auto& [name, handler] : handlers)
        connect(PopItem(name), &QAction::triggered, this, handler);
    const std::pair<const char*, void (THmPage::*)()> orderAndPage[] = {
        {"MmMoveUp", &THmPage::MmMoveUpClick},   {"MmMoveDn", &THmPage::MmMoveDnClick},
        {"MmMovTop", &THmPage::MmMovTopClick},   {"MmMovbutton", &THmPage::MmMovbuttonClick},
        {"PopPgJump", &THmPage::PopPgJumpClick}, {"PopFunKeySet", &THmPage::PopFunKeySetClick},
        {"MmMultiCopy", &THmPage::MmMultiCopyClick},
    };
    for (const auto& [name, handler] : orderAndPage)
        connect(PopItem(name), &QAction::triggered, this, handler);
    for (const char* name : {"PopPgJump", "PopFunKeySet", "PopBuzzerSet", "PopLedSet"})
        PopItem(name)->setCheckable(true);
    // The alarm items' Tags: 0 buzzer, 1 LED.
    for (const auto& [name, tag] : {std::pair{"PopBuzzerSet", 0}, std::pair{"PopLedSet", 1}}) {
        QAction* item = PopItem(name);
        item->setData(tag);
        item->setEnabled(true);
        connect(item, &QAction::triggered, this, [this, item] { PopBuzzerSetClick(item); });
    }
    PopItem("PopFunKeySet")->setEnabled(true);
    // Del is the one popup key no main-window item holds: it works on the
    // page without the popup open.
    QAction* del = PopItem("PopDel");
    del->setShortcut(QKeySequence(Qt::Key_Delete));
    // This context limits the key to the page and its children, so Del pressed in another window
    // deletes nothing here. The action must also be added to the page itself for that to work.
    del->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(del);
    ChkHideSet = PgPopMm->addAction(QStringLiteral("Hide page"));
    ChkHideSet->setObjectName(QStringLiteral("ChkHideSet"));
    ChkHideSet->setCheckable(true);
    // Qt flips the check mark before it emits triggered, so the handler finds the new state in the
    // item.
    connect(ChkHideSet, &QAction::triggered, this, [this] { ChkHideSetClick(ChkHideSet); });
    QAction* write = PgPopMm->addAction(QStringLiteral("Page number write..."));
    write->setObjectName(QStringLiteral("PopPgPageWriteSet"));
    write->setCheckable(true);
    connect(write, &QAction::triggered, this, [this, write] { PopPgPageWriteSetClick(write); });
}

// ---------------------------------------------------------------- life cycle

QSize THmPage::ClientSize() const
{
    // Panel size times zoom times grid: a screen of 320 by 240 at zoom 2 with a grid of 1 by 1
    // gives a window of 640 by 480.
    return {KaType().ScreenWidth * Page.Zoom * GridW(), KaType().ScreenHeight * Page.Zoom * GridH()};
}

// Leaves an empty page that counts as loaded. Page number and zoom are reset too, so a caller that
// wants to keep them must save them first, as FormActivate does.
void THmPage::FormCreate()
{
    Page = THmPageData(); // zoom from the project, keys and alarms unset
    loaded_ = true;
    ForgetAllObjects();
    History.Clear();
    FormResize();
    GeomKind = 0;
    ToolType = 0;
    ed::PageHost().ResetObjToolButtons();
}

void THmPage::FormResize()
{
    // Any zoom other than these five leaves the window at the size it has.
    switch (Page.Zoom) {
    case 1: case 2: case 4: case 8: case 16:
        setFixedSize(ClientSize());
        break;
    default:
        break;
    }
}

void THmPage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // A size forced from outside is set back at once. When the size already fits, setFixedSize
    // causes no further resize event, so this does not loop.
    FormResize();
}

void THmPage::ShowCaption()
{
    setWindowTitle(prj::PageEntryText(Page.PageNo, Page.PageTitle));
    // The frame has a title of its own; there is no frame when the page does not stand in one.
    if (QMdiSubWindow* frame = ed::FrameOf(this))
        frame->setWindowTitle(windowTitle());
}

// A page number without a record keeps the title it had; the caption is written again either way.
void THmPage::FollowPageRecord()
{
    const auto& recs = Gorm().PageRecs;
    if (Page.PageNo >= 0 && std::size_t(Page.PageNo) < recs.size() && recs[std::size_t(Page.PageNo)])
        Page.PageTitle = recs[std::size_t(Page.PageNo)]->Title;
    ShowCaption();
}

// A loaded page only lets go of objects that no longer exist. An unloaded page draws its picture
// anew just for a notice to every page; one that names its own number leaves the picture as it is.
void THmPage::FollowObjects(int pageNo)
{
    if (pageNo != prj::kEveryPage && pageNo != Page.PageNo)
        return;
    if (loaded_)
        ForgetMissingObjects();
    else if (pageNo == prj::kEveryPage)
        RenderFromRecord();
    update();
}

// Draws the stored bytes through a temporary renderer, so the page itself stays unloaded. Zoom 1
// gives the panel resolution in which Snapshot is kept.
void THmPage::RenderFromRecord()
{
    const TProjectModel& g = Gorm();
    const int no = Page.PageNo;
    TPrntmp renderer;
    renderer.Zoom = 1;
    renderer.PageIndex = no;
    if (no >= 0 && std::size_t(no) < g.PageRecs.size() && g.PageRecs[std::size_t(no)]) {
        const std::vector<std::uint8_t>& data = g.PageRecs[std::size_t(no)]->Data;
        renderer.LoadPage(data, 0, data.size());
    }
    renderer.RenderPage();
    Snapshot = KeptPicture(renderer.Bitmap.Image());
}

void THmPage::FormActivate(QObject*)
{
    if (TransferLock())
        return;
    TProjectModel& g = Gorm();
    // Remembered now, because the view mode is set to 3 just below and the notice further down
    // still needs to know.
    const bool fromOtherView = g.ViewMode != 3;
    if (fromOtherView) {
        prj::AllocImageBuffer();
        prj::BuildPanelImage();
        g.ViewMode = 3;
    }
    if (THmPage* other = HmPage(); other && other != this) {
        // A null sender makes the other page store, draw and unload. This comes before the load
        // below, so its edits are in its record before another page takes over.
        other->FormDeactivate(nullptr);
        other->update();
    }
    if (!loaded_) {
        // Zoom and number survived the unloading but not FormCreate, so they are carried over it;
        // the window is then sized again for the zoom put back.
        const int zoom = Page.Zoom;
        const int pageNo = Page.PageNo;
        FormCreate();
        Page.Zoom = zoom;
        Page.PageNo = pageNo;
        FormResize();
        if (pageNo >= 0 && std::size_t(pageNo) < g.PageRecs.size() && g.PageRecs[std::size_t(pageNo)]) {
            PgDataStr& rec = *g.PageRecs[std::size_t(pageNo)];
            prj::ReportPageLoad(LoadObjects(rec.Data), pageNo);
            Page.PageTitle = rec.Title;
        }
        ShowCaption();
    }
    // Coming back from another view to the same page changes nothing for SetHmPage, which would
    // stay silent, so the notice is sent here.
    if (HmPage() == this && fromOtherView)
        emit prj::Notifier().CurrentPageChanged();
    SetHmPage(this);
    update();

    ed::TPageHost& host = ed::PageHost();
    host.ShowPageControls(Page.Zoom, IndexOfPageWin(this), int(PageWins().size()));
    host.SetEnabled({"MmSave", "MmPgDataSave", "TbSave", "MmPrint", "TbPrint", "MmSaveAs", "MmClosePrj",
                     "MmPgRatio", "MmPt", "MmEdit", "MmCompile", "MmTranslate", "TbTranslate", "MmHMIProto",
                     "MmWin", "MmBuzzerSet", "MmLedSet"},
                    true);
    if (g.ViewMode == 3)
        host.SetEnabled({"TbAddPg", "MmPageSet"}, true);
    host.SetEnabled({"MmView", "TbViewPg"}, true);
    const bool hidden = Page.PageHide[0] != 0;
    // setChecked does not emit triggered, so showing the state does not run ChkHideSetClick.
    ChkHideSet->setChecked(hidden);
    host.SetChecked("MmHide", hidden);
    host.SelectPointerTool();
    RequestEditState();
}

void THmPage::FormDeactivate(QObject* sender)
{
    if (TransferLock())
        return;
    TProjectModel& g = Gorm();
    // A value still being typed in the inspector must reach its object before the objects are
    // stored below.
    if (g.ViewMode == 3 && Page.CurObj)
        prj::ProjectHost().CommitInspectorEdit();
    // Given a sender, the page stays loaded unless the view mode is 1; a null sender unloads it in
    // any mode. A page already unloaded has nothing to store.
    if (!(sender == nullptr || g.ViewMode == 1) || !loaded_)
        return;
    if (g.Modified)
        StoreObjects();
    // The picture is drawn from the live objects, so this must come before UnloadPage destroys
    // them.
    RenderToBitmap();
    UnloadPage();
    update();
}

void THmPage::RenderToBitmap()
{
    gfx::Bitmap picture;
    prj::RenderObjects(picture, Page.Objects);
    Snapshot = KeptPicture(picture.Image());
}

// Number, title and zoom stay in Page, since FormActivate needs them to load the page again. The
// undo steps are given up: a page loaded anew starts without any.
void THmPage::UnloadPage()
{
    History.Clear();
    Page.ClearPgJumps();
    DeleteAllObjs();
    DropPaintFrame();
    loaded_ = false;
}

// Selection and CurObj hold plain pointers into Objects, so they are emptied before the objects
// are destroyed.
void THmPage::DeleteAllObjs()
{
    ForgetAllObjects();
    Page.Selection.clear();
    Page.CurObj = nullptr;
    Page.Objects.clear();
}

void THmPage::DrawGridDots() { update(); }

void THmPage::closeEvent(QCloseEvent* event)
{
    // During a transfer the window may not go; its frame is minimized instead.
    if (TransferLock()) {
        event->ignore();
        if (QWidget* frame = ed::FrameOf(this))
            frame->showMinimized();
        return;
    }
    // Whatever window is active: the edits of a loaded page would be lost.
    if (loaded_ && Gorm().Modified)
        StoreObjects();
    // Taken off the list before the test below, which therefore asks whether any other page window
    // is left.
    PageWins().removeAll(this);
    ed::TPageHost& host = ed::PageHost();
    if (!PageWins().isEmpty()) {
        RequestEditState();
    } else {
        host.SetEnabled({"MmPgJump", "MmFunKeyEt", "MmHide", "MmBuzzerSet", "MmLedSet", "MmPgImageCopy", "MmUndo",
                         "MmRedo", "MmDel", "MmCopyAll"},
                        false);
        // With no page left in the project the editing tool bars are hidden as well; if only the
        // windows are closed, they stay.
        if (Gorm().PageRecs.empty()) {
            host.SetEnabled({"StandTbarSet", "ObjTBarSet", "GeomTBarSet", "PosTBarSet", "PostTBarSet", "MmPgRatio",
                             "MmPt", "MmCompile"},
                            false);
            for (const char* item : {"ObjTBarSet", "GeomTBarSet", "PosTBarSet"})
                host.SetChecked(item, false);
            host.Hide({"ObjToolBar", "GeomToolBar", "PosTooBar", "PostSetToolBar"});
        }
        host.SetEnabled({"MmPageSize", "TbZoomIn", "TbZoomOut", "TbTranslate", "MmWin", "MmPageSet"}, false);
        // No page is current now: the tools, the tree and the status bar follow.
        if (HmPage() == this)
            SetHmPage(nullptr);
    }
    event->accept();
}

// ---------------------------------------------------------------- page data

void THmPage::ReattachObjects()
{
    // Gives each loaded object this window as the parent it reports to.
    for (const std::unique_ptr<TKaObj>& obj : Page.Objects)
        obj->SetParent(this);
}

prj::PageLoadResult THmPage::LoadObjects(std::span<const std::uint8_t> stream)
{
    prj::PageLoadResult result = prj::LoadObjects(Page, stream);
    ReattachObjects();
    update();
    return result;
}

int THmPage::StoreObjects() { return int(prj::StoreObjects(Page).Size); }

std::unique_ptr<TKaObj> THmPage::CreateObj(TKaObjType type) { return prj::CreateObj(Page, type); }

// Takes ownership and puts the object at the end of the list. The reference stays valid as the
// list grows, because only the unique_ptr moves. The size follows the bitmap: 40 by 16 at zoom 2
// becomes 80 by 32.
TKaObj& THmPage::AttachObj(std::unique_ptr<TKaObj> obj)
{
    obj->SetParent(this);
    obj->SetBounds(obj->Left(), obj->Top(), obj->Bmp.Width() * Page.Zoom, obj->Bmp.Height() * Page.Zoom);
    obj->RecordSelRgn();
    obj->BmpRePaint();
    obj->Invalidate();
    Page.Objects.push_back(std::move(obj));
    return *Page.Objects.back();
}

void THmPage::Select(TKaObj& obj) { Page.Select(obj); }
void THmPage::ClearSelection() { Page.ClearSelection(); }

bool THmPage::IsSelected(const gfx::Control& obj) const { return Page.IsSelected(obj); }

void THmPage::InvalidateArea(const QRect& area) { update(area); }

// ---------------------------------------------------------------- painting

QImage THmPage::PaintedImage() const
{
    // Paints the whole page at window size, whatever is exposed, from the objects or from the kept
    // picture.
    QImage image(ClientSize(), QImage::Format_RGB32);
    if (loaded_)
        PaintArea(image, image.rect());
    else
        PaintPicture(image, image.rect(), Snapshot.convertToFormat(QImage::Format_RGB32));
    return image;
}

void THmPage::PaintPicture(QImage& part, const QRect& area, const QImage& picture) const
{
    part.fill(Qt::white);
    gfx::Canvas canvas;
    // The origin is shifted so that window coordinates can be used: for an area at (100, 50),
    // window point (100, 50) lands on (0, 0) of the part, and what falls outside is clipped.
    canvas.Attach(&part, -area.topLeft(), part.rect());
    canvas.StretchDraw(QRect(QPoint(0, 0), ClientSize()), picture);
}

void THmPage::paintEvent(QPaintEvent* event)
{
    if (loaded_) {
        PaintChanged(event);
        return;
    }
    // Only what is exposed is enlarged: at 1600 % the whole window would
    // be a picture of tens of megabytes.
    const QImage picture = Snapshot.convertToFormat(QImage::Format_RGB32);
    QPainter painter(this);
    const QRegion region = event->region().intersected(rect());
    const auto paint = [&](const QRect& area) {
        QImage part(area.size(), QImage::Format_RGB32);
        PaintPicture(part, area, picture);
        painter.drawImage(area.topLeft(), part);
    };
    // Each piece costs its own image and enlargement, so a region in many pieces is painted as one
    // rectangle, even if that covers more than was exposed.
    if (region.rectCount() <= kMaxPictureRects) {
        for (const QRect& area : region)
            paint(area);
    } else {
        paint(region.boundingRect());
    }
}

// ---------------------------------------------------------------- undo

TSnapshotRec THmPage::MakeSnapshot() const
{
    // The step holds bytes and no object pointers, so it outlives the objects that Restore
    // deletes.
    TSnapshotRec snapshot;
    // Always with the page records, so that undoing a whole-page paste
    // restores them too.
    prj::WritePageData(Page, snapshot.Data, 0, prj::ObjList::Objects);
    return snapshot;
}

// To be called before the change it covers, as the snapshot is the page as it stands now.
// AppendUndoDirect does not mark the project modified; its caller has to.
void THmPage::RecordUndo()
{
    MarkModified();
    History.Record(MakeSnapshot());
}

void THmPage::AppendUndoDirect() { History.AppendDirect(MakeSnapshot()); }

void THmPage::ResetPageRecords()
{
    Page.ClearHide();
    Page.ResetFunKeys();
    Page.ObjKeyUsed = {};
    Page.ResetSysRecs();
    prj::ResetValSetRec(Page.PageWriteRec);
}

// An empty step means there was nothing to undo or redo, and the page is left alone. Otherwise
// every object is replaced by a new one, so pointers to objects taken before the call are dead
// afterwards.
void THmPage::Restore(std::optional<TSnapshotRec> step)
{
    if (!step)
        return;
    DeleteAllObjs();
    // The records go back to their defaults before loading, so that no later value stays in one
    // the stream does not set.
    ResetPageRecords();
    prj::ReportPageLoad(LoadObjects(step->Data), Page.PageNo);
    MarkModified();
    update();
}

void THmPage::Undo()
{
    // The history gets a function and not a finished snapshot, so it can have the present state
    // written when it needs it for the opposite list.
    Restore(History.TakeUndo([this] { return MakeSnapshot(); }));
}

void THmPage::Redo()
{
    Restore(History.TakeRedo([this] { return MakeSnapshot(); }));
}

void THmPage::PopUndoClick()
{
    // Restoring can ask for the edit state more than once; the batch makes one update of it when
    // it goes out of scope.
    const TEditStateBatch batch(*this);
    Undo();
}

void THmPage::PopRedoClick()
{
    const TEditStateBatch batch(*this);
    Redo();
}

void THmPage::PopSelAllClick()
{
    Page.ClearSelection();
    for (const std::unique_ptr<TKaObj>& obj : Page.Objects)
        Page.Select(*obj);
    RequestEditState();
}

// ---------------------------------------------------------------- events

void THmPage::mousePressEvent(QMouseEvent* event) { MousePress(event); }
void THmPage::mouseDoubleClickEvent(QMouseEvent* event) { MouseDoubleClick(event); }
void THmPage::mouseMoveEvent(QMouseEvent* event) { MouseMove(event); }
void THmPage::mouseReleaseEvent(QMouseEvent* event) { MouseRelease(event); }

// Arrow keys carry no text and reach only FormKeyDown, while a typed character goes to both
// handlers. The base handler is not called, so the event stays accepted and does not pass on to
// the parent.
void THmPage::keyPressEvent(QKeyEvent* event)
{
    FormKeyDown(event->key(), event->modifiers());
    if (!event->text().isEmpty())
        FormKeyPress(event->text().front());
}

void THmPage::contextMenuEvent(QContextMenuEvent* event)
{
    if (!loaded_ || !PgPopMmPopup())
        return;
    PgPopMm->popup(event->globalPos());
}

// ---------------------------------------------------------------- mouse editing

bool THmPage::Current() const { return HmPage() == this; }

bool THmPage::ToolsLive() const { return Gorm().ViewMode == 3; }

// Returns whether the press goes on as an ordinary one on empty ground; false also covers a
// transfer and an unloaded page.
bool THmPage::BeginEmptyPress(Qt::MouseButton button)
{
    Gorm().ViewMode = 3;
    if (TransferLock() || !Loaded())
        return false;
    // Must run while CurObj still names the object being edited, as it is cleared just below.
    if (Page.CurObj)
        prj::ProjectHost().CommitInspectorEdit();
    TakeFocus();
    Page.CurObj = nullptr;
    SetHmPage(this);
    ed::PageHost().SetEnabled({"TbMemo", "TbMemo_Lab"}, false);
    // A right press keeps the selection for the popup.
    return button != Qt::RightButton;
}

void THmPage::MakeCurrent() { SetHmPage(this); }

void THmPage::ShowPressedObj(TKaObj& obj)
{
    // The state and font boxes describe a single object, so they are left alone for a multiple
    // selection.
    if (Page.Selection.size() != 1)
        return;
    ShowObjStates(obj);
    ShowObjFont(obj);
}

void THmPage::AfterObjDialog(TKaObj& obj)
{
    switch (obj.ObjType) {
    case otBitLamp:
    case otBitLampWithValue: ShowObjStates(obj); break;
    case otButton:
    case otLamp:
        obj.BmpRePaint();
        obj.Invalidate();
        break;
    default: break;
    }
}

// ---------------------------------------------------------------- key handling

void THmPage::FormKeyDown(int key, Qt::KeyboardModifiers shift)
{
    if (Gorm().ViewMode != 3 || TransferLock() || !loaded_)
        return;
    if (Page.Selection.empty())
        return;
    ObjKeyDown(key, shift);
    // These buttons need at least two selected objects.
    ed::PageHost().SetEnabled({"TbSideUp", "TbSideDown", "TbSideLeft", "TbSideRight"}, Page.Selection.size() >= 2);
}

// One press moves or resizes by one grid cell as shown: grid width 4 at zoom 2 gives 8 pixels. Any
// other key returns before anything is recorded or marked as modified.
void THmPage::ObjKeyDown(int key, Qt::KeyboardModifiers shift)
{
    const int z = std::max(Page.Zoom, 1);
    int dx = 0, dy = 0;
    switch (key) {
    case Qt::Key_Left: dx = -z * GridW(); break;
    case Qt::Key_Right: dx = z * GridW(); break;
    case Qt::Key_Up: dy = -z * GridH(); break;
    case Qt::Key_Down: dy = z * GridH(); break;
    default: return;
    }
    if (shift & Qt::ShiftModifier) {
        // An object grows only as far as the screen's right and bottom edges.
        const QSize client = ClientSize();
        // Each object is tested on its own, so one may stop while others still change. With a step
        // of 8, a width of 16 shrinks to 8 and then stays, as 0 would be less than one step.
        for (TKaObj* o : Page.Selection) {
            if (dx != 0 && o->Width() + dx >= z * GridW() && o->Left() + o->Width() + dx <= client.width())
                o->SetWidth(o->Width() + dx);
            if (dy != 0 && o->Height() + dy >= z * GridH() && o->Top() + o->Height() + dy <= client.height())
                o->SetHeight(o->Height() + dy);
            o->RecordSelRgn();
            o->BmpRePaint();
            o->Invalidate();
        }
    } else {
        // The step is limited once for the whole selection, so the objects keep their distances at
        // the page's edge.
        ClampSelectionStep(dx, dy);
        for (TKaObj* o : Page.Selection)
            ShiftRegion(*o, dx, dy);
        // Taken after the regions have moved but before SetBounds moves any object, so the step
        // still holds the old places.
        AppendUndoDirect();
        for (TKaObj* o : Page.Selection) {
            // The new place comes from the first point of the shifted region, so region and object
            // agree only if the region was recorded after the last change of bounds.
            o->SetBounds(o->SelRgn[0].x(), o->SelRgn[0].y(), o->Width(), o->Height());
            o->Invalidate();
        }
    }
    MarkModified();
    if (!Page.Selection.empty()) {
        // The status shows the position of the last object in the selection, standing for them
        // all.
        const TKaObj& last = *Page.Selection.back();
        ShowSelectionStatus(last.Left(), last.Top());
    }
    update();
}
