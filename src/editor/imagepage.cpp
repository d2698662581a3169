/*
 * Runs the editor window for the boot screen and the user-menu screens, holding live objects that
 * are written to the project model as a byte stream. Mouse events go to TPageMouse, which calls
 * back for selection, focus and tool state. Edits record a snapshot of the whole object list
 * before they change it; undo, redo, loading and paste all rebuild objects from such streams and
 * hand them to AttachObj. ViewMode 2 makes the screen view-only, and most commands test it first.
 * After a change, RequestEditState leads to UpdateEditState, which sets the menus, tool bars and
 * popup from the selection and history.
 */
#include "imagepage.h"

#include "editor/dialogfactory.h"
#include "editor/frmmulticopy.h"
#include "editor/multicopy.h"
#include "editor/pagearrange.h"
#include "editor/pageclipboard.h"
#include "editor/pageframe.h"
#include "editor/pagehost.h"
#include "model/katypedata.h"
#include "model/msgno.h"
#include "model/projectmodel.h"
#include "objects/sttxt.h"
#include "project/imagepagerecords.h"
#include "project/pageload.h"
#include "project/projecthost.h"
#include "project/projectnotifier.h"
#include "ui/uiprompt.h"

#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace {

// Neither pointer owns its page. g_firstPage is the boot screen, which StoreObjects and closeEvent
// treat differently from the other screens; g_imagePage is the screen that is current now. The
// destructor resets whichever of them names the dying page.
TImagePage* g_firstPage = nullptr;
TImagePage* g_imagePage = nullptr;

// Grid steps below 1 count as 1, because they multiply the client size and the move distance: a
// stored 0 would collapse the window and make step moves stand still.
int GridW() { return std::max(Gorm().GridWidth, 1); }
int GridH() { return std::max(Gorm().GridHeight, 1); }

// The items of the popup in menu order: name, caption; null: a separator.
constexpr const char* kPopupItems[][2] = {
    {"PopUndo", "Undo\tCtrl+Z"},    {"PopRedo", "Redo\tCtrl+Alt+Z"}, {nullptr, nullptr},
    {"PopSelAll", "Select all"},    {nullptr, nullptr},              {"PopDel", "Delete\tDel"},
    {"PopCut", "Cut\tCtrl+X"},      {"PopCopy", "Copy\tCtrl+C"},     {"PopPaste", "Paste\tCtrl+V"},
    {"MmMultiCopy", "Multiple copy..."}, {"MmMoveUp", "Layer up"},    {"MmMoveDn", "Layer down"},
    {"MmMovTop", "To top layer"},   {"MmMovbutton", "To bottom layer"},
};

// The drawing-order and multiple-copy items, of the main window and of the
// page's popup.
constexpr const char* kMainOrderItems[] = {"MmMoveUp", "MmMovDn", "MmMovTop", "MmMovbutton", "MmMultiCopy"};
// These names have to match entries of kPopupItems. UpdateEditState passes over a name that
// PopItem doesn't find, so a misspelt one would raise no error and its item would simply stay
// disabled.
constexpr const char* kPopupOrderItems[] = {"MmMultiCopy", "MmMoveUp", "MmMoveDn", "MmMovTop", "MmMovbutton"};

} // namespace

TImagePage* FirstPage() { return g_firstPage; }
void SetFirstPage(TImagePage* page) { g_firstPage = page; }
TImagePage* ImagePage() { return g_imagePage; }
void SetImagePage(TImagePage* page) { g_imagePage = page; }

// Each call first drops the entries whose window has been destroyed, since a QPointer turns null
// by itself. The list can therefore shrink between two calls, and an index is good only until the
// next one.
QList<QPointer<TImagePage>>& ImagePageWins()
{
    static QList<QPointer<TImagePage>> wins;
    wins.removeAll(nullptr);
    return wins;
}

// An absent page gives the size of the list, not -1, so the result must be compared with the count
// before it is used as an index.
int IndexOfImagePageWin(const TImagePage* page)
{
    const QList<QPointer<TImagePage>>& wins = ImagePageWins();
    for (qsizetype i = 0; i < wins.size(); ++i)
        if (wins[i] == page)
            return int(i);
    return int(wins.size());
}

