// Readers of the device-bound kinds: fixed fields behind one or three
// device references.
#include "objects/cirmeter.h"
#include "objects/kaadvdevbmp.h"
#include "objects/kacurve.h"
#include "objects/kadevbmp.h"
#include "objects/kagetval.h"
#include "objects/kaval.h"
#include "objects/kaxycurve.h"
#include "objects/progbar.h"
#include "objects/rtc.h"
#include "objects/valuetext.h"
#include "objects/vrgbmp.h"
#include "typereaders.h"

namespace kv {

ka::BEReader FieldsReader(Bytes rec)
{
    ka::BEReader r(rec);
    r.Seek(TObjRecHead::kSize);
    return r;
}

TRecDevRef ReadRef(ka::BEReader& r)
{
    TRecDevRef ref;
    const Bytes bytes = r.Bytes(TRecDevRef::kSize);
    if (!bytes.empty())
        ref.Decode(bytes);
    return ref;
}

int ReadKaVal(TKaObj& obj, Bytes rec)
{
    int head = 0;
    TKaVal* v = Begin<TKaVal>(obj, rec, head);
    if (!v)
        return head;
    ka::BEReader r = FieldsReader(rec);
    SetSingleRef(*v, ReadRef(r));
    v->ValType = r.U8();
    v->Is32Bit = r.U8();
    v->IntDigits = r.U8();
    v->DecDigits = r.U8();
    v->SetObjFrame(r.U8());
    v->DispMode = r.U8();
    v->HPos = r.U8();
    v->VPos = r.U8();
    return Done(r, rec);
}

int ReadKaDevBmp(TKaObj& obj, Bytes rec)
{
    int head = 0;
    TKaDevBmp* lamp = Begin<TKaDevBmp>(obj, rec, head);
    if (!lamp)
        return head;
    ka::BEReader r = FieldsReader(rec);
    SetSingleRef(*lamp, ReadRef(r));
    const std::uint8_t on = r.U8(), off = r.U8();
    if (!r.Ok())
        return kvDamaged;
    lamp->SetOnBmp(on);
    lamp->SetOffBmp(off);
    return Done(r, rec);
}

int ReadKaAdvDevBmp(TKaObj& obj, Bytes rec)
{
    int head = 0;
    TKaAdvDevBmp* lamp = Begin<TKaAdvDevBmp>(obj, rec, head);
    if (!lamp)
        return head;
    ka::BEReader r = FieldsReader(rec);
    SetSingleRef(*lamp, ReadRef(r));
    const std::uint8_t bitWord = r.U8(), on = r.U8(), off = r.U8();
    if (!r.Ok())
        return kvDamaged;
    lamp->SetBitWordByte(bitWord);
    lamp->SetOnBmp(on);
    lamp->SetOffBmp(off);
    return Done(r, rec);
}

int ReadVrgBmp(TKaObj& obj, Bytes rec)
{
    int head = 0;
    TVrgBmp* v = Begin<TVrgBmp>(obj, rec, head);
    if (!v)
        return head;
    ka::BEReader r = FieldsReader(rec);
    ReadRefAndTypeOrder(r, *v);
    const std::uint8_t widthRange = r.U8();
    v->Is32Bit = widthRange & 0x0F;
    v->VarRange = widthRange & 0xF0;
    for (std::size_t i = 0; i < std::size_t(TVrgBmp::kStates); ++i) {
        // Variable ranges come from the controller; the record has none.
        if (v->VarRange == 0)
            v->RangeVals[i] = r.U32();
        v->StatePicNos[i] = r.U8();
    }
    if (!r.Ok())
        return kvDamaged;
    v->SetCurPt(0);
    return Done(r, rec);
}

int ReadProgBar(TKaObj& obj, Bytes rec)
{
    int head = 0;
    TProgBar* bar = Begin<TProgBar>(obj, rec, head);
    if (!bar)
        return head;
    ka::BEReader r = FieldsReader(rec);
    SetSingleRef(*bar, ReadRef(r));
    bar->ValType = r.U8();
    bar->Is32Bit = r.U8();
    bar->MaxVal = r.U32();
    bar->MinVal = r.U32();
    bar->SetBarDir(r.U8());
    return Done(r, rec);
}

int ReadCirMeter(TKaObj& obj, Bytes rec)
{
    int head = 0;
    TCirMeter* meter = Begin<TCirMeter>(obj, rec, head);
    if (!meter)
        return head;
    ka::BEReader r = FieldsReader(rec);
    SetSingleRef(*meter, ReadRef(r));
    meter->ValType = r.U8();
    meter->MaxVal = r.U16();
    meter->MinVal = r.I16();
    meter->MainDivs = r.U8();
    meter->SubDivs = r.U8();
    meter->Is360 = r.U8() != 0;
    meter->IntDigits = r.U8();
    meter->DecDigits = r.U8();
    // The dial is drawn again from the fields; its stored picture is only
    // checked to lie within the record.
    r.Skip(r.U16());
    return Done(r, rec);
}

int ReadKaCurve(TKaObj& obj, Bytes rec)
{
    // The XY fields follow the record's type, which the head step may
    // rewrite, so it is taken first.
    TKaXyCurve* xy = nullptr;
    if (obj.ObjType == otXYCurve && !(xy = As<TKaXyCurve>(obj)))
        return kvNoReader;
    int head = 0;
    TKaCurve* curve = Begin<TKaCurve>(obj, rec, head);
    if (!curve)
        return head;
    ka::BEReader r = FieldsReader(rec);
    const TRecDevRef ref = ReadRef(r);
    // The XY curve keeps its own panel-memory flag.
    if (xy)
        xy->SetDevRefRec(ref);
    else
        curve->SetDevRefRec(ref);
    curve->RefSpare = ref.Spare;
    curve->MaxPoints = r.U16();
    const std::uint8_t indexes = r.U8();
    curve->TrigIndex = indexes & 0x0F;
    curve->ResetIndex = indexes >> 4;
    curve->VMin = r.U16();
    curve->VMax = r.U16();
    if (xy) {
        xy->HMin = r.U16();
        xy->HMax = r.U16();
    }
    return Done(r, rec);
}

int ReadRtc(TKaObj& obj, Bytes rec)
{
    int head = 0;
    TRtc* clock = Begin<TRtc>(obj, rec, head);
    if (!clock)
        return head;
    ka::BEReader r = FieldsReader(rec);
    SetSingleRef(*clock, ReadRef(r));
    clock->TimeType = r.U8();
    clock->SetObjFrame(r.U8());
    clock->HPos = r.U8();
    clock->VPos = r.U8();
    return Done(r, rec);
}

int ReadKaGetVal(TKaObj& obj, Bytes rec)
{
    int head = 0;
    TKaGetVal* in = Begin<TKaGetVal>(obj, rec, head);
    if (!in)
        return head;
    ka::BEReader r = FieldsReader(rec);
    in->SetWriteRefRec(ReadRef(r));
    in->SetReadRefRec(ReadRef(r));
    in->SetCallRefRec(ReadRef(r));
    in->ReadUsed = std::int32_t(in->ReadAddr) != -1;
    in->CallUsed = std::int32_t(in->CallAddr) != -1;
    in->CallOpts = r.U8();
    in->DispMode = r.U8();
    in->RefKey = r.U8();
    in->UserLevel = r.U8();
    in->Password.fill(255); // the record holds none
    r.Skip(3);
    in->SetObjFrame(r.U8());
    in->HPos = r.U8();
    in->VPos = r.U8();
    in->ValType = r.U8();
    in->Is32Bit = r.U8();
    in->IntDigits = r.U8();
    in->DecDigits = r.U8();
    if (in->ValType == dtFloat) {
        in->MaxFloat = r.U32();
        in->MinFloat = r.U32();
        in->MaxVal = r.U32();
        in->MinVal = r.U32();
        in->MaxFrac = r.U32();
        in->MinFrac = r.U32();
    } else {
        in->MaxVal = r.U32();
        in->MinVal = r.U32();
    }
    return Done(r, rec);
}

} // namespace kv
