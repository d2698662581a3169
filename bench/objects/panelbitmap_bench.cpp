// Packing and unpacking a whole panel screen is what compiling a page and
// reading it back cost; repainting an object at zoom 8 is the page window's
// hot path.
#include "objects/kaobj.h"
#include "objects/panelbitmap.h"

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

} // namespace
