/*
 * Draws a shape into the object's picture from its fields, combines that picture with the editor
 * or a page, and turns the shape into a record and back. ObjGeomSet, SetPolyPt and DataToObj set
 * kind, size and points first and then redraw through BmpRePaint, which calls DrawKind. Three
 * units meet here: panel pixels, picture pixels (panel times dot size) and editor pixels (picture
 * times zoom). Pen style and width live only in the pen of the picture's canvas, where both
 * drawing and the record find them.
 */
#include "geom.h"

#include "bigendian.h"
#include "panelbitmap.h"
#include "recordlayout.h"
#include "recordsink.h"

#include <algorithm>

namespace {

// Highest pen style a record may name; DataToObj turns larger codes into a solid pen.
constexpr int kLastPenStyle = int(gfx::PenStyle::InsideFrame);

// A figure of a quarter ellipse: its full box and the points that fix the two
// radials.
struct Quarter {
    int l, t, r, b, x3, y3, x4, y4;
};

// The quarter for the curved kinds by draw type: the ellipse is centred on
// the top-left (0), bottom-left (1), top-right (2) or bottom-right (3) corner
// of the w x h box. False for draw types that draw nothing.
bool QuarterOf(TGeomType kind, TDrawType drawType, int w, int h, Quarter& q)
{
    const bool arc = kind == gtQuarterArc;
    const bool chord = kind == gtChord || kind == gtFilledChord;
    // The box is about twice the object's size, so only one quarter falls inside the picture. For
    // a chord of 10 x 10 with draw type 0 it runs from (-10, -10) to (10, 10), centred on (0, 0),
    // with radials through (0, 10) and (10, 0). The end points differ by a pixel between some
    // kinds.
    switch (drawType) {
    case Draw_Lu_Rd:
        if (arc)
            q = {1 - w, 1 - h, w - 1, h - 1, 1, h - 1, w - 1, 1};
        else if (chord)
            q = {-w, -h, w, h, 0, h, w, 0};
        else
            q = {-w, -h, w, h, 1, h, w, 1};
        return true;
    case Draw_Ld_Ru:
        if (arc || chord)
            q = {-w, 0, w, 2 * h, w, h, 0, 0};
        else if (kind == gtPie)
            q = {-w, 0, w, 2 * h, w, h, 1, 1};
        else
            q = {-w, 1, w, 2 * h, w, h, 1, 1};
        return true;
    case Draw_Ru_Ld:
        if (arc || chord)
            q = {0, -h, 2 * w, h, 0, 0, w, h};
        else
            q = {0, -h, 2 * w, h, 0, 1, w, h};
        return true;
    case Draw_Rd_Lu: q = {0, 0, 2 * w, 2 * h, w, 0, 0, h}; return true;
    default: return false;
    }
}

} // namespace

TGeom::TGeom(gfx::ControlHost* owner) : TKaObj(owner)
{
    ResizeBmp = true;
    PointCount = 0;
    Transparent = true;
    // DrawKind draws nothing for gtNone, so a new object stays blank until ObjGeomSet or DataToObj
    // gives it a kind.
    GeomKind = gtNone;
    SetObjType(otShape);
}

// ---------------------------------------------------------------- geometry

void TGeom::ObjGeomSet(TGeomType kind, std::span<const QPoint> pts, int x0, int y0, int x1, int y1)
{
    GeomKind = kind;
    // Must be set before SetPolyPt, which takes the number of points to use from PointCount.
    PointCount = int(std::min<std::size_t>(pts.size(), kMaxPoints));
    if (kind == gtPolyline) {
        SetPolyPt(pts);
        SetDrawType(DrawType);
        return;
    }
    // First matching case wins, so equal coordinates give the earlier type.
    int left = x0, top = y0, right = x1, bottom = y1;
    // Each case records the drag direction and sorts the corners. A drag from (50, 80) to (90, 20)
    // gives Draw_Ld_Ru with top 20 and bottom 80, so width and height never come out negative.
    if (x0 <= x1 && y0 <= y1) {
        DrawType = Draw_Lu_Rd;
    } else if (x0 <= x1) {
        DrawType = Draw_Ld_Ru;
        top = y1;
        bottom = y0;
    } else if (y0 <= y1) {
        DrawType = Draw_Ru_Ld;
        left = x1;
        right = x0;
    } else {
        DrawType = Draw_Rd_Lu;
        left = x1;
        top = y1;
        right = x0;
        bottom = y0;
    }
    // The size is cut down to whole panel pixels: with zoom 2 and dot width 2 a width of 45
    // becomes 44, and a drag shorter than one panel pixel gives 0.
    const int zw = Zoom() * DotW(), zh = Zoom() * DotH();
    SetWidth((right - left) / zw * zw);
    SetHeight((bottom - top) / zh * zh);
    SetLeft(left);
    SetTop(top);
    // DrawType is already set; the call is made for its redraw, which needs the kind and size from
    // above.
    SetDrawType(DrawType);
}

