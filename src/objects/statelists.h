#pragma once
// The per-state lists of the multi-state kinds (multi-state picture, lamp with
// text, button): a picture, a value and a name per state, the choice of the
// list entry a shown state uses, and the packing of state pictures in the
// panel format.
//
// A kind inherits the lists next to TKaObj, so they keep their names on the
// object:
//     class TActBmp : public TKaObj, public TDevRefFields, public TStateLists { ... };
#include "platform/gfx/bitmap.h"
#include "result.h"

#include <QSize>
#include <QString>
#include <QStringList>
#include <climits>
#include <cstdint>
#include <span>
#include <vector>

class TKaObj;

struct TStateLists {
    std::vector<gfx::Bitmap> StatePics; // one picture per state
    std::vector<std::uint32_t> StateVals; // one value per state (value mode)
    QStringList StateFiles; // one name per state: the picture file it was loaded from; not stored

    // The list entry that shown state pt of total states uses: pt, or
    // total - 1 - pt when reverse. -1 when that is no entry of the picture
    // list, so a stray state index draws nothing instead of reading past it.
    int StateListIndex(int pt, int total, bool reverse) const;
    // The picture of list entry i, or null.
    gfx::Bitmap* StatePic(int i);
    const gfx::Bitmap* StatePic(int i) const;

    // Make the lists n entries long (n < 0 counts as 0): entries past n go,
    // from the last down; the values of the states that stay keep their
    // numbers; each new state gets a white picture of newPicture size, the
    // value 0 and an empty name.
    void ResizeStates(int n, QSize newPicture);

    // State picture i takes the size and pixels of picture. Refused, with a
    // message and nothing changed, when there is no state i or owner (the
    // object these lists belong to) could no longer be stored with it.
    ka::Result CopyStatePic(const gfx::Bitmap& picture, int i, const TKaObj& owner);
    // State picture i takes at most maxWidth x maxHeight of a picture file
    // (as ka::ReadPictureFile reads it), made black and white unless
    // keepColours; refused as CopyStatePic, and as the reader refuses.
    ka::Result LoadStatePic(int i, const QString& fileName, const TKaObj& owner, int maxWidth = INT_MAX,
        int maxHeight = INT_MAX, bool keepColours = false);

    // --- state pictures in the panel format ---
    // Byte count: ceil(height / 8) x width; 0 for an empty picture.
    static int ActBmpSizeGet(const gfx::Bitmap& picture);
    // Pack picture into dst (zeroed first, at most dst.size() bytes): a set
    // bit for each pixel that is exactly black.
    static void ActBmpDataGet(std::span<std::uint8_t> dst, const gfx::Bitmap& picture);
    static std::vector<std::uint8_t> ActBmpData(const gfx::Bitmap& picture);
    // Unpack src into picture at its current size: set bits black, clear
    // bits and bytes that src lacks white. Nothing when src is missing.
    static void ActBmpDataSet(std::span<const std::uint8_t> src, gfx::Bitmap& picture);
};
