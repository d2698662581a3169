// A page switch: the page being left is compiled into its record, the page
// being opened is rebuilt from its record. A page of 200 mixed objects, from
// every kind of the drawing tools, as the factory makes them.
#include "mixedpage.h"

#include "model/katypedata.h"
#include "project/pageload.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kObjects = 200;

void SetUpProject()
{
    ResetGorm();
    ResetKaType();
    KaType().ScreenWidth = 320;
    KaType().ScreenHeight = 240;
    Gorm().PageRecs.push_back(std::make_unique<PgDataStr>());
}

void FillPage(THmPageData& page)
{
    for (int i = 0; i < kObjects; ++i)
        bench_pages::AddMixedObject(page, i);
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
