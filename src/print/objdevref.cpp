/*
 * Turns the device fields that screen objects carry into one common reference form, ready to be
 * made into device text. SingleReferenceOf and TriReferencesOf take an object's kind and range
 * class from ka::RefClassOf and copy its fields through Single and Tri; Text later asks the loaded
 * controller type to word the result.
 */
#include "objdevref.h"

#include "model/katypedata.h"
#include "objects/kaxycurve.h"
#include "objects/kindrules.h"
#include "objects/refclass.h"

namespace prn {

namespace {

TObjDevRef Single(const TDevRefFields& r, int kind, std::uint8_t rangeClass)
{
    // Filled by position: Station and Port have the same type, so swapping them would compile
    // unnoticed.
    return {r.DevAddr, r.DevCode, r.UseDevName, r.PanelMem, r.Station, r.Port, kind, rangeClass};
}

TTriDevRefs Tri(const TTriDevRefFields& r, int kind, std::uint8_t rangeClass)
{
    return {
        {r.ReadAddr, r.ReadDevCode, r.ReadUseDevName, r.ReadPanelMem, r.ReadStation, r.ReadPort, kind, rangeClass},
        {r.WriteAddr, r.WriteDevCode, r.WriteUseDevName, r.WritePanelMem, r.WriteStation, r.WritePort, kind,
         rangeClass},
        // The notify reference is a bit.
        {r.CallAddr, r.CallDevCode, r.CallUseDevName, r.CallPanelMem, r.CallStation, r.CallPort, ka::kBitRef, 0},
    };
}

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
    // The field class, a known reference class and the object type all have to agree, or the
    // object has no single reference.
    const auto* r = dynamic_cast<const TDevRefFields*>(&obj);
    const std::optional<ka::TRefClass> cls = ka::RefClassOf(obj);
    if (!r || !cls || ka::KindDevTexts(obj.ObjType) != ka::KindRefs::One)
        return std::nullopt;
    TObjDevRef ref = Single(*r, cls->Kind, cls->RangeClass);
    // The XY curve keeps its own panel flag beside the inherited reference.
    if (const auto* xy = dynamic_cast<const TKaXyCurve*>(&obj))
        ref.Panel = xy->PanelMem;
    return ref;
}

std::optional<TTriDevRefs> TriReferencesOf(const TKaObj& obj)
{
    const auto* r = dynamic_cast<const TTriDevRefFields*>(&obj);
    const std::optional<ka::TRefClass> cls = ka::RefClassOf(obj);
    if (!r || !cls || ka::KindDevTexts(obj.ObjType) != ka::KindRefs::WriteReadNotify)
        return std::nullopt;
    return Tri(*r, cls->Kind, cls->RangeClass);
}

} // namespace prn
