#include "btnrecord.h"

#include "objects/kabtn.h"
#include "objects/panelbitmap.h"
#include "project/stateobjrecords.h"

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

void PutKindTail(ObjRecordBuilder& rec, const TKaBtn& obj)
{
    switch (obj.BtnKind) {
    case bkMultiState:
        rec.U8((obj.StateStep ? 1u : 0u) | (obj.StateTarget & 0xF0u));
        break;
    case bkInputValue:
        rec.U8(obj.ValType);
        rec.U8(obj.Is32Bit);
        rec.U8(obj.IntDigits);
        rec.U8(obj.DecDigits);
        rec.U32(obj.KindVal1); // upper limit
        rec.U32(obj.KindVal2); // lower limit
        break;
    case bkSetConstant:
        rec.U8(obj.ValType);
        rec.U8(obj.Is32Bit);
        rec.U32(obj.KindVal1);
        break;
    case bkIncrement:
    case bkDecrement:
        rec.U8(obj.ValType);
        rec.U8(obj.Is32Bit);
        rec.U16(obj.KindVal1); // step
        rec.U32(obj.KindVal2); // bound
        break;
    case bkChangePage:
        rec.U16(obj.KindVal1); // page number
        break;
    default:
        break;
    }
}

} // namespace

std::size_t BtnStatesOffset(std::uint8_t btnKind)
{
    switch (btnKind) {
    case bkMultiState: return 64;
    case bkInputValue: return 75;
    case bkSetConstant: return 69;
    case bkIncrement:
    case bkDecrement: return 71;
    case bkChangePage: return 65;
    default: return kBtnTailOffset;
    }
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

int WriteBtnRecord(TKaObj& obj, ka::RecordSink& sink, std::uint32_t base)
{
    const TKaBtn* btn = dynamic_cast<const TKaBtn*>(&obj);
    if (!btn)
        return 0;
    std::vector<std::uint8_t> record;
    AppendBtnRecord(record, *btn);
    return PutRecord(sink, base, record);
}

} // namespace prj
