#pragma once
// The object of each stored code, with its class's own defaults: what the
// readers need of an object factory, for tests and the fuzzer.
#include "objects/actbmp.h"
#include "objects/cirmeter.h"
#include "objects/geom.h"
#include "objects/kaadvdevbmp.h"
#include "objects/kabtn.h"
#include "objects/kacurve.h"
#include "objects/kadevbmp.h"
#include "objects/kagetval.h"
#include "objects/kapage.h"
#include "objects/kaval.h"
#include "objects/kaxycurve.h"
#include "objects/light.h"
#include "objects/metrol.h"
#include "objects/msgtxt.h"
#include "objects/progbar.h"
#include "objects/rectmeter.h"
#include "objects/rtc.h"
#include "objects/scale.h"
#include "objects/stbmp.h"
#include "objects/sttxt.h"
#include "objects/vrgbmp.h"

#include <memory>

namespace testing_objects {

inline std::unique_ptr<TKaObj> MakeObj(TKaObjType code)
{
    switch (code) {
    case otStaticText: return std::make_unique<TStTxt>();
    case otNumericDisplay: return std::make_unique<TKaVal>();
    case otBitLamp: return std::make_unique<TKaDevBmp>();
    case otValueRangePicture: return std::make_unique<TVrgBmp>();
    case otStaticPicture: return std::make_unique<TStBmp>();
    case otMultiStatePicture: return std::make_unique<TActBmp>();
    case otScale: return std::make_unique<TScale>();
    case otBarGraph: return std::make_unique<TProgBar>();
    case otCircularMeter: return std::make_unique<TCirMeter>();
    case otQuarterDialMeter: return std::make_unique<TRectMeter>();
    case otPage: return std::make_unique<TKaPage>();
    case otMessageText: return std::make_unique<TMsgTxt>();
    case otButton: return std::make_unique<TKaBtn>();
    case otTrendCurve: return std::make_unique<TKaCurve>();
    case otXYCurve: return std::make_unique<TKaXyCurve>();
    case otClock: return std::make_unique<TRtc>();
    case otShape: return std::make_unique<TGeom>();
    case otLamp: return std::make_unique<TLight>();
    case otUnitSymbol: return std::make_unique<TMetrol>();
    case otNumericInput: return std::make_unique<TKaGetVal>();
    case otBitLampWithValue: return std::make_unique<TKaAdvDevBmp>();
    default: return nullptr;
    }
}

// Objects are read from data this editor wrote, as the page loader marks them.
inline std::unique_ptr<TKaObj> CreateObj(TKaObjType code)
{
    std::unique_ptr<TKaObj> obj = MakeObj(code);
    if (obj)
        obj->DataVersion = kCurrentDataVersion;
    return obj;
}

} // namespace testing_objects
