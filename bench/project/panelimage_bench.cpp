// Building the panel memory image: 200 pages of mixed objects filling most
// of a 256 KiB object-data region, against a plain copy of the same bytes.
#include "mixedpage.h"

#include "model/katypedata.h"
#include "project/pageload.h"
#include "project/panelimage.h"
#include "project/projectrecords.h"

#include <benchmark/benchmark.h>
#include <cstring>

namespace {

constexpr int kPages = 200;
constexpr std::uint32_t kRegionSize = 256 * 1024;
// Pages grow object by object while they stay within this, so together they
// take most of the region.
constexpr std::size_t kPageBytes = kRegionSize * 9 / 10 / kPages;

void SetUpProject()
{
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
    Gorm().ObjDataAddrEnd = 0x100000 + kRegionSize;
    int next = 0;
    for (int p = 0; p < kPages; ++p) {
        Gorm().PageRecs.push_back(std::make_unique<PgDataStr>());
        THmPageData page;
        page.PageNo = p;
        for (;;) {
            bench_pages::AddMixedObject(page, next++);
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

void BM_BuildPanelImage(benchmark::State& state)
{
    SetUpProject();
    if (!prj::BuildPanelImage()) {
        state.SkipWithError("the pages do not fit the region");
        return;
    }
    for (auto _ : state) {
        const bool built = prj::BuildPanelImage();
        benchmark::DoNotOptimize(built);
        benchmark::DoNotOptimize(Gorm().ImageBuf.data());
    }
    state.counters["bytes"] = double(Gorm().ImageLen);
    state.counters["pages"] = double(Gorm().PageOffsets.size() - 1);
    state.SetBytesProcessed(std::int64_t(state.iterations()) * Gorm().ImageLen);
}
BENCHMARK(BM_BuildPanelImage)->Unit(benchmark::kMicrosecond);

// The floor: the image's bytes copied once, page by page.
void BM_CopyImageBytes(benchmark::State& state)
{
    SetUpProject();
    if (!prj::BuildPanelImage()) {
        state.SkipWithError("the pages do not fit the region");
        return;
    }
    std::vector<std::uint8_t> target(kRegionSize);
    for (auto _ : state) {
        std::size_t at = 0;
        for (const auto& rec : Gorm().PageRecs) {
            std::memcpy(target.data() + at, rec->Data.data(), rec->Data.size());
            at += rec->Data.size();
        }
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * Gorm().ImageLen);
}
BENCHMARK(BM_CopyImageBytes)->Unit(benchmark::kMicrosecond);

} // namespace
