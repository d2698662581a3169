// Presses on the empty page: creating objects with the chosen tool, building
// a polyline, the rubber band; the window's mouse events and the inverting
// lines painted over the page.
#include "editor/pagemouse.h"
#include "editor/pagehost.h"
#include "model/projectmodel.h"
#include "objects/geom.h"
#include "platform/gfx/canvas.h"
#include "project/panelimage.h"
#include "project/projecthost.h"
#include "project/projectnotifier.h"

#include <QImage>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <span>
#include <tuple>

namespace {

// Counted in grid steps where it is used: FormMouseUp multiplies it by GridW() and GridH(), so
// with a grid width of 8 a dragged object gets a picture at least 32 pixels wide.
constexpr int kMinCreatedSize = 4; // panel pixels each way of a dragged object

// Kept at 1 or more because SnapX, SnapY, the status text and the dot loops divide by the step; a
// zero grid width would stop them with a division by zero.
int GridW() { return std::max(Gorm().GridWidth, 1); }
int GridH() { return std::max(Gorm().GridHeight, 1); }

TMouseShift ShiftOf(const QMouseEvent& e, bool isDouble = false) { return {e.buttons(), e.modifiers(), isDouble}; }

// An object whose picture holds no black pixel shows nothing of itself on
// the page (a picture not yet loaded, a lamp or message without texts).
bool ShowsNothing(const TKaObj& obj)
{
    // Object pictures are RGB32 (gfx::Bitmap keeps them so).
    const QImage& image = obj.Bmp.Image();
    // A picture in another format cannot be read as QRgb below, so it counts as showing something;
    // only an empty one counts as showing nothing.
    if (obj.Bmp.Empty() || image.format() != QImage::Format_RGB32)
        return obj.Bmp.Empty();
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        // The top byte of an RGB32 pixel is not colour and usually holds 0xFF, so it is masked off
        // before the comparison with black.
        if (std::any_of(line, line + image.width(), [](QRgb p) { return (p & 0xFFFFFF) == 0; }))
            return false;
    }
    return true;
}

// The dotted outline that lets such an object be seen and picked; the page
// window's alone, never part of the panel's picture.
void PaintDottedOutline(QImage& image, const QRect& bounds, const QRect& area)
{
    if (bounds.width() < 1 || bounds.height() < 1)
        return;
    const QRgb black = qRgb(0, 0, 0);
    const auto dot = [&](int x, int y) {
        // Off the grid's cell corners, where the grid dots go.
        if ((x + y) % 2 == 1 && area.contains(x, y))
            reinterpret_cast<QRgb*>(image.scanLine(y))[x] = black;
    };
    // The top and bottom rows include the corners. With bounds starting at (10, 10), the top row
    // gets dots at x = 11, 13, 15 and so on.
    for (int x = bounds.left(); x <= bounds.right(); ++x) {
        dot(x, bounds.top());
        dot(x, bounds.bottom());
    }
    // Starts below the top row and stops above the bottom one, which the loop before has already
    // drawn.
    for (int y = bounds.top() + 1; y < bounds.bottom(); ++y) {
        dot(bounds.left(), y);
        dot(bounds.right(), y);
    }
}

} // namespace

TPageMouse::TPageMouse(QWidget& window, const ed::TPageEditPolicy& policy) : window_(window), policy_(policy) {}

TPageMouse::~TPageMouse() = default;

bool TPageMouse::TransferLock() const { return ed::PageHost().TransferRunning(); }

void TPageMouse::TakeFocus()
{
    if (!window_.hasFocus())
        window_.setFocus(Qt::MouseFocusReason);
}

void TPageMouse::MarkModified()
{
    prj::MarkChanged();
}

// While a batch is open, requests only set a flag, however many come in; outside one the update
// runs at once.
void TPageMouse::RequestEditState()
{
    if (editBatch_ > 0)
        editStatePending_ = true;
    else
        UpdateEditState();
}

void TPageMouse::MarkObjectsChanged() { prj::MarkObjectsChanged(NotifiedPageNo()); }

