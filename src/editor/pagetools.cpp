// The page's own mouse handlers: presses on the empty page create objects
// with the chosen tool, build a polyline or start the rubber band.
#include "editor/hmpage.h"
#include "editor/pagehost.h"
#include "model/projectmodel.h"
#include "objects/geom.h"
#include "project/panelimage.h"
#include "project/projecthost.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int kMinCreatedSize = 4; // panel pixels each way of a dragged object

int GridW() { return std::max(Gorm().GridWidth, 1); }
int GridH() { return std::max(Gorm().GridHeight, 1); }

void TakeShapePen(TKaObj& obj)
{
    gfx::Pen& pen = obj.Bmp.canvas().pen;
    pen.Width = Gorm().GeomPenWidth;
    pen.Style = gfx::PenStyle(Gorm().GeomPenStyle);
    obj.BmpRePaint();
}

} // namespace

bool THmPage::CreationTool() const { return ToolType != 0 && !(ToolType == otShape && GeomKind == 0); }

void THmPage::FormMouseDown(Qt::MouseButton button, TMouseShift shift, int x, int y)
{
    TProjectModel& g = Gorm();
    g.ViewMode = 3;
    if (TransferLock() || !Loaded())
        return;
    if (Page.CurObj)
        prj::ProjectHost().CommitInspectorEdit();
    TakeFocus();
    Page.CurObj = nullptr;
    SetHmPage(this);
    ed::TPageHost& host = ed::PageHost();
    host.SetEnabled({"TbMemo", "TbMemo_Lab"}, false);
    if (button == Qt::RightButton)
        return;
    IgnoreMouseUp = 0;
    if (!Page.Selection.empty()) {
        DeselectAll();
        host.DisableTextToolBar();
    }
    host.SetEnabled({"TbState_Box", "TbState_Lab", "TbState_UD", "TbFont_Box", "TbFont_Lab"}, false);
    x = SnapX(x);
    y = SnapY(y);
    DragStart = {x, y};
    if (ToolType == otShape && GeomKind == gtPolyline) {
        // Vertices past the last one kept are refused.
        if (PolyCount < kMaxPolyPts)
            PolyPts[std::size_t(PolyCount++)] = {x, y};
        RubberEnd = {x, y};
        polySegmentShown_ = true;
        if (shift.Double) {
            if (!prj::TryBuildPanelImage())
                return;
            RecordUndo();
            if (CreateObjInRect(otShape, x, y)) {
                GeomKind = 0;
                Page.Select(*Page.CurObj);
                TakeShapePen(*Page.CurObj);
            }
        } else if (shift.Keys & Qt::ControlModifier) {
            CancelPolyline();
            host.SelectPointerTool();
        }
        update();
    } else if (button == Qt::LeftButton) {
        RubberPts.fill(QPoint(x, y));
        rubberShown_ = true;
        update();
    }
    UpdateEditState();
}

void THmPage::FormMouseMove(TMouseShift shift, int x, int y)
{
    if (TransferLock())
        return;
    if (HmPage() != this || !Loaded()) {
        setCursor(Qt::ArrowCursor);
        return;
    }
    if (IgnoreMouseUp)
        return;
    x = SnapX(x);
    y = SnapY(y);
    ed::TPageHost& host = ed::PageHost();
    const int z = std::max(Page.Zoom, 1);
    host.SetStatusText(0, QStringLiteral("X:%1 Y:%2").arg(x / z / GridW()).arg(y / z / GridH()));
    setCursor(Gorm().ViewMode == 3 && CreationTool() ? Qt::CrossCursor : Qt::ArrowCursor);
    if (Gorm().ViewMode == 3 && ToolType == otShape && GeomKind == gtPolyline && PolyCount > 0) {
        RubberEnd = {x, y};
        polySegmentShown_ = true;
        update();
        return;
    }
    if ((shift.Buttons & Qt::LeftButton) && Page.Selection.empty() && rubberShown_) {
        RubberPts[1] = {x, RubberPts[0].y()};
        RubberPts[2] = {x, y};
        RubberPts[3] = {RubberPts[0].x(), y};
        update();
    }
    if (Page.Selection.empty())
        host.SetStatusText(1, QString());
}

