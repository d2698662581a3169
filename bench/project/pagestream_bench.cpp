// A page switch: the page being left is compiled into its record, the page
// being opened is rebuilt from its record. A page of 200 mixed objects, from
// every kind of the drawing tools, as the factory makes them.
#include "model/projectmodel.h"
#include "model/katypedata.h"
#include "objects/kaobj.h"
#include "objects/sttxt.h"
#include "project/objfactory.h"
#include "project/pageload.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kObjects = 200;

// Every kind a user can draw that a record holds (not the quarter-dial meter
// nor the page number).
constexpr TKaObjType kKinds[] = {otStaticText, otNumericDisplay, otBitLamp, otValueRangePicture, otStaticPicture,
    otMultiStatePicture, otScale, otBarGraph, otCircularMeter, otMessageText, otButton, otTrendCurve,
    otXYCurve, otClock, otShape, otLamp, otUnitSymbol, otNumericInput, otBitLampWithValue};

void SetUpProject()
{
    ResetGorm();
    ResetKaType();
    KaType().ScreenWidth = 320;
    KaType().ScreenHeight = 240;
    Gorm().PageRecs.push_back(std::make_unique<PgDataStr>());
}

// The objects spread over the screen in a grid of 40 x 24 panel-pixel cells.
void FillPage(THmPageData& page)
{
    for (int i = 0; i < kObjects; ++i) {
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
}

void BM_StorePage(benchmark::State& state)
{
    SetUpProject();
    THmPageData page;
    FillPage(page);
    for (auto _ : state) {
        const prj::PageStoreResult r = prj::StoreObjects(page);
        benchmark::DoNotOptimize(r.Size);
    }
    state.counters["bytes"] = double(Gorm().PageRecs[0]->Size());
}
BENCHMARK(BM_StorePage)->Unit(benchmark::kMillisecond);

void BM_LoadPage(benchmark::State& state)
{
    SetUpProject();
    {
        THmPageData page;
        FillPage(page);
        prj::StoreObjects(page);
    }
    const std::vector<std::uint8_t> stream = Gorm().PageRecs[0]->Data;
    std::size_t loaded = 0;
    for (auto _ : state) {
        THmPageData page;
        const prj::PageLoadResult r = prj::LoadObjects(page, stream);
        loaded = page.Objects.size();
        benchmark::DoNotOptimize(r.Damaged);
    }
    state.counters["objects"] = double(loaded);
}
BENCHMARK(BM_LoadPage)->Unit(benchmark::kMillisecond);

} // namespace