// Rounds down to a grid line in screen pixels, where one step is zoom times grid width. At zoom 4
// with a grid width of 8 the step is 32, so 100 becomes 96. Division truncates toward zero, so
// positions from -31 to 31 all give 0.
int TPageMouse::SnapX(int x) const
{
    const int step = std::max(EditZoom(), 1) * GridW();
    return x / step * step;
}

int TPageMouse::SnapY(int y) const
{
    const int step = std::max(EditZoom(), 1) * GridH();
    return y / step * step;
}

// The pen belongs to the canvas of the object's own picture, so changing it alters nothing visible
// until BmpRePaint draws the shape again.
void TPageMouse::TakeShapePen(TKaObj& obj)
{
    gfx::Pen& pen = obj.Bmp.canvas().pen;
    pen.Width = Gorm().GeomPenWidth;
    pen.Style = gfx::PenStyle(Gorm().GeomPenStyle);
    obj.BmpRePaint();
}

// The shape tool without a kind of shape counts as the pointer. FormMouseDown relies on this when
// it finishes a polyline by setting GeomKind to 0.
bool TPageMouse::CreationTool() const { return ToolType != 0 && !(ToolType == otShape && GeomKind == 0); }

void TPageMouse::FormMouseDown(Qt::MouseButton button, TMouseShift shift, int x, int y)
{
    if (!BeginEmptyPress(button))
        return;
    ed::TPageHost& host = ed::PageHost();
    // A new press ends any wish to skip a release, so the moves and the release that follow are
    // handled again.
    IgnoreMouseUp = 0;
    if (!EditSelection().empty()) {
        ClearSelection();
        host.DisableTextToolBar();
    }
    host.SetEnabled({"TbState_Box", "TbState_Lab", "TbState_UD", "TbFont_Box", "TbFont_Lab"}, false);
    // Snapped before it is stored; FormMouseUp snaps the other end too, so a drag within the page
    // spans whole grid steps.
    x = SnapX(x);
    y = SnapY(y);
    DragStart = {x, y};
    if (ToolType == otShape && GeomKind == gtPolyline) {
        // Vertices past the last one kept are refused.
        if (PolyCount < kMaxPolyPts)
            PolyPts[std::size_t(PolyCount++)] = {x, y};
        // The loose segment starts with no length, at the pressed point, and FormMouseMove then
        // stretches it to the mouse.
        RubberEnd = {x, y};
        polySegmentShown_ = true;
        if (shift.Double) {
            // Leaves before RecordUndo, so a failed build adds no undo step here and the vertices
            // and the tool stay as they are.
            if (policy_.PanelImageChecks && !prj::TryBuildPanelImage())
                return;
            RecordUndo();
            if (CreateObjInRect(otShape, {x, y})) {
                // Makes CreationTool() false, so the release belonging to this double-click takes
                // the pointer branch of FormMouseUp instead of the creating one.
                GeomKind = 0;
                TKaObj& shape = *EditCurObj();
                Select(shape);
                TakeShapePen(shape);
            }
        } else if (policy_.CtrlCancelsPolyline && (shift.Keys & Qt::ControlModifier)) {
            // Has to come before the tool changes, because CancelPolyline does nothing unless the
            // polyline tool is still chosen.
            CancelPolyline();
            host.SelectPointerTool();
        }
        window_.update();
    } else if (button == Qt::LeftButton) {
        // All four corners start at the pressed point, so the band is a single point until the
        // mouse moves. It is started for the creating tools as well, where it shows the box being
        // dragged out.
        RubberPts.fill(QPoint(x, y));
        rubberShown_ = true;
        window_.update();
    }
    RequestEditState();
}

