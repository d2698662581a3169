#include "objreaders.h"

#include "objects/kaobj.h"
#include "objects/objrechead.h"

#include <array>

namespace kv {

namespace {

// The panel font chosen by a stored point size: buttons use 8 to 11 points,
// every other kind 6, 7, 8 and 10; -1 for any other size.
int PanelFontOfSize(TKaObjType type, int size)
{
    static constexpr std::array<int, 4> kButtonSizes{8, 9, 10, 11};
    static constexpr std::array<int, 4> kOtherSizes{6, 7, 8, 10};
    const auto& sizes = type == otButton ? kButtonSizes : kOtherSizes;
    for (std::size_t i = 0; i < sizes.size(); ++i)
        if (sizes[i] == size)
            return int(i);
    return -1;
}

} // namespace

ka::Result DataToBaseRecord(TKaObj& obj, Bytes rec)
{
    if (obj.ObjType == otShape) {
        if (obj.DataToObj(rec) > 0)
            return {};
        return ka::Result::Failed(QStringLiteral("The shape record is damaged."));
    }
    // A record's 16-bit length cannot carry the picture of a bigger object,
    // so the writers store no such head; refusing it also keeps the picture
    // from claiming gigabytes.
    TObjRecHead head;
    if (!head.Decode(rec))
        return ka::Result::Failed(QStringLiteral("The record is shorter than an object head."), rec.size());
    if (!head.BoundsFitARecord())
        return ka::Result::Failed(QStringLiteral("The object's bounds claim a picture larger than a record."),
                                  ka::layout::kHeadLeftAt);
    obj.DataToBaseObj(rec);
    gfx::Font& font = obj.Bmp.canvas().font;
    font.Style = head.Style & (gfx::fsBold | gfx::fsItalic | gfx::fsUnderline | gfx::fsStrikeOut);
    // The writers store size 0 as 8: read so, the object is drawn and
    // stored again as it will be after the next save.
    const int size = head.Size == 0 ? kStoredSizeOfNone : head.Size;
    const int panelFont = PanelFontOfSize(obj.ObjType, size);
    if (panelFont >= 0)
        obj.FontSet(panelFont);
    font.Size = size;
    return {};
}

} // namespace kv
