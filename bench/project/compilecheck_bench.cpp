// The Compile command's check of the project of 200 pages that fill most of
// a 256 KiB object-data region (the fonts of its texts looked up on this
// desktop), against its floor: the same records walked without a check.
// Goal (Release): at most 10 ms.
#include "mixedpage.h"

#include "objects/recordwalker.h"
#include "project/compilecheck.h"

#include <benchmark/benchmark.h>

namespace {

void BM_CompileCheck(benchmark::State& state)
{
    bench_pages::FillImageProject();
    std::size_t lines = 0;
    for (auto _ : state) {
        const prj::CheckFindings findings = prj::CollectCheckFindings();
        lines = std::size_t(findings.Lines.size());
        benchmark::DoNotOptimize(findings.Errors);
    }
    state.counters["pages"] = double(Gorm().PageRecs.size());
    state.counters["lines"] = double(lines);
}
BENCHMARK(BM_CompileCheck)->Unit(benchmark::kMillisecond);

void BM_CompileCheckFloor(benchmark::State& state)
{
    bench_pages::FillImageProject();
    std::size_t records = 0;
    for (auto _ : state) {
        records = 0;
        for (const auto& page : Gorm().PageRecs) {
            ka::RecordWalker walker(page->Data);
            ka::StreamRecord rec;
            while (walker.Next(rec))
                ++records;
        }
        benchmark::DoNotOptimize(records);
    }
    state.counters["records"] = double(records);
}
BENCHMARK(BM_CompileCheckFloor)->Unit(benchmark::kMillisecond);

} // namespace
