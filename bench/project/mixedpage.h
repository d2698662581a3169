#pragma once
// Pages of mixed objects for the project benchmarks: every kind a user can
// draw that a record holds, as the factory makes them, spread over the
// screen in a grid of 40 x 24 panel-pixel cells.
#include "model/projectmodel.h"
#include "objects/kaobj.h"
#include "objects/sttxt.h"
#include "project/objfactory.h"
#include "project/pagedata.h"

#include <iterator>

namespace bench_pages {

// Not the quarter-dial meter nor the page number, which store no record.
inline constexpr TKaObjType kKinds[] = {otStaticText,      otNumericDisplay,
                                        otBitLamp,         otValueRangePicture,
                                        otStaticPicture,   otMultiStatePicture,
                                        otScale,           otBarGraph,
                                        otCircularMeter,   otMessageText,
                                        otButton,          otTrendCurve,
                                        otXYCurve,         otClock,
                                        otShape,           otLamp,
                                        otUnitSymbol,      otNumericInput,
                                        otBitLampWithValue};

// Puts object number i (its kind and cell follow from i) on page.
inline void AddMixedObject(THmPageData& page, int i)
{
    const TKaObjType kind = kKinds[std::size_t(i) % std::size(kKinds)];
    std::unique_ptr<TKaObj> obj = prj::CreateObj(page, kind);
    if (auto* text = dynamic_cast<TStTxt*>(obj.get()))
        text->Lines = {TTextItem(QStringLiteral("Pump %1").arg(i))};
    obj->SetLeft((i % 8) * 40);
    obj->SetTop((i / 8 % 10) * 24);
    obj->SetWidth(32);
    obj->SetHeight(16);
    obj->BmpRePaint();
    page.Objects.push_back(std::move(obj));
}

} // namespace bench_pages
