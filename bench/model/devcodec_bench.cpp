// The codec runs for every reference of every object when a project is
// converted, checked or listed: check, code, parse and format 100,000 mixed
// device texts of a controller with the usual kinds of devices.
#include "model/katypedata.h"
#include "model/projectmodel.h"

#include <benchmark/benchmark.h>

#include <QStringList>

namespace {

// In this table a numBase of 1 goes with octal numbers (X, Y), 2 with decimal and 3 with
// hexadecimal (H). The second number and the suffix start as decimal, and a caller overrides what
// differs.
TDeviceRec Device(const char* name, std::uint8_t kind, std::uint8_t numBase)
{
    TDeviceRec d;
    d.Name = QString::fromLatin1(name);
    d.Kind = kind;
    d.NumBase = numBase;
    d.Num2Base = 2;
    d.SubBase = 2;
    return d;
}

void LoadController()
{
    ResetGorm();
    ResetKaType();
    TKaTypeData& k = KaType();
    k.MachineId = 3;
    TDeviceRec x = Device("X", 0, 1);
    // The bound is octal: 0377 is 255, the highest X number that MixedTexts writes.
    x.AddRange(0, 0377, 0, 1, 0);
    TDeviceRec y = Device("Y", 0, 1);
    y.AddRange(0, 0377, 0, 1, 0x100);
    TDeviceRec m = Device("M", 0, 2);
    m.Divisor = 16;
    m.AddRange(0, 8191, 0, 1, 0x800);
    TDeviceRec d = Device("D", 2, 2);
    // D is also addressed bit by bit: a dot, then one hexadecimal digit for the 16 bits of a word,
    // as in D3550.E.
    d.SubSep = ".";
    d.SubBase = 3;
    d.SubCount = 16;
    d.AddRange(0, 9999, 0, 1, 0x1000);
    d.AddRange(10000, 19999, 1, 2, 0x4000);
    TDeviceRec r = Device("R", 1, 2);
    r.AddRange(0, 32767, 0, 1, 0x10000);
    TDeviceRec dd = Device("DD", 1, 2);
    dd.AddRange(0, 99, 0, 1, 0x9000);
    TDeviceRec h = Device("H", 1, 3);
    h.AddRange(0, 0xFFF, 0, 1, 0xA000);
    for (TDeviceRec* dev : {&x, &y, &m, &d, &r, &dd, &h})
        k.DeviceTable.push_back(*dev);
}

// Width is in bits, with 0 for a single bit. The flags mark texts that start with a device name
// and those that lie in the panel's own memory.
struct Ref {
    QString text;
    int width;
    bool named, panelMem;
};

std::vector<Ref> MixedTexts(int count)
{
    std::vector<Ref> refs;
    refs.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i) {
        // 7919 is odd, so any 4096 consecutive i give each number from 0 to 4095 once, in
        // scattered but repeatable order: i = 1 gives 3823. The product overflows int for counts
        // above about 271,000.
        const int n = i * 7919 % 4096;
        switch (i % 10) {
        case 0:
        case 1:
            refs.push_back({QStringLiteral("D%1").arg(n), 16, true, false});
            break;
        case 2:
            refs.push_back({QStringLiteral("D%1.%2").arg(n).arg(n % 16, 0, 16).toUpper(), 0, true, false});
            break;
        case 3:
            refs.push_back({QStringLiteral("M%1").arg(n), 0, true, false});
            break;
        case 4:
            refs.push_back({QStringLiteral("X%1").arg(n % 256, 0, 8), 0, true, false});
            break;
        case 5:
            // At most 4095 * 7 = 28665, which stays inside R's range.
            refs.push_back({QStringLiteral("R%1").arg(n * 7), 32, true, false});
            break;
        case 6:
            // The largest number, 4095, is HFFF, exactly the end of H's range.
            refs.push_back({QStringLiteral("H%1").arg(n, 0, 16).toUpper(), 16, true, false});
            break;
        case 7:
            refs.push_back({QStringLiteral("DD%1").arg(n % 100), 16, true, false});
            break;
        case 8:
            refs.push_back({QStringLiteral("@V%1").arg(n % 1024), 16, true, true});
            break;
        default:
            refs.push_back({QStringLiteral("$%1").arg(0x1000 + n, 0, 16).toUpper(), 16, false, false});
            break;
        }
    }
    return refs;
}

void BM_CheckParseFormat100k(benchmark::State& state)
{
    LoadController();
    TKaTypeData& k = KaType();
    // Built before the loop, so making the texts is not timed.
    const std::vector<Ref> refs = MixedTexts(100000);
    for (auto _ : state) {
        int bad = 0;
        for (const Ref& ref : refs) {
            // The width becomes the query's kind by division: 0, 16 and 32 bits give 0, 1 and 2.
            mdl::TDevQuery q{.Kind = ref.width / 16, .Named = ref.named, .PanelMem = ref.panelMem};
            if (!k.CheckDevText(ref.text, q)) {
                ++bad;
                continue;
            }
            // The device code goes into the query before the two address calls, which both receive
            // it.
            q.DevCode = k.DevTextToCode(ref.text, q);
            const std::uint32_t addr = k.DevTextToAddr(ref.text, q);
            const QString back = k.AddrToDevText(addr, q);
            benchmark::DoNotOptimize(back.size());
        }
        // One refused text fails the run, because skipping its conversions would make the time
        // look better than it is.
        if (bad != 0)
            state.SkipWithError("a generated text was refused");
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(refs.size()));
}
BENCHMARK(BM_CheckParseFormat100k)->Unit(benchmark::kMillisecond);

} // namespace
