/*
 * Turns objects into their stored records, one Append function per class. Each opens a builder on
 * the output, puts the fields in the order the record has them, and returns what Finish gives, so
 * moving a call changes the format. Records with several states share one head, followed by a
 * block per state that begins with the state's value. The Write functions at the end offer the
 * same work to the page writer under one common signature.
 */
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

#include <algorithm>

namespace prj {

namespace {

// A view, not a copy: the byte array must live until the bytes have been used. A temporary passed
// within the same call does.
std::span<const std::uint8_t> AsBytes(const QByteArray& bytes)
{
    return {reinterpret_cast<const std::uint8_t*>(bytes.constData()), std::size_t(bytes.size())};
}

// Its byte count, then the name.
void PutFontName(ObjRecordBuilder& rec, const QByteArray& name)
{
    // The callers pass a name from StoredFontName, so the count includes the closing zero: "Arial"
    // counts 6.
    rec.Count(std::size_t(name.size()));
    rec.Bytes(AsBytes(name));
}

// The reference, the value type with the order flag, the state mode and the
// state count, with which the multi-state records begin.
template <typename Obj>
void PutStateHead(ObjRecordBuilder& rec, const Obj& obj, std::size_t states)
{
    // The state count passed in must equal the number of state blocks the caller then writes.
    rec.RefBlock(obj.DevRefRec(obj.RefSpare));
    rec.U8(ValTypeOrderByte(obj.ValType, obj.RangeOrder));
    rec.U8(obj.StateMode);
    rec.StateCount(states);
}

} // namespace

// --- shared pieces ---

std::uint32_t StateValueWord(std::uint8_t stateMode, const std::vector<std::uint32_t>& values, std::size_t state)
{
    // The value list may be shorter than the list of states: with values {5, 9}, state 2 gets 0,
    // as does each state in a mode that keeps no values.
    if (!StateModeKeepsValues(stateMode) || state >= values.size())
        return 0;
    return values[state];
}

QByteArray StoredFontName(const gfx::Font& font)
{
    // A name that cannot be converted becomes empty, so that only the closing zero is stored.
    QByteArray name = ka::WideToAnsiText(font.Name).value_or(QByteArray());
    // A zero inside the name would end it early for a reader, which then
    // misplaces everything behind it.
    if (const qsizetype zero = name.indexOf('\0'); zero >= 0)
        name.truncate(zero);
    name.append('\0');
    return name;
}

// --- records ---

std::size_t AppendStTxtRecord(std::vector<std::uint8_t>& out, const TStTxt& obj)
{
    ObjRecordBuilder rec(out, obj);
    rec.U8(obj.ObjFrame);
    rec.U8(obj.TxtDir);
    rec.U8(obj.TxtHPos);
    rec.U8(obj.TxtVPos);
    // Holds the place of the size, which is not known until the font name and the lines have been
    // written.
    rec.U16(0); // text area size, once the lines are in
    // No byte count goes before the name here, unlike in PutFontName; its closing zero marks the
    // end.
    rec.Bytes(AsBytes(StoredFontName(obj.Bmp.canvas().font)));
    for (const TTextItem& line : obj.Lines) {
        // Two bytes for each unit of the text and two more, so a text of size 5 counts 12 and an
        // empty one 2.
        rec.Count(2 * std::size_t(line.text.size()) + 2);
        rec.TextBlock(line.text);
    }
    // Has to come before the picture, whose bytes would otherwise be counted into the text area.
    rec.CountAt(ka::layout::kStTxtAreaSizeAt, rec.Offset() - ka::layout::kStTxtAreaAt);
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
    // Width and height are tracked apart: pictures of 30 x 10 and 20 x 40 give 30 x 40, a size
    // neither of them has.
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
    rec.CoverPicture(widest, tallest);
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
    // Both ends of the range are written with U32 whatever this flag says.
    rec.U8(obj.Is32Bit);
    rec.PictureBlock(obj.BmpData());
    return rec.Finish();
}

std::size_t AppendMsgTxtRecord(std::vector<std::uint8_t>& out, const TMsgTxt& obj)
{
    ObjRecordBuilder rec(out, obj);
    // Here the texts set the number of states, and the loop below runs over the same list.
    PutStateHead(rec, obj, obj.StateTexts.size());
    rec.U8(obj.Effect);
    rec.U8(obj.Interval);
    PutFontName(rec, StoredFontName(obj.Bmp.canvas().font));
    for (std::size_t i = 0; i < obj.StateTexts.size(); ++i) {
        const int state = int(i);
        rec.U32(StateValueWord(obj.StateMode, obj.StateVals, i));
        rec.TextBlock(obj.StateTexts[i].text);
        const int w = obj.TxtWidth(state), h = obj.TxtHeight(state);
        // The buffer is sized from the same width and height that go into the block, so the three
        // must stay together. A text that needs no bytes is not drawn, but its block is still
        // written, which keeps one block per state.
        std::vector<std::uint8_t> packed(ka::PanelBitmapSize(w, h), 0);
        if (!packed.empty())
            obj.MsgBmpDataGet(packed, state);
        rec.RenderedTextBlock(w, h, packed);
    }
    return rec.Finish();
}

std::size_t AppendLightRecord(std::vector<std::uint8_t>& out, const TLight& obj)
{
    ObjRecordBuilder rec(out, obj);
    // The pictures set the number of states; texts beyond the last picture are not written.
    PutStateHead(rec, obj, obj.StatePics.size());
    rec.U8(obj.TxtHPos);
    rec.U8(obj.TxtVPos);
    rec.U8(obj.BmpHPos);
    rec.U8(obj.BmpVPos);
    rec.U8(obj.LightSpare);
    PutFontName(rec, StoredFontName(obj.Bmp.canvas().font));
    for (std::size_t i = 0; i < obj.StatePics.size(); ++i) {
        rec.U32(StateValueWord(obj.StateMode, obj.StateVals, i));
        rec.StatePictureBlock(&obj.StatePics[i]);
        // The text list may be shorter than the picture list; a state without a text gets an empty
        // one.
        const QString text = i < obj.StateTexts.size() ? obj.StateTexts[i].text : QString();
        rec.TextBlock(text);
        // The state's text as the lamp draws it, measured and drawn here so
        // that the lamp keeps its last measurement.
        const int w = obj.GetWideTextWidth(text), h = obj.GetWideTextHeight(text);
        // Width and height size the buffer and the picture drawn into it alike; with an empty
        // buffer the drawing is skipped and the block still written.
        std::vector<std::uint8_t> packed(ka::PanelBitmapSize(w, h), 0);
        if (!packed.empty())
            TStateLists::ActBmpDataGet(packed, obj.TextPicture(text, w, h));
        rec.RenderedTextBlock(w, h, packed);
    }
    return rec.Finish();
}

std::size_t AppendMetrolRecord(std::vector<std::uint8_t>& out, const TMetrol& obj)
{
    ObjRecordBuilder rec(out, obj);
    // The two single-byte fields come before the object's one picture; this record has no state
    // head.
    rec.U8(std::uint32_t(obj.MetrolType));
    rec.U8(std::uint32_t(obj.MetrolIndex));
    rec.PictureBlock(obj.BmpData());
    return rec.Finish();
}

// --- the page writer's entries ---

int WriteStTxtRecord(const TKaObj& obj, ka::RecordSink& sink, std::uint32_t base)
{
    // Each of these entries names its class to WriteRecordAs and passes the Append function taking
    // that same class; a new record kind needs both.
    return WriteRecordAs<TStTxt>(obj, sink, base, AppendStTxtRecord);
}

int WriteStBmpRecord(const TKaObj& obj, ka::RecordSink& sink, std::uint32_t base)
{
    return WriteRecordAs<TStBmp>(obj, sink, base, AppendStBmpRecord);
}

int WriteActBmpRecord(const TKaObj& obj, ka::RecordSink& sink, std::uint32_t base)
{
    return WriteRecordAs<TActBmp>(obj, sink, base, AppendActBmpRecord);
}

int WriteScaleRecord(const TKaObj& obj, ka::RecordSink& sink, std::uint32_t base)
{
    return WriteRecordAs<TScale>(obj, sink, base, AppendScaleRecord);
}

int WriteMsgTxtRecord(const TKaObj& obj, ka::RecordSink& sink, std::uint32_t base)
{
    return WriteRecordAs<TMsgTxt>(obj, sink, base, AppendMsgTxtRecord);
}

int WriteLightRecord(const TKaObj& obj, ka::RecordSink& sink, std::uint32_t base)
{
    return WriteRecordAs<TLight>(obj, sink, base, AppendLightRecord);
}

int WriteMetrolRecord(const TKaObj& obj, ka::RecordSink& sink, std::uint32_t base)
{
    return WriteRecordAs<TMetrol>(obj, sink, base, AppendMetrolRecord);
}

} // namespace prj
