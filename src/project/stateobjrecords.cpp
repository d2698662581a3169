#include "stateobjrecords.h"

#include "objects/actbmp.h"
#include "objects/light.h"
#include "objects/metrol.h"
#include "objects/msgtxt.h"
#include "objects/objrechead.h"
#include "objects/panelbitmap.h"
#include "objects/panelfont.h"
#include "objects/scale.h"
#include "objects/stbmp.h"
#include "objects/sttxt.h"
#include "objects/valuetext.h"
#include "project/fontcheck.h"

#include <algorithm>

namespace prj {

namespace {

// Head bounds X1 and Y1.
constexpr std::size_t kHeadRightOffset = 8;
constexpr std::size_t kHeadBottomOffset = 10;

std::span<const std::uint8_t> AsBytes(const QByteArray& bytes)
{
    return {reinterpret_cast<const std::uint8_t*>(bytes.constData()), std::size_t(bytes.size())};
}

// Its byte count, then the name.
void PutFontName(ObjRecordBuilder& rec, const QByteArray& name)
{
    rec.Count(std::size_t(name.size()));
    rec.Bytes(AsBytes(name));
}

// The reference, the value type with the order flag, the state mode and the
// state count, with which the multi-state records begin.
template <typename Obj>
void PutStateHead(ObjRecordBuilder& rec, const Obj& obj, std::size_t states)
{
    rec.RefBlock(obj.DevRefRec(obj.RefSpare));
    rec.U8(ValTypeOrderByte(obj.ValType, obj.RangeOrder));
    rec.U8(obj.StateMode);
    rec.StateCount(states);
}

} // namespace

// --- shared pieces ---

std::uint32_t StateValueWord(std::uint8_t stateMode, const std::vector<std::uint32_t>& values, std::size_t state)
{
    if (!StateModeKeepsValues(stateMode) || state >= values.size())
        return 0;
    return values[state];
}

QByteArray StoredFontName(gfx::Font& font)
{
    CheckObjFont(font);
    QByteArray name = ka::WideToAnsiText(font.Name).value_or(QByteArray());
    // A zero inside the name would end it early for a reader, which then
    // misplaces everything behind it.
    if (const qsizetype zero = name.indexOf('\0'); zero >= 0)
        name.truncate(zero);
    name.append('\0');
    return name;
}

// --- records ---

std::size_t AppendStTxtRecord(std::vector<std::uint8_t>& out, TStTxt& obj)
{
    ObjRecordBuilder rec(out, obj);
    rec.U8(obj.ObjFrame);
    rec.U8(obj.TxtDir);
    rec.U8(obj.TxtHPos);
    rec.U8(obj.TxtVPos);
    rec.U16(0); // text area size, once the lines are in
    rec.Bytes(AsBytes(StoredFontName(obj.Bmp.canvas().font)));
    for (const TTextItem& line : obj.Lines) {
        rec.Count(2 * std::size_t(line.text.size()) + 2);
        rec.TextBlock(line.text);
    }
    rec.CountAt(kStTxtFontOffset - 2, rec.Offset() - kStTxtFontOffset);
    rec.PictureBlock(obj.BmpData());
    return rec.Finish();
}

std::size_t AppendStBmpRecord(std::vector<std::uint8_t>& out, const TStBmp& obj)
{
    ObjRecordBuilder rec(out, obj);
    rec.PictureBlock(obj.BmpData());
    return rec.Finish();
}

std::size_t AppendActBmpRecord(std::vector<std::uint8_t>& out, const TActBmp& obj)
{
    ObjRecordBuilder rec(out, obj);
    PutStateHead(rec, obj, obj.StatePics.size());
    int widest = 0, tallest = 0;
    for (std::size_t i = 0; i < obj.StatePics.size(); ++i) {
        const gfx::Bitmap& picture = obj.StatePics[i];
        rec.U32(StateValueWord(obj.StateMode, obj.StateVals, i));
        rec.StatePictureBlock(&picture);
        widest = std::max(widest, picture.Width());
        tallest = std::max(tallest, picture.Height());
    }
    // The stored bounds cover the largest state picture. Without one a
    // bound stays the object's own instead of ending left of its start.
    const TObjRecHead head = obj.PageRecHead();
    if (widest > 0)
        rec.U16At(kHeadRightOffset, std::uint32_t(head.X0 + widest - 1));
    if (tallest > 0)
        rec.U16At(kHeadBottomOffset, std::uint32_t(head.Y0 + tallest - 1));
    return rec.Finish();
}

std::size_t AppendScaleRecord(std::vector<std::uint8_t>& out, const TScale& obj)
{
    ObjRecordBuilder rec(out, obj);
    rec.U8(obj.ScaleDir);
    rec.U8(obj.MainDivs);
    rec.U8(obj.SubDivs);
    rec.U32(std::uint32_t(obj.MaxVal));
    rec.U32(std::uint32_t(obj.MinVal));
    rec.U8(obj.ScaleExtra);
    rec.U8(obj.Is32Bit);
    rec.PictureBlock(obj.BmpData());
    return rec.Finish();
}

std::size_t AppendMsgTxtRecord(std::vector<std::uint8_t>& out, TMsgTxt& obj)
{
    ObjRecordBuilder rec(out, obj);
    PutStateHead(rec, obj, obj.StateTexts.size());
    rec.U8(obj.Effect);
    rec.U8(obj.Interval);
    PutFontName(rec, StoredFontName(obj.Bmp.canvas().font));
    for (std::size_t i = 0; i < obj.StateTexts.size(); ++i) {
        const int state = int(i);
        rec.U32(StateValueWord(obj.StateMode, obj.StateVals, i));
        rec.TextBlock(obj.StateTexts[i].text);
        const int w = obj.TxtWidth(state), h = obj.TxtHeight(state);
        std::vector<std::uint8_t> packed(ka::PanelBitmapSize(w, h), 0);
        if (!packed.empty())
            obj.MsgBmpDataGet(packed, state);
        rec.RenderedTextBlock(w, h, packed);
    }
    return rec.Finish();
}

std::size_t AppendLightRecord(std::vector<std::uint8_t>& out, TLight& obj)
{
    ObjRecordBuilder rec(out, obj);
    PutStateHead(rec, obj, obj.StatePics.size());
    rec.U8(obj.TxtHPos);
    rec.U8(obj.TxtVPos);
    rec.U8(obj.BmpHPos);
    rec.U8(obj.BmpVPos);
    rec.U8(obj.LightSpare);
    PutFontName(rec, StoredFontName(obj.Bmp.canvas().font));
    for (std::size_t i = 0; i < obj.StatePics.size(); ++i) {
        const int state = int(i);
        rec.U32(StateValueWord(obj.StateMode, obj.StateVals, i));
        rec.StatePictureBlock(&obj.StatePics[i]);
        rec.TextBlock(i < obj.StateTexts.size() ? QStringView(obj.StateTexts[i].text) : QStringView());
        const int n = std::max(0, obj.TxtBmpSizeGet(state));
        const int w = obj.TxtBmpWidth, h = obj.TxtBmpHeight;
        std::vector<std::uint8_t> packed(std::size_t(n), 0);
        if (!packed.empty())
            obj.TxtBmpDataGet(packed, state);
        rec.RenderedTextBlock(w, h, packed);
    }
    return rec.Finish();
}

std::size_t AppendMetrolRecord(std::vector<std::uint8_t>& out, const TMetrol& obj)
{
    ObjRecordBuilder rec(out, obj);
    rec.U8(std::uint32_t(obj.MetrolType));
    rec.U8(std::uint32_t(obj.MetrolIndex));
    rec.PictureBlock(obj.BmpData());
    return rec.Finish();
}

// --- the page writer's entries ---

int WriteStTxtRecord(TKaObj& obj, ka::RecordSink& sink, std::uint32_t base)
{
    return WriteRecordAs<TStTxt>(obj, sink, base, AppendStTxtRecord);
}

int WriteStBmpRecord(TKaObj& obj, ka::RecordSink& sink, std::uint32_t base)
{
    return WriteRecordAs<TStBmp>(obj, sink, base, AppendStBmpRecord);
}

int WriteActBmpRecord(TKaObj& obj, ka::RecordSink& sink, std::uint32_t base)
{
    return WriteRecordAs<TActBmp>(obj, sink, base, AppendActBmpRecord);
}

int WriteScaleRecord(TKaObj& obj, ka::RecordSink& sink, std::uint32_t base)
{
    return WriteRecordAs<TScale>(obj, sink, base, AppendScaleRecord);
}

int WriteMsgTxtRecord(TKaObj& obj, ka::RecordSink& sink, std::uint32_t base)
{
    return WriteRecordAs<TMsgTxt>(obj, sink, base, AppendMsgTxtRecord);
}

int WriteLightRecord(TKaObj& obj, ka::RecordSink& sink, std::uint32_t base)
{
    return WriteRecordAs<TLight>(obj, sink, base, AppendLightRecord);
}

int WriteMetrolRecord(TKaObj& obj, ka::RecordSink& sink, std::uint32_t base)
{
    return WriteRecordAs<TMetrol>(obj, sink, base, AppendMetrolRecord);
}

} // namespace prj
