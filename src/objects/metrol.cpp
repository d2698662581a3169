/*
 * Shows a unit symbol by composing a resource name from quantity and unit and loading that
 * picture. Both setters rebuild ResName, and LoadPicture runs them again before loading, so
 * directly assigned fields count as well.
 */
#include "metrol.h"

#include "pagecompose.h"
#include "pictureresource.h"

#include <iterator>

namespace {

// Indexed by MetrolType, so the order is fixed.
const char* const kTypeNames[] = {"SLENGTH", "SSQUARE", "SCUBIC", "SWEIGHT", "SSPD", "STIME", "STEMP"};

} // namespace

TMetrol::TMetrol(gfx::ControlHost* owner) : TKaObj(owner)
{
    MetrolTypeSet(0);
    MetrolIndexSet(0);
    FixedScale = false;
    ResizeBmp = false;
    SetObjType(otUnitSymbol);
    BmpLoadResource(ResName);
}

void TMetrol::MetrolTypeSet(TMetrolType t)
{
    MetrolType = t;
    if (t >= 0 && t < int(std::size(kTypeNames)))
        TypeName = QString::fromLatin1(kTypeNames[t]);
    ResName = TypeName + Suffix;
}

void TMetrol::MetrolIndexSet(int n)
{
    MetrolIndex = n;
    // Widened to 64 bits so that adding 1 cannot overflow; index 0 gives "_1".
    Suffix = QStringLiteral("_") + QString::number(std::int64_t(n) + 1);
    ResName = TypeName + Suffix;
}

bool TMetrol::LoadPicture()
{
    MetrolTypeSet(MetrolType);
    MetrolIndexSet(MetrolIndex);
    if (!BmpLoadResource(ResName))
        return false;
    // Taken before SetSize changes them. Width 16 with DotW() 2 and Zoom() 3 gives a 32-wide
    // bitmap and a 96-wide control.
    const int w = Bmp.Width(), h = Bmp.Height();
    Bmp.SetSize(w * DotW(), h * DotH());
    Bmp.StretchTopLeft(w, h);
    SetWidth(Bmp.Width() * Zoom());
    SetHeight(Bmp.Height() * Zoom());
    return true;
}

void TMetrol::BmpRePaint() { LoadPicture(); }

void TMetrol::PaintData(int w, int h, std::span<std::uint8_t> page)
{
    BmpRePaint();
    ka::ComposeIntoPage(*this, w, h, page);
}
