// Presses, drags and releases on objects: selecting, moving the selection,
// resizing one object by its edges, the double-click. A drag moves only the
// selection outlines; the objects follow at the release.
#include "editor/dialogfactory.h"
#include "editor/pagehost.h"
#include "editor/pagemouse.h"
#include "model/projectmodel.h"
#include "objects/geom.h"
#include "objects/kindrules.h"
#include "project/projecthost.h"
#include "project/projectnotifier.h"

#include <QWidget>
#include <algorithm>
#include <iterator>

namespace {

// The edges a drag moves, as bits of HandleFlags. One horizontal and one vertical bit together
// make a corner, such as 0x101 for left and top; 0 means the whole selection moves.
enum : int {
    kLeftEdge = 0x100,
    kRightEdge = 0x1000,
    kTopEdge = 0x1,
    kBottomEdge = 0x10,
};

// At least 1, because the grid size is a divisor in the status text and scales the grab zones.
int GridW() { return std::max(Gorm().GridWidth, 1); }
int GridH() { return std::max(Gorm().GridHeight, 1); }

// The comparisons are strict, so objects that only touch do not overlap: one at 0 with width 16
// and one at 16 give 16 > 16, which is false.
bool Overlap(const TKaObj& a, const TKaObj& b)
{
    return a.Left() + a.Width() > b.Left() && b.Left() + b.Width() > a.Left() && a.Top() + a.Height() > b.Top() &&
           b.Top() + b.Height() > a.Top();
}

} // namespace

// Moves only the outline's corners. The object's own bounds stay until ObjMouseUp reads the
// corners back.
void TPageMouse::ShiftRegion(TKaObj& obj, int dx, int dy)
{
    for (QPoint& corner : obj.SelRgn)
        corner += QPoint(dx, dy);
}

// Toggles: a second call takes the outline away again. The covered area is taken before the
// change, so that lines which vanish are painted over too.
void TPageMouse::XorOutline(TKaObj& obj)
{
    const QRegion before = OverlayArea();
    const auto it = std::ranges::find(outlines_, &obj);
    if (it == outlines_.end())
        outlines_.push_back(&obj);
    else
        outlines_.erase(it);
    UpdateOverlay(before);
}

void TPageMouse::ClearOutlines()
{
    const QRegion before = OverlayArea();
    outlines_.clear();
    UpdateOverlay(before);
}

// Corners and edges are two grid cells deep, the middle zones one cell to either side of the
// centre. With zoom 2 and grid 8 a cell is 16 pixels; on an object of 160x160, x = 10 gives a
// diagonal cursor at y = 10, a horizontal one at y = 80 and the arrow at y = 50. On a small object
// whose zones meet, left and top win, being tested first.
Qt::CursorShape TPageMouse::ZoneCursor(const TKaObj& obj, int x, int y) const
{
    const int z = std::max(EditZoom(), 1);
    const int gw = z * GridW(), gh = z * GridH();
    const int w = obj.Width(), h = obj.Height();
    const bool middleY = h / 2 - gh <= y && y <= h / 2 + gh;
    const bool middleX = w / 2 - gw <= x && x <= w / 2 + gw;
    if (x < 2 * gw) {
        if (y < 2 * gh)
            return Qt::SizeFDiagCursor;
        if (middleY)
            return Qt::SizeHorCursor;
        if (y > h - 2 * gh)
            return Qt::SizeBDiagCursor;
        return Qt::ArrowCursor;
    }
    if (x > w - 2 * gw) {
        if (y < 2 * gh)
            return Qt::SizeBDiagCursor;
        if (middleY)
            return Qt::SizeHorCursor;
        if (y > h - 2 * gh)
            return Qt::SizeFDiagCursor;
        return Qt::ArrowCursor;
    }
    if (middleX && (y < 2 * gh || y > h - 2 * gh))
        return Qt::SizeVerCursor;
    return Qt::ArrowCursor;
}

