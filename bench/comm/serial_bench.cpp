// A 16 KiB image downloaded and uploaded over a pseudo-terminal, the fake
// panel paced to the line: the transfer's time against the wire bound, the
// time the frames actually sent both ways take on the line at their speed
// (the handshake at 9600 baud, the rest at 115200, resends included) and
// the panel's turn-arounds. The goal: a median of five runs at most 1.03
// ("wire_ratio"), with the editor's own turn-around, from a reply's last
// byte in to the next frame handed to the system, at most 100 us a frame
// ("turnaround_us"). Reported apart, a frame each: the fake panel's pacing,
// how much later than the line's timing it took requests and its answers
// left ("panel_late_us"),
// and the pty's passing an answer on to the editor ("pty_in_us"); neither
// is the editor's. The close: from the end frame handed to the system to
// the port closed ("end_close_ms"), at most the end frame's time on the
// line ("end_line_ms") and 20 ms.
//
// A download with every third reply lost, over the same pty with a short
// reply timeout: its time against the clean download's plus one timeout for
// each lost reply ("loss_ratio", at most 1.2).
#include "comm/transferbench.h"
#include "ptylink.h"

#include <benchmark/benchmark.h>
#include <chrono>

namespace {

using namespace transfer_testing;

constexpr int kImageBytes = 16 * 1024;

struct TSerialBench {
    explicit TSerialBench(int imageBytes = kImageBytes)
    {
        SetUpProject(app.Path());
        UseRealCommonArea(imageBytes);
        pty.panel.SetIdentify(0, 99, 87, 0x04, 0x5D, 70, kFileTime);
        app.PlaceCommCodeFile(99);
        pty.Precise = true;
    }

    bool Run(TLinkMode mode) { return editor.Run(mode, 600000) && editor.link.LinkState == lsIdle; }

    TAppFolder app;
    TPtyPanel pty;
    TPtyLink editor{pty};
};

void TimeOverPty(benchmark::State& state, TSerialBench& b, TLinkMode mode)
{
    double seconds = 0;
    double wire = 0;
    double panelTurns = 0;
    double close = 0;
    double endLine = 0;
    double late = 0;
    double turnaround = 0;
    double transit = 0;
    int answers = 0;
    int turns = 0;
    for (auto _ : state) {
        b.pty.WireSeconds = 0;
        b.pty.TurnaroundSeconds = 0;
        b.pty.PacingLateSeconds = 0;
        b.pty.PacedAnswers = 0;
        b.editor.port.TurnaroundSeconds = 0;
        b.editor.port.TransitSeconds = 0;
        b.editor.port.Turns = 0;
        const auto start = std::chrono::steady_clock::now();
        if (!b.Run(mode))
            state.SkipWithError("the transfer failed");
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        wire += b.pty.WireSeconds;
        panelTurns += b.pty.TurnaroundSeconds;
        close += b.editor.port.CloseSeconds;
        endLine += b.editor.port.LastFrameLineSeconds;
        late += b.pty.PacingLateSeconds;
        answers += b.pty.PacedAnswers;
        turnaround += b.editor.port.TurnaroundSeconds;
        transit += b.editor.port.TransitSeconds;
        turns += b.editor.port.Turns;
    }
    const double transfers = double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["wire_s"] = wire;
    state.counters["wire_ratio"] = seconds / std::max(wire + panelTurns, 1e-9);
    state.counters["end_close_ms"] = close / transfers * 1e3;
    state.counters["end_line_ms"] = endLine / transfers * 1e3;
    state.counters["turnaround_us"] = turnaround / std::max(turns, 1) * 1e6;
    state.counters["panel_late_us"] = late / std::max(answers, 1) * 1e6;
    state.counters["pty_in_us"] = transit / std::max(turns, 1) * 1e6;
}

void BM_SerialDownload16KiB(benchmark::State& state)
{
    TSerialBench b;
    TimeOverPty(state, b, lmDownload);
}
BENCHMARK(BM_SerialDownload16KiB)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->UseRealTime();

void BM_SerialUpload16KiB(benchmark::State& state)
{
    TSerialBench b;
    if (!b.Run(lmDownload))
        state.SkipWithError("the download before the upload failed");
    TimeOverPty(state, b, lmUpload);
}
BENCHMARK(BM_SerialUpload16KiB)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->UseRealTime();

void BM_SerialDownloadEveryThirdReplyLost(benchmark::State& state)
{
    TSerialBench b(2 * 1024);
    Gorm().ReplyTimeoutTicks = 4;
    const int timeoutMs = Gorm().ReplyTimeoutTicks * kPortTickMs;
    for (auto _ : state) {
        b.pty.panel.SetFaultEvery(0, TPanelFault::None);
        const std::size_t cleanFrom = b.pty.panel.Log.size();
        auto start = std::chrono::steady_clock::now();
        if (!b.Run(lmDownload))
            state.SkipWithError("the clean download failed");
        const double clean = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const std::size_t cleanFrames = b.pty.panel.Log.size() - cleanFrom;

        b.pty.panel.Log.clear(); // the faults count requests from here
        b.pty.panel.SetFaultEvery(3, TPanelFault::Drop);
        start = std::chrono::steady_clock::now();
        if (!b.Run(lmDownload))
            state.SkipWithError("the lossy download failed");
        const double lossy = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // Every third request's reply is lost but the end frame's, which
        // is not waited for.
        const int lost = int(b.pty.panel.Log.size() - 1) / 3;
        state.counters["lost"] = lost;
        state.counters["extra_frames"] = double(b.pty.panel.Log.size()) - double(cleanFrames);
        state.counters["loss_ratio"] = lossy / (clean + lost * timeoutMs / 1000.0);
    }
}
BENCHMARK(BM_SerialDownloadEveryThirdReplyLost)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

} // namespace