void TPageMouse::FormMouseMove(TMouseShift shift, int x, int y)
{
    if (TransferLock())
        return;
    if (!Current() || !Live()) {
        window_.setCursor(Qt::ArrowCursor);
        return;
    }
    // While a release is due to be skipped, the moves before it change neither the band nor the
    // status text.
    if (IgnoreMouseUp)
        return;
    x = SnapX(x);
    y = SnapY(y);
    ed::TPageHost& host = ed::PageHost();
    const int z = std::max(EditZoom(), 1);
    // The position is shown in grid cells, not pixels: at zoom 2 with a grid width of 8, x = 100
    // snaps to 96 and shows as 96 / 2 / 8 = 6.
    host.SetStatusText(0, QStringLiteral("X:%1 Y:%2").arg(x / z / GridW()).arg(y / z / GridH()));
    window_.setCursor(ToolsLive() && CreationTool() ? Qt::CrossCursor : Qt::ArrowCursor);
    // Needs no button held, since the vertices come from separate presses; the return keeps the
    // rubber band out of it.
    if (ToolsLive() && ToolType == otShape && GeomKind == gtPolyline && PolyCount > 0) {
        const QRegion before = OverlayArea();
        RubberEnd = {x, y};
        polySegmentShown_ = true;
        UpdateOverlay(before);
        return;
    }
    if ((shift.Buttons & Qt::LeftButton) && EditSelection().empty() && rubberShown_) {
        const QRegion before = OverlayArea();
        // Corner 0 stays at the press and corner 2 follows the mouse; corners 1 and 3 take one
        // coordinate from each. This order runs around the box, so PaintOverlay and OverlayArea
        // can join neighbours directly.
        RubberPts[1] = {x, RubberPts[0].y()};
        RubberPts[2] = {x, y};
        RubberPts[3] = {RubberPts[0].x(), y};
        UpdateOverlay(before);
    }
    if (EditSelection().empty())
        host.SetStatusText(1, QString());
}

void TPageMouse::FormMouseUp(Qt::MouseButton button, TMouseShift, int x, int y)
{
    if (TransferLock() || !Current() || !Live())
        return;
    // The flag swallows exactly one release and is cleared here.
    if (IgnoreMouseUp) {
        IgnoreMouseUp = 0;
        return;
    }
    window_.setCursor(Qt::ArrowCursor);
    window_.update();
    if (!CreationTool()) {
        // The band must still be marked as shown at this point, which is why rubberShown_ is
        // cleared only after the selection is made.
        if (rubberShown_ && button == Qt::LeftButton && EditSelection().empty())
            SelectInRubber();
        rubberShown_ = false;
        MakeCurrent();
    } else {
        const QSize client = ClientSize();
        x = SnapX(x);
        y = SnapY(y);
        // A drag may end outside the window, so the end is pulled back to the page: with a page
        // 640 wide, a release snapped to 688 ends at 640.
        DragEnd = {std::clamp(x, 0, client.width()), std::clamp(y, 0, client.height())};
        // The end becomes the corner only if it lies neither right of nor below the start. From
        // (96, 96) to (32, 32) the corner is (32, 32); to (32, 160) it stays (96, 96), and the
        // resizing below moves the object to the true top left.
        const bool endFirst = DragEnd.x() <= DragStart.x() && DragEnd.y() <= DragStart.y();
        const QPoint corner = endFirst ? DragEnd : DragStart;
        rubberShown_ = false;
        // A polyline is built by presses and finished by a double-click, so releasing the button
        // creates nothing for it.
        if (!(ToolType == otShape && GeomKind == gtPolyline) && ToolsLive()) {
            RecordUndo();
            if (CreateObjInRect(TKaObjType(ToolType), corner)) {
                TKaObj& obj = *EditCurObj();
                if (ToolType == otShape)
                    TakeShapePen(obj);
                const int z = std::max(EditZoom(), 1);
                // Screen distance divided by the zoom gives picture pixels: a drag from 32 to 160
                // at zoom 2 is 64 wide.
                const int w = std::abs(DragStart.x() - DragEnd.x()) / z;
                const int h = std::abs(DragStart.y() - DragEnd.y()) / z;
                // A plain click, or a drag along one axis only, keeps the size that
                // CreateObjInRect gave the object.
                if (obj.ResizeBmp && w > 0 && h > 0) {
                    const int imageW = std::max(w, kMinCreatedSize * GridW());
                    const int imageH = std::max(h, kMinCreatedSize * GridH());
                    obj.SetBounds(std::min(DragStart.x(), DragEnd.x()), std::min(DragStart.y(), DragEnd.y()),
                                  obj.Width(), obj.Height());
                    // The picture keeps the unzoomed size while Width and Height hold the size on
                    // the screen: a picture 32 wide at zoom 4 gives a Width of 128. Both must
                    // change together, and the repaint comes last to fill the new picture.
                    obj.Bmp.SetSize(imageW, imageH);
                    obj.SetWidth(imageW * z);
                    obj.SetHeight(imageH * z);
                    obj.RecordSelRgn();
                    obj.BmpRePaint();
                }
                Select(obj);
            }
        }
    }
    RequestEditState();
}

