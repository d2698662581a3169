/*
 * Converts the fixed record head to and from big-endian bytes and checks that its inclusive pixel
 * bounds describe a picture small enough for a record.
 */
#include "objrechead.h"

#include "bigendian.h"
#include "panelbitmap.h"

using namespace ka::layout;

void TObjRecHead::Encode(std::uint8_t* out) const
{
    // No size is passed, so out must have room for the whole head.
    ka::PutBE16(out + kCodeAt, std::uint16_t(Type));
    ka::PutBE16(out + kLengthAt, Length);
    ka::PutBE16(out + kHeadLeftAt, X0);
    ka::PutBE16(out + kHeadTopAt, Y0);
    ka::PutBE16(out + kHeadRightAt, X1);
    ka::PutBE16(out + kHeadBottomAt, Y1);
    out[kHeadStyleAt] = Style;
    out[kHeadSizeAt] = Size;
}

bool TObjRecHead::Decode(std::span<const std::uint8_t> rec)
{
    // Checked first, so a failed call leaves all fields as they were.
    if (rec.size() < ka::layout::kHeadSize)
        return false;
    Type = TKaObjType(ka::GetBE16(&rec[kCodeAt]));
    Length = ka::GetBE16(&rec[kLengthAt]);
    X0 = ka::GetBE16(&rec[kHeadLeftAt]);
    Y0 = ka::GetBE16(&rec[kHeadTopAt]);
    X1 = ka::GetBE16(&rec[kHeadRightAt]);
    Y1 = ka::GetBE16(&rec[kHeadBottomAt]);
    Style = rec[kHeadStyleAt];
    Size = rec[kHeadSizeAt];
    return true;
}

bool TObjRecHead::BoundsFitARecord() const
{
    // Bounds are inclusive: 10 to 29 is 20 pixels.
    const int w = X1 >= X0 ? X1 - X0 + 1 : 1;
    const int h = Y1 >= Y0 ? Y1 - Y0 + 1 : 1;
    return ka::PanelBitmapSize(w, h) <= kMaxCount;
}

bool TObjRecHead::CoverPicture(int width, int height)
{
    const auto cover = [](std::uint16_t from, int size, std::uint16_t& bound) {
        if (size <= 0)
            return true;
        // Wider than int, so a huge size cannot overflow. From 10 with size 20 the bound becomes
        // 29.
        const long long end = (long long)from + size - 1;
        if (end > 0xFFFF)
            return false;
        bound = std::uint16_t(end);
        return true;
    };
    // X1 may already be changed when a later check returns false.
    return cover(X0, width, X1) && cover(Y0, height, Y1) && BoundsFitARecord();
}
