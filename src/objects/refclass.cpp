/*
 * Finds how an object's references are named by switching on ObjType, then casting to the matching
 * class to read its mode fields. Kinds with a fixed answer need no cast, and unlisted kinds give
 * an empty result.
 */
#include "objects/refclass.h"

#include "objects/actbmp.h"
#include "objects/kaadvdevbmp.h"
#include "objects/kabtn.h"
#include "objects/kagetval.h"
#include "objects/kaval.h"
#include "objects/light.h"
#include "objects/msgtxt.h"
#include "objects/progbar.h"
#include "objects/vrgbmp.h"

namespace ka {

namespace {

template <typename T>
const T* As(const TKaObj& obj)
{
    // The pointer form of the cast yields null on a mismatch, so an ObjType that disagrees with
    // the real class ends as an empty result.
    return dynamic_cast<const T*>(&obj);
}

// A word in the range class of a 16- or 32-bit value.
std::optional<TRefClass> WordOf(const auto* o)
{
    if (!o)
        return std::nullopt;
    return TRefClass{kWordRef, RangeClassOfMode(o->Is32Bit)};
}

// Kind and range class from the object's state mode byte.
std::optional<TRefClass> ModeOf(const auto* o)
{
    if (!o)
        return std::nullopt;
    // One byte gives both parts: a StateMode of 0x12 is kind 1, a word, in range class 2.
    return TRefClass{RefKindOfMode(o->StateMode), RangeClassOfMode(o->StateMode)};
}

} // namespace

std::optional<TRefClass> RefClassOf(const TKaObj& obj)
{
    switch (obj.ObjType) {
    case otNumericDisplay: return WordOf(As<TKaVal>(obj));
    case otValueRangePicture: return WordOf(As<TVrgBmp>(obj));
    case otBarGraph: return WordOf(As<TProgBar>(obj));
    case otNumericInput: return WordOf(As<TKaGetVal>(obj));
    case otMultiStatePicture: return ModeOf(As<TActBmp>(obj));
    case otMessageText: return ModeOf(As<TMsgTxt>(obj));
    case otLamp: return ModeOf(As<TLight>(obj));
    case otBitLamp: return TRefClass{kBitRef, 0};
    case otBitLampWithValue:
        if (const auto* o = As<TKaAdvDevBmp>(obj))
            return TRefClass{o->WordMode != 0 ? kWordRef : kBitRef, 0};
        return std::nullopt;
    case otCircularMeter:
    case otTrendCurve:
    case otXYCurve:
    case otClock: return TRefClass{kWordRef, 0};
    case otButton:
        // A button splits the two: the kind comes from StateTarget's high nibble, the range class
        // from Is32Bit's low one.
        if (const auto* o = As<TKaBtn>(obj))
            return TRefClass{RefKindOfMode(o->StateTarget), RangeClassOfMode(o->Is32Bit)};
        return std::nullopt;
    default: return std::nullopt;
    }
}

} // namespace ka