TImagePage::TImagePage(QWidget* owner) : QWidget(owner), TPageMouse(*this, ed::kImagePagePolicy)
{
    setObjectName(QStringLiteral("ImagePage"));
    // Qt doesn't erase the background of an opaque widget, so painting has to cover every pixel of
    // the area asked for, or old content stays visible.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    ToolType = 0;
    // Image has the panel's own size, without zoom or grid, and serves BuildMonoImage. Negative
    // screen sizes become 0.
    Image.SetSize(std::max(KaType().ScreenWidth, 0), std::max(KaType().ScreenHeight, 0));
    // The popup comes before the rest because PopItem, and through it UpdateEditState, reads
    // through PgPopMm. History.Changed is set last, so the History.Clear in FormCreate runs before
    // this callback is in place.
    BuildPopup();
    FormCreate();
    // Undo and Redo follow the steps the screen holds, however they came.
    History.Changed = [this] { RequestEditState(); };
}

TImagePage::~TImagePage()
{
    // Objects go before the window they report to.
    DeleteAllObjs();
    History.Clear();
    if (g_imagePage == this)
        g_imagePage = nullptr;
    if (g_firstPage == this)
        g_firstPage = nullptr;
    // The page is still a live QObject in its destructor body, so its QPointer isn't null yet and
    // the purge in ImagePageWins would keep it; it has to be removed by address.
    ImagePageWins().removeAll(this);
}

void TImagePage::BuildPopup()
{
    PgPopMm = new QMenu(this);
    PgPopMm->setObjectName(QStringLiteral("PgPopMm"));
    // Every item starts disabled and waits for UpdateEditState to switch it on. The part of a
    // caption after the tab is only the key text shown at the right of the menu; it binds no key.
    for (const auto& [name, caption] : kPopupItems) {
        if (!name) {
            PgPopMm->addSeparator();
            continue;
        }
        QAction* item = PgPopMm->addAction(QString::fromLatin1(caption));
        item->setObjectName(QString::fromLatin1(name));
        item->setEnabled(false);
    }
    const std::pair<const char*, void (TImagePage::*)()> handlers[] = {
        {"PopUndo", &TImagePage::PopUndoClick}, {"PopRedo", &TImagePage::PopRedoClick},
        {"PopSelAll", &TImagePage::PopSelAllClick}, {"PopDel", &TImagePage::PopDelClick},
        {"PopCut", &TImagePage::PopCutClick},   {"PopCopy", &TImagePage::PopCopyClick},
        {"PopPaste", &TImagePage::PopPasteClick},
    };
    // The handlers are found by object name, so each name here must also stand in kPopupItems;
    // otherwise PopItem returns null and the connection fails.
    for (const auto& [name, handler] : handlers)
        connect(PopItem(name), &QAction::triggered, this, handler);
    const std::pair<const char*, void (TImagePage::*)()> order[] = {
        {"MmMoveUp", &TImagePage::MmMoveUpClick}, {"MmMoveDn", &TImagePage::MmMoveDnClick},
        {"MmMovTop", &TImagePage::MmMovTopClick}, {"MmMovbutton", &TImagePage::MmMovbuttonClick},
        {"MmMultiCopy", &TImagePage::MmMultiCopyClick},
    };
    for (const auto& [name, handler] : order)
        connect(PopItem(name), &QAction::triggered, this, handler);
    // Del works on the page without the popup open.
    QAction* del = PopItem("PopDel");
    // The action must also be added to the page itself, as its shortcut context is the widget that
    // holds it and that widget's children. A disabled action ignores its shortcut, so the Del key
    // works only while UpdateEditState has PopDel enabled, that is, with something selected.
    del->setShortcut(QKeySequence(Qt::Key_Delete));
    del->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(del);
}

QAction* TImagePage::PopItem(const char* name) const
{
    return PgPopMm->findChild<QAction*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
}

// ---------------------------------------------------------------- life cycle

QSize TImagePage::ClientSize() const
{
    return {KaType().ScreenWidth * Zoom * GridW(), KaType().ScreenHeight * Zoom * GridH()};
}

void TImagePage::FormCreate()
{
    // Zoom is a factor in ClientSize and in the bounds AttachObj gives, so a stored 0 is raised to
    // 1; otherwise the window and its objects would have no size.
    Zoom = std::max(Gorm().PageZoom, 1);
    // The opener sizes the window for the zoom afterwards.
    resize(KaType().ScreenWidth, KaType().ScreenHeight);
    DeleteAllObjs();
    History.Clear();
    ed::PageHost().ResetObjToolButtons();
}

