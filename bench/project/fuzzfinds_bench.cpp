// Reading the troublesome inputs kept in tests/data/fuzzfinds: each must take
// milliseconds and a few megabytes, never seconds and gigabytes. A page data
// stream goes to the page reader; a file for _DatatoObjInfo ("cv_objinfo-")
// holds the object's code in its first byte and the record from byte 5; a
// picture file ("picturefile-") is loaded into each kind that loads one.
#include "benchmemory.h"
#include "common/linkedconverters.h"
#include "common/objcreator.h"
#include "objects/fuzzinputs.h"
#include "project/pagestreamreader.h"

#include <QDir>
#include <QFile>
#include <benchmark/benchmark.h>

namespace {

const prj::ConverterTable& Converters()
{
    static const prj::ConverterTable table = testing_converters::Linked();
    return table;
}

std::vector<std::uint8_t> Find(const QString& name)
{
    QFile file(QDir(QStringLiteral(NORVIK_TEST_DATA "/fuzzfinds")).filePath(name));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray data = file.readAll();
    return {data.begin(), data.end()};
}

using bench_memory::ResetPeak;
using bench_memory::ResidentMegabytes;

void BM_LoadPictureFind(benchmark::State& state, const QString& name)
{
    const QString path = QDir(QStringLiteral(NORVIK_TEST_DATA "/fuzzfinds")).filePath(name);
    ResetPeak();
    const double before = ResidentMegabytes("VmRSS:");
    for (auto _ : state)
        benchmark::DoNotOptimize(objects_fuzz::LoadPictureFile(path));
    state.counters["peak_MB"] = ResidentMegabytes("VmHWM:") - before;
}

void BM_ReadFind(benchmark::State& state, const QString& name)
{
    const std::vector<std::uint8_t> bytes = Find(name);
    if (bytes.empty()) {
        state.SkipWithError("missing input");
        return;
    }
    const bool alone = name.startsWith(QLatin1String("cv_objinfo-"));
    ResetPeak();
    const double before = ResidentMegabytes("VmRSS:");
    for (auto _ : state) {
        if (alone) {
            const std::vector<std::uint8_t> record(bytes.begin() + 5, bytes.end());
            std::unique_ptr<TKaObj> obj = testing_objects::CreateObj(TKaObjType(bytes[0] % kLastObjCode + 1));
            benchmark::DoNotOptimize(Converters().DatatoObjInfo(obj.get(), record.data(), 0, record.size()));
        } else {
            THmPageData page;
            std::vector<std::unique_ptr<TKaObj>> objects;
            benchmark::DoNotOptimize(
                prj::ReadPageStream(bytes, Converters(), page, testing_objects::CreateObj, objects).Damaged);
        }
    }
    // How far reading raised the process's memory above what it held.
    state.counters["peak_MB"] = ResidentMegabytes("VmHWM:") - before;
}

const bool kRegistered = [] {
    const QStringList names = QDir(QStringLiteral(NORVIK_TEST_DATA "/fuzzfinds"))
                                  .entryList({QStringLiteral("streams-*.bin"), QStringLiteral("cv_objinfo-*.bin")},
                                      QDir::Files, QDir::Name);
    for (const QString& name : names)
        benchmark::RegisterBenchmark(name.toStdString().c_str(), BM_ReadFind, name)->Unit(benchmark::kMillisecond);
    const QStringList pictures = QDir(QStringLiteral(NORVIK_TEST_DATA "/fuzzfinds"))
                                     .entryList({QStringLiteral("picturefile-*")}, QDir::Files, QDir::Name);
    for (const QString& name : pictures)
        benchmark::RegisterBenchmark(name.toStdString().c_str(), BM_LoadPictureFind, name)
            ->Unit(benchmark::kMillisecond);
    return true;
}();

} // namespace
