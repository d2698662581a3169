/*
 * Converts the reference through TKaCurve first, then overrides the panel-memory flag, since the
 * base cannot see the field declared here.
 */
#include "kaxycurve.h"

TKaXyCurve::TKaXyCurve(gfx::ControlHost* owner) : TKaCurve(owner)
{
    SetObjType(otXYCurve);
    UseDevName = true;
}

TRecDevRef TKaXyCurve::DevRefRec(std::uint8_t spare) const
{
    TRecDevRef rec = TKaCurve::DevRefRec(spare);
    rec.PanelMem = PanelMem;
    return rec;
}

void TKaXyCurve::SetDevRefRec(const TRecDevRef& rec)
{
    TKaCurve::SetDevRefRec(rec);
    PanelMem = rec.PanelMem;
}
