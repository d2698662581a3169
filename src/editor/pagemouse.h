#pragma once
// The mouse editing both page windows share: drawing with the tools (a
// dragged rectangle or a polyline), the rubber band, moving the selection
// and resizing one object by its outline, the double-click and the inverting
// lines painted over the page. The screen page window and the image page
// derive from it, hand it their objects, selection and zoom, and keep their
// differences in a policy.
#include "objects/kaobj.h"
#include "objects/kaobjtype.h"
#include "objects/objselection.h"

#include <QHash>
#include <QImage>
#include <QPoint>
#include <QRegion>
#include <QSize>
#include <QString>
#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class QMouseEvent;
class QPaintEvent;
class QWidget;

// The state of a mouse event: buttons held, modifier keys, and whether it
// is the second press of a double-click.
struct TMouseShift {
    Qt::MouseButtons Buttons;
    Qt::KeyboardModifiers Keys;
    bool Double = false;
};

namespace ed {

// The rules on which the screen page and the image page differ.
struct TPageEditPolicy {
    // A press commits the inspector's pending edit first.
    bool CommitInspectorEdit = true;
    // Ending a polyline first checks that the panel image has room; a new
    // object is refused when the image would overflow.
    bool PanelImageChecks = true;
    // Ctrl on a press abandons a polyline (else a right press does, by
    // choosing the pointer tool).
    bool CtrlCancelsPolyline = true;
    // The rubber band catches objects it meets (else: objects with a corner
    // inside it).
    bool RubberCatchesTouching = true;
    // A finished move or resize is an undo step, and positions left of or
    // above the page become 0.
    bool DragIsUndoStep = true;
    bool DropClampedToPage = true;
    // While several objects are selected a double-click opens nothing.
    bool DblClickNeedsSingle = true;
    // Outside editing a move over an object changes nothing, not even the
    // status bar.
    bool QuietOutsideEditing = false;
};

inline constexpr TPageEditPolicy kScreenPagePolicy{};
inline constexpr TPageEditPolicy kImagePagePolicy{
    .CommitInspectorEdit = false,
    .PanelImageChecks = false,
    .CtrlCancelsPolyline = false,
    .RubberCatchesTouching = false,
    .DragIsUndoStep = false,
    .DropClampedToPage = false,
    .DblClickNeedsSingle = false,
    .QuietOutsideEditing = true,
};

} // namespace ed

class TPageMouse {
public:
    static constexpr int kMaxPolyPts = 100;

    TPageMouse(QWidget& window, const ed::TPageEditPolicy& policy);
    virtual ~TPageMouse();
    TPageMouse(const TPageMouse&) = delete;
    TPageMouse& operator=(const TPageMouse&) = delete;

    std::uint8_t IgnoreMouseUp = 0;
    QPoint DragStart, DragEnd;
    std::array<QPoint, kMaxPolyPts> PolyPts{};
    int PolyCount = 0;
    QPoint RubberEnd;
    std::vector<TKaObj*> Overlaps; // owning nothing
    int HandleFlags = 0;
    std::array<QPoint, 4> RubberPts{};
    std::uint16_t ToolType = 0;
    int GeomKind = 0;

    // --- the empty page: drawing tools and rubber band ---
    void FormMouseDown(Qt::MouseButton button, TMouseShift shift, int x, int y);
    void FormMouseMove(TMouseShift shift, int x, int y);
    void FormMouseUp(Qt::MouseButton button, TMouseShift shift, int x, int y);
    // Creates an object of type with its top-left corner at corner (shapes
    // take DragStart, DragEnd and the polyline instead); false when none.
    bool CreateObjInRect(TKaObjType type, QPoint corner);
    void CancelPolyline();
    bool CreationTool() const;
    // The page's part of choosing the pointer tool: a polyline in progress
    // is abandoned, the arrow shown, no tool.
    void PointerToolChosen();
    void SelectInRubber();
    int SnapX(int x) const;
    int SnapY(int y) const;

    // --- objects: selecting, moving, resizing, double-click ---
    void ObjMouseDown(TKaObj& obj, Qt::MouseButton button, TMouseShift shift, int x, int y);
    void ObjMouseMove(TKaObj& obj, TMouseShift shift, int x, int y);
    void ObjMouseUp(TKaObj& obj, Qt::MouseButton button, TMouseShift shift, int x, int y);
    void ObjDblClick(TKaObj& obj);
    // The cursor the zone under (x, y) of obj gives (object pixels, snapped).
    Qt::CursorShape ZoneCursor(const TKaObj& obj, int x, int y) const;
    Qt::CursorShape ObjCursor(const TKaObj& obj) const;
    // The topmost object under the window point, or null.
    TKaObj* ObjectAt(QPoint point) const;
    // "Static Text (3,4) [W=16,H=8] " of obj.
    QString ObjectStatusText(const TKaObj& obj) const;
    // The outline of obj is drawn (while its dialog is open, for one).
    bool OutlineShown(const TKaObj& obj) const;

