// Readers of the kinds with a variable tail: texts, state lists, pictures.
// Every count is checked against the record before anything is taken from
// it; the rendered state texts and the object pictures that an object draws
// again itself are skipped.
#include "objects/actbmp.h"
#include "objects/light.h"
#include "objects/metrol.h"
#include "objects/msgtxt.h"
#include "objects/objrechead.h"
#include "objects/panelbitmap.h"
#include "objects/scale.h"
#include "objects/stbmp.h"
#include "objects/textarea.h"
#include "objects/sttxt.h"
#include "statereaders.h"
#include "textreaders.h"
#include "typereaders.h"

#include <algorithm>

namespace kv {

namespace {

// Older projects repeat the font name as the first line of a single-byte
// text area.
constexpr int kLastVersionWithFontLine = 108;

// BE16 n, then n bytes that are only checked to lie within the record.
void SkipPictureBlock(ka::BEReader& r) { r.Skip(r.U16()); }

// Single-byte font name of f bytes, up to its zero.
QString ReadFontName(ka::BEReader& r)
{
    const std::uint16_t f = r.U16();
    return ReadAnsiText(r.Bytes(f));
}

// The lines of a static text's area (rec from the area's start to the
// record's end, t the area's size), which starts with the font name of f
// bytes.
bool ReadStTxtLines(TStTxt& txt, Bytes rec, std::size_t t, std::size_t f)
{
    const Bytes area = rec.first(t);
    // (The record always holds two bytes behind the area: the picture's
    // count.)
    const bool singleByte = ka::SingleByteLines(area.subspan(f), ka::GetBE16(&rec[f]));
    txt.WideText = singleByte ? 0 : 1;

    std::size_t p = f;
    if (singleByte) {
        const QString fontName = txt.Bmp.canvas().font.Name;
        while (p < t) {
            const auto rest = area.subspan(p);
            const auto zero = std::find(rest.begin(), rest.end(), std::uint8_t(0));
            if (zero == rest.end())
                return false; // a line cut off by the end of the area
            const std::size_t n = std::size_t(zero - rest.begin());
            const QString line = ReadAnsiText(rest.first(n));
            p += n + 1;
            if (txt.DataVersion <= kLastVersionWithFontLine && line == fontName)
                continue;
            txt.Lines.emplace_back(line);
        }
        return true;
    }
    while (p < t) {
        // BE16 2m + 2, BE16 2m (not used), 2m bytes.
        if (t - p < 4)
            return false;
        const std::size_t l = ka::GetBE16(&area[p]);
        if (l < 2 || t - p - 4 < l - 2)
            return false;
        txt.Lines.emplace_back(ReadWideTextBE(area.subspan(p + 4, l - 2)));
        p += l + 2;
    }
    return true;
}

} // namespace

ka::Result ReadStatePicture(ka::BEReader& r, gfx::Bitmap& picture, int maxWidth, int maxHeight)
{
    const int w = r.U16(), h = r.U16();
    const Bytes bytes = r.Bytes(r.U16());
    if (!r.Ok())
        return Done(r);
    // A picture may not claim more than its block holds: the writers store
    // every byte of it, and a claim beyond the bytes would make a record of
    // a few bytes fill pictures of megabytes.
    if (ka::PanelBitmapSize(w, h) > bytes.size())
        return Damaged(
            r, QStringLiteral("A state picture of %1 x %2 holds only %3 bytes.").arg(w).arg(h).arg(bytes.size()));
    if (!picture.SetSize(w, h))
        return Damaged(r, QStringLiteral("A state picture of %1 x %2 cannot be made.").arg(w).arg(h));
    TStateLists::ActBmpDataSet(bytes, picture);
    // Unpacked at its stored size, so the bands fall where they were packed,
    // then cut to the room there is.
    const int cw = std::clamp(w, 0, maxWidth), ch = std::clamp(h, 0, maxHeight);
    if (cw != w || ch != h)
        picture.SetSize(cw, ch);
    return {};
}

ka::Result ReadStateText(ka::BEReader& r, TKaObj& obj, TTextItem& text)
{
    const QString read = ReadCountedText(r.Bytes(r.U16()), obj.WideText, obj.DataVersion);
    r.Skip(4); // width and height
    SkipPictureBlock(r);
    if (!r.Ok())
        return Done(r);
    text = TTextItem(read);
    return {};
}

ka::Result ReadStTxt(TStTxt& txt, ka::BEReader& r, Bytes rec)
{
    const std::uint8_t frame = r.U8(), dir = r.U8(), hpos = r.U8(), vpos = r.U8();
    const std::size_t t = r.U16();
    // The text area, then the object picture's count and bytes.
    const Bytes area = r.Bytes(t);
    SkipPictureBlock(r);
    if (!r.Ok())
        return Done(r);
    const auto zero = std::find(area.begin(), area.end(), std::uint8_t(0));
    if (zero == area.end())
        return ka::Result::Failed(QStringLiteral("The text area holds no font name."), ka::layout::kStTxtAreaAt);
    const std::size_t f = std::size_t(zero - area.begin()) + 1;

    txt.SetObjFrame(frame);
    txt.SetDirect(dir);
    txt.SetHPos(hpos);
    txt.SetVPos(vpos);
    txt.Lines.clear();
    txt.Bmp.canvas().font.Name = ReadAnsiText(area.first(f));
    if (!ReadStTxtLines(txt, rec.subspan(ka::layout::kStTxtAreaAt), t, f))
        return ka::Result::Failed(QStringLiteral("A line runs past the text area."), ka::layout::kStTxtAreaAt);
    return {};
}

ka::Result ReadStBmp(TStBmp& pic, ka::BEReader& r, Bytes)
{
    const Bytes bytes = r.Bytes(r.U16());
    if (!r.Ok())
        return Done(r);
    pic.BmpDataSet(bytes);
    return {};
}

ka::Result ReadActBmp(TActBmp& act, ka::BEReader& r, Bytes rec)
{
    ReadRefAndTypeOrder(r, act);
    act.StateMode = r.U8();
    const std::uint8_t states = r.U8();
    if (!r.Ok())
        return Done(r);
    act.SetStateNum(states);
    int widest = 0, tallest = 0;
    for (std::size_t i = 0; i < act.StatePics.size(); ++i) {
        const std::uint32_t value = r.U32();
        act.StateVals[i] = StateModeKeepsValues(act.StateMode) ? value : 0;
        gfx::Bitmap& picture = act.StatePics[i];
        if (ka::Result read = ReadStatePicture(r, picture); !read)
            return read;
        widest = std::max(widest, picture.Width());
        tallest = std::max(tallest, picture.Height());
    }
    // The writer's bounds cover every state picture; states beyond what a
    // head can cover come from no record of ours, and could not be stored
    // again.
    TObjRecHead bounds;
    bounds.Decode(rec);
    if (!bounds.CoverPicture(widest, tallest))
        return ka::Result::Failed(
            QStringLiteral("The state pictures need bounds of %1 x %2, larger than a record.").arg(widest).arg(tallest),
            ka::layout::kActBmpStatesAt);
    act.SetBmpPt(0);
    return Done(r);
}

ka::Result ReadScale(TScale& scale, ka::BEReader& r, Bytes)
{
    scale.ScaleDir = r.U8();
    scale.MainDivs = r.U8();
    scale.SubDivs = r.U8();
    scale.MaxVal = r.I32();
    scale.MinVal = r.I32();
    scale.ScaleExtra = r.U8();
    scale.Is32Bit = r.U8();
    SkipPictureBlock(r);
    return Done(r);
}

ka::Result ReadMsgTxt(TMsgTxt& msg, ka::BEReader& r, Bytes)
{
    ReadRefAndTypeOrder(r, msg);
    msg.StateMode = r.U8();
    const std::uint8_t states = r.U8();
    msg.Effect = r.U8();
    msg.Interval = r.U8();
    const QString fontName = ReadFontName(r);
    if (!r.Ok())
        return Done(r);
    msg.SetStateNum(states);
    msg.Bmp.canvas().font.Name = fontName;
    for (std::size_t i = 0; i < msg.StateTexts.size(); ++i) {
        msg.StateVals[i] = r.U32();
        if (ka::Result read = ReadStateText(r, msg, msg.StateTexts[i]); !read)
            return read;
    }
    return Done(r);
}

ka::Result ReadLight(TLight& light, ka::BEReader& r, Bytes)
{
    ReadRefAndTypeOrder(r, light);
    light.StateMode = r.U8();
    const std::uint8_t states = r.U8();
    const std::uint8_t txtH = r.U8(), txtV = r.U8(), bmpH = r.U8(), bmpV = r.U8();
    light.LightSpare = r.U8();
    const QString fontName = ReadFontName(r);
    if (!r.Ok())
        return Done(r);
    light.SetStateNum(states);
    light.SetTxtHPos(txtH);
    light.SetTxtVPos(txtV);
    light.SetBmpHPos(bmpH);
    light.SetBmpVPos(bmpV);
    light.Bmp.canvas().font.Name = fontName;
    for (std::size_t i = 0; i < light.StatePics.size(); ++i) {
        const std::uint32_t value = r.U32();
        light.StateVals[i] = StateModeKeepsValues(light.StateMode) ? value : 0;
        if (ka::Result read = ReadStatePicture(r, light.StatePics[i]); !read)
            return read;
        if (ka::Result read = ReadStateText(r, light, light.StateTexts[i]); !read)
            return read;
    }
    return Done(r);
}

ka::Result ReadMetrol(TMetrol& unit, ka::BEReader& r, Bytes)
{
    const std::uint8_t type = r.U8(), index = r.U8();
    SkipPictureBlock(r);
    if (!r.Ok())
        return Done(r);
    unit.MetrolTypeSet(type);
    unit.MetrolIndexSet(index);
    return {};
}

} // namespace kv
