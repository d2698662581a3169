// A 16 KiB image downloaded and uploaded over a pseudo-terminal, the fake
// panel paced to the line: the transfer's time against the wire bound, the
// time the frames actually sent both ways take on the line at their speed
// (the handshake at 9600 baud, the rest at 115200, resends included). The
// goal: at most 1.05 ("wire_ratio").
#include "comm/transferbench.h"
#include "ptylink.h"

#include <benchmark/benchmark.h>
#include <chrono>

namespace {

using namespace transfer_testing;

constexpr int kImageBytes = 16 * 1024;

struct TSerialBench {
    TSerialBench()
    {
        SetUpProject(app.Path());
        UseRealCommonArea(kImageBytes);
        pty.panel.SetIdentify(0, 99, 87, 0x04, 0x5D, 70, kFileTime);
        app.PlaceCommCodeFile(99);
        pty.Paced = qEnvironmentVariableIsEmpty("UNPACED");
    }

    bool Run(TLinkMode mode) { return editor.Run(mode, 120000) && editor.link.LinkState == lsIdle; }

    TAppFolder app;
    TPtyPanel pty;
    TPtyLink editor{pty};
};

void TimeOverPty(benchmark::State& state, TSerialBench& b, TLinkMode mode)
{
    double seconds = 0;
    double wire = 0;
    for (auto _ : state) {
        b.pty.WireSeconds = 0;
        const auto start = std::chrono::steady_clock::now();
        if (!b.Run(mode))
            state.SkipWithError("the transfer failed");
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        wire += b.pty.WireSeconds;
    }
    state.counters["wire_s"] = wire;
    state.counters["wire_ratio"] = seconds / std::max(wire, 1e-9);
}

void BM_SerialDownload16KiB(benchmark::State& state)
{
    TSerialBench b;
    TimeOverPty(state, b, lmDownload);
}
BENCHMARK(BM_SerialDownload16KiB)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

void BM_SerialUpload16KiB(benchmark::State& state)
{
    TSerialBench b;
    if (!b.Run(lmDownload))
        state.SkipWithError("the download before the upload failed");
    TimeOverPty(state, b, lmUpload);
}
BENCHMARK(BM_SerialUpload16KiB)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

} // namespace
