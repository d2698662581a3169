#include "objreaders.h"

#include "converters.h"
#include "objects/kaobj.h"
#include "objects/objrechead.h"
#include "recordbytes.h"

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

// Nothing is read of a page object; its head is all it consumes, and a
// record shorter than a head is damaged.
int PageObject(TKaObj&, Bytes rec) { return rec.size() >= TObjRecHead::kSize ? int(TObjRecHead::kSize) : kvDamaged; }

int HeadOnly(TKaObj& obj, Bytes rec) { return DataToBaseRecord(obj, rec); }

} // namespace

int DataToBaseRecord(TKaObj& obj, Bytes rec)
{
    if (obj.ObjType == otShape) {
        const int n = obj.DataToObj(rec);
        return n > 0 ? n : kvDamaged;
    }
    TObjRecHead head;
    // A record's 16-bit length cannot carry the picture of a bigger object,
    // so the writers store no such head; refusing it also keeps the picture
    // from claiming gigabytes.
    if (!head.Decode(rec) || !head.BoundsFitARecord())
        return kvDamaged;
    obj.DataToBaseObj(rec);
    gfx::Font& font = obj.Bmp.canvas().font;
    font.Style = head.Style & (gfx::fsBold | gfx::fsItalic | gfx::fsUnderline | gfx::fsStrikeOut);
    const int panelFont = PanelFontOfSize(obj.ObjType, head.Size);
    if (panelFont >= 0)
        obj.FontSet(panelFont);
    font.Size = head.Size;
    return int(TObjRecHead::kSize);
}

int DataToObjInfo(TKaObj& obj, Bytes avail)
{
    const Bytes rec = RecordOf(avail, 0);
    if (rec.empty())
        return kvDamaged;
    if (obj.ObjType == otPage)
        return PageObject(obj, rec);
    if (obj.ObjType == otShape)
        return HeadOnly(obj, rec);
    const TypeReader reader = FindTypeReader(obj.ObjType);
    if (!reader)
        return kvNoReader;
    return reader(obj, rec);
}

int DataToKaObj(TKaObj& obj, Bytes avail)
{
    const Bytes rec = RecordOf(avail, 0);
    if (rec.empty())
        return kvDamaged;
    return DataToBaseRecord(obj, rec);
}

} // namespace kv