// Makes an object, hands it to the page and leaves it in EditCurObj(). Callers may use
// EditCurObj() only after a true result: the overflow check returns with the old value still
// there, and an unknown type leaves it null.
bool TPageMouse::CreateObjInRect(TKaObjType type, QPoint corner)
{
    TKaObj*& cur = EditCurObj();
    if (policy_.PanelImageChecks && prj::ImageWouldOverflow(255))
        return false;
    std::unique_ptr<TKaObj> obj = CreateObj(type);
    cur = nullptr;
    if (!obj)
        return false;
    obj->Bmp.canvas().font = Gorm().Font;
    const int z = std::max(EditZoom(), 1);
    if (type != otShape) {
        obj->SetWidth(obj->Bmp.Width() * z);
        obj->SetHeight(obj->Bmp.Height() * z);
        const QSize client = ClientSize();
        // The upper limit is applied first and 0 last, so an object larger than the page starts at
        // 0. On a page 640 wide, an object 100 wide asked for at 600 lands at 540; one 700 wide
        // gives -60 and then 0.
        const int x = std::max(0, std::min(corner.x(), client.width() - obj->Width()));
        const int y = std::max(0, std::min(corner.y(), client.height() - obj->Height()));
        obj->SetBounds(x, y, obj->Width(), obj->Height());
    } else {
        // The cast is unchecked and relies on CreateObj returning a TGeom for otShape. The span
        // covers just the vertices in use, not the whole array.
        auto& shape = static_cast<TGeom&>(*obj);
        shape.ObjGeomSet(TGeomType(GeomKind), std::span(PolyPts.data(), std::size_t(PolyCount)), DragStart.x(),
                         DragStart.y(), DragEnd.x(), DragEnd.y());
    }
    // Ownership moves to the page here; cur is a plain pointer to the attached object.
    cur = &AttachObj(std::move(obj));
    return true;
}

void TPageMouse::CancelPolyline()
{
    if (!(ToolsLive() && ToolType == otShape && GeomKind == gtPolyline))
        return;
    PolyPts.fill(QPoint());
    PolyCount = 0;
    polySegmentShown_ = false;
    window_.update();
}

void TPageMouse::PointerToolChosen()
{
    // Done first, since CancelPolyline looks at ToolType and GeomKind, which are cleared below.
    CancelPolyline();
    window_.setCursor(Qt::ArrowCursor);
    ToolType = 0;
    GeomKind = 0;
}

void TPageMouse::SelectInRubber()
{
    // A band can be dragged in any direction, so its edges are taken as the extremes of the
    // corners.
    const auto [minX, maxX] = std::minmax({RubberPts[0].x(), RubberPts[1].x(), RubberPts[2].x(), RubberPts[3].x()});
    const auto [minY, maxY] = std::minmax({RubberPts[0].y(), RubberPts[1].y(), RubberPts[2].y(), RubberPts[3].y()});
    const QRect band(QPoint(minX, minY), QPoint(maxX, maxY));
    ClearSelection();
    for (const std::unique_ptr<TKaObj>& obj : EditObjects()) {
        const int l = obj->Left(), t = obj->Top(), r = l + obj->Width(), b = t + obj->Height();
        // The touching test catches every overlap, even an object that surrounds the band. The
        // other test needs a corner of the object inside the band: with the object spanning 0 to
        // 100 and the band 40 to 60 each way, only the touching test catches it.
        const bool caught = policy_.RubberCatchesTouching
                                ? l <= maxX && r >= minX && t <= maxY && b >= minY
                                : band.contains(l, t) || band.contains(r, t) || band.contains(r, b) ||
                                      band.contains(l, b);
        if (caught)
            Select(*obj);
    }
}