// The cursor last stored for obj, not one worked out from the pointer now; the arrow if none was
// stored.
Qt::CursorShape TPageMouse::ObjCursor(const TKaObj& obj) const { return cursors_.value(&obj, Qt::ArrowCursor); }

// Prepares what the later move and release work with: the current object, the selection,
// dragAnchor_, HandleFlags and the outlines. The coordinates are relative to obj.
void TPageMouse::ObjMouseDown(TKaObj& obj, Qt::MouseButton button, TMouseShift shift, int x, int y)
{
    if (TransferLock())
        return;
    // Runs before the current object changes below, while the pending edit's object is still the
    // current one.
    if (policy_.CommitInspectorEdit && ToolsLive() && EditCurObj())
        prj::ProjectHost().CommitInspectorEdit();
    if (button == Qt::LeftButton && &obj != EditCurObj()) {
        CancelPolyline();
        EditCurObj() = &obj;
    }
    ed::TPageHost& host = ed::PageHost();
    if (ToolType != 0 || GeomKind != 0) {
        window_.setCursor(Qt::ArrowCursor);
        ToolType = 0;
        GeomKind = 0;
        host.ResetObjToolButtons();
    }
    x = SnapX(x);
    y = SnapY(y);
    const int z = std::max(EditZoom(), 1);
    const int gw = z * GridW(), gh = z * GridH();
    const bool withShift = shift.Keys & Qt::ShiftModifier;
    // The second press of a double-click starts no drag: it returns before the selection, the
    // anchor and the handle are touched.
    if (shift.Double) {
        XorOutline(obj);
        ObjDblClick(obj);
        return;
    }
    if (withShift) {
        if (button == Qt::LeftButton) {
            dragAnchor_ = {x, y};
            Select(obj);
        }
    } else if (button == Qt::LeftButton || (shift.Keys & Qt::AltModifier)) {
        // Pressing an object that is already selected keeps the selection, so a group can be
        // dragged by any of its members.
        if (!EditSelection().contains(&obj)) {
            ClearSelection();
            Select(obj);
        }
        const TKaObj& cur = EditCurObj() ? *EditCurObj() : obj;
        Overlaps.clear();
        for (const std::unique_ptr<TKaObj>& o : EditObjects())
            if (Overlap(*o, cur))
                Overlaps.push_back(o.get());
        dragAnchor_ = {x, y};
        // The stored cursor tells the kind of handle and the pointer's side tells which of its two
        // ends. A SizeFDiagCursor with x = 10 and cells of 16 pixels gives left and top, since 10
        // < 32; otherwise it is right and bottom.
        switch (ObjCursor(obj)) {
        case Qt::SizeHorCursor: HandleFlags = x < 2 * gw ? kLeftEdge : kRightEdge; break;
        case Qt::SizeFDiagCursor: HandleFlags = x < 2 * gw ? kLeftEdge | kTopEdge : kRightEdge | kBottomEdge; break;
        case Qt::SizeVerCursor: HandleFlags = y < 2 * gh ? kTopEdge : kBottomEdge; break;
        case Qt::SizeBDiagCursor: HandleFlags = x < 2 * gw ? kLeftEdge | kBottomEdge : kRightEdge | kTopEdge; break;
        default: HandleFlags = 0; break;
        }
        outlines_.clear();
        // A resize concerns the pressed object alone, a move everything selected.
        if (HandleFlags != 0)
            outlines_.push_back(&obj);
        else
            outlines_.assign(EditSelection().begin(), EditSelection().end());
        window_.update();
    } else if (button == Qt::RightButton) {
        outlines_.assign(EditSelection().begin(), EditSelection().end());
        window_.update();
    } else {
        ClearSelection();
        Select(obj);
    }
    ShowPressedObj(obj);
    if (EditSelection().size() == 1) {
        host.SetStatusText(1, ObjectStatusText(obj));
        // Pressing a single shape loads its pen into the global line settings, so the line-style
        // buttons show that shape's style.
        if (obj.ObjType == otShape && host.GeomToolBarVisible()) {
            const gfx::Pen& pen = obj.Bmp.canvas().pen;
            Gorm().GeomPenWidth = pen.Width;
            Gorm().GeomPenStyle = std::uint8_t(pen.Style);
            host.SyncLineStyleButtons();
        }
    }
    RequestEditState();
}

