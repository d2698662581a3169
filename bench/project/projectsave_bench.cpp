// Saving and opening a project of 200 pages of mixed objects: Save builds
// the image and writes the files; Open reads them, decodes the common area
// and loads the first page. Each should take at most 100 ms.
#include "mixedpage.h"

#include "project/projectlifecycle.h"
#include "project/projectsave.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int kPages = 200;
constexpr int kObjectsPerPage = 12;

// A project of kPages pages, saved once into folder; its path.
QString SetUpProject(const QTemporaryDir& folder)
{
    return bench_pages::SaveMixedProject(folder.path(), kPages, kObjectsPerPage);
}

void BM_SaveProject(benchmark::State& state)
{
    const QTemporaryDir folder;
    if (SetUpProject(folder).isEmpty()) {
        state.SkipWithError("the project was not saved");
        return;
    }
    std::size_t bytes = 0;
    for (auto _ : state) {
        Gorm().Modified = true;
        if (prj::BuildAndSaveProject() != 1) {
            state.SkipWithError("the project was not saved");
            return;
        }
        bytes = std::size_t(QFileInfo(Gorm().OpenDlgFileName).size());
    }
    state.counters["file_bytes"] = double(bytes);
    state.counters["pages"] = double(Gorm().PageRecs.size());
}
BENCHMARK(BM_SaveProject)->Unit(benchmark::kMillisecond);

void BM_OpenProject(benchmark::State& state)
{
    const QTemporaryDir folder;
    const QString path = SetUpProject(folder);
    for (auto _ : state) {
        if (!prj::ReadProjectFile(path)) {
            state.SkipWithError("the project was not read");
            return;
        }
    }
    state.counters["pages"] = double(Gorm().PageRecs.size());
}
BENCHMARK(BM_OpenProject)->Unit(benchmark::kMillisecond);

} // namespace