// The window is fixed at the client size for the listed factors only. At zoom 2 with a grid width
// of 1, a screen 192 wide gives a window 384 wide; a zoom of 3 would leave the window as it was.
void TImagePage::FormResize()
{
    switch (Zoom) {
    case 1: case 2: case 4: case 8: case 16:
        setFixedSize(ClientSize());
        break;
    default:
        break;
    }
}

void TImagePage::resizeEvent(QResizeEvent* event) { QWidget::resizeEvent(event); }

// The frame is looked up on each call, and a page without one just keeps the title on itself.
// Restore reads windowTitle to name the page when it reports a load.
void TImagePage::SetCaption(const QString& caption)
{
    setWindowTitle(caption);
    if (QMdiSubWindow* frame = ed::FrameOf(this))
        frame->setWindowTitle(caption);
}

void TImagePage::DrawGridDots() { update(); }

void TImagePage::SetZoom(int zoom)
{
    ed::TPageHost& host = ed::PageHost();
    for (const char* item : {"MmPgSize100", "MmPgSize200", "MmPgSize400"})
        host.SetChecked(item, false);
    // The objects get the new factor as an argument, but FormResize reads the member through
    // ClientSize, so Zoom must be assigned before that call. The frame is fitted last, once the
    // page has its new size.
    for (const std::unique_ptr<TKaObj>& obj : Objects)
        obj->SetObjSize(zoom);
    host.SetChecked(zoom == 1 ? "MmPgSize100" : zoom == 2 ? "MmPgSize200" : "MmPgSize400", true);
    // The buttons stop at the ends of the range: zoom 1 allows only zooming in, 2 allows both and
    // 4 only zooming out. A factor other than 1 or 2 marks the 400 item.
    host.SetEnabled({"TbZoomIn"}, zoom <= 2);
    host.SetEnabled({"TbZoomOut"}, zoom != 1);
    Zoom = zoom;
    FormResize();
    ed::FitFrameToPage(this);
    DrawGridDots();
}

void TImagePage::FormActivate()
{
    if (TransferLock())
        return;
    TProjectModel& g = Gorm();
    ui::LoadFormLan(*this, g.LangIndex);
    // The page is made current before CurrentPageChanged goes out, so that a listener asking
    // ImagePage gets this page and not the one before it. Any view mode except 2 becomes 1, the
    // editing mode.
    SetImagePage(this);
    if (g.ViewMode != 2)
        g.ViewMode = 1;
    emit prj::Notifier().CurrentPageChanged();
    if (g.ViewMode == 1 && CurObj)
        prj::ProjectHost().CommitInspectorEdit();

    ed::TPageHost& host = ed::PageHost();
    if (Selection.empty()) {
        host.DisableTextToolBar();
        host.ShowTextBox({});
    }
    if (CurObj)
        ShowObjText(CurObj);
    host.SetEnabled({"TbZoomIn"}, Zoom != 4);
    host.SetEnabled({"TbZoomOut"}, Zoom != 1);
    host.SetEnabled({"MmSave", "MmPgDataSave", "TbSave", "MmClosePrj"}, true);
    RequestEditState();
    // Both kinds of screen pass through here. The branch for the boot screen below turns the two
    // print items on again, so it must stay after this call.
    host.SetEnabled({"MmAddPg", "TbAddPg", "MmComRead", "TbComRead", "MmComWrt", "TbComWrt", "TbTranslate",
                        "MmTranslate", "MmPrint", "TbPrint", "MmPgJump", "MmBuzzerSet", "MmLedSet"},
        false);
    if (g.ViewMode == 2) {
        host.SetEnabled({"MmView", "TbViewPg", "MmSaveAs"}, false);
        host.SetEnabled({"MmClosePrj"}, true);
        host.DisableTextToolBar();
        host.ShowTextBox({});
        const int i = IndexOfImagePageWin(this);
        const int count = int(ImagePageWins().size());
        // With three windows, index 0 has only a next screen, index 1 has both neighbours and
        // index 2 has only a previous one.
        host.SetEnabled({"TbNextPg"}, i < count - 1);
        host.SetEnabled({"TbPrePg"}, i >= 1);
        // The user-menu screens are looked at, not edited.
        ClearSelection();
        GeomKind = 0;
        ToolType = 0;
        host.ResetObjToolButtons();
    } else {
        host.SetEnabled({"MmPrint", "TbPrint", "MmView", "TbViewPg", "MmSaveAs"}, true);
        if (!CurObj)
            host.ShowTextBox({});
        // The object tools and the Objects menu follow the boot screen
        // becoming current (the main window's enabling).
    }
    RequestEditState();
}