void THmPage::FormMouseUp(Qt::MouseButton button, TMouseShift, int x, int y)
{
    if (TransferLock() || HmPage() != this || !Loaded())
        return;
    if (IgnoreMouseUp) {
        IgnoreMouseUp = 0;
        return;
    }
    setCursor(Qt::ArrowCursor);
    update();
    if (!CreationTool()) {
        if (rubberShown_ && button == Qt::LeftButton && Page.Selection.empty())
            SelectInRubber();
        rubberShown_ = false;
        SetHmPage(this);
    } else {
        const QSize client = ClientSize();
        x = SnapX(x);
        y = SnapY(y);
        DragEnd = {std::clamp(x, 0, client.width()), std::clamp(y, 0, client.height())};
        const bool endFirst = DragEnd.x() <= DragStart.x() && DragEnd.y() <= DragStart.y();
        const QPoint corner = endFirst ? DragEnd : DragStart;
        rubberShown_ = false;
        if (!(ToolType == otShape && GeomKind == gtPolyline) && Gorm().ViewMode == 3) {
            RecordUndo();
            if (CreateObjInRect(ToolType, corner.x(), corner.y())) {
                TKaObj& obj = *Page.CurObj;
                if (ToolType == otShape)
                    TakeShapePen(obj);
                const int z = std::max(Page.Zoom, 1);
                const int w = std::abs(DragStart.x() - DragEnd.x()) / z;
                const int h = std::abs(DragStart.y() - DragEnd.y()) / z;
                if (obj.ResizeBmp && w > 0 && h > 0) {
                    const int imageW = std::max(w, kMinCreatedSize * GridW());
                    const int imageH = std::max(h, kMinCreatedSize * GridH());
                    obj.SetBounds(std::min(DragStart.x(), DragEnd.x()), std::min(DragStart.y(), DragEnd.y()),
                                  obj.Width(), obj.Height());
                    obj.Bmp.SetSize(imageW, imageH);
                    obj.SetWidth(imageW * z);
                    obj.SetHeight(imageH * z);
                    obj.RecordSelRgn();
                    obj.BmpRePaint();
                }
                Page.Select(obj);
            }
        }
    }
    UpdateEditState();
}

bool THmPage::CreateObjInRect(TKaObjType type, int x, int y)
{
    if (prj::ImageWouldOverflow(255))
        return false;
    std::unique_ptr<TKaObj> obj = CreateObj(type);
    Page.CurObj = nullptr;
    if (!obj)
        return false;
    obj->Bmp.canvas().font = Gorm().Font;
    const int z = std::max(Page.Zoom, 1);
    if (type != otShape) {
        obj->SetWidth(obj->Bmp.Width() * z);
        obj->SetHeight(obj->Bmp.Height() * z);
        const QSize client = ClientSize();
        x = std::max(0, std::min(x, client.width() - obj->Width()));
        y = std::max(0, std::min(y, client.height() - obj->Height()));
        obj->SetBounds(x, y, obj->Width(), obj->Height());
    } else {
        auto& shape = static_cast<TGeom&>(*obj);
        shape.ObjGeomSet(TGeomType(GeomKind), std::span(PolyPts.data(), std::size_t(PolyCount)), DragStart.x(),
                         DragStart.y(), DragEnd.x(), DragEnd.y());
    }
    TKaObj* created = obj.get();
    AttachObj(std::move(obj));
    Page.CurObj = created;
    return true;
}

void THmPage::CancelPolyline()
{
    if (!(Gorm().ViewMode == 3 && ToolType == otShape && GeomKind == gtPolyline))
        return;
    PolyPts.fill(QPoint());
    PolyCount = 0;
    polySegmentShown_ = false;
    update();
}

void THmPage::PointerToolChosen()
{
    CancelPolyline();
    setCursor(Qt::ArrowCursor);
    ToolType = 0;
    GeomKind = 0;
}

void THmPage::SelectInRubber()
{
    const auto [minX, maxX] = std::minmax({RubberPts[0].x(), RubberPts[1].x(), RubberPts[2].x(), RubberPts[3].x()});
    const auto [minY, maxY] = std::minmax({RubberPts[0].y(), RubberPts[1].y(), RubberPts[2].y(), RubberPts[3].y()});
    Page.ClearSelection();
    for (const std::unique_ptr<TKaObj>& obj : Page.Objects) {
        const bool touches = obj->Left() <= maxX && obj->Left() + obj->Width() >= minX && obj->Top() <= maxY &&
                             obj->Top() + obj->Height() >= minY;
        if (touches)
            Page.Select(*obj);
    }
}
