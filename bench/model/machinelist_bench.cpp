// Reading the machine files: a found machine list of 20,000 makers (kept in
// tests/data/fuzzfinds) must read in milliseconds and a few megabytes, as
// the INI reader and the machine list look every key up by name.
#include "model/inifile.h"
#include "model/katypedata.h"
#include "model/projectmodel.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <sys/resource.h>

namespace {

// Supplies both benchmarks with their input before timing starts. A file that does not open gives
// an empty array, which each caller reports as an error and skips.
QByteArray FoundMachineList()
{
    QFile f(QStringLiteral(NORVIK_TEST_DATA "/fuzzfinds/ini-machinelist-20000-makers-slow.bin"));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The kernel keeps this peak for the whole life of the process and it never falls, so when both
// benchmarks run in one process the later peak_MB includes whatever the earlier one reached.
double PeakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
}

void BM_IniFileTwentyThousandKeys(benchmark::State& state)
{
    const QByteArray bytes = FoundMachineList();
    if (bytes.isEmpty()) {
        state.SkipWithError("the found machine list is missing");
        return;
    }
    const QString makers = QStringLiteral("FactoryType");
    for (auto _ : state) {
        // Parsing and the 20,000 lookups are timed together, so a slow search per key shows up as
        // well as slow reading.
        const TIniFile ini = TIniFile::FromBytes(bytes);
        int found = 0;
        for (int f = 0; f < 20000; ++f)
            found += ini.HasKey(makers, QStringLiteral("F%1").arg(f));
        benchmark::DoNotOptimize(found);
    }
    state.counters["peak_MB"] = PeakMegabytes();
}
BENCHMARK(BM_IniFileTwentyThousandKeys)->Unit(benchmark::kMillisecond);

void BM_LoadMachineListTwentyThousandMakers(benchmark::State& state)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("HMI"));
    QFile file(dir.path() + QStringLiteral("/HMI/MachineList2.hmi"));
    const QByteArray bytes = FoundMachineList();
    if (bytes.isEmpty() || !file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        state.SkipWithError("cannot lay out the found machine list");
        return;
    }
    // Closing flushes what QFile still buffers; without it LoadMachineList could meet a file cut
    // short.
    file.close();
    ResetGorm();
    ResetKaType();
    Gorm().AppPath = dir.path() + u'/';
    for (auto _ : state) {
        KaType().LoadMachineList();
        benchmark::DoNotOptimize(KaType().FactoryNames.size());
    }
    // Checked once, after the timing, so it sees the state left by the last load. With more than
    // one iteration it also catches names piling up from load to load.
    if (KaType().FactoryNames.size() != 20000)
        state.SkipWithError("the makers were not read");
    state.counters["peak_MB"] = PeakMegabytes();
}
BENCHMARK(BM_LoadMachineListTwentyThousandMakers)->Unit(benchmark::kMillisecond);

} // namespace