void TImagePage::closeEvent(QCloseEvent* event)
{
    if (TransferLock()) {
        event->ignore();
        if (QWidget* frame = ed::FrameOf(this))
            frame->showMinimized();
        return;
    }
    if (this != FirstPage()) {
        // A user-menu screen closes to an icon; its window stays with the menu.
        event->ignore();
        if (QWidget* frame = ed::FrameOf(this))
            frame->showMinimized();
        RequestEditState();
        return;
    }
    // Storing has to come before SetFirstPage(nullptr): StoreObjects chooses the start-screen
    // record by comparing this page with FirstPage, and would otherwise go by MenuIndex. Both
    // pointers are reset before the signal, so listeners no longer find the closing page.
    if (Gorm().Modified)
        StoreObjects();
    SetFirstPage(nullptr);
    if (ImagePage() == this)
        SetImagePage(nullptr);
    emit prj::Notifier().CurrentPageChanged();
    event->accept();
}

// ---------------------------------------------------------------- stored form

std::unique_ptr<TKaObj> TImagePage::CreateObj(TKaObjType type) { return prj::CreateImageObj(type, Zoom); }

// Takes ownership and appends the object at the back of Objects. The parent is set first, so the
// repaint requests that follow have a window to go to. The size comes from the bitmap times the
// zoom: 16 by 8 at zoom 2 becomes 32 by 16, while the position is kept as read. The returned
// reference outlives growth of the vector, as only the owning pointers move.
TKaObj& TImagePage::AttachObj(std::unique_ptr<TKaObj> obj)
{
    obj->SetParent(this);
    obj->SetBounds(obj->Left(), obj->Top(), obj->Bmp.Width() * Zoom, obj->Bmp.Height() * Zoom);
    obj->RecordSelRgn();
    obj->BmpRePaint();
    obj->Invalidate();
    Objects.push_back(std::move(obj));
    return *Objects.back();
}

// The objects read are added to those already there; nothing is cleared. A caller that wants to
// replace the screen, as Restore does, must call DeleteAllObjs first.
prj::PageLoadResult TImagePage::LoadObjects(std::span<const std::uint8_t> stream)
{
    std::vector<std::unique_ptr<TKaObj>> read;
    prj::PageLoadResult result = prj::LoadImageObjects(read, Zoom, stream);
    for (std::unique_ptr<TKaObj>& obj : read)
        AttachObj(std::move(obj));
    update();
    return result;
}

// The boot screen, and any page with a negative MenuIndex, writes to the start-screen record,
// which is created when absent. Another page writes only to an existing record at its MenuIndex;
// with an index out of range or a null entry, nothing is stored and the result is 0. On success
// the record also becomes CurPageRec.
int TImagePage::StoreObjects()
{
    TProjectModel& g = Gorm();
    PgDataStr* rec = nullptr;
    if (this == FirstPage() || MenuIndex < 0) {
        if (!g.StartScreenRec)
            g.StartScreenRec = std::make_unique<PgDataStr>();
        rec = g.StartScreenRec.get();
    } else if (std::size_t(MenuIndex) < g.UserMenuRecs.size() && g.UserMenuRecs[std::size_t(MenuIndex)]) {
        rec = g.UserMenuRecs[std::size_t(MenuIndex)].get();
    }
    if (!rec)
        return 0;
    std::vector<std::uint8_t> stream;
    prj::WriteImageObjRecs(prj::ObjPointers(Objects), stream, 0);
    rec->Data = std::move(stream);
    g.CurPageRec = rec;
    return rec->Size();
}

std::size_t TImagePage::BuildMonoImage(std::vector<std::uint8_t>& buffer, std::size_t offset)
{
    return prj::BuildMonoImage(Objects, Image, buffer, offset);
}

