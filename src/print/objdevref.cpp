#include "objdevref.h"

#include "model/katypedata.h"
#include "objects/actbmp.h"
#include "objects/cirmeter.h"
#include "objects/kaadvdevbmp.h"
#include "objects/kabtn.h"
#include "objects/kacurve.h"
#include "objects/kadevbmp.h"
#include "objects/kagetval.h"
#include "objects/kaval.h"
#include "objects/kaxycurve.h"
#include "objects/light.h"
#include "objects/msgtxt.h"
#include "objects/progbar.h"
#include "objects/rtc.h"
#include "objects/vrgbmp.h"

namespace prn {

namespace {

constexpr int kBit = 0;
constexpr int kWord = 1;

TObjDevRef Single(const TDevRefFields& r, int kind, std::uint8_t rangeClass)
{
    return {r.DevAddr, r.DevCode, r.UseDevName, r.PanelMem, r.Station, r.Port, kind, rangeClass};
}

TTriDevRefs Tri(const TTriDevRefFields& r, int kind, std::uint8_t rangeClass)
{
    return {
        {r.ReadAddr, r.ReadDevCode, r.ReadUseDevName, r.ReadPanelMem, r.ReadStation, r.ReadPort, kind, rangeClass},
        {r.WriteAddr, r.WriteDevCode, r.WriteUseDevName, r.WritePanelMem, r.WriteStation, r.WritePort, kind,
         rangeClass},
        // The notify reference is a bit.
        {r.CallAddr, r.CallDevCode, r.CallUseDevName, r.CallPanelMem, r.CallStation, r.CallPort, kBit, 0},
    };
}

int KindOf(std::uint8_t mode) { return mode >> 4; }
std::uint8_t RangeClassOf(std::uint8_t bits) { return bits & 0x0F; }

} // namespace

QString TObjDevRef::Text() const
{
    if (Addr == ka::kNoDevAddr)
        return {};
    return KaType().AddrToDevText(Addr, {.Kind = Kind, .RangeClass = RangeClass, .DevCode = Code, .Named = Named,
                                         .PanelMem = Panel});
}

std::optional<TObjDevRef> SingleReferenceOf(const TKaObj& obj)
{
    switch (obj.ObjType) {
    case otNumericDisplay:
        if (auto* o = dynamic_cast<const TKaVal*>(&obj))
            return Single(*o, kWord, RangeClassOf(o->Is32Bit));
        break;
    case otBitLampWithValue:
        if (auto* o = dynamic_cast<const TKaAdvDevBmp*>(&obj))
            return Single(*o, o->WordMode != 0 ? kWord : kBit, 0);
        break;
    case otBitLamp:
        if (auto* o = dynamic_cast<const TKaDevBmp*>(&obj))
            return Single(*o, kBit, 0);
        break;
    case otValueRangePicture:
        if (auto* o = dynamic_cast<const TVrgBmp*>(&obj))
            return Single(*o, kWord, RangeClassOf(o->Is32Bit));
        break;
    case otMultiStatePicture:
        if (auto* o = dynamic_cast<const TActBmp*>(&obj))
            return Single(*o, KindOf(o->StateMode), RangeClassOf(o->StateMode));
        break;
    case otBarGraph:
        if (auto* o = dynamic_cast<const TProgBar*>(&obj))
            return Single(*o, kWord, RangeClassOf(o->Is32Bit));
        break;
    case otCircularMeter:
        if (auto* o = dynamic_cast<const TCirMeter*>(&obj))
            return Single(*o, kWord, 0);
        break;
    case otMessageText:
        if (auto* o = dynamic_cast<const TMsgTxt*>(&obj))
            return Single(*o, KindOf(o->StateMode), RangeClassOf(o->StateMode));
        break;
    case otXYCurve:
        // The curve keeps its own panel flag beside the inherited reference.
        if (auto* o = dynamic_cast<const TKaXyCurve*>(&obj)) {
            TObjDevRef ref = Single(*o, kWord, 0);
            ref.Panel = o->PanelMem;
            return ref;
        }
        break;
    case otTrendCurve:
        if (auto* o = dynamic_cast<const TKaCurve*>(&obj))
            return Single(*o, kWord, 0);
        break;
    case otClock:
        if (auto* o = dynamic_cast<const TRtc*>(&obj))
            return Single(*o, kWord, 0);
        break;
    case otLamp:
        if (auto* o = dynamic_cast<const TLight*>(&obj))
            return Single(*o, KindOf(o->StateMode), RangeClassOf(o->StateMode));
        break;
    default:
        break;
    }
    return std::nullopt;
}

std::optional<TTriDevRefs> TriReferencesOf(const TKaObj& obj)
{
    if (obj.ObjType == otButton) {
        if (auto* o = dynamic_cast<const TKaBtn*>(&obj))
            return Tri(*o, KindOf(o->StateTarget), RangeClassOf(o->Is32Bit));
    } else if (obj.ObjType == otNumericInput) {
        if (auto* o = dynamic_cast<const TKaGetVal*>(&obj))
            return Tri(*o, kWord, RangeClassOf(o->Is32Bit));
    }
    return std::nullopt;
}

} // namespace prn
