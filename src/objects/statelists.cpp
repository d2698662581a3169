/*
 * Keeps the picture, value and name lists in step and guards access to the pictures by index.
 * LoadStatePic reads and converts into a temporary, then hands it to CopyStatePic, which tries it
 * in the list and takes it back if the owner's record check fails. The remaining functions pass
 * pictures to and from the panel packing.
 */
#include "statelists.h"

#include "kaobj.h"
#include "panelbitmap.h"
#include "picturefile.h"
#include "recordcheck.h"

#include <algorithm>

int TStateLists::StateListIndex(int pt, int total, bool reverse) const
{
    if (pt < 0 || pt >= total)
        return -1;
    // total may differ from the list's length: pt 1 of 4 reversed is entry 2, which gives -1 if
    // there are just two pictures.
    const int i = reverse ? total - 1 - pt : pt;
    return i < int(StatePics.size()) ? i : -1;
}

gfx::Bitmap* TStateLists::StatePic(int i)
{
    // The pointer goes into the vector, so it must not be kept across ResizeStates.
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
    // The new picture must be in place before the check, which looks at owner; owner therefore has
    // to be the object holding these lists.
    target->Assign(picture.Image());
    ka::Result stored = ka::CheckRecord(owner);
    if (!stored)
        *target = std::move(kept);
    return stored;
}

ka::Result TStateLists::LoadStatePic(int i, const QString& fileName, const TKaObj& owner, int maxWidth,
    int maxHeight, bool keepColours)
{
    // Tested before the file is read, so a bad index is reported first.
    if (!StatePic(i))
        return NoState(i);
    gfx::Bitmap picture;
    if (ka::Result read = ka::ReadPictureFile(fileName, picture, QSize(maxWidth, maxHeight)); !read)
        return read;
    if (!keepColours)
        TKaObj::BmpModify(picture);
    // StateFiles is not touched here.
    return CopyStatePic(picture, i, owner);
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
    // Tests the pointer, not the length: an empty span over real memory still unpacks, and turns
    // the picture white.
    if (src.data() == nullptr)
        return;
    ka::UnpackPanelBitmap(picture, src);
}