void TGeom::SetPolyPt(std::span<const QPoint> pts)
{
    const int n = std::clamp(PointCount, 0, int(std::min<std::size_t>(pts.size(), kMaxPoints)));
    PointCount = n;
    // Without points there is no minimum or maximum to dereference below, so the bounds and the
    // picture stay as they are.
    if (n == 0)
        return;
    const auto first = pts.begin(), last = pts.begin() + n;
    const auto [minX, maxX] = std::minmax_element(first, last, [](QPoint a, QPoint b) { return a.x() < b.x(); });
    const auto [minY, maxY] = std::minmax_element(first, last, [](QPoint a, QPoint b) { return a.y() < b.y(); });
    const int left = minX->x(), top = minY->y();
    const int zw = Zoom() * DotW(), zh = Zoom() * DotH();
    // Kept in picture pixels, snapped to whole dots.
    for (int i = 0; i < n; ++i)
        Points[std::size_t(i)] = QPoint((pts[std::size_t(i)].x() - left) / zw * DotW(),
                                         (pts[std::size_t(i)].y() - top) / zh * DotH());
    // One is added because both end pixels count. With zoom 2 and dot width 3, a point 20 editor
    // pixels from the left lies in panel column 3 and is kept as 9; if it is the rightmost, the
    // panel width is 4.
    const int panelW = (maxX->x() - left) / zw + 1;
    const int panelH = (maxY->y() - top) / zh + 1;
    // Set before the redraw, or RescalePoints would scale the new points as if they still referred
    // to the previous picture size.
    PolyWidth = panelW * DotW();
    PolyHeight = panelH * DotH();
    SetLeft(left);
    SetTop(top);
    SetWidth(panelW * zw);
    SetHeight(panelH * zh);
    BmpRePaint();
}

void TGeom::SetDrawType(TDrawType value)
{
    DrawType = value;
    BmpRePaint();
}

// ---------------------------------------------------------------- drawing

void TGeom::Paint(gfx::Canvas& canvas)
{
    if (!Bmp.Empty())
        canvas.StretchDraw(QRect(0, 0, Width(), Height()), Bmp.Image(), gfx::CopyMode::And);
    if (Selected())
        SelRect(canvas);
}

void TGeom::BmpRePaint()
{
    gfx::Canvas& canvas = Bmp.canvas();
    canvas.brush = gfx::Brush{};
    if (!Bmp.Empty())
        canvas.FillRect(0, 0, Bmp.Width(), Bmp.Height());
    // Only the colour is forced; style and width stay as the user or the record set them.
    canvas.pen.Color = gfx::clBlack;
    const int w = PanelWidth(), h = PanelHeight();
    // DrawKind draws at panel resolution into the top-left w x h part, which StretchTopLeft then
    // enlarges over the picture. The other order would draw small over a finished picture.
    DrawKind(canvas, w, h);
    canvas.brush = gfx::Brush{};
    Bmp.StretchTopLeft(w, h);
    Invalidate();
}

void TGeom::RescalePoints()
{
    // Fits the polyline to a resized picture: when the width goes from 40 to 80, an x of 10
    // becomes 20. The division truncates, so repeated resizing can shift corners slightly.
    const int w = Bmp.Width(), h = Bmp.Height();
    if (w == PolyWidth && h == PolyHeight)
        return;
    // Without a size to scale from (or to) the points are kept as they are.
    if (PolyWidth > 0 && PolyHeight > 0 && w > 0 && h > 0) {
        // The product is formed in 64 bits so that a large size times a coordinate cannot overflow
        // an int.
        for (int i = 0; i < std::clamp(PointCount, 0, kMaxPoints); ++i) {
            QPoint& p = Points[std::size_t(i)];
            p = QPoint(int(std::int64_t(w) * p.x() / PolyWidth), int(std::int64_t(h) * p.y() / PolyHeight));
        }
    }
    // Updated even when nothing was scaled, so after a size of 0 the next size becomes the one the
    // unchanged points refer to.
    PolyWidth = w;
    PolyHeight = h;
}

