// A controller change maps every reference of the project through the
// device mapping: 100,000 mixed references of the general fixture controller
// onto the 20 fixture must map in well under half a second (the device
// files are read once, not per reference).
#include "model/plcaddrmap.h"
#include "model/projectmodel.h"

#include <benchmark/benchmark.h>

#include <tuple>
#include <vector>

namespace {

// One reference, split into the arguments MapDeviceRef takes, so that no text is parsed inside the
// timed loop.
struct Ref {
    std::uint32_t Addr;
    std::uint8_t Kind;
    std::uint8_t Code;
    bool Named;
    bool PanelMem;
};

// The kind of reference follows from i % 8 and its number from n, so every run maps the same list.
std::vector<Ref> MixedRefs(const TKaTypeData& source, int count)
{
    std::vector<Ref> refs;
    refs.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i) {
        // Scatters the numbers over 0 to 2047: i = 1 gives 1775, i = 2 gives 1502. The product
        // must fit an int, which holds for the 100,000 references asked for here.
        const int n = i * 7919 % 2048;
        QString text;
        std::uint8_t kind = 1;
        switch (i % 8) {
        case 0: text = QStringLiteral("D%1").arg(n * 5); break;
        // Written in octal: i = 1 gives n = 1775, 1775 % 256 = 239, hence "X357".
        case 1: text = QStringLiteral("X%1").arg(n % 256, 0, 8); kind = 0; break;
        case 2: text = QStringLiteral("M%1").arg(n % 1536); kind = 0; break;
        // A bit within a word, its bit number as one hex digit: i = 3 gives n = 1229 and bit 13,
        // hence "D1229.D".
        case 3: text = QStringLiteral("D%1.%2").arg(n).arg(n % 16, 0, 16).toUpper(); kind = 2; break;
        case 4: text = QStringLiteral("H%1").arg(n, 0, 16).toUpper(); break;
        case 5: text = QStringLiteral("DD%1").arg(n % 100); break;
        case 6: text = QStringLiteral("C%1").arg(n % 200); break;
        default: break;
        }
        // Only i % 8 == 7 leaves the text empty; those references skip the parser and get their
        // address directly.
        if (text.isEmpty()) {
            refs.push_back({0x30000u + std::uint32_t(n), 1, 0, true, true}); // panel memory
            continue;
        }
        const mdl::TDevQuery q{.Kind = kind};
        // The code comes first because parsing the address takes it as input.
        const std::uint8_t code = source.DevTextToCode(text, q);
        refs.push_back({source.DevTextToAddr(text, {.Kind = kind, .DevCode = code}), kind, code, true, false});
    }
    return refs;
}

void BM_MapDeviceRef100k(benchmark::State& state)
{
    ResetGorm();
    Gorm().AppPath = QStringLiteral(NORVIK_TEST_DATA "/");
    TPlcAddrMap map;
    if (!map.SetSource(3) || !map.SetTarget(20) || map.RowCount() == 0) {
        state.SkipWithError("the fixture device files were not read");
        return;
    }
    const std::vector<Ref> refs = MixedRefs(map.Source, 100000);
    for (auto _ : state) {
        int exact = 0;
        // Copied, not referenced, so a call that writes to its arguments cannot change the input
        // of the next iteration.
        for (Ref ref : refs) {
            bool panelMem = ref.PanelMem;
            exact += map.MapDeviceRef(ref.Addr, ref.Kind, 0, ref.Code, ref.Named, panelMem) ? 1 : 0;
            benchmark::DoNotOptimize(ref.Addr);
        }
        benchmark::DoNotOptimize(exact);
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(refs.size()));
}
BENCHMARK(BM_MapDeviceRef100k)->Unit(benchmark::kMillisecond);

} // namespace
