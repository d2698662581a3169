/*
 * Draws text, pictures and lines in sheet units, either through a QPainter or into a list of
 * records with fixed metrics. TPainterCanvas scales the painter on paper so that callers keep one
 * unit whatever the device's resolution, and rebuilds its font whenever the size or text scale
 * changes. Its TextOut and TextExtent walk tab stops the same way, so measured and drawn widths
 * agree.
 */
#include "printcanvas.h"

#include <QFontMetrics>
#include <QPagedPaintDevice>
#include <algorithm>
#include <cmath>

namespace prn {

namespace {

constexpr int kPointsPerInch = 72;
// Messages end in a tab before what follows them: tab stops every eight
// average characters.
constexpr int kCharsPerTab = 8;

// Units of the recording canvas's fixed metrics.
constexpr int kRecordedCharWidth = 6;
constexpr int kRecordedTextHeight = 10;

} // namespace

TPainterCanvas::TPainterCanvas(QImage& image) : unitsPerInch_(kPreviewUnitsPerInch), pageSize_(image.size())
{
    painter_.begin(&image);
    ApplyFont();
}

TPainterCanvas::TPainterCanvas(QPagedPaintDevice& device) : paged_(&device), unitsPerInch_(kPaperUnitsPerInch)
{
    const int dpiX = std::max(device.logicalDpiX(), 1), dpiY = std::max(device.logicalDpiY(), 1);
    // At 600 dpi a width of 5100 dots becomes 5100 * 360 / 600 = 3060 units; the 64-bit product
    // keeps large devices from overflowing.
    pageSize_ = QSize(int(std::int64_t(device.width()) * kPaperUnitsPerInch / dpiX),
                      int(std::int64_t(device.height()) * kPaperUnitsPerInch / dpiY));
    if (painter_.begin(&device))
        painter_.scale(double(dpiX) / kPaperUnitsPerInch, double(dpiY) / kPaperUnitsPerInch);
    ApplyFont();
}

TPainterCanvas::~TPainterCanvas() { End(); }

// A painter that never started or has already ended counts as success, so the destructor can call
// this after an explicit End.
bool TPainterCanvas::End() { return !painter_.isActive() || painter_.end(); }

void TPainterCanvas::ApplyFont()
{
    // 12 points are 12 * 60 / 72 = 10 units on the preview and 60 on paper; a scale of 2160 / 3240
    // makes the latter 40.
    const double units = double(points_) * unitsPerInch_ / kPointsPerInch * scaleNum_ / scaleDen_;
    font_ = QFont(QStringLiteral("DejaVu Sans"));
    font_.setPixelSize(std::max(1, int(std::lround(units))));
    if (painter_.isActive())
        painter_.setFont(font_);
}

void TPainterCanvas::TextOut(int x, int y, const QString& text)
{
    if (!painter_.isActive())
        return;
    painter_.setPen(Qt::black);
    const QFontMetrics metrics = painter_.fontMetrics();
    const QStringList pieces = text.split(u'\t');
    int cursor = 0;
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        if (i > 0)
            cursor = NextTabStop(cursor, metrics);
        // drawText wants the baseline, so the ascent is added to get there from the top of the
        // text cell.
        painter_.drawText(QPoint(x + cursor, y + metrics.ascent()), pieces[i]);
        cursor += metrics.horizontalAdvance(pieces[i]);
    }
}

int TPainterCanvas::NextTabStop(int at, const QFontMetrics& metrics)
{
    const int tab = std::max(1, metrics.averageCharWidth() * kCharsPerTab);
    // A position already on a stop moves on to the next: with stops every 48 units, 47 gives 48
    // and 48 gives 96.
    return (at / tab + 1) * tab;
}

QSize TPainterCanvas::TextExtent(const QString& text)
{
    const QFontMetrics metrics = painter_.isActive() ? painter_.fontMetrics() : QFontMetrics(font_);
    const QStringList pieces = text.split(u'\t');
    int width = 0;
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        if (i > 0)
            width = NextTabStop(width, metrics);
        width += metrics.horizontalAdvance(pieces[i]);
    }
    return {width, metrics.height()};
}

void TPainterCanvas::ChangeFontSize(int points)
{
    // The step is relative, so a caller that grows the font has to shrink it by the same amount.
    points_ += points;
    ApplyFont();
}

void TPainterCanvas::SetTextScale(int num, int den)
{
    scaleNum_ = std::max(num, 1);
    scaleDen_ = std::max(den, 1);
    ApplyFont();
}

void TPainterCanvas::Picture(const QRect& target, const QImage& picture)
{
    if (!painter_.isActive() || picture.isNull())
        return;
    painter_.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter_.drawImage(target, picture);
}

void TPainterCanvas::Line(QPoint from, QPoint to)
{
    if (!painter_.isActive())
        return;
    painter_.setPen(QPen(Qt::black, 1, Qt::SolidLine, Qt::SquareCap));
    painter_.drawLine(from, to);
}

void TPainterCanvas::NewPage()
{
    if (paged_ && painter_.isActive())
        paged_->newPage();
}

std::vector<QString> TRecordingCanvas::Texts() const
{
    std::vector<QString> texts;
    for (const Op& op : Ops)
        if (op.What == Kind::Text)
            texts.push_back(op.Text);
    return texts;
}

void TRecordingCanvas::TextOut(int x, int y, const QString& text)
{
    Op op{Kind::Text, QRect(QPoint(x, y), TextExtent(text)), {}, {}, text, points_, {}};
    Ops.push_back(std::move(op));
}

QSize TRecordingCanvas::TextExtent(const QString& text)
{
    // Five points above the base give 11 units a character and 15 in height.
    const int grow = points_ - kBaseFontPoints;
    return QSize(int(text.size()) * (kRecordedCharWidth + grow), kRecordedTextHeight + grow);
}

void TRecordingCanvas::Picture(const QRect& target, const QImage& picture)
{
    Ops.push_back({Kind::Picture, target, {}, {}, {}, points_, picture});
}

void TRecordingCanvas::Line(QPoint from, QPoint to) { Ops.push_back({Kind::Line, {}, from, to, {}, points_, {}}); }

void TRecordingCanvas::NewPage() { Ops.push_back({Kind::NewPage, {}, {}, {}, {}, points_, {}}); }

} // namespace prn