// References are dropped before Objects.clear destroys what they point to: Selection and CurObj
// hold plain pointers that would dangle afterwards.
void TImagePage::DeleteAllObjs()
{
    ForgetAllObjects();
    Selection.clear();
    CurObj = nullptr;
    Objects.clear();
    update();
}

// ---------------------------------------------------------------- painting

bool TImagePage::IsSelected(const gfx::Control& obj) const { return Selection.Contains(obj); }

void TImagePage::InvalidateArea(const QRect& area) { update(area); }

// The picture is drawn at the window's zoomed size. A new QImage has undefined pixels, so
// PaintArea is given the full rectangle to fill.
QImage TImagePage::PaintedImage() const
{
    const QSize size = ClientSize();
    QImage image(size, QImage::Format_RGB32);
    PaintArea(image, image.rect());
    return image;
}

void TImagePage::paintEvent(QPaintEvent* event) { PaintChanged(event); }

void TImagePage::contextMenuEvent(QContextMenuEvent* event)
{
    if (TransferLock())
        return;
    PgPopMm->popup(event->globalPos());
}

void TImagePage::keyPressEvent(QKeyEvent* event)
{
    // The typed full stop deletes, as Del does.
    if (!TransferLock() && event->text() == QStringLiteral("."))
        PopDelClick();
}

void TImagePage::mousePressEvent(QMouseEvent* event) { MousePress(event); }
void TImagePage::mouseDoubleClickEvent(QMouseEvent* event) { MouseDoubleClick(event); }
void TImagePage::mouseMoveEvent(QMouseEvent* event) { MouseMove(event); }
void TImagePage::mouseReleaseEvent(QMouseEvent* event) { MouseRelease(event); }

// ---------------------------------------------------------------- mouse editing

// User-menu screens are looked at, not edited.
bool TImagePage::ToolsLive() const { return Gorm().ViewMode != 2; }

bool TImagePage::BeginEmptyPress(Qt::MouseButton button)
{
    if (TransferLock())
        return false;
    ed::TPageHost& host = ed::PageHost();
    host.SetEnabled({"TbMemo", "TbMemo_Lab"}, false);
    TakeFocus();
    // A right press ends a polyline and any tool, and clears the selection.
    if (button == Qt::RightButton)
        host.SelectPointerTool();
    return true;
}

// Only the pointer changes here; unlike FormActivate, this sends no CurrentPageChanged and leaves
// the menus alone.
void TImagePage::MakeCurrent() { SetImagePage(this); }

int TImagePage::NotifiedPageNo() const { return prj::kImagePage; }

// The state and font controls go off for any selection, but the text is shown only when one object
// is selected, since the text box can serve just one.
void TImagePage::ShowPressedObj(TKaObj& obj)
{
    if (Selection.empty())
        return;
    ed::TPageHost& host = ed::PageHost();
    host.SetEnabled({"TbState_Box", "TbState_Lab", "TbState_UD", "TbFont_Box", "TbFont_Lab"}, false);
    if (Selection.size() == 1)
        ShowObjText(&obj);
}

// ---------------------------------------------------------------- selection

void TImagePage::ClearSelection() { Selection.DeselectAll(); }
void TImagePage::Select(TKaObj& obj) { Selection.Select(obj); }

// ---------------------------------------------------------------- undo

TSnapshotRec TImagePage::MakeSnapshot() const
{
    TSnapshotRec snapshot;
    prj::WriteImageObjRecs(prj::ObjPointers(Objects), snapshot.Data, 0);
    return snapshot;
}

// Must run before the edit, because the snapshot has to hold the state that undo returns to.
void TImagePage::RecordUndo()
{
    MarkModified();
    History.Record(MakeSnapshot());
}

// An empty step means the history had nothing to give, and the screen stays as it is. A step with
// empty data is a valid screen without objects, so the old ones are deleted and nothing is loaded.
// All objects are created anew, so no TKaObj pointer from before the call may be used after it,
// and the selection ends up empty.
void TImagePage::Restore(std::optional<TSnapshotRec> step)
{
    if (!step)
        return;
    DeleteAllObjs();
    if (!step->Data.empty())
        prj::ReportPageLoad(LoadObjects(step->Data), windowTitle());
    MarkModified();
    update();
}

void TImagePage::Undo()
{
    // The lambda lets the history take the present state for the opposite direction. TakeUndo
    // returns before Restore starts, so that state still has all the objects.
    Restore(History.TakeUndo([this] { return MakeSnapshot(); }));
}