// Shortens a step so that the box around the selected outlines stays on the page. With a page 640
// wide and the box ending at 630, dx = 20 becomes 10; with the box starting at 5, dx = -8 becomes
// -5. Each axis is cut by itself, so a selection held at one edge still slides along it.
void TPageMouse::ClampSelectionStep(int& dx, int& dy) const
{
    const QSize client = ClientSize();
    int left = client.width(), top = client.height(), right = 0, bottom = 0;
    for (const TKaObj* o : EditSelection()) {
        left = std::min(left, o->SelRgn[0].x());
        top = std::min(top, o->SelRgn[0].y());
        right = std::max(right, o->SelRgn[2].x());
        bottom = std::max(bottom, o->SelRgn[2].y());
    }
    const int cw = client.width(), ch = client.height();
    if (cw > right + dx && left + dx > 0 && ch > bottom + dy && top + dy > 0)
        return;
    if (cw <= right + dx)
        dx = cw - right;
    else if (left + dx < 0)
        dx = -left;
    if (ch <= bottom + dy)
        dy = ch - bottom;
    else if (top + dy < 0)
        dy = -top;
}

void TPageMouse::ObjMouseMove(TKaObj& obj, TMouseShift shift, int x, int y)
{
    if (TransferLock())
        return;
    if (!Current() || !Live()) {
        window_.setCursor(Qt::ArrowCursor);
        return;
    }
    if (policy_.QuietOutsideEditing && !ToolsLive())
        return;
    x = SnapX(x);
    y = SnapY(y);
    if ((shift.Keys & Qt::ShiftModifier) || shift.Double)
        return;
    if (ToolsLive()) {
        const Qt::CursorShape cursor = ZoneCursor(obj, x, y);
        // Stored only while the left button is up: during a drag the cursor stays the one that
        // chose the handle, whatever zone the pointer crosses.
        if (!(shift.Buttons & Qt::LeftButton))
            cursors_.insert(&obj, cursor);
        window_.setCursor(cursors_.value(&obj, cursor));
        if ((shift.Buttons & Qt::LeftButton) && pressed_ == &obj) {
            // Only the outlines move; the objects follow at the release.
            const QRegion before = OverlayArea();
            int dx = x - dragAnchor_.x(), dy = y - dragAnchor_.y();
            if (HandleFlags == 0) {
                ClampSelectionStep(dx, dy);
                for (TKaObj* o : EditSelection())
                    ShiftRegion(*o, dx, dy);
                if (dx != 0 || dy != 0)
                    MarkModified();
            } else {
                ResizeRegion(obj, dx, dy);
                MarkModified();
            }
            // The anchor advances by the step really taken, not by the pointer's way. If a step of
            // 20 was cut to 10, the pointer must come back the other 10 before the outline leaves
            // the page edge.
            dragAnchor_ += QPoint(dx, dy);
            UpdateOverlay(before);
        }
    }
    ShowSelectionStatus(obj.Left() + x, obj.Top() + y);
}

