#include "canvas.h"

#include <QCache>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <numbers>
#include <utility>

namespace gfx {

const std::vector<int>& PenPattern(PenStyle style)
{
    static const std::vector<int> solid{};
    static const std::vector<int> dash{18, 6};
    static const std::vector<int> dot{3, 3};
    static const std::vector<int> dashDot{9, 6, 3, 6};
    static const std::vector<int> dashDotDot{9, 3, 3, 3, 3, 3};
    switch (style) {
    case PenStyle::Dash: return dash;
    case PenStyle::Dot: return dot;
    case PenStyle::DashDot: return dashDot;
    case PenStyle::DashDotDot: return dashDotDot;
    default: return solid;
    }
}

void Canvas::Attach(QImage* target, QPoint origin, QRect clip)
{
    target_ = target;
    origin_ = origin;
    clip_ = clip;
}

int Canvas::Width() const { return target_ ? target_->width() - origin_.x() : 0; }
int Canvas::Height() const { return target_ ? target_->height() - origin_.y() : 0; }

QRect Canvas::DeviceClip() const
{
    if (!target_)
        return {};
    const QRect whole = target_->rect();
    return clip_.isEmpty() ? whole : clip_.intersected(whole);
}

Canvas::Pixels Canvas::WritablePixels()
{
    Pixels pixels;
    const QRect clip = DeviceClip();
    if (!Drawable() || clip.isEmpty())
        return pixels;
    pixels.bits = reinterpret_cast<QRgb*>(target_->bits());
    pixels.stride = target_->bytesPerLine() / qsizetype(sizeof(QRgb));
    pixels.clip = clip.translated(-origin_);
    pixels.origin = origin_;
    return pixels;
}

// What a pen of color in mode leaves on a pixel that was old.
static QRgb PenMix(QRgb old, TColor color, PenMode mode)
{
    switch (mode) {
    case PenMode::Copy: break;
    case PenMode::Xor: return ToQRgb((FromQRgb(old) ^ color) & 0xFFFFFF);
    case PenMode::NotXor: return ToQRgb(~(FromQRgb(old) ^ color) & 0xFFFFFF);
    }
    return ToQRgb(color);
}

// The pixels from..to (inclusive) of a row that the caller clipped.
static void PenSpan(QRgb* from, QRgb* to, TColor color, PenMode mode)
{
    if (mode == PenMode::Copy) {
        std::fill(from, to + 1, ToQRgb(color));
        return;
    }
    for (QRgb* p = from; p <= to; ++p)
        *p = PenMix(*p, color, mode);
}

TColor Canvas::Pixel(int x, int y) const
{
    const QPoint p(x + origin_.x(), y + origin_.y());
    if (!Drawable() || !DeviceClip().contains(p))
        return clWhite;
    return FromQRgb(target_->pixel(p));
}

void Canvas::SetPixel(int x, int y, TColor color) { Plot(WritablePixels(), x, y, color, PenMode::Copy); }

void Canvas::Plot(const Pixels& pixels, int x, int y, TColor color, PenMode mode)
{
    if (!pixels.bits || !pixels.clip.contains(x, y))
        return;
    QRgb* at = pixels.At(x, y);
    *at = PenMix(*at, color, mode);
}

void Canvas::PenDot(const Pixels& pixels, int x, int y)
{
    const int w = std::max(1, pen.Width);
    if (w == 1) {
        Plot(pixels, x, y, pen.Color, pen.Mode);
        return;
    }
    StrokeWidePath(pixels, {QPoint(x, y)});
}

void Canvas::StrokeLine(int x0, int y0, int x1, int y1)
{
    if (pen.Style == PenStyle::Clear)
        return;
    const Pixels pixels = WritablePixels();
    if (!pixels.bits)
        return;
    // Styles apply to one-pixel pens only; wider pens draw solid.
    const bool wide = pen.Width > 1;
    const std::vector<int>& pattern = wide ? PenPattern(PenStyle::Solid) : PenPattern(pen.Style);
    const QRect& clip = pixels.clip;
    if (!wide && pattern.empty() && (x0 == x1 || y0 == y1)) {
        // A solid level or upright line (frames, handles, outlines): the
        // pixels from the start up to the end point, clipped as one run.
        if (x0 == x1 && y0 == y1)
            return;
        if (y0 == y1) {
            const int from = std::max(std::min(x0, x1 + 1), clip.left());
            const int to = std::min(std::max(x0, x1 - 1), clip.right());
            if (y0 >= clip.top() && y0 <= clip.bottom() && from <= to)
                PenSpan(pixels.At(from, y0), pixels.At(to, y0), pen.Color, pen.Mode);
        } else {
            const int from = std::max(std::min(y0, y1 + 1), clip.top());
            const int to = std::min(std::max(y0, y1 - 1), clip.bottom());
            if (x0 >= clip.left() && x0 <= clip.right())
                for (int y = from; y <= to; ++y) {
                    QRgb* at = pixels.At(x0, y);
                    *at = PenMix(*at, pen.Color, pen.Mode);
                }
        }
        return;
    }
    std::size_t run = 0;
    int left = pattern.empty() ? 0 : pattern[0];
    const int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
    const int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    int x = x0, y = y0;
    std::vector<QPoint> path;
    while (x != x1 || y != y1) {
        if (wide)
            path.emplace_back(x, y);
        else if (pattern.empty() || run % 2 == 0)
            PenDot(pixels, x, y);
        if (!pattern.empty() && --left == 0) {
            run = (run + 1) % pattern.size();
            left = pattern[run];
        }
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
    if (wide)
        StrokeWidePath(pixels, path);
}

void Canvas::StrokeWidePath(const Pixels& pixels, const std::vector<QPoint>& path)
{
    // A wide pen is a square centred on the path, reaching one pixel further
    // towards the top left when its width is even. Every pixel the squares
    // cover is set once: an inverting pen
    // would otherwise cancel itself where neighbouring squares overlap, and a
    // copying pen would set the same pixel up to width x width times. The
    // path is monotone in x and y, so the squares that reach one row overlap
    // into a single span, bounded by the path points at the ends of the rows
    // the squares come from.
    if (path.empty() || !pixels.bits)
        return;
    const int lo = -(pen.Width / 2), hi = (pen.Width - 1) / 2;
    const int yFirst = path.front().y(), yLast = path.back().y();
    const int yMin = std::min(yFirst, yLast), yMax = std::max(yFirst, yLast);
    // Leftmost and rightmost path x of each path row.
    std::vector<int> minX(std::size_t(yMax - yMin + 1), std::numeric_limits<int>::max());
    std::vector<int> maxX(minX.size(), std::numeric_limits<int>::min());
    for (const QPoint& p : path) {
        const std::size_t i = std::size_t(p.y() - yMin);
        minX[i] = std::min(minX[i], p.x());
        maxX[i] = std::max(maxX[i], p.x());
    }
    const QRect& clip = pixels.clip;
    const int rowFrom = std::max(yMin + lo, clip.top()), rowTo = std::min(yMax + hi, clip.bottom());
    for (int row = rowFrom; row <= rowTo; ++row) {
        const int a = std::max(row - hi, yMin), b = std::min(row - lo, yMax);
        if (a > b)
            continue;
        const std::size_t ia = std::size_t(a - yMin), ib = std::size_t(b - yMin);
        const int from = std::max(std::min(minX[ia], minX[ib]) + lo, clip.left());
        const int to = std::min(std::max(maxX[ia], maxX[ib]) + hi, clip.right());
        if (from <= to)
            PenSpan(pixels.At(from, row), pixels.At(to, row), pen.Color, pen.Mode);
    }
}

void Canvas::LineTo(int x, int y)
{
    StrokeLine(PenPos.x(), PenPos.y(), x, y);
    PenPos = {x, y};
}

void Canvas::Polyline(const std::vector<QPoint>& points)
{
    if (points.empty())
        return;
    const QPoint keep = PenPos;
    MoveTo(points[0].x(), points[0].y());
    for (std::size_t i = 1; i < points.size(); ++i)
        LineTo(points[i].x(), points[i].y());
    PenPos = keep;
}

void Canvas::Polygon(const std::vector<QPoint>& points)
{
    if (points.size() < 2)
        return;
    if (brush.Style != BrushStyle::Clear && points.size() >= 3 && Drawable()) {
        QPainter painter(target_);
        PrepareQPainter(painter);
        painter.setPen(Qt::NoPen);
        painter.setBrush(ToQColor(brush.Color));
        QPolygon poly;
        for (const QPoint& p : points)
            poly << p;
        painter.drawPolygon(poly);
    }
    std::vector<QPoint> closed = points;
    closed.push_back(points.front());
    Polyline(closed);
}

void Canvas::FillSpan(int left, int top, int right, int bottom, TColor color)
{
    if (!Drawable())
        return;
    const QRect r = QRect(QPoint(left, top) + origin_, QPoint(right - 1, bottom - 1) + origin_)
                        .intersected(DeviceClip());
    if (r.isEmpty())
        return;
    const QRgb rgb = ToQRgb(color);
    for (int y = r.top(); y <= r.bottom(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(target_->scanLine(y));
        std::fill(line + r.left(), line + r.right() + 1, rgb);
    }
}

void Canvas::FillRect(int left, int top, int right, int bottom)
{
    if (left > right)
        std::swap(left, right);
    if (top > bottom)
        std::swap(top, bottom);
    if (brush.Style != BrushStyle::Clear)
        FillSpan(left, top, right, bottom, brush.Color);
}

// Puts the corners of a box given either way round in order; false when
// the box holds no pixel.
static bool OrderBox(int& left, int& top, int& right, int& bottom)
{
    if (left > right)
        std::swap(left, right);
    if (top > bottom)
        std::swap(top, bottom);
    return right - left >= 1 && bottom - top >= 1;
}

void Canvas::Rectangle(int left, int top, int right, int bottom)
{
    if (!OrderBox(left, top, right, bottom))
        return;
    FillRect(left, top, right, bottom);
    FrameRect(left, top, right, bottom);
}

void Canvas::FrameRect(int left, int top, int right, int bottom)
{
    if (right - left < 1 || bottom - top < 1)
        return;
    const int r = right - 1, b = bottom - 1;
    if (r == left || b == top) {
        // One pixel thick: a closed stroke would go back over itself.
        StrokeLine(left, top, r, b);
        PenDot(WritablePixels(), r, b);
        return;
    }
    StrokeLine(left, top, r, top);
    StrokeLine(r, top, r, b);
    StrokeLine(r, b, left, b);
    StrokeLine(left, b, left, top);
}

bool Canvas::PrepareQPainter(QPainter& painter) const
{
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.setClipRect(DeviceClip());
    painter.translate(origin_);
    switch (pen.Mode) {
    case PenMode::Copy: painter.setCompositionMode(QPainter::CompositionMode_Source); break;
    case PenMode::Xor: painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination); break;
    case PenMode::NotXor: painter.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination); break;
    }
    return true;
}

static QPen QtPenOf(const Pen& pen)
{
    if (pen.Style == PenStyle::Clear)
        return QPen(Qt::NoPen);
    QPen qpen(ToQColor(pen.Color));
    qpen.setWidth(pen.Width <= 1 ? 0 : pen.Width);
    qpen.setCapStyle(Qt::FlatCap);
    qpen.setJoinStyle(Qt::MiterJoin);
    if (pen.Width <= 1 && !PenPattern(pen.Style).empty()) {
        QList<qreal> pattern;
        for (int n : PenPattern(pen.Style))
            pattern << n;
        qpen.setDashPattern(pattern);
    }
    return qpen;
}

// The pen, and the brush for a filled shape (none for an outline).
static void SetShapeTools(QPainter& painter, const Pen& pen, const Brush& brush, bool filled)
{
    painter.setPen(QtPenOf(pen));
    painter.setBrush(!filled || brush.Style == BrushStyle::Clear ? QBrush(Qt::NoBrush) : QBrush(ToQColor(brush.Color)));
}

void Canvas::Ellipse(int left, int top, int right, int bottom)
{
    if (!Drawable() || !OrderBox(left, top, right, bottom))
        return;
    QPainter painter(target_);
    PrepareQPainter(painter);
    SetShapeTools(painter, pen, brush, true);
    painter.drawEllipse(QRect(left, top, right - left - 1, bottom - top - 1));
}

void Canvas::Arc(int l, int t, int r, int b, int x3, int y3, int x4, int y4)
{
    Curve(CurveKind::Arc, l, t, r, b, x3, y3, x4, y4);
}

void Canvas::Chord(int l, int t, int r, int b, int x3, int y3, int x4, int y4)
{
    Curve(CurveKind::Chord, l, t, r, b, x3, y3, x4, y4);
}

void Canvas::Pie(int l, int t, int r, int b, int x3, int y3, int x4, int y4)
{
    Curve(CurveKind::Pie, l, t, r, b, x3, y3, x4, y4);
}

void Canvas::Curve(CurveKind kind, int left, int top, int right, int bottom, int x3, int y3, int x4, int y4)
{
    if (!Drawable() || !OrderBox(left, top, right, bottom))
        return;
    const double cx = (left + right) / 2.0, cy = (top + bottom) / 2.0;
    const double rx = (right - left) / 2.0, ry = (bottom - top) / 2.0;
    // The angle on the ellipse where a ray from the centre meets it (screen y
    // grows downwards, angles grow counterclockwise as seen).
    auto angleOf = [&](int x, int y) {
        return std::atan2(-(y - cy) / ry, (x - cx) / rx) * 180.0 / std::numbers::pi;
    };
    const double start = angleOf(x3, y3);
    double span = angleOf(x4, y4) - start;
    while (span <= 1e-9)
        span += 360.0;
    const int a16 = int(std::lround(start * 16));
    const int s16 = int(std::lround(span * 16));
    QPainter painter(target_);
    PrepareQPainter(painter);
    SetShapeTools(painter, pen, brush, kind != CurveKind::Arc);
    const QRect box(left, top, right - left - 1, bottom - top - 1);
    switch (kind) {
    case CurveKind::Arc: painter.drawArc(box, a16, s16); break;
    case CurveKind::Chord: painter.drawChord(box, a16, s16); break;
    case CurveKind::Pie: painter.drawPie(box, a16, s16); break;
    }
}

QSize Canvas::TextExtent(const QString& text) const
{
    const TextMeasure measure = MeasureText(font, text);
    return {measure.Advance, measure.Height};
}

namespace {

// The painter's pixels of a text drawn with its left edge at 0 and its top
// at 0, as runs of rows: drawn once per face, size, style and text and then
// put down anywhere, in any colour, as the painter would put them.
struct TextInk {
    struct Run {
        int Row, From, To; // To inclusive
    };
    std::vector<Run> Runs;
};

// The ink of text in font drawn on the 32-bit pictures the canvas draws on,
// the way TextOut's painter draws it; null when that text leaves any pixel
// but full ink or none, or reaches the edge of the room it was given.
std::shared_ptr<const TextInk> DrawInk(const Font& font, const QString& text, const TextMeasure& measure)
{
    // Room for overhangs on every side of the cell and the covered box.
    const int margin = 2 * std::max(measure.Height, 1);
    const QRect room = QRect(0, 0, std::max(measure.Advance, 1), std::max(measure.Height, 1))
                           .united(measure.Box)
                           .adjusted(-margin, -margin, margin, margin);
    QImage sheet(room.size(), QImage::Format_RGB32);
    sheet.fill(Qt::white);
    {
        QPainter painter(&sheet);
        painter.setRenderHint(QPainter::TextAntialiasing, false);
        painter.translate(-room.topLeft());
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        painter.setFont(ToQFont(font));
        painter.setPen(QColor(Qt::black));
        painter.drawText(QPoint(0, measure.Ascent), text);
    }
    auto ink = std::make_shared<TextInk>();
    const QRgb white = qRgb(255, 255, 255), black = qRgb(0, 0, 0);
    for (int y = 0; y < sheet.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(sheet.constScanLine(y));
        for (int x = 0; x < sheet.width(); ++x) {
            if (line[x] == white)
                continue;
            if (line[x] != black || x == 0 || y == 0 || y == sheet.height() - 1)
                return nullptr;
            const int from = x;
            while (x + 1 < sheet.width() && line[x + 1] == black)
                ++x;
            if (x == sheet.width() - 1)
                return nullptr;
            ink->Runs.push_back({y + room.top(), from + room.left(), x + room.left()});
        }
    }
    return ink;
}

struct KeptInk {
    std::shared_ptr<const TextInk> Ink; // null: the painter draws that text
};

// What the kept inks may hold, in runs: plenty for the texts of many pages.
constexpr int kKeptInkRuns = 400000;

std::shared_ptr<const TextInk> InkOf(const Font& font, const QString& text, const TextMeasure& measure)
{
    static QCache<FontText, KeptInk> kept(kKeptInkRuns);
    static std::uint64_t keptFor = 0;
    const std::optional<std::uint64_t> generation = FontsGeneration();
    if (!generation)
        return nullptr;
    if (*generation != keptFor) {
        kept.clear();
        keptFor = *generation;
    }
    const FontText key{font.Name, font.Size, font.Style, text};
    if (const KeptInk* known = kept.object(key))
        return known->Ink;
    auto* entry = new KeptInk{DrawInk(font, text, measure)};
    const qsizetype cost = entry->Ink ? qsizetype(entry->Ink->Runs.size()) + 1 : 1;
    std::shared_ptr<const TextInk> ink = entry->Ink;
    kept.insert(key, entry, cost);
    return ink;
}

} // namespace

void Canvas::TextOut(int x, int y, const QString& text)
{
    if (!Drawable())
        return;
    const TextMeasure measure = MeasureText(font, text);
    if (brush.Style != BrushStyle::Clear)
        FillSpan(x, y, x + measure.Advance, y + measure.Height, brush.Color);
    PenPos = {x + measure.Advance, y};
    if (target_->format() == QImage::Format_RGB32) {
        if (const std::shared_ptr<const TextInk> ink = InkOf(font, text, measure)) {
            const Pixels pixels = WritablePixels();
            if (!pixels.bits)
                return;
            const QRgb rgb = ToQRgb(font.Color);
            const QRect& clip = pixels.clip;
            for (const TextInk::Run& run : ink->Runs) {
                const int row = y + run.Row;
                const int from = std::max(x + run.From, clip.left()), to = std::min(x + run.To, clip.right());
                if (row >= clip.top() && row <= clip.bottom() && from <= to)
                    std::fill(pixels.At(from, row), pixels.At(to, row) + 1, rgb);
            }
            return;
        }
    }
    QPainter painter(target_);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setClipRect(DeviceClip());
    painter.translate(origin_);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setFont(ToQFont(font));
    painter.setPen(ToQColor(font.Color));
    painter.drawText(QPoint(x, y + measure.Ascent), text);
}

static QPainter::CompositionMode CompositionOf(CopyMode mode)
{
    switch (mode) {
    case CopyMode::And: return QPainter::RasterOp_SourceAndDestination;
    case CopyMode::Or: return QPainter::RasterOp_SourceOrDestination;
    case CopyMode::Xor: return QPainter::RasterOp_SourceXorDestination;
    case CopyMode::NotXor: return QPainter::RasterOp_NotSourceXorDestination;
    case CopyMode::NotCopy: return QPainter::RasterOp_NotSource;
    case CopyMode::Copy: break;
    }
    return QPainter::CompositionMode_Source;
}

// A plain copy of sourceRect of source, grown or shrunk to the whole of
// targetRect by nearest pixels, onto the pixels of target within clip (all in
// target pixels), for 32-bit pictures. The samples are the raster engine's:
// 16.16 fixed-point steps from the pixels' centres, and a last row or column
// left out when its sample falls off the source; so this paints the very
// pixels a painter would, without setting one up, and copies a repeated row
// whole instead of sampling it again.
static void StretchCopy32(QImage& target, const QRect& targetRect, const QRect& clip, const QImage& source,
                          const QRect& sourceRect)
{
    const QRect area = targetRect.intersected(clip);
    if (area.isEmpty())
        return;
    const qreal sx = qreal(sourceRect.width()) / targetRect.width();
    const qreal sy = qreal(sourceRect.height()) / targetRect.height();
    const int ix = int(0x00010000 * sx);
    const int iy = int(0x00010000 * sy);
    const int x1 = area.left(), y1 = area.top();
    int w = area.width(), h = area.height();
    const int dstx = int(std::ceil((x1 + qreal(0.5) - targetRect.left()) * sx * 65536)) - 1;
    const int dsty = int(std::ceil((y1 + qreal(0.5) - targetRect.top()) * sy * 65536)) - 1;
    const quint32 basex = quint32(sourceRect.left() * 65536) + quint32(dstx);
    quint32 srcy = quint32(sourceRect.top() * 65536) + quint32(dsty);
    const int yend = int((srcy + quint32(iy) * quint32(h - 1)) >> 16);
    if (yend < 0 || yend >= source.height())
        --h;
    const int xend = int((basex + quint32(ix) * quint32(w - 1)) >> 16);
    if (xend < 0 || xend >= source.width())
        --w;
    if (w <= 0 || h <= 0)
        return;
    auto* const bits = reinterpret_cast<QRgb*>(target.bits());
    const qsizetype stride = target.bytesPerLine() / qsizetype(sizeof(QRgb));
    const auto* const from = reinterpret_cast<const QRgb*>(source.constBits());
    const qsizetype fromStride = source.bytesPerLine() / qsizetype(sizeof(QRgb));
    const QRgb* previous = nullptr;
    int previousRow = -1;
    for (int y = 0; y < h; ++y, srcy += quint32(iy)) {
        QRgb* line = bits + (y1 + y) * stride + x1;
        const int row = int(srcy >> 16);
        if (row == previousRow) {
            std::copy_n(previous, w, line);
        } else {
            const QRgb* src = from + row * fromStride;
            quint32 srcx = basex;
            for (int x = 0; x < w; ++x, srcx += quint32(ix))
                line[x] = src[srcx >> 16];
            previousRow = row;
        }
        previous = line;
    }
}

void Canvas::CopyRect(const QRect& dest, const QImage& source, const QRect& sourceRect, CopyMode mode)
{
    if (!Drawable() || dest.isEmpty() || sourceRect.isEmpty() || source.isNull())
        return;
    // Drawing an image onto itself needs a copy of the source first.
    const bool same = source.constBits() == target_->constBits();
    const QImage src = same ? source.copy(sourceRect) : source;
    const QRect srcRect = same ? QRect(QPoint(0, 0), sourceRect.size()) : sourceRect;
    if (mode == CopyMode::Copy && src.format() == QImage::Format_RGB32 &&
        target_->format() == QImage::Format_RGB32 && src.rect().contains(srcRect)) {
        StretchCopy32(*target_, dest.translated(origin_), DeviceClip(), src, srcRect);
        return;
    }
    QPainter painter(target_);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.setClipRect(DeviceClip());
    painter.translate(origin_);
    painter.setCompositionMode(CompositionOf(mode));
    painter.drawImage(dest, src, srcRect);
}

void Canvas::Draw(int x, int y, const QImage& source, CopyMode mode)
{
    CopyRect(QRect(x, y, source.width(), source.height()), source, source.rect(), mode);
}

void Canvas::StretchDraw(const QRect& dest, const QImage& source, CopyMode mode)
{
    CopyRect(dest, source, source.rect(), mode);
}

} // namespace gfx
