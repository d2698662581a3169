// Presses, drags and releases on objects: selecting, moving the selection,
// resizing one object by its edges, and the arrow keys. A drag moves only
// the selection outlines; the objects follow at the release.
#include "editor/hmpage.h"
#include "editor/pagehost.h"
#include "model/projectmodel.h"
#include "objects/geom.h"
#include "project/projecthost.h"

#include <algorithm>

namespace {

enum : int {
    kLeftEdge = 0x100,
    kRightEdge = 0x1000,
    kTopEdge = 0x1,
    kBottomEdge = 0x10,
};

int GridW() { return std::max(Gorm().GridWidth, 1); }
int GridH() { return std::max(Gorm().GridHeight, 1); }

bool Overlap(const TKaObj& a, const TKaObj& b)
{
    return a.Left() + a.Width() > b.Left() && b.Left() + b.Width() > a.Left() && a.Top() + a.Height() > b.Top() &&
           b.Top() + b.Height() > a.Top();
}

void ShiftRegion(TKaObj& obj, int dx, int dy)
{
    for (QPoint& corner : obj.SelRgn)
        corner += QPoint(dx, dy);
}

} // namespace

void THmPage::DeselectAll() { Page.ClearSelection(); }

void THmPage::XorOutline(TKaObj& obj)
{
    const auto it = std::ranges::find(outlines_, &obj);
    if (it == outlines_.end())
        outlines_.push_back(&obj);
    else
        outlines_.erase(it);
    update();
}

void THmPage::ClearOutlines()
{
    outlines_.clear();
    update();
}