// Moves the grabbed edges of the outline and writes the steps really taken back into dx and dy,
// which the caller adds to the anchor. An axis without a grabbed edge keeps its step unchanged.
void TPageMouse::ResizeRegion(TKaObj& obj, int& dx, int& dy)
{
    const QSize client = ClientSize();
    auto& r = obj.SelRgn;
    const auto axis = [this, &r](int& d, int limit, bool horizontal, int lowFlag, int highFlag,
                                 std::array<int, 4> corners) {
        const auto get = [&](int i) { return horizontal ? r[std::size_t(i)].x() : r[std::size_t(i)].y(); };
        const auto set = [&](int i, int v) {
            if (horizontal)
                r[std::size_t(i)].setX(v);
            else
                r[std::size_t(i)].setY(v);
        };
        const auto [lowA, lowB, highA, highB] = corners;
        // Replaces one edge bit and leaves the other axis alone: with left and top held, 0x101,
        // passing the right edge gives 0x1001, right and top.
        const auto flip = [this](int from, int to) { HandleFlags = (HandleFlags & ~from) | to; };
        if (HandleFlags & lowFlag) {
            // An edge at 6 with a step of -10 stops at 0, and the step becomes -6.
            const int edge = get(lowA) + d < 0 ? 0 : get(lowA) + d;
            if (edge == 0)
                d = -get(lowA);
            set(lowA, edge);
            set(lowB, edge);
            if (get(lowA) >= get(highA))
                flip(lowFlag, highFlag);
        }
        if (HandleFlags & highFlag) {
            // With the limit at 640, an edge at 636 and a step of 10 stops at 640, and the step
            // becomes 4.
            const bool stops = limit <= get(highA) + d;
            if (stops)
                d = limit - get(highA);
            const int edge = stops ? limit : get(highA) + d;
            set(highA, edge);
            set(highB, edge);
            if (get(highA) <= get(lowA))
                flip(highFlag, lowFlag);
        }
    };
    // One axis at a time: the low edge stops at 0, the high one at limit, and
    // an edge that passes the other hands the drag over to it. Left edge:
    // corners 0 and 3, right: 1 and 2; top: 0 and 1, bottom: 3 and 2.
    axis(dx, client.width(), true, kLeftEdge, kRightEdge, {0, 3, 1, 2});
    axis(dy, client.height(), false, kTopEdge, kBottomEdge, {0, 1, 3, 2});
}

void TPageMouse::ShowSelectionStatus(int pointerX, int pointerY)
{
    ed::TPageHost& host = ed::PageHost();
    const int z = std::max(EditZoom(), 1);
    if (!EditSelection().empty())
        host.SetStatusText(1, ObjectStatusText(*EditSelection().back()));
    // Window pixels become grid cells: at zoom 2 and grid 8, pixel 130 is shown as 8, by integer
    // division.
    host.SetStatusText(0, QStringLiteral("X:%1 Y:%2").arg(pointerX / z / GridW()).arg(pointerY / z / GridH()));
}

// Makes the objects take over what the drag did to their outlines, then removes the outlines.
// Releases with Shift, of the right button or after a double-click carry no drag and leave before
// that.
void TPageMouse::ObjMouseUp(TKaObj& obj, Qt::MouseButton button, TMouseShift shift, int, int)
{
    if (TransferLock() || !Current() || !Live())
        return;
    if ((shift.Keys & Qt::ShiftModifier) || button == Qt::RightButton || shift.Double)
        return;
    TakeFocus();
    if (ToolsLive() && button == Qt::LeftButton) {
        // Has to come before the branches below: the objects still have their old bounds here,
        // only their outlines have moved.
        if (policy_.DragIsUndoStep)
            AppendUndoDirect();
        if (HandleFlags != 0) {
            // Forgets the handle, so that a press without a move in between starts a move and not
            // another resize.
            cursors_.insert(&obj, Qt::ArrowCursor);
            const int w = obj.SelRgn[1].x() - obj.SelRgn[0].x();
            const int h = obj.SelRgn[3].y() - obj.SelRgn[0].y();
            if (obj.FixedScale) {
                // The smaller side counts. An outline of 64x40 at zoom 2 gives side 40 and a
                // bitmap of 20x20; with dots of 8x16 the object becomes 40 wide and 80 high.
                const int side = std::min(w, h);
                obj.Bmp.SetSize(side / obj.Zoom(), side / obj.Zoom());
                obj.SetWidth(side);
                obj.SetHeight(side * obj.DotH() / obj.DotW());
                if (obj.SelRgn[0] != QPoint(obj.Left(), obj.Top()))
                    obj.SetBounds(obj.SelRgn[0].x(), obj.SelRgn[0].y(), obj.Width(), obj.Height());
            } else if (obj.ResizeBmp) {
                // The new corner is set with the old size first, the size follows through its own
                // setters. An object with neither flag gets no new bounds here.
                obj.SetBounds(obj.SelRgn[0].x(), obj.SelRgn[0].y(), obj.Width(), obj.Height());
                obj.SetWidth(w);
                obj.SetHeight(h);
            }
            obj.RecordSelRgn();
            obj.BmpRePaint();
            obj.Invalidate();
        } else {
            for (TKaObj* o : EditSelection()) {
                // A corner at -3 lands at 0 under the clamping policy and stays at -3 without it.
                const QPoint at = policy_.DropClampedToPage
                                      ? QPoint(std::max(o->SelRgn[0].x(), 0), std::max(o->SelRgn[0].y(), 0))
                                      : o->SelRgn[0];
                o->SetBounds(at.x(), at.y(), o->Width(), o->Height());
                o->RecordSelRgn();
            }
            obj.Invalidate();
        }
        ClearOutlines();
    }
    RequestEditState();
}


