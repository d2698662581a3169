#pragma once
// What the fuzz targets of the screen objects do with one input, shared with
// the test that reads the inputs they found troublesome (tests/data/fuzzfinds).
// Each returns what it found wrong, empty when nothing; none of it may crash,
// hang, take long or touch memory it does not own.
#include "common/recordblock.h"
#include "objects/actbmp.h"
#include "objects/bigendian.h"
#include "objects/geom.h"
#include "objects/kabtn.h"
#include "objects/light.h"
#include "objects/panelbitmap.h"
#include "objects/stbmp.h"

#include <QString>
#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace objects_fuzz {

// A shape record: read at dot size 1 and at 2 (as the image pages read it),
// then written, read and written again: the two writes give the same bytes.
inline std::string ReadShapeRecord(std::span<const std::uint8_t> input)
{
    const testing_fuzz::RecordBlock block(input);
    TGeom dotted;
    dotted.DotWidth = 2;
    dotted.DotHeight = 2;
    const int dottedLength = dotted.DataToObj(block.Bytes());
    TGeom shape;
    const int length = shape.DataToObj(block.Bytes());
    if (length != dottedLength)
        return "the dot size changed what was read";
    if (length > int(block.Size()))
        return "more bytes used than the record holds";
    if (length <= 0)
        return {};
    const std::vector<std::uint8_t> first = shape.RecordBytes();
    TGeom again;
    if (again.DataToObj(first) != int(first.size()))
        return "a saved shape does not read back";
    if (again.RecordBytes() != first)
        return "a second save gives other bytes";
    return {};
}

// The input of UnpackPackedPicture: BE16 width, BE16 height, a byte of dot
// size (bits 4-5 the width less 1, bits 0-1 the height less 1, each 1..4),
// then the packed picture.
inline std::vector<std::uint8_t> PackedPictureInput(int w, int h, int dotW, int dotH,
                                                    std::span<const std::uint8_t> packed)
{
    std::vector<std::uint8_t> input(5);
    ka::PutBE16(&input[0], std::uint32_t(w));
    ka::PutBE16(&input[2], std::uint32_t(h));
    input[4] = std::uint8_t(((dotW - 1) & 3) << 4 | ((dotH - 1) & 3));
    input.insert(input.end(), packed.begin(), packed.end());
    return input;
}

// A packed picture as PackedPictureInput frames it. It is
// unpacked and packed again as a picture, as a page image (whole bands), as
// an object picture drawn with dots and as a state picture: each packing
// gives the bytes given, rows below the picture and bytes not given cleared.
inline std::string UnpackPackedPicture(std::span<const std::uint8_t> input)
{
    constexpr std::size_t kPrefix = 5;
    if (input.size() < kPrefix)
        return {};
    const int w = ka::GetBE16(&input[0]), h = ka::GetBE16(&input[2]);
    const int dotW = 1 + ((input[4] >> 4) & 3), dotH = 1 + (input[4] & 3);
    // Larger pictures take the same paths, only longer.
    constexpr long long kMaxPixels = 1 << 16;
    if (static_cast<long long>(w) * h > kMaxPixels)
        return {};
    const std::size_t size = ka::PanelBitmapSize(w, h);
    const std::vector<std::uint8_t> data(input.begin() + kPrefix, input.end());
    const std::size_t given = std::min(size, data.size());

    std::vector<std::uint8_t> expected(size, 0);
    const int lastRows = h % 8;
    for (std::size_t i = 0; i < given; ++i)
        expected[i] = lastRows != 0 && i >= size - std::size_t(w) ? data[i] & ((1u << lastRows) - 1) : data[i];

    gfx::Bitmap picture(w, h);
    ka::UnpackPanelBitmap(picture, data);
    if (ka::PackPanelBitmap(picture) != expected)
        return "a picture packs to other bytes than it was unpacked from";

    const std::size_t bands = std::size_t(w) * std::size_t(h / 8);
    std::vector<std::uint8_t> pageExpected(bands, 0);
    std::copy_n(data.begin(), std::min(bands, data.size()), pageExpected.begin());
    gfx::Bitmap page(w, h);
    ka::UnpackFullBands(page, data);
    std::vector<std::uint8_t> pagePacked(bands);
    ka::PackFullBands(page, pagePacked);
    if (pagePacked != pageExpected)
        return "a page image packs to other bytes than it was unpacked from";

    TKaObj obj;
    obj.DotWidth = dotW;
    obj.DotHeight = dotH;
    obj.Bmp.SetSize(w * dotW, h * dotH);
    obj.BmpDataSet(data);
    if (std::size_t(obj.BmpSizeGet()) != size || obj.BmpData() != expected)
        return "an object picture with dots packs to other bytes than it was unpacked from";

    gfx::Bitmap state(w, h);
    TStateLists::ActBmpDataSet(data, state);
    if (TStateLists::ActBmpData(state) != expected)
        return "a state picture packs to other bytes than it was unpacked from";
    return {};
}

namespace detail {

// A picture packed, unpacked at its size and packed again gives the same
// bytes: what was loaded is black and white as the panel shows it.
inline bool RepacksTheSame(const gfx::Bitmap& picture)
{
    const std::vector<std::uint8_t> packed = TStateLists::ActBmpData(picture);
    gfx::Bitmap back(picture.Width(), picture.Height());
    TStateLists::ActBmpDataSet(packed, back);
    return TStateLists::ActBmpData(back) == packed;
}

} // namespace detail

// A picture file loaded by each kind that loads one, as the editor offers it:
// the static picture up to the largest screen, a state of a multi-state
// picture, of a lamp with text and of a button.
inline std::string LoadPictureFile(const QString& path)
{
    constexpr int kLargestScreen = 1024;
    TStBmp still;
    if (still.BmpLoad(path, kLargestScreen, kLargestScreen)) {
        if (still.Bmp.Width() > kLargestScreen || still.Bmp.Height() > kLargestScreen)
            return "a static picture larger than it was allowed";
        if (!detail::RepacksTheSame(still.Bmp))
            return "a static picture is not black and white";
    }
    TActBmp states;
    if (states.BmpLoad(path, 0, 0) && !detail::RepacksTheSame(*states.StatePic(states.ShownState())))
        return "a multi-state picture's state is not black and white";
    TLight lamp;
    if (lamp.BmpLoad(path, 64, 64) && !detail::RepacksTheSame(*lamp.StatePic(lamp.ShownState())))
        return "a lamp's state picture is not black and white";
    TKaBtn button;
    if (button.BmpLoad(path)) {
        button.BmpRePaint();
        if (!detail::RepacksTheSame(*button.StatePic(button.CurPt)))
            return "a button's state picture does not pack back";
    }
    return {};
}

} // namespace objects_fuzz