void TGeom::DrawKind(gfx::Canvas& canvas, int w, int h)
{
    const gfx::Brush white{};
    const gfx::Brush black{gfx::clBlack, gfx::BrushStyle::Solid};
    switch (GeomKind) {
    case gtLine:
        canvas.FillRect(0, 0, w, h);
        if (w <= 0 || h <= 0)
            break;
        // A box one pixel wide or high has no diagonal, so the line runs straight along it
        // whatever the draw type.
        if (w == 1) {
            canvas.MoveTo(0, 0);
            canvas.LineTo(0, h);
        } else if (h == 1) {
            canvas.MoveTo(0, 0);
            canvas.LineTo(w, 0);
        } else if (DrawType == Draw_Lu_Rd || DrawType == Draw_Rd_Lu) {
            // Opposite drags give the same diagonal, so the four draw types need only two lines.
            canvas.MoveTo(0, 0);
            canvas.LineTo(w, h);
        } else if (DrawType == Draw_Ld_Ru || DrawType == Draw_Ru_Ld) {
            canvas.MoveTo(w, 0);
            canvas.LineTo(0, h);
        }
        break;
    // The outlined kinds are filled with the white default brush, which the AND copy leaves
    // see-through.
    case gtRectangle: canvas.Rectangle(0, 0, w, h); break;
    case gtFilledRectangle:
        canvas.brush = black;
        // FillRect uses only the brush, so pen style and width do not affect a filled rectangle,
        // unlike a filled ellipse.
        canvas.FillRect(0, 0, w, h);
        canvas.brush = white;
        break;
    case gtEllipse: canvas.Ellipse(0, 0, w, h); break;
    case gtFilledEllipse:
        canvas.brush = black;
        canvas.Ellipse(0, 0, w, h);
        canvas.brush = white;
        break;
    case gtQuarterArc:
    case gtChord:
    case gtFilledChord:
    case gtPie:
    case gtFilledPie: {
        Quarter q{};
        // DrawType can be any byte from a record; a value above 3 leaves the picture white.
        if (!QuarterOf(GeomKind, DrawType, w, h, q))
            break;
        if (GeomKind == gtFilledChord || GeomKind == gtFilledPie)
            canvas.brush = black;
        if (GeomKind == gtQuarterArc)
            canvas.Arc(q.l, q.t, q.r, q.b, q.x3, q.y3, q.x4, q.y4);
        else if (GeomKind == gtChord || GeomKind == gtFilledChord)
            canvas.Chord(q.l, q.t, q.r, q.b, q.x3, q.y3, q.x4, q.y4);
        else
            canvas.Pie(q.l, q.t, q.r, q.b, q.x3, q.y3, q.x4, q.y4);
        canvas.brush = white;
        break;
    }
    case gtPolyline:
        // Comes first because the points may still refer to an earlier picture size.
        RescalePoints();
        if (Bmp.Empty())
            break;
        for (int i = 0; i + 1 < std::clamp(PointCount, 0, kMaxPoints); ++i) {
            const QPoint a = Points[std::size_t(i)], b = Points[std::size_t(i) + 1];
            // Back to panel pixels, since BmpRePaint stretches the result by the dot size
            // afterwards. A single point makes no segment and draws nothing.
            canvas.MoveTo(a.x() / DotW(), a.y() / DotH());
            canvas.LineTo(b.x() / DotW(), b.y() / DotH());
        }
        break;
    default: break;
    }
}

void TGeom::PaintData(int w, int h, std::span<std::uint8_t> page)
{
    if (w <= 0 || h <= 0)
        return;
    gfx::Bitmap sheet(w, h);
    // The page is unpacked into the sheet, the shape is ANDed onto it and the sheet is packed
    // back, so what was on the page remains under the white parts.
    DataToBmp(sheet, page);
    BmpRePaint();
    // Editor pixels to panel pixels: with zoom 2 and dot width 2, a Left of 40 becomes column 10.
    const QRect place(Left() / Zoom() / DotW(), Top() / Zoom() / DotH(), Width() / Zoom() / DotW(),
                      Height() / Zoom() / DotH());
    if (!Bmp.Empty())
        sheet.canvas().StretchDraw(place, Bmp.Image(), gfx::CopyMode::And);
    BmpToData(sheet, page);
}

// ---------------------------------------------------------------- record