void TImagePage::Redo()
{
    Restore(History.TakeRedo([this] { return MakeSnapshot(); }));
}

void TImagePage::PopUndoClick()
{
    // The batch lasts until the end of the function, so the requests raised while the screen is
    // rebuilt lead to one edit-state update.
    const TEditStateBatch batch(*this);
    Undo();
}

void TImagePage::PopRedoClick()
{
    const TEditStateBatch batch(*this);
    Redo();
}

// ---------------------------------------------------------------- commands

void TImagePage::PopDelClick()
{
    if (Gorm().ViewMode == 2)
        return;
    MarkModified();
    // The snapshot is taken while the objects still exist. Their addresses are copied next,
    // because Selection is emptied before erase_if destroys them; after that, gone may serve only
    // to compare addresses, never to reach an object.
    RecordUndo();
    const std::vector<TKaObj*> gone = Selection.Items();
    Selection.clear();
    std::erase_if(Objects, [&gone](const std::unique_ptr<TKaObj>& obj) {
        return std::ranges::find(gone, obj.get()) != gone.end();
    });
    for (TKaObj* obj : gone)
        ForgetObject(obj);
    CurObj = nullptr;
    update();
    RequestEditState();
    ed::TPageHost& host = ed::PageHost();
    host.DisableTextToolBar();
    host.SetEnabled({"TbState_Lab", "TbState_UD", "TbState_Box", "TbFont_Lab", "TbFont_Box"}, false);
}

void TImagePage::PopCutClick()
{
    PopCopyClick();
    PopDelClick();
    RequestEditState();
    MarkModified();
}

void TImagePage::PopCopyClick()
{
    std::vector<std::uint8_t> stream;
    prj::WriteImageObjRecs(Selection, stream, 0);
    ed::PutOnClipboard(ed::ClipFormat::Selection, stream);
    RequestEditState();
}

void TImagePage::PopPasteClick()
{
    if (Gorm().ViewMode == 2)
        return;
    // stream is a span and owns no bytes, so block has to stay in scope until PasteObjects has
    // read it. The undo step is recorded only after the framing has been accepted, so a refused
    // block adds none.
    if (const std::optional<QByteArray> block = ed::ClipboardBlock(ed::ClipFormat::Selection)) {
        std::span<const std::uint8_t> stream;
        const ka::Result framed = prj::ClipboardStream(
            {reinterpret_cast<const std::uint8_t*>(block->constData()), std::size_t(block->size())}, stream);
        // A block with bad framing pastes nothing.
        if (framed) {
            RecordUndo();
            prj::ReportPageLoad(PasteObjects(stream), windowTitle());
        } else {
            ui::ShowError(framed.Error);
        }
    }
    MarkModified();
    RequestEditState();
}

// The old selection is dropped first, so that afterwards exactly the pasted objects are selected.
// The multiple copy depends on this when it takes the front of the selection as its new copy.
prj::PageLoadResult TImagePage::PasteObjects(std::span<const std::uint8_t> stream)
{
    ClearSelection();
    std::vector<std::unique_ptr<TKaObj>> read;
    prj::PageLoadResult result = prj::LoadImageObjects(read, Zoom, stream);
    for (std::unique_ptr<TKaObj>& obj : read)
        Select(AttachObj(std::move(obj)));
    emit prj::Notifier().SelectionChanged();
    update();
    return result;
}

void TImagePage::PopSelAllClick()
{
    if (Gorm().ViewMode == 2)
        return;
    ClearSelection();
    for (const std::unique_ptr<TKaObj>& obj : Objects)
        Select(*obj);
    RequestEditState();
}

// ---------------------------------------------------------------- edit state

