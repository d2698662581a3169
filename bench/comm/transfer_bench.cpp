// A 16 KiB image downloaded to the fake panel and uploaded back, in memory:
// what the link itself spends on each 32-byte block, against the block's
// time on the wire at 115200 baud (10 bits a character; a write frame and
// its reply take about 8 ms). The goal: at most 5 % of it ("wire_share_pct").
#include "comm/transferbench.h"

#include <benchmark/benchmark.h>
#include <chrono>

namespace {

using namespace transfer_testing;

constexpr int kImageBytes = 16 * 1024;
constexpr double kWireSecondsPerBlock = 0.008;

void SetUpBench(TTransferBench& b)
{
    SetUpProject(b.app.Path());
    UseRealCommonArea(kImageBytes);
    // The panel holds the file already: the blocks are the image's.
    b.panel.SetIdentify(0, 99, 87, 0x04, 0x5D, 70, kFileTime);
    b.app.PlaceCommCodeFile(99);
}

// Runs the transfer once an iteration, timing it alone, and reports the
// link's time per frame; ok tells a transfer that ended as it should.
void TimeTransfers(benchmark::State& state, TTransferBench& b, TLinkMode mode, bool (*ok)(const TTransferBench&))
{
    double seconds = 0;
    std::size_t frames = 0;
    for (auto _ : state) {
        b.panel.Log.clear();
        const auto start = std::chrono::steady_clock::now();
        b.Run(mode);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        frames += b.panel.Log.size();
        if (!ok(b))
            state.SkipWithError("the transfer failed");
    }
    const double perBlock = seconds / double(std::max<std::size_t>(frames, 1));
    state.counters["frames"] = double(frames);
    state.counters["us_per_block"] = perBlock * 1e6;
    state.counters["wire_share_pct"] = perBlock / kWireSecondsPerBlock * 100.0;
}

void BM_Download16KiB(benchmark::State& state)
{
    TTransferBench b;
    SetUpBench(b);
    TimeTransfers(state, b, lmDownload, [](const TTransferBench& t) { return t.link.LinkState == lsIdle; });
}
BENCHMARK(BM_Download16KiB)->Unit(benchmark::kMillisecond);

void BM_Upload16KiB(benchmark::State& state)
{
    TTransferBench b;
    SetUpBench(b);
    b.Run(lmDownload);
    TimeTransfers(state, b, lmUpload, [](const TTransferBench& t) {
        return t.link.LinkState == lsIdle && Gorm().PageRecs.size() == 1;
    });
}
BENCHMARK(BM_Upload16KiB)->Unit(benchmark::kMillisecond);

} // namespace
