#include "statelists.h"

#include "kaobj.h"
#include "panelbitmap.h"
#include "recordcheck.h"

#include <QImageReader>
#include <QPainter>
#include <algorithm>

int TStateLists::StateListIndex(int pt, int total, bool reverse) const
{
    if (pt < 0 || pt >= total)
        return -1;
    const int i = reverse ? total - 1 - pt : pt;
    return i < int(StatePics.size()) ? i : -1;
}

gfx::Bitmap* TStateLists::StatePic(int i)
{
    return i >= 0 && i < int(StatePics.size()) ? &StatePics[std::size_t(i)] : nullptr;
}

const gfx::Bitmap* TStateLists::StatePic(int i) const
{
    return i >= 0 && i < int(StatePics.size()) ? &StatePics[std::size_t(i)] : nullptr;
}

void TStateLists::ResizeStates(int n, QSize newPicture)
{
    const std::size_t count = std::size_t(std::max(0, n));
    StateVals.resize(count, 0);
    if (StatePics.size() > count)
        StatePics.erase(StatePics.begin() + std::ptrdiff_t(count), StatePics.end());
    while (StatePics.size() < count)
        StatePics.emplace_back(newPicture.width(), newPicture.height());
    if (StateFiles.size() > qsizetype(count))
        StateFiles.resize(qsizetype(count));
    while (StateFiles.size() < qsizetype(count))
        StateFiles.append(QString());
}

namespace {

ka::Result NoState(int i) { return ka::Result::Failed(QStringLiteral("There is no state %1.").arg(i)); }

} // namespace

// The picture goes in, and back out again when the object could no longer be
// stored with it.
ka::Result TStateLists::CopyStatePic(const gfx::Bitmap& picture, int i, const TKaObj& owner)
{
    gfx::Bitmap* target = StatePic(i);
    if (!target)
        return NoState(i);
    gfx::Bitmap kept = *target;
    target->Assign(picture.Image());
    ka::Result stored = ka::CheckRecord(owner);
    if (!stored)
        *target = std::move(kept);
    return stored;
}

ka::Result TStateLists::LoadStatePic(int i, const QString& fileName, const TKaObj& owner, int maxWidth,
    int maxHeight, bool keepColours)
{
    if (!StatePic(i))
        return NoState(i);
    std::optional<gfx::Bitmap> picture = ReadPictureFile(fileName, maxWidth, maxHeight);
    if (!picture)
        return ka::Result::Failed(QStringLiteral("\"%1\" is no picture that can be read.").arg(fileName));
    if (!keepColours)
        TKaObj::BmpModify(*picture);
    return CopyStatePic(*picture, i, owner);
}

int TStateLists::ActBmpSizeGet(const gfx::Bitmap& picture)
{
    return int(ka::PanelBitmapSize(picture.Width(), picture.Height()));
}

void TStateLists::ActBmpDataGet(std::span<std::uint8_t> dst, const gfx::Bitmap& picture)
{
    ka::PackPanelBitmap(picture, 1, 1, dst);
}

std::vector<std::uint8_t> TStateLists::ActBmpData(const gfx::Bitmap& picture)
{
    return ka::PackPanelBitmap(picture);
}

void TStateLists::ActBmpDataSet(std::span<const std::uint8_t> src, gfx::Bitmap& picture)
{
    if (src.data() == nullptr)
        return;
    ka::UnpackPanelBitmap(picture, src);
}

std::optional<gfx::Bitmap> TStateLists::ReadPictureFile(const QString& fileName, int maxWidth, int maxHeight)
{
    if (fileName.isEmpty())
        return std::nullopt;
    QImageReader reader(fileName);
    // A picture larger than the cut is cut while it is read, where the
    // format allows, so only the part that can show is decoded.
    const QSize size = reader.size();
    if (size.isValid() && (size.width() > maxWidth || size.height() > maxHeight))
        reader.setClipRect(QRect(0, 0, std::clamp(maxWidth, 1, size.width()), std::clamp(maxHeight, 1, size.height())));
    const QImage loaded = reader.read();
    if (loaded.isNull())
        return std::nullopt;
    const int w = std::clamp(maxWidth, 0, loaded.width());
    const int h = std::clamp(maxHeight, 0, loaded.height());
    QImage part(std::max(w, 1), std::max(h, 1), QImage::Format_RGB32);
    part.fill(Qt::white);
    {
        QPainter painter(&part);
        painter.drawImage(QPoint(0, 0), loaded, QRect(0, 0, w, h));
    }
    gfx::Bitmap picture;
    if (w > 0 && h > 0)
        picture.Assign(part);
    return picture;
}
