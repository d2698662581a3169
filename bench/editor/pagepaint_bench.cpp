// The page window where a user feels it, on a 240 x 128 panel at zoom 8 with
// the grid dots on and 20, 200 or 2000 objects of the mixed kinds the
// drawing tools make: a full repaint with the objects unselected and all
// selected, a drag step of the whole selection, a page switch and the
// whole-page snapshot every undo step takes. Each reports its floor beside
// it: the repaint and the drag step against filling the window's picture
// once, the snapshot against copying its bytes once.
//
// Goals (Release): a repaint of 200 selected objects at most 4 ms, of 2000
// unselected at most 10 ms and at most 3x its floor at 200; a drag step of
// 2000 selected objects at most 16 ms; a page switch at 2000 objects at most
// 20 ms; and no figure growing faster than the objects from 20 to 2000.
#include "mixedpage.h"

#include "editor/hmpage.h"
#include "model/katypedata.h"

#include <QApplication>
#include <QMouseEvent>
#include <benchmark/benchmark.h>
#include <cstring>

namespace {

constexpr int kZoom = 8;

void SetUpProject(int pages)
{
    ResetGorm();
    ResetKaType();
    KaType().ScreenWidth = 240;
    KaType().ScreenHeight = 128;
    Gorm().PageZoom = kZoom;
    for (int p = 0; p < pages; ++p)
        Gorm().PageRecs.push_back(std::make_unique<PgDataStr>());
}

void FillPage(THmPage& page, int objects)
{
    page.FormCreate();
    for (int i = 0; i < objects; ++i) {
        bench_pages::AddMixedObject(page.Page, i);
        // Cells of 40 x 24 panel pixels, six across and five down the screen.
        TKaObj& obj = *page.Page.Objects.back();
        obj.SetBounds((i % 6) * 40 * kZoom, (i / 6 % 5) * 24 * kZoom, obj.Bmp.Width() * kZoom,
                      obj.Bmp.Height() * kZoom);
    }
    page.ReattachObjects();
}

void BM_Repaint(benchmark::State& state)
{
    SetUpProject(1);
    THmPage page;
    FillPage(page, int(state.range(0)));
    if (state.range(1) != 0)
        page.PopSelAllClick();
    for (auto _ : state) {
        const QImage image = page.PaintedImage();
        benchmark::DoNotOptimize(image.constBits());
    }
    // How many times over the objects cover the window.
    double covered = 0;
    for (const auto& obj : page.Page.Objects)
        covered += double(obj->Width()) * obj->Height();
    state.counters["cover"] = covered / (double(page.ClientSize().width()) * page.ClientSize().height());
    state.counters["selected"] = double(page.Page.Selection.size());
}
BENCHMARK(BM_Repaint)
    ->ArgNames({"objects", "selected"})
    ->ArgsProduct({{20, 200, 2000}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

// The floor of a repaint: the window's picture filled once.
void BM_RepaintFloor(benchmark::State& state)
{
    SetUpProject(1);
    THmPage page;
    QImage image(page.ClientSize(), QImage::Format_RGB32);
    for (auto _ : state) {
        image.fill(Qt::white);
        benchmark::DoNotOptimize(image.constBits());
        benchmark::ClobberMemory();
    }
    state.counters["pixels"] = double(image.width()) * image.height();
}
BENCHMARK(BM_RepaintFloor)->Unit(benchmark::kMillisecond);

// One step of dragging every object of the page: the pointer moves one grid
// step with the left button held, and the window repaints what changed.
void BM_DragStep(benchmark::State& state)
{
    SetUpProject(1);
    THmPage page;
    FillPage(page, int(state.range(0)));
    page.show();
    page.FormActivate(&page);
    QApplication::processEvents();
    page.PopSelAllClick();
    // The topmost object of the middle cell, taken by its middle.
    const TKaObj& grabbed = *page.Page.Objects[page.Page.Objects.size() - 3];
    const QPoint start = grabbed.BoundsRect().center();
    QMouseEvent press(QEvent::MouseButtonPress, start, page.mapToGlobal(start), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&page, &press);
    QApplication::processEvents();
    int step = 0;
    for (auto _ : state) {
        // Back and forth, so the selection stays on the page.
        const QPoint at = start + QPoint((step++ % 2 == 0 ? 1 : 0) * kZoom, 0);
        QMouseEvent move(QEvent::MouseMove, at, page.mapToGlobal(at), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&page, &move);
        QApplication::processEvents();
    }
    QMouseEvent release(QEvent::MouseButtonRelease, start, page.mapToGlobal(start), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(&page, &release);
    state.counters["selected"] = double(page.Page.Selection.size());
}
BENCHMARK(BM_DragStep)->ArgName("objects")->Arg(2000)->Unit(benchmark::kMillisecond);

// A page switch: the page being left is stored into its record, drawn into
// the picture it shows while unloaded and freed; the page being opened is
// rebuilt from its record. Two pages of the same objects take turns.
void BM_PageSwitch(benchmark::State& state)
{
    SetUpProject(2);
    THmPage pages[2];
    for (int p = 0; p < 2; ++p) {
        FillPage(pages[p], int(state.range(0)));
        pages[p].Page.PageNo = p;
        pages[p].StoreObjects();
    }
    pages[0].FormActivate(&pages[0]);
    int current = 0;
    for (auto _ : state) {
        Gorm().Modified = true; // the page being left was edited
        current = 1 - current;
        pages[current].FormActivate(&pages[current]);
    }
    state.counters["objects"] = double(pages[current].Page.Objects.size());
}
BENCHMARK(BM_PageSwitch)->ArgName("objects")->Arg(20)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);

void BM_MakeSnapshot(benchmark::State& state)
{
    SetUpProject(1);
    THmPage page;
    FillPage(page, int(state.range(0)));
    std::size_t bytes = 0;
    for (auto _ : state) {
        const TSnapshotRec snapshot = page.MakeSnapshot();
        bytes = snapshot.Data.size();
        benchmark::DoNotOptimize(snapshot.Data.data());
    }
    state.counters["bytes"] = double(bytes);
}
BENCHMARK(BM_MakeSnapshot)->ArgName("objects")->Arg(20)->Arg(200)->Arg(2000)->Unit(benchmark::kMicrosecond);

// The floor of a snapshot: its bytes copied once into a new buffer.
void BM_MakeSnapshotFloor(benchmark::State& state)
{
    SetUpProject(1);
    THmPage page;
    FillPage(page, int(state.range(0)));
    const TSnapshotRec snapshot = page.MakeSnapshot();
    for (auto _ : state) {
        std::vector<std::uint8_t> copy(snapshot.Data.size());
        std::memcpy(copy.data(), snapshot.Data.data(), copy.size());
        benchmark::DoNotOptimize(copy.data());
    }
    state.counters["bytes"] = double(snapshot.Data.size());
}
BENCHMARK(BM_MakeSnapshotFloor)->ArgName("objects")->Arg(20)->Arg(200)->Arg(2000)->Unit(benchmark::kMicrosecond);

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