// ---------------------------------------------------------------- painting

void TPageMouse::PaintOverlay(QImage& image, const QRect& area) const
{
    gfx::Canvas canvas;
    canvas.Attach(&image, {}, area);
    // A black pen in NotXor mode inverts the pixels under it, so lines stay visible on white paper
    // and on black drawing alike.
    canvas.pen = gfx::Pen{gfx::clBlack, 1, gfx::PenStyle::Solid, gfx::PenMode::NotXor};
    const auto polyline = [&canvas](std::span<const QPoint> pts) {
        canvas.Polyline(std::vector<QPoint>(pts.begin(), pts.end()));
    };
    if (rubberShown_)
        polyline(std::array{RubberPts[0], RubberPts[1], RubberPts[2], RubberPts[3], RubberPts[0]});
    if (ToolType == otShape && GeomKind == gtPolyline && PolyCount > 0) {
        for (int i = 0; i + 1 < PolyCount; ++i)
            polyline(std::array{PolyPts[std::size_t(i)], PolyPts[std::size_t(i + 1)]});
        if (polySegmentShown_)
            polyline(std::array{PolyPts[std::size_t(PolyCount - 1)], RubberEnd});
    }
    for (const TKaObj* obj : outlines_) {
        const auto& r = obj->SelRgn;
        polyline(std::array{r[0], r[1], r[2], r[3], r[0]});
    }
}

namespace {
// Beyond this many strips the overlay's area is the box around them: a
// region of many rectangles costs more to build and paint than it saves.
constexpr std::size_t kMaxOverlayStrips = 32;
// Beyond this many rectangles a changed region is painted as one box.
constexpr int kMaxPaintRects = 64;
} // namespace

// Collects the boxes of the lines that PaintOverlay draws, under the same conditions. The two must
// change together: a line painted but not counted here would leave traces when it moves.
QRegion TPageMouse::OverlayArea() const
{
    std::vector<QRect> strips;
    // A line covers the box of its ends, whichever way it runs.
    const auto line = [&strips](QPoint a, QPoint b) {
        // Both ends belong to the box, so a level line from (10, 5) to (40, 5) gives 31 by 1
        // pixels and not an empty rectangle. A slanted line covers its whole box.
        strips.emplace_back(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                            QPoint(std::max(a.x(), b.x()), std::max(a.y(), b.y())));
    };
    const auto closed = [&line](const std::array<QPoint, 4>& r) {
        for (std::size_t i = 0; i < r.size(); ++i)
            line(r[i], r[(i + 1) % r.size()]);
    };
    if (rubberShown_)
        closed(RubberPts);
    if (ToolType == otShape && GeomKind == gtPolyline && PolyCount > 0) {
        for (int i = 0; i + 1 < PolyCount; ++i)
            line(PolyPts[std::size_t(i)], PolyPts[std::size_t(i + 1)]);
        if (polySegmentShown_)
            line(PolyPts[std::size_t(PolyCount - 1)], RubberEnd);
    }
    for (const TKaObj* obj : outlines_)
        closed(obj->SelRgn);
    // Compares all four edges, so that equal strips end up next to each other and std::unique can
    // drop them.
    const auto byPlace = [](const QRect& a, const QRect& b) {
        return std::tuple(a.top(), a.left(), a.bottom(), a.right()) <
               std::tuple(b.top(), b.left(), b.bottom(), b.right());
    };
    std::ranges::sort(strips, byPlace);
    strips.erase(std::unique(strips.begin(), strips.end()), strips.end());
    QRegion area;
    // Nine outlined objects with no shared edge already make 36 strips and so fall back to the
    // single box.
    if (strips.size() > kMaxOverlayStrips) {
        QRect box;
        for (const QRect& strip : strips)
            box |= strip;
        area = box;
    } else {
        for (const QRect& strip : strips)
            area += strip;
    }
    return area;
}