void TImagePage::UpdateEditState()
{
    ed::TPageHost& host = ed::PageHost();
    const auto popup = [this](std::initializer_list<const char*> names, bool on) {
        for (const char* name : names)
            if (QAction* item = PopItem(name))
                item->setEnabled(on);
    };
    const auto orderItems = [&](bool on) {
        for (const char* name : kMainOrderItems)
            host.SetEnabled({name}, on);
        for (const char* name : kPopupOrderItems)
            popup({name}, on);
    };
    // The whole-page items are off, not hidden: nothing would show them
    // again when a screen page comes back.
    host.SetEnabled({"MmCopyAll", "MmPasteAll"}, false);
    if (Gorm().ViewMode == 2) {
        host.SetEnabled({"TbDel", "TbCut", "TbCopy", "TbPaste", "TbUndo", "TbRedo", "MmDel", "MmCut", "MmCopy",
                            "MmPaste", "TbStepUp", "TbStepDown", "TbStepLeft", "TbStepRight", "TbSideUp",
                            "TbSideDown", "TbSideLeft", "TbSideRight"},
            false);
        popup({"PopDel", "PopCut", "PopCopy", "PopPaste", "PopSelAll"}, false);
        orderItems(false);
        return;
    }
    host.SetEnabled({"MmModemSet", "MmFunKeySet", "MmPLCSet", "MmHMIProto", "MmPLCRangeSet", "MmUserLevel",
                        "MmAutoSave"},
        false);
    popup({"PopSelAll"}, !Objects.empty());
    // The order items start off and come back only for a single selected object. With two objects
    // selected, delete, cut, copy, the step moves and the side alignment are on, but the order
    // items stay off.
    orderItems(false);
    if (!Selection.empty()) {
        if (Selection.size() == 1) {
            orderItems(true);
            ShowObjText(Selection.front());
            host.SetupTextToolBar(Selection.front());
        } else {
            // This update also writes state: with no object or several selected, CurObj becomes
            // null, which turns the four drawing-order commands into no-ops.
            CurObj = nullptr;
        }
        host.SetEnabled({"TbDel", "TbCut", "TbCopy", "MmDel", "MmCut", "MmCopy", "TbStepUp", "TbStepDown",
                            "TbStepLeft", "TbStepRight", "PostSetToolBar"},
            true);
        if (Selection.size() > 1) {
            host.SetEnabled({"TbSideUp", "TbSideDown", "TbSideLeft", "TbSideRight"}, true);
            host.DisableTextToolBar();
            host.ShowTextBox({});
        }
        popup({"PopDel", "PopCut", "PopCopy"}, true);
    } else {
        CurObj = nullptr;
        host.SetEnabled({"TbDel", "TbCut", "TbCopy", "MmDel", "MmCut", "MmCopy", "TbStepUp", "TbStepDown",
                            "TbStepLeft", "TbStepRight", "TbSideUp", "TbSideDown", "TbSideLeft", "TbSideRight",
                            "TbState_Lab", "TbState_UD", "TbState_Box", "TbFont_Lab", "TbFont_Box"},
            false);
        host.DisableTextToolBar();
        host.ShowTextBox({});
        popup({"PopDel", "PopCut", "PopCopy"}, false);
    }
    emit prj::Notifier().SelectionChanged();
    const bool paste = ImagePage() && ed::ClipboardHolds(ed::ClipFormat::Selection) && ImagePageWins().isEmpty();
    host.SetEnabled({"TbPaste", "MmPaste"}, paste);
    popup({"PopPaste"}, paste);
    host.SetEnabled({"MmUndo", "TbUndo"}, History.CanUndo());
    popup({"PopUndo"}, History.CanUndo());
    host.SetEnabled({"MmRedo", "TbRedo"}, History.CanRedo());
    popup({"PopRedo"}, History.CanRedo());
}

void TImagePage::ShowObjText(TKaObj* obj)
{
    if (!obj)
        return;
    ed::TPageHost& host = ed::PageHost();
    host.SetupTextToolBar(obj);
    // Switched off after SetupTextToolBar, so the state controls end up disabled whatever that
    // call set for the object.
    host.SetEnabled({"TbState_Box", "TbState_Lab", "TbState_UD"}, false);
    if (obj->ObjType == otStaticText)
        ShowTextLine(obj);
    else
        host.ShowTextBox({});
}

void TImagePage::ShowTextLine(TKaObj* obj)
{
    if (Gorm().ViewMode != 1 || !obj)
        return;
    const auto* txt = dynamic_cast<const TStTxt*>(obj);
    ed::TTextBox box;
    box.Enabled = true;
    box.LineUpDownShown = true;
    // Only the first line of the text is shown; an object without lines, or one that isn't a
    // TStTxt, gives an empty but enabled box.
    box.Text = txt && !txt->Lines.empty() ? txt->Lines.front().text : QString();
    ed::PageHost().ShowTextBox(box);
}