Qt::CursorShape THmPage::ZoneCursor(const TKaObj& obj, int x, int y) const
{
    const int z = std::max(Page.Zoom, 1);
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

Qt::CursorShape THmPage::ObjCursor(const TKaObj& obj) const { return cursors_.value(&obj, Qt::ArrowCursor); }

void THmPage::ObjMouseDown(TKaObj& obj, Qt::MouseButton button, TMouseShift shift, int x, int y)
{
    if (TransferLock())
        return;
    if (Gorm().ViewMode == 3 && Page.CurObj)
        prj::ProjectHost().CommitInspectorEdit();
    if (button == Qt::LeftButton && &obj != Page.CurObj) {
        CancelPolyline();
        Page.CurObj = &obj;
    }
    ed::TPageHost& host = ed::PageHost();
    if (ToolType != 0 || GeomKind != 0) {
        setCursor(Qt::ArrowCursor);
        ToolType = 0;
        GeomKind = 0;
        host.ResetObjToolButtons();
    }
    x = SnapX(x);
    y = SnapY(y);
    const int z = std::max(Page.Zoom, 1);
    const int gw = z * GridW(), gh = z * GridH();
    const bool withShift = shift.Keys & Qt::ShiftModifier;
    if (shift.Double) {
        XorOutline(obj);
        ObjDblClick(obj);
        return;
    }
    if (withShift) {
        if (button == Qt::LeftButton) {
            obj.DragX = x;
            obj.DragY = y;
            Page.Select(obj);
        }
    } else if (button == Qt::LeftButton || (shift.Keys & Qt::AltModifier)) {
        if (!Page.IsSelected(obj)) {
            Page.ClearSelection();
            Page.Select(obj);
        }
        const TKaObj& cur = Page.CurObj ? *Page.CurObj : obj;
        Overlaps.clear();
        for (const std::unique_ptr<TKaObj>& o : Page.Objects)
            if (Overlap(*o, cur))
                Overlaps.push_back(o.get());
        obj.DragX = x;
        obj.DragY = y;
        switch (ObjCursor(obj)) {
        case Qt::SizeHorCursor: HandleFlags = x < 2 * gw ? kLeftEdge : kRightEdge; break;
        case Qt::SizeFDiagCursor: HandleFlags = x < 2 * gw ? kLeftEdge | kTopEdge : kRightEdge | kBottomEdge; break;
        case Qt::SizeVerCursor: HandleFlags = y < 2 * gh ? kTopEdge : kBottomEdge; break;
        case Qt::SizeBDiagCursor: HandleFlags = x < 2 * gw ? kLeftEdge | kBottomEdge : kRightEdge | kTopEdge; break;
        default: HandleFlags = 0; break;
        }
        outlines_.clear();
        if (HandleFlags != 0)
            outlines_.push_back(&obj);
        else
            outlines_.assign(Page.Selection.begin(), Page.Selection.end());
        update();
    } else if (button == Qt::RightButton) {
        outlines_.assign(Page.Selection.begin(), Page.Selection.end());
        update();
    } else {
        Page.ClearSelection();
        Page.Select(obj);
    }
    if (Page.Selection.size() == 1) {
        ShowObjStates(obj);
        ShowObjFont(obj);
        host.SetStatusText(1, ObjectStatusText(obj));
        if (obj.ObjType == otShape && host.GeomToolBarVisible()) {
            const gfx::Pen& pen = obj.Bmp.canvas().pen;
            Gorm().GeomPenWidth = pen.Width;
            Gorm().GeomPenStyle = std::uint8_t(pen.Style);
            host.SyncLineStyleButtons();
        }
    }
    UpdateEditState();
}

void THmPage::ClampSelectionStep(int& dx, int& dy) const
{
    const QSize client = ClientSize();
    int left = client.width(), top = client.height(), right = 0, bottom = 0;
    for (const TKaObj* o : Page.Selection) {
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

void THmPage::ObjMouseMove(TKaObj& obj, TMouseShift shift, int x, int y)
{
    if (TransferLock())
        return;
    if (HmPage() != this || !Loaded()) {
        setCursor(Qt::ArrowCursor);
        return;
    }
    x = SnapX(x);
    y = SnapY(y);
    if ((shift.Keys & Qt::ShiftModifier) || shift.Double)
        return;
    if (Gorm().ViewMode == 3) {
        const Qt::CursorShape cursor = ZoneCursor(obj, x, y);
        if (!(shift.Buttons & Qt::LeftButton))
            cursors_.insert(&obj, cursor);
        setCursor(cursors_.value(&obj, cursor));
        if ((shift.Buttons & Qt::LeftButton) && pressed_ == &obj) {
            int dx = x - obj.DragX, dy = y - obj.DragY;
            if (HandleFlags == 0) {
                ClampSelectionStep(dx, dy);
                for (TKaObj* o : Page.Selection)
                    ShiftRegion(*o, dx, dy);
                if (dx != 0 || dy != 0)
                    MarkModified();
            } else {
                ResizeRegion(obj, dx, dy);
                MarkModified();
            }
            obj.DragX += dx;
            obj.DragY += dy;
            update();
        }
    }
    ShowSelectionStatus(obj.Left() + x, obj.Top() + y);
}

void THmPage::ResizeRegion(TKaObj& obj, int& dx, int& dy)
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
        const auto flip = [this](int from, int to) { HandleFlags = (HandleFlags & ~from) | to; };
        if (HandleFlags & lowFlag) {
            const int edge = get(lowA) + d < 0 ? 0 : get(lowA) + d;
            if (edge == 0)
                d = -get(lowA);
            set(lowA, edge);
            set(lowB, edge);
            if (get(lowA) >= get(highA))
                flip(lowFlag, highFlag);
        }
        if (HandleFlags & highFlag) {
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

void THmPage::ShowSelectionStatus(int pointerX, int pointerY)
{
    ed::TPageHost& host = ed::PageHost();
    const int z = std::max(Page.Zoom, 1);
    if (!Page.Selection.empty())
        host.SetStatusText(1, ObjectStatusText(*Page.Selection.back()));
    host.SetStatusText(0, QStringLiteral("X:%1 Y:%2").arg(pointerX / z / GridW()).arg(pointerY / z / GridH()));
}

void THmPage::ObjMouseUp(TKaObj& obj, Qt::MouseButton button, TMouseShift shift, int, int)
{
    if (TransferLock() || HmPage() != this || !Loaded())
        return;
    if ((shift.Keys & Qt::ShiftModifier) || button == Qt::RightButton || shift.Double)
        return;
    TakeFocus();
    if (Gorm().ViewMode == 3 && button == Qt::LeftButton) {
        AppendUndoDirect();
        if (HandleFlags != 0) {
            cursors_.insert(&obj, Qt::ArrowCursor);
            const int w = obj.SelRgn[1].x() - obj.SelRgn[0].x();
            const int h = obj.SelRgn[3].y() - obj.SelRgn[0].y();
            if (obj.FixedScale) {
                const int side = std::min(w, h);
                obj.Bmp.SetSize(side / obj.Zoom(), side / obj.Zoom());
                obj.SetWidth(side);
                obj.SetHeight(side * obj.DotH() / obj.DotW());
                if (obj.SelRgn[0] != QPoint(obj.Left(), obj.Top()))
                    obj.SetBounds(obj.SelRgn[0].x(), obj.SelRgn[0].y(), obj.Width(), obj.Height());
            } else if (obj.ResizeBmp) {
                obj.SetBounds(obj.SelRgn[0].x(), obj.SelRgn[0].y(), obj.Width(), obj.Height());
                obj.SetWidth(w);
                obj.SetHeight(h);
            }
            obj.RecordSelRgn();
            obj.BmpRePaint();
            obj.Invalidate();
        } else {
            for (TKaObj* o : Page.Selection) {
                o->SetBounds(std::max(o->SelRgn[0].x(), 0), std::max(o->SelRgn[0].y(), 0), o->Width(), o->Height());
                o->RecordSelRgn();
            }
            obj.Invalidate();
        }
        ClearOutlines();
    }
    UpdateEditState();
}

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
        for (TKaObj* o : Page.Selection) {
            if (dx != 0 && o->Width() + dx >= z * GridW())
                o->SetWidth(o->Width() + dx);
            if (dy != 0 && o->Height() + dy >= z * GridH())
                o->SetHeight(o->Height() + dy);
            o->RecordSelRgn();
            o->BmpRePaint();
            o->Invalidate();
        }
    } else {
        ClampSelectionStep(dx, dy);
        for (TKaObj* o : Page.Selection)
            ShiftRegion(*o, dx, dy);
        AppendUndoDirect();
        for (TKaObj* o : Page.Selection) {
            o->SetBounds(o->SelRgn[0].x(), o->SelRgn[0].y(), o->Width(), o->Height());
            o->Invalidate();
        }
    }
    MarkModified();
    if (!Page.Selection.empty()) {
        const TKaObj& last = *Page.Selection.back();
        ShowSelectionStatus(last.Left(), last.Top());
    }
    update();
}
