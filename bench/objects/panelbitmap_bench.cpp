// Packing and unpacking a whole panel screen is what compiling a page and
// reading it back cost, each beside its floor: the screen's pixels read once
// and written once. Repainting an object at zoom 8 is the page window's hot
// path, beside its floor: the area it covers filled once.
// Goals (Release): packing at most 3x its floor.
#include "objects/kaobj.h"
#include "objects/panelbitmap.h"

#include <algorithm>
#include <benchmark/benchmark.h>

namespace {

gfx::Bitmap PanelScreen()
{
    gfx::Bitmap b(240, 128);
    for (int y = 0; y < b.Height(); ++y)
        for (int x = 0; x < b.Width(); ++x)
            if ((x * 7 + y * 3) % 5 == 0)
                b.SetPixel(x, y, gfx::clBlack);
    return b;
}

void BM_PackPanelScreen(benchmark::State& state)
{
    const gfx::Bitmap screen = PanelScreen();
    std::vector<std::uint8_t> out(ka::PanelBitmapSize(240, 128));
    for (auto _ : state) {
        ka::PackPanelBitmap(screen, 1, 1, out);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_PackPanelScreen);

void BM_PackPanelScreenFloor(benchmark::State& state)
{
    const gfx::Bitmap screen = PanelScreen();
    const QImage& image = screen.Image();
    for (auto _ : state) {
        QRgb all = 0;
        const int w = image.width(), h = image.height();
        for (int y = 0; y < h; ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = 0; x < w; ++x)
                all ^= line[x];
        }
        benchmark::DoNotOptimize(all);
    }
}
BENCHMARK(BM_PackPanelScreenFloor);

void BM_UnpackPanelScreen(benchmark::State& state)
{
    const std::vector<std::uint8_t> packed = ka::PackPanelBitmap(PanelScreen());
    gfx::Bitmap screen(240, 128);
    for (auto _ : state) {
        ka::UnpackPanelBitmap(screen, packed);
        benchmark::DoNotOptimize(screen.Image().constBits());
    }
}
BENCHMARK(BM_UnpackPanelScreen);

void BM_UnpackPanelScreenFloor(benchmark::State& state)
{
    gfx::Bitmap screen(240, 128);
    for (auto _ : state) {
        screen.Image().fill(Qt::white);
        benchmark::DoNotOptimize(screen.Image().constBits());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_UnpackPanelScreenFloor);

void BM_RepaintObjectAtZoom8(benchmark::State& state)
{
    TKaObj obj;
    obj.ObjSize = 8;
    obj.Bmp = PanelScreen();
    obj.Bmp.SetSize(120, 64);
    obj.SetBounds(16, 16, 120 * 8, 64 * 8);
    gfx::Bitmap page(240 * 8, 128 * 8);
    for (auto _ : state) {
        obj.PaintOn(page.Image());
        benchmark::DoNotOptimize(page.Image().constBits());
    }
}
BENCHMARK(BM_RepaintObjectAtZoom8);

void BM_RepaintObjectAtZoom8Floor(benchmark::State& state)
{
    gfx::Bitmap page(240 * 8, 128 * 8);
    const QRect area(16, 16, 120 * 8, 64 * 8);
    for (auto _ : state) {
        for (int y = area.top(); y <= area.bottom(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(page.Image().scanLine(y));
            std::fill(line + area.left(), line + area.right() + 1, QRgb(0xFFFFFFFF));
        }
        benchmark::DoNotOptimize(page.Image().constBits());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_RepaintObjectAtZoom8Floor);

} // namespace