// ---------------------------------------------------------------- arrangement

void TImagePage::MmMovTopClick()
{
    if (!CurObj)
        return;
    ed::MoveToTop(Objects, CurObj);
    MarkModified(); // a new order must not be lost on close
    update();
}

void TImagePage::MmMovbuttonClick()
{
    if (!CurObj)
        return;
    ed::MoveToBottom(Objects, CurObj);
    MarkModified();
    update();
}

void TImagePage::MmMoveUpClick()
{
    // The step can find nothing to pass, so the project is marked modified only when the order
    // really changed. A null CurObj ends the test before MoveOneStep is called.
    if (CurObj && ed::MoveOneStep(Objects, CurObj, 0, Overlaps) != ed::OrderChange::None)
        MarkModified();
    update();
}

void TImagePage::MmMoveDnClick()
{
    if (CurObj && ed::MoveOneStep(Objects, CurObj, 1, Overlaps) != ed::OrderChange::None)
        MarkModified();
    update();
}

void TImagePage::AlignSelection(int mode)
{
    ed::AlignObjects(Objects, Selection, mode);
    MarkObjectsChanged();
    FormResize();
    DrawGridDots();
}

void TImagePage::StepSelection(int dir)
{
    // One panel pixel at the page's own zoom, as on screen pages.
    const int grid = dir == ed::sdUp || dir == ed::sdDown ? GridH() : GridW();
    // The distance is in window pixels: at zoom 4 with a grid height of 2, a step up or down is 8.
    // ClientSize is passed in the same zoomed units.
    ed::StepObjects(Selection, dir, std::max(Zoom, 1) * grid, ClientSize());
    MarkObjectsChanged();
    FormResize();
    update();
}

void TImagePage::MmMultiCopyClick()
{
    if (Gorm().ViewMode != 1)
        return;
    // The dialog copies on the boot screen through this page's clipboard
    // commands; each paste records its own undo step.
    ed::SetBootScreenMultiCopy([](const ed::TMultiCopySettings& settings) {
        // The page is looked up when the command runs, not captured when the dialog opens, so a
        // boot screen closed in the meantime gives null and nothing is copied. Exactly one object
        // must be selected as the source.
        TImagePage* page = FirstPage();
        if (!page || page->Selection.size() != 1)
            return;
        // One edit-state update for the whole command, not one per copy.
        const TEditStateBatch batch(*page);
        // The source pointer stays valid through the loop, as pasting only appends to Objects. It
        // is kept because each paste replaces the selection.
        TKaObj* cur = page->CurObj ? page->CurObj : page->Selection.front();
        page->PopCopyClick();
        const int zoom = std::max(page->Zoom, 1);
        // Gaps are turned into window pixels: a gap of 3 with a grid of 1 at zoom 2 is 6.
        const int gapX = settings.GapH * GridW() * zoom, gapY = settings.GapV * GridH() * zoom;
        ed::TAddrSteps steps;
        for (const ed::TCopyCell cell : ed::CopyCells(settings.H, settings.V)) {
            const std::size_t before = page->Objects.size();
            page->PopPasteClick();
            // An unchanged object count shows that this paste added nothing. Without the test, the
            // code below would move an object that isn't a new copy.
            if (page->Objects.size() == before || page->Selection.empty())
                continue;
            TKaObj& copy = *page->Selection.front();
            const QSize size(copy.Bmp.Width() * zoom, copy.Bmp.Height() * zoom);
            const QPoint at = ed::CopyPlace(copy.BoundsRect().topLeft(), size, cell, gapX, gapY, page->ClientSize());
            copy.SetBounds(at.x(), at.y(), size.width(), size.height());
            copy.RecordSelRgn();
            if (settings.StepAddr)
                ed::IncObjAddr(copy, ed::CopyNumber(cell, settings.H, settings.V, settings.Numbering), &steps);
        }
        // The selection holds the last copy by now, so the source is selected again. CurObj is set
        // by hand because Select changes only the selection.
        page->ClearSelection();
        page->Select(*cur);
        page->CurObj = cur;
        cur->RecordSelRgn();
        page->update();
        page->RequestEditState();
    });
    ed::DialogRequest request;
    request.Kind = ed::DialogKind::MultiCopy;
    request.Owner = this;
    ed::OpenDialog(request);
}
