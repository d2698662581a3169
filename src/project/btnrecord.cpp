#include "btnrecord.h"

#include "objects/kabtn.h"
#include "objects/panelbitmap.h"
#include "project/objrecordbuilder.h"

namespace prj {

namespace {

constexpr std::int32_t kNoAddr = -1;

// A reference the button does not use keeps its fields but no address.
TRecDevRef RefIfUsed(TRecDevRef ref, bool used)
{
    if (!used)
        ref.Addr = kNoAddr;
    return ref;
}

template <typename Key>
void PutKindTailOf(ObjRecordBuilder& rec, const Key& key)
{
    switch (key.BtnKind) {
    case bkMultiState:
        rec.U8((key.StateTarget & 0xF0u) | (key.StateStep & 0x0Fu));
        break;
    case bkInputValue:
        rec.U8(key.ValType);
        rec.U8(key.Is32Bit);
        rec.U8(key.IntDigits);
        rec.U8(key.DecDigits);
        rec.U32(std::uint32_t(key.KindVal1)); // upper limit
        rec.U32(std::uint32_t(key.KindVal2)); // lower limit
        break;
    case bkSetConstant:
        rec.U8(key.ValType);
        rec.U8(key.Is32Bit);
        rec.U32(std::uint32_t(key.KindVal1));
        break;
    case bkIncrement:
    case bkDecrement:
        rec.U8(key.ValType);
        rec.U8(key.Is32Bit);
        rec.U16(std::uint32_t(key.KindVal1)); // step
        rec.U32(std::uint32_t(key.KindVal2)); // bound
        break;
    case bkChangePage:
        rec.U16(std::uint32_t(key.KindVal1)); // page number
        break;
    default:
        break;
    }
}

} // namespace

void PutKindTail(ObjRecordBuilder& rec, const TKaBtn& btn) { PutKindTailOf(rec, btn); }

void PutKindTail(ObjRecordBuilder& rec, const TPgFunKeyRec& key) { PutKindTailOf(rec, key); }

std::size_t BtnStatesOffset(std::uint8_t btnKind)
{
    return ka::layout::kBtnTailAt + ka::layout::KindTailSize(btnKind);
}

std::size_t AppendBtnRecord(std::vector<std::uint8_t>& out, const TKaBtn& obj)
{
    ObjRecordBuilder rec(out, obj);
    rec.RefBlock(obj.WriteRefRec());
    rec.RefBlock(RefIfUsed(obj.ReadRefRec(), obj.ReadUsed));
    rec.RefBlock(RefIfUsed(obj.CallRefRec(), obj.CallUsed));
    rec.U8((obj.CallOrder ? 0x01u : 0u) | (obj.CallState ? 0x10u : 0u));
    const std::size_t states = obj.StateTexts.size();
    rec.StateCount(states);
    rec.U8(obj.RefKey);
    rec.Zeros(4);
    rec.U8(obj.Surface);
    rec.U8(obj.TxtHPos);
    rec.U8(obj.TxtVPos);
    rec.U8(obj.BmpHPos);
    rec.U8(obj.BmpVPos);
    rec.U8(0); // transparency
    rec.U8(std::uint32_t(obj.UserLevel));
    rec.Zeros(7);
    rec.U8(obj.BtnKind);
    PutKindTail(rec, obj);

    for (std::size_t i = 0; i < states; ++i) {
        const int state = int(i);
        rec.StatePictureBlock(obj.StatePic(state));
        rec.TextBlock(obj.StateTexts[i].text);
        const int w = obj.TxtWidth(state), h = obj.TxtHeight(state);
        std::vector<std::uint8_t> packed(ka::PanelBitmapSize(w, h), 0);
        if (!packed.empty())
            obj.TxtBmpDataGet(packed, state);
        rec.RenderedTextBlock(w, h, packed);
    }
    return rec.Finish();
}

int WriteBtnRecord(const TKaObj& obj, ka::RecordSink& sink, std::uint32_t base)
{
    return WriteRecordAs<TKaBtn>(obj, sink, base, AppendBtnRecord);
}

} // namespace prj