// The caller takes the old area before it changes any point; joined with the new one, it erases
// the former lines and draws the present ones in the same repaint.
void TPageMouse::UpdateOverlay(const QRegion& before) { window_.update(before.united(OverlayArea())); }

void TPageMouse::PaintArea(QImage& image, const QRect& area) const
{
    // The loops below write straight into scan lines, so the area must lie within the image.
    const QRect part = area.intersected(image.rect());
    if (part.isEmpty())
        return;
    const QRgb white = qRgb(255, 255, 255);
    for (int y = part.top(); y <= part.bottom(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        std::fill(line + part.left(), line + part.right() + 1, white);
    }
    std::vector<QRect> outlined;
    // Painted from first to last, so later objects cover earlier ones; ObjectAt searches the other
    // way round to match.
    for (const std::unique_ptr<TKaObj>& obj : EditObjects()) {
        obj->PaintOn(image, part);
        if (obj->Visible && obj->BoundsRect().intersects(part) && ShowsNothing(*obj))
            outlined.push_back(obj->BoundsRect());
    }
    const int zoom = EditZoom();
    // At zoom 1 no dots are drawn. Above it, hidden dots are written in white rather than skipped.
    if (zoom > 1) {
        // One dot at the top-left corner of every grid cell.
        const QRgb dot = ed::PageHost().GridDotsShown() ? qRgb(0, 0, 0) : white;
        const int stepX = zoom * GridW(), stepY = zoom * GridH();
        // Rounds up to the next multiple of the step: with a step of 32, 32 stays 32 and 33
        // becomes 64. It needs from to be 0 or more, which the clipping to the image ensures.
        const auto firstAtOrAfter = [](int from, int step) { return (from + step - 1) / step * step; };
        for (int y = firstAtOrAfter(part.top(), stepY); y <= part.bottom(); y += stepY) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = firstAtOrAfter(part.left(), stepX); x <= part.right(); x += stepX)
                line[x] = dot;
        }
    }
    // Over the grid dots, which would hide every other dot of them.
    for (const QRect& bounds : outlined)
        PaintDottedOutline(image, bounds, part);
    // Comes last because it inverts what is already in the image. The area was refilled with white
    // above, so lines from an earlier paint are gone and cannot cancel the new ones.
    PaintOverlay(image, part);
}

void TPageMouse::PaintChanged(QPaintEvent* event)
{
    const QSize size = ClientSize();
    // The frame is kept between paints and replaced only when the page size changes. A new QImage
    // holds undefined pixels, but PaintArea fills each area before it is copied to the window.
    if (frame_.size() != size)
        frame_ = QImage(size, QImage::Format_RGB32);
    if (frame_.isNull())
        return;
    const QRegion region = event->region().intersected(frame_.rect());
    QPainter painter(&window_);
    const auto paint = [this, &painter](const QRect& area) {
        PaintArea(frame_, area);
        painter.drawImage(area.topLeft(), frame_, area);
    };
    if (region.rectCount() <= kMaxPaintRects) {
        for (const QRect& area : region)
            paint(area);
    } else {
        paint(region.boundingRect());
    }
}

// ---------------------------------------------------------------- events

TKaObj* TPageMouse::ObjectAt(QPoint point) const
{
    const auto& objects = EditObjects();
    // Searches from the last object to the first, so where objects overlap the one painted on top
    // is found.
    for (auto it = objects.rbegin(); it != objects.rend(); ++it)
        if ((*it)->Visible && (*it)->BoundsRect().contains(point))
            return it->get();
    return nullptr;
}