std::vector<std::uint8_t> TGeom::RecordBytes() const
{
    if (!RecHeadInRange())
        return {};
    std::vector<std::uint8_t> rec;
    BaseObjDataChx(rec, 0);
    ka::BEWriter out(rec);
    const gfx::Pen& pen = Bmp.canvas().pen;
    out.U8(GeomKind);
    out.U8(std::uint32_t(pen.Style));
    out.U8(std::uint32_t(pen.Width));
    out.U8(DrawType);
    out.U8(Transparent ? 1 : 0);
    const int count = std::clamp(PointCount, 0, kMaxPoints);
    out.U8(std::uint32_t(count));
    for (int i = 0; i < count; ++i) {
        // Stored in panel pixels, so the record does not depend on the dot size; DataToObj
        // multiplies it back in.
        out.U16(std::uint32_t(Points[std::size_t(i)].x() / DotW()));
        out.U16(std::uint32_t(Points[std::size_t(i)].y() / DotH()));
    }
    out.U16(std::uint32_t(PanelWidth()));
    out.U16(std::uint32_t(PanelHeight()));
    const std::vector<std::uint8_t> picture = BmpData();
    out.U16(std::uint32_t(picture.size()));
    out.Bytes(picture);
    // The length is known only now that the points and picture are appended, so it is patched into
    // the head.
    out.PutU16At(ka::layout::kLengthAt, std::uint32_t(rec.size()));
    // What the reader would refuse is not stored.
    TObjRecHead head;
    head.Decode(rec);
    using namespace ka::layout;
    // The sizes are tested here as full integers, because the 16-bit fields written above may
    // already have cut off a larger value.
    const bool fits = head.BoundsFitARecord() && PanelWidth() <= int(kMaxCount) && PanelHeight() <= int(kMaxCount)
        && ka::PanelBitmapSize(PanelWidth(), PanelHeight()) <= kMaxCount && rec.size() <= kMaxRecordLength;
    return fits ? rec : std::vector<std::uint8_t>();
}

int TGeom::ObjTempChx(ka::RecordSink& sink, std::uint32_t pos) const
{
    const std::vector<std::uint8_t> rec = RecordBytes();
    if (!rec.empty())
        sink.WriteAt(pos, rec);
    return int(rec.size());
}

int TGeom::DataToObj(std::span<const std::uint8_t> rec)
{
    // Check everything before anything changes.
    if (rec.size() < kRecFieldsEnd)
        return -1;
    TObjRecHead head;
    head.Decode(rec);
    const std::size_t length = head.Length;
    if (length > rec.size())
        return -1;
    const int count = rec[19];
    // Offset of the stored width, after the points: with 3 points it is 20 + 12 = 32, the height
    // is at 34, the picture size at 36 and the picture at 38. It uses the stored count, even above
    // kMaxPoints.
    const std::size_t tail = kRecFieldsEnd + 4 * std::size_t(count);
    if (tail + kRecTailSize > length)
        return -1;
    const std::uint16_t storedW = ka::GetBE16(&rec[tail]);
    const std::uint16_t storedH = ka::GetBE16(&rec[tail + 2]);
    const std::uint16_t pictureSize = ka::GetBE16(&rec[tail + 4]);
    if (tail + kRecTailSize + pictureSize > length)
        return -1;
    // A picture that a record's 16-bit length could not carry is no shape of
    // ours (the writer stores none); refusing it also keeps a damaged size
    // from claiming gigabytes.
    if (!head.BoundsFitARecord() || ka::PanelBitmapSize(storedW, storedH) > ka::layout::kMaxCount)
        return -1;

    // The first change to the object; each refusal has returned by now.
    DataToBaseObj(rec);
    GeomKind = rec[14];
    gfx::Pen& pen = Bmp.canvas().pen;
    pen.Style = rec[15] <= kLastPenStyle ? gfx::PenStyle(rec[15]) : gfx::PenStyle::Solid;
    pen.Width = rec[16];
    DrawType = rec[17];
    Transparent = rec[18] != 0;
    PointCount = std::min(count, kMaxPoints);
    for (int i = 0; i < PointCount; ++i) {
        const std::size_t at = kRecFieldsEnd + 4 * std::size_t(i);
        Points[std::size_t(i)] = QPoint(ka::GetBE16(&rec[at]) * DotW(), ka::GetBE16(&rec[at + 2]) * DotH());
    }
    Bmp.SetSize(storedW * DotW(), storedH * DotH());
    // Equal to the new picture size, so the redraw's RescalePoints leaves the points just read
    // alone.
    PolyWidth = Bmp.Width();
    PolyHeight = Bmp.Height();
    // The stored picture is not read: the shape is drawn again from its fields.
    BmpRePaint();
    return int(length);
}
