// Start-up without the splash: the main window created with the shipped data
// (machine list, messages), shown and enabled. The goal is 500 ms at most.
#include "mainwin/formlan.h"
#include "mainwin/gorm.h"
#include "mainwin/startup.h"

#include <QApplication>
#include <benchmark/benchmark.h>

static void BM_StartUpToShownWindow(benchmark::State& state)
{
    for (auto _ : state) {
        std::unique_ptr<mw::TGorm> gorm = mw::StartUp({}, 0);
        QApplication::processEvents();
        benchmark::DoNotOptimize(gorm->isVisible());
        state.PauseTiming();
        gorm.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartUpToShownWindow)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    mw::InstallFormLanguageLoader();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