bool TPageMouse::IsLive(const TKaObj* obj) const
{
    // Compares addresses and never looks into obj, so it can be asked about a pointer whose object
    // has been deleted.
    return obj && std::ranges::any_of(EditObjects(), [obj](const auto& o) { return o.get() == obj; });
}

// Drops one object from the plain pointers kept here; the selection and EditCurObj() are left to
// the caller.
void TPageMouse::ForgetObject(const TKaObj* obj)
{
    std::erase(Overlaps, obj);
    std::erase(outlines_, obj);
    cursors_.remove(obj);
    if (pressed_ == obj)
        pressed_ = nullptr;
}

// Clears every kept pointer that no longer matches an object on the page, including the selection
// and the current object. It must run after the page's list has changed, and it compares addresses
// without reading the old objects.
void TPageMouse::ForgetMissingObjects()
{
    const auto gone = [this](const TKaObj* obj) {
        return std::ranges::none_of(EditObjects(), [obj](const std::unique_ptr<TKaObj>& o) { return o.get() == obj; });
    };
    std::erase_if(Overlaps, gone);
    std::erase_if(outlines_, gone);
    cursors_.removeIf([&gone](const auto& entry) { return gone(entry.key()); });
    if (pressed_ && gone(pressed_))
        pressed_ = nullptr;
    EditSelection().erase_if(gone);
    if (EditCurObj() && gone(EditCurObj()))
        EditCurObj() = nullptr;
}

void TPageMouse::ForgetAllObjects()
{
    pressed_ = nullptr;
    outlines_.clear();
    cursors_.clear();
    Overlaps.clear();
}

void TPageMouse::Press(QMouseEvent* event, bool isDouble)
{
    const QPoint p = event->position().toPoint();
    const TMouseShift shift = ShiftOf(*event, isDouble);
    doublePress_ = isDouble;
    if (!Live()) {
        FormMouseDown(event->button(), shift, p.x(), p.y());
        return;
    }
    if (TKaObj* obj = ObjectAt(p)) {
        // Remembered so that later moves and the release reach this object even when the mouse has
        // left its bounds.
        pressed_ = obj;
        // The cursor a move over the spot would have shown picks the handle.
        const int x = p.x() - obj->Left(), y = p.y() - obj->Top();
        if (ToolsLive())
            cursors_.insert(obj, ZoneCursor(*obj, SnapX(x), SnapY(y)));
        ObjMouseDown(*obj, event->button(), shift, x, y);
    } else {
        pressed_ = nullptr;
        FormMouseDown(event->button(), shift, p.x(), p.y());
    }
}

void TPageMouse::MousePress(QMouseEvent* event)
{
    // The second press of a double-click comes again as the double-click.
    if (event->flags() & Qt::MouseEventCreatedDoubleClick)
        return;
    Press(event, false);
}

void TPageMouse::MouseDoubleClick(QMouseEvent* event) { Press(event, true); }

void TPageMouse::MouseMove(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    // The pressed object comes first. With a button held but no object pressed, the move goes to
    // the page, so a rubber band keeps growing while it passes over objects.
    TKaObj* obj = pressed_ ? pressed_ : (event->buttons() ? nullptr : ObjectAt(p));
    if (IsLive(obj))
        ObjMouseMove(*obj, ShiftOf(*event), p.x() - obj->Left(), p.y() - obj->Top());
    else
        FormMouseMove(ShiftOf(*event), p.x(), p.y());
}

void TPageMouse::MouseRelease(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    // Cleared before the handler runs, so the press is over whatever the handler does to the
    // object.
    TKaObj* obj = std::exchange(pressed_, nullptr);
    // The release of a double-click that opened a dialog must not record the
    // dialog's result as an undo step of its own.
    const TMouseShift shift = ShiftOf(*event, std::exchange(doublePress_, false));
    // An object deleted between press and release fails this test, and the release then goes to
    // the page.
    if (IsLive(obj))
        ObjMouseUp(*obj, event->button(), shift, p.x() - obj->Left(), p.y() - obj->Top());
    else
        FormMouseUp(event->button(), shift, p.x(), p.y());
}