bool TPageMouse::OutlineShown(const TKaObj& obj) const { return std::ranges::find(outlines_, &obj) != outlines_.end(); }

// Position and size are counted in the object's own dots, free of the zoom: Left 32 at zoom 2 with
// DotW 8 reads 2.
QString TPageMouse::ObjectStatusText(const TKaObj& obj) const
{
    const int z = std::max(EditZoom(), 1);
    // The kind's name as menus and tools give it; a button's note adds its
    // kind of button to that name.
    const QString name = obj.ObjType == otButton ? obj.NoteText : prj::ProjectHost().ObjectLabel(obj.ObjType);
    return name + QStringLiteral(" (%1,%2) [W=%3,H=%4] ")
                      .arg(obj.Left() / z / obj.DotW())
                      .arg(obj.Top() / z / obj.DotH())
                      .arg(obj.Width() / z / obj.DotW())
                      .arg(obj.Height() / z / obj.DotH());
}

// ---------------------------------------------------------------- double-click

namespace {

constexpr int kRtcEditSelected = 16;

} // namespace

void TPageMouse::ObjDblClick(TKaObj& obj)
{
    // The press drew obj's outline; it stays while the dialog is open.
    const auto hideOutline = [this, &obj] {
        // The check matters because XorOutline toggles: without it, an outline already gone would
        // be drawn again.
        if (OutlineShown(obj))
            XorOutline(obj);
    };
    if (TransferLock() || (policy_.DblClickNeedsSingle && EditSelection().size() >= 2)) {
        hideOutline();
        return;
    }
    // A reference to the window's own pointer, so the tests after the dialog see whether the
    // current object was changed meanwhile.
    TKaObj*& cur = EditCurObj();
    cur = &obj;
    if (!OutlineShown(obj))
        XorOutline(obj);
    ed::TPageHost& host = ed::PageHost();
    // A type without a rule counts as having no dialog.
    const ka::TKindRule* rule = ka::KindRule(obj.ObjType);
    const ka::DialogKind dialog = rule ? rule->Dialog : ka::DialogKind::None;
    if (dialog == ka::DialogKind::PictureFile) {
        host.PictureFileCommand();
    } else if (ka::IsDialogForm(dialog)) {
        ed::DialogRequest request{.Kind = dialog, .Obj = &obj, .Owner = &window_};
        // The kind's tool button names it; a kind without one keeps the
        // dialog's own caption.
        if (rule->ToolButton)
            request.Caption = host.ToolHint(rule->ToolButton);
        if (dialog == ed::DialogKind::RtcSet)
            request.EditMode = kRtcEditSelected;
        // The request carries pointers to obj and the window, so both must stay alive while the
        // dialog uses them.
        ed::OpenDialog(request);
        // The dialog may have replaced nothing but the object's fields.
        if (cur == &obj)
            AfterObjDialog(obj);
    }
    // The dialog may have changed the current object.
    if (cur)
        emit prj::Notifier().SelectionChanged();
    // Looks obj up by address only and reads none of its fields.
    hideOutline();
}
