// Building the panel memory image of the project of 200 pages that fill most
// of a 256 KiB object-data region, against a plain copy of the same bytes.
#include "mixedpage.h"

#include "model/katypedata.h"
#include "project/panelimage.h"

#include <benchmark/benchmark.h>
#include <cstring>

namespace {

using bench_pages::kImageRegionSize;

void SetUpProject() { bench_pages::FillImageProject(); }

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
    std::vector<std::uint8_t> target(kImageRegionSize);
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
