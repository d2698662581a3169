#pragma once
// Pages of mixed objects for the project benchmarks: every kind a user can
// draw that a record holds, as the factory makes them, spread over the
// screen in a grid of 40 x 24 panel-pixel cells; and a project of such pages.
#include "model/katypedata.h"
#include "model/projectmodel.h"
#include "objects/kaobj.h"
#include "objects/sttxt.h"
#include "project/objfactory.h"
#include "project/pagedata.h"
#include "project/pageload.h"
#include "project/projectrecords.h"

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

inline constexpr int kImagePages = 200;
inline constexpr std::uint32_t kImageRegionSize = 256 * 1024;

// A project of kImagePages pages of mixed objects on a 320 x 240 panel: the
// pages grow object by object while they stay within their share of most of
// a kImageRegionSize object-data region.
inline void FillImageProject()
{
    constexpr std::size_t kPageBytes = kImageRegionSize * 9 / 10 / kImagePages;
    ResetGorm();
    ResetKaType();
    KaType().ScreenWidth = 320;
    KaType().ScreenHeight = 240;
    prj::ResetSysFunKeys();
    prj::ResetSysPgSysRecs();
    prj::ResetPowerOnRec();
    prj::ResetClockRec();
    prj::ResetParaDataRec();
    Gorm().ObjDataAddr = 0x100000;
    Gorm().ObjDataAddrEnd = 0x100000 + kImageRegionSize;
    int next = 0;
    for (int p = 0; p < kImagePages; ++p) {
        Gorm().PageRecs.push_back(std::make_unique<PgDataStr>());
        THmPageData page;
        page.PageNo = p;
        for (;;) {
            AddMixedObject(page, next++);
            if (prj::StoreObjects(page).Size > kPageBytes) {
                page.Objects.pop_back();
                if (page.Objects.empty())
                    continue; // an object larger than a page: take the next kind
                prj::StoreObjects(page);
                break;
            }
        }
    }
}

} // namespace bench_pages