    // --- what the window supplies ---
    virtual QSize ClientSize() const = 0;
    virtual std::unique_ptr<TKaObj> CreateObj(TKaObjType type) = 0;
    virtual TKaObj& AttachObj(std::unique_ptr<TKaObj> obj) = 0;
    virtual void RecordUndo() = 0;
    virtual void UpdateEditState() = 0;
    // The menus and tools follow this window's edit state: now, or once when
    // the outermost TEditStateBatch on it ends.
    void RequestEditState();
    virtual void Select(TKaObj& obj) = 0;
    virtual void ClearSelection() = 0;

protected:
    // The window's Qt mouse events, handed on.
    void MousePress(QMouseEvent* event);
    void MouseDoubleClick(QMouseEvent* event);
    void MouseMove(QMouseEvent* event);
    void MouseRelease(QMouseEvent* event);
    // The rubber band, the polyline and the outlines, drawn inverting, within
    // area (the whole image when empty).
    void PaintOverlay(QImage& image, const QRect& area = {}) const;
    // What the overlay covers now: a strip along each of its lines, or the
    // box around them all when they are many.
    QRegion OverlayArea() const;
    // The overlay changed from covering before: that area is painted again.
    void UpdateOverlay(const QRegion& before);
    // The page as the window shows it (white, the objects in drawing order,
    // the grid dots and the overlay) painted into area of image, which is
    // as large as the window; no pixel outside area changes.
    void PaintArea(QImage& image, const QRect& area) const;
    // The window's paint event: only the area that changed is painted again,
    // into a picture kept from one paint to the next.
    void PaintChanged(QPaintEvent* event);
    // The kept picture is no longer needed (the page shows something else).
    void DropPaintFrame() { frame_ = QImage(); }
    // obj is going away: nothing here may point at it any more.
    void ForgetObject(const TKaObj* obj);
    void ForgetAllObjects();
    void XorOutline(TKaObj& obj);
    void ClearOutlines();
    void ClampSelectionStep(int& dx, int& dy) const;
    static void ShiftRegion(TKaObj& obj, int dx, int dy);
    void ShowSelectionStatus(int pointerX, int pointerY);
    bool TransferLock() const;
    void TakeFocus();
    void MarkModified();
    // The page's objects moved, resized or changed otherwise: the project
    // changed and its views hear of it.
    void MarkObjectsChanged();
    // Objects may have gone without this window's doing: nothing here points
    // at one that is no longer on the page.
    void ForgetMissingObjects();

    virtual std::vector<std::unique_ptr<TKaObj>>& EditObjects() = 0;
    virtual const std::vector<std::unique_ptr<TKaObj>>& EditObjects() const = 0;
    virtual TObjSelection& EditSelection() = 0;
    virtual const TObjSelection& EditSelection() const = 0;
    virtual TKaObj*& EditCurObj() = 0;
    virtual int EditZoom() const = 0;
    // The objects are live (a screen page shows its picture while unloaded).
    virtual bool Live() const { return true; }
    // The window is the one being edited now.
    virtual bool Current() const { return true; }
    // The view mode lets this window create, move and resize objects.
    virtual bool ToolsLive() const = 0;
    // The window's own start of a press on the empty page; false ends it.
    virtual bool BeginEmptyPress(Qt::MouseButton button) = 0;
    // The window becomes the current one after a rubber band.
    virtual void MakeCurrent() = 0;
    // The text tool bar follows the pressed object.
    virtual void ShowPressedObj(TKaObj& obj) = 0;
    // After obj's setting dialog closed.
    virtual void AfterObjDialog(TKaObj&) {}
    // A finished drag appended as an undo step.
    virtual void AppendUndoDirect() {}
    // The page the project's notifier names for this window's objects.
    virtual int NotifiedPageNo() const = 0;

    QWidget& window_;
    const ed::TPageEditPolicy policy_;
    TKaObj* pressed_ = nullptr; // holds the mouse from press to release

private:
    friend class TEditStateBatch;
    int editBatch_ = 0;
    bool editStatePending_ = false;

    void ResizeRegion(TKaObj& obj, int& dx, int& dy);
    void Press(QMouseEvent* event, bool isDouble);
    bool IsLive(const TKaObj* obj) const;
    void TakeShapePen(TKaObj& obj);

    bool doublePress_ = false; // the press was a double-click: its release is one too
    QPoint dragAnchor_; // the pointer within the pressed object, as the outlines last followed it
    bool rubberShown_ = false;
    bool polySegmentShown_ = false;
    std::vector<const TKaObj*> outlines_; // objects whose outline is shown
    QHash<const TKaObj*, Qt::CursorShape> cursors_;
    QImage frame_; // what PaintChanged painted last, as large as the window
};

// A command that changes the page many times (a multiple copy pastes every
// copy, an undo takes its step before it reads it back) updates the edit
// state once, when it ends.
class TEditStateBatch {
public:
    explicit TEditStateBatch(TPageMouse& page) : page_(page) { ++page_.editBatch_; }
    ~TEditStateBatch()
    {
        if (--page_.editBatch_ == 0 && std::exchange(page_.editStatePending_, false))
            page_.UpdateEditState();
    }
    TEditStateBatch(const TEditStateBatch&) = delete;
    TEditStateBatch& operator=(const TEditStateBatch&) = delete;

private:
    TPageMouse& page_;
};
