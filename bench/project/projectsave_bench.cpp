// Saving and opening a project of 200 pages of mixed objects: Save builds
// the image and writes the files; Open reads them, decodes the common area
// and loads the first page. Each should take at most 100 ms.
#include "mixedpage.h"

#include "model/apppath.h"
#include "model/katypedata.h"
#include "project/pageload.h"
#include "project/projectlifecycle.h"
#include "project/projectrecords.h"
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
    ResetGorm();
    ResetKaType();
    TProjectModel& g = Gorm();
    g.AppPath = mdl::ComputeAppPath();
    g.UserPath = folder.path() + u'/';
    g.PlcType = 87;
    g.MmiType = 2; // a model whose 256 KiB take the whole project
    KaType().LoadDeviceTable();
    KaType().LoadModelData();
    prj::ResetProjectRecords(prj::ResetMoment::NewProject);
    g.StartScreenRec = std::make_unique<PgDataStr>();
    int next = 0;
    for (int p = 0; p < kPages; ++p) {
        THmPageData page;
        page.PageNo = p;
        for (int i = 0; i < kObjectsPerPage; ++i)
            bench_pages::AddMixedObject(page, next++);
        g.PageRecs.push_back(std::make_unique<PgDataStr>());
        g.CurPageRec = g.PageRecs.back().get();
        prj::StoreObjects(page);
        g.PageRecs.back()->Title = QStringLiteral("Page %1").arg(p);
    }
    g.ProjFileName = QStringLiteral("Plant");
    g.OpenDlgInitialDir = folder.path();
    g.OpenDlgFileName = folder.filePath(QStringLiteral("Plant.qvf"));
    g.Modified = true;
    if (prj::BuildAndSaveProject() != 1)
        return {};
    return g.OpenDlgFileName;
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
