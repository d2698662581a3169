#pragma once
// Pages of mixed objects for the project benchmarks: every kind a user can
// draw that a record holds, as the factory makes them, spread over the
// screen in a grid of 40 x 24 panel-pixel cells; and projects of such pages,
// in memory and saved.
#include "model/apppath.h"
#include "model/katypedata.h"
#include "model/projectmodel.h"
#include "objects/kaobj.h"
#include "objects/sttxt.h"
#include "project/objfactory.h"
#include "project/pagedata.h"
#include "project/pageload.h"
#include "project/projectrecords.h"
#include "project/projectsave.h"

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

// A project of pages pages of objectsPerPage mixed objects each, in cells of
// 40 x 24 panel pixels six across, on a 240 x 128 panel with 256 KiB of
// object data, titled "Page n"; saved into folder as "Plant.qvf" with
// folder as the user folder. Its path; empty when it was not saved.
inline QString SaveMixedProject(const QString& folder, int pages, int objectsPerPage)
{
    ResetGorm();
    ResetKaType();
    TProjectModel& g = Gorm();
    g.AppPath = mdl::ComputeAppPath();
    g.UserPath = folder + u'/';
    g.PlcType = 87;
    g.MmiType = 2;
    KaType().LoadDeviceTable();
    KaType().LoadModelData();
    prj::ResetProjectRecords(prj::ResetMoment::NewProject);
    g.StartScreenRec = std::make_unique<PgDataStr>();
    int next = 0;
    for (int p = 0; p < pages; ++p) {
        THmPageData page;
        page.PageNo = p;
        for (int k = 0; k < objectsPerPage; ++k) {
            AddMixedObject(page, next++);
            page.Objects.back()->SetLeft((k % 6) * 40);
            page.Objects.back()->SetTop((k / 6 % 5) * 24);
        }
        g.PageRecs.push_back(std::make_unique<PgDataStr>());
        g.CurPageRec = g.PageRecs.back().get();
        prj::StoreObjects(page);
        g.PageRecs.back()->Title = QStringLiteral("Page %1").arg(p);
    }
    g.ProjFileName = QStringLiteral("Plant");
    g.OpenDlgInitialDir = folder;
    g.OpenDlgFileName = folder + QStringLiteral("/Plant.qvf");
    g.Modified = true;
    if (prj::BuildAndSaveProject() != 1)
        return {};
    return g.OpenDlgFileName;
}

} // namespace bench_pages
