// The page window's full repaint: a 240 x 128 panel at zoom 8 with the grid
// dots on and 200 objects of the mixed kinds the drawing tools make; and the
// whole-page snapshot every undo step takes.
#include "mixedpage.h"

#include "editor/hmpage.h"
#include "model/katypedata.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

constexpr int kObjects = 200;
constexpr int kZoom = 8;

void FillPage(THmPage& page)
{
    ResetGorm();
    ResetKaType();
    KaType().ScreenWidth = 240;
    KaType().ScreenHeight = 128;
    Gorm().PageZoom = kZoom;
    page.FormCreate();
    for (int i = 0; i < kObjects; ++i) {
        bench_pages::AddMixedObject(page.Page, i);
        // Cells of 40 x 24 panel pixels, six across and five down the screen.
        TKaObj& obj = *page.Page.Objects.back();
        obj.SetBounds((i % 6) * 40 * kZoom, (i / 6 % 5) * 24 * kZoom, obj.Bmp.Width() * kZoom,
                      obj.Bmp.Height() * kZoom);
    }
    page.ReattachObjects();
}

void BM_RepaintFullPage(benchmark::State& state)
{
    THmPage page;
    FillPage(page);
    for (auto _ : state) {
        const QImage image = page.PaintedImage();
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["pixels"] = double(page.ClientSize().width()) * page.ClientSize().height();
}
BENCHMARK(BM_RepaintFullPage)->Unit(benchmark::kMillisecond);

void BM_MakeSnapshot(benchmark::State& state)
{
    THmPage page;
    FillPage(page);
    std::size_t bytes = 0;
    for (auto _ : state) {
        const TSnapshotRec snapshot = page.MakeSnapshot();
        bytes = snapshot.Data.size();
        benchmark::DoNotOptimize(snapshot.Data.data());
    }
    state.counters["bytes"] = double(bytes);
}
BENCHMARK(BM_MakeSnapshot)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv); // the page is a widget
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
