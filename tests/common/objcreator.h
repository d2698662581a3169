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

#include <array>
#include <memory>

namespace testing_objects {

using Maker = std::unique_ptr<TKaObj> (*)();

template <typename T>
std::unique_ptr<TKaObj> Make()
{
    return std::make_unique<T>();
}

// The class of each object code, by code: the one place where the tests and
// the fuzzer learn of a new kind (the table-driven round trip of every code
// fails until it is here).
inline const std::array<Maker, kLastObjCode + 1> kMakers = {
    nullptr,
    Make<TStTxt>, // 1
    Make<TKaVal>,
    Make<TKaDevBmp>,
    Make<TVrgBmp>,
    Make<TStBmp>, // 5
    Make<TActBmp>,
    Make<TScale>,
    Make<TProgBar>,
    Make<TCirMeter>,
    Make<TRectMeter>, // 10
    Make<TKaPage>,
    Make<TMsgTxt>,
    Make<TKaBtn>,
    Make<TKaCurve>,
    Make<TKaXyCurve>, // 15
    Make<TRtc>,
    Make<TGeom>,
    Make<TLight>,
    Make<TMetrol>,
    Make<TKaGetVal>, // 20
    Make<TKaAdvDevBmp>,
};

inline std::unique_ptr<TKaObj> MakeObj(TKaObjType code)
{
    const Maker make = IsObjectCode(code) ? kMakers[std::size_t(code)] : nullptr;
    return make ? make() : nullptr;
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
