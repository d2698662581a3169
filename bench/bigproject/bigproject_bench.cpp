// What a user does on a big project, through the main window as the user
// does it: a project of 200 pages of 12 objects each on a 240 x 128 panel,
// opened from its file. Each figure stands beside its floor:
// - Open all from the page manager, at zoom 8 and 16, beside every page
//   drawn once from its record; counters: the memory it leaves and its peak,
//   in MB above the open project.
// - Zoom all pages to 1600 % with 20 windows open, beside one repaint of the
//   main window at that zoom.
// - Multiple copy of H x H, through its dialog, beside the same pastes into
//   a page without a window.
// - Printing every sheet to PDF, 200 and 2000 pages, beside every page drawn
//   once from its record; and the print preview's activation, beside one
//   collection of its items.
//
// Goals (Release): Open all at zoom 8 at most 2 s and 150 MB; at zoom 16 the
// memory about that of zoom 8; zoom all at most 1 s; multiple copy 50 x 50 at
// most 0.5 s and at most 30 times 10 x 10; a preview activation after the
// first collects nothing.
//
// NORVIK_BENCH_PROJECT_DIR names a folder to keep the 200-page project in
// (for trying it by hand); by default it goes into a temporary folder.
#include "benchmemory.h"
#include "mixedpage.h"

#include "editor/frmmulticopy.h"
#include "editor/hmpage.h"
#include "mainwin/formlan.h"
#include "mainwin/gorm.h"
#include "mainwin/pglistfrm.h"
#include "mainwin/startup.h"
#include "model/apppath.h"
#include "model/projectmodel.h"
#include "objects/kaobjtype.h"
#include "print/prnengine.h"
#include "print/prnprinter.h"
#include "print/prnset.h"
#include "print/prnview.h"
#include "project/pageload.h"
#include "project/pagewriter.h"
#include "project/prntmp.h"
#include "project/projectlifecycle.h"
#include "ui/uiprompt.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int kPages = 200;
constexpr int kObjectsPerPage = 12;

std::unique_ptr<mw::TGorm> g_gorm;
QString g_projectPath;
QTemporaryDir* g_tempDir = nullptr;

double RssMB() { return bench_memory::ResidentMegabytes("VmRSS:"); }
double PeakMB() { return bench_memory::ResidentMegabytes("VmHWM:"); }
using bench_memory::ResetPeak;

void Settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
}

// --- the project ---

// The project opened afresh, every earlier window closed; zoom for new windows.
bool OpenProject(benchmark::State& state, int zoom = 4)
{
    prj::MmFile1Click(g_projectPath);
    Settle();
    if (Gorm().PageRecs.size() != std::size_t(kPages)) {
        state.SkipWithError("the project did not open");
        return false;
    }
    Gorm().PageZoom = zoom;
    return true;
}

// --- Open all ---

void BM_OpenAll(benchmark::State& state)
{
    const int zoom = int(state.range(0));
    double left = 0, peak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (!OpenProject(state, zoom))
            return;
        mw::TPgListFrm& list = *mw::PgListFrm();
        const double before = RssMB();
        ResetPeak();
        state.ResumeTiming();
        list.show();
        list.PgListBx->setCurrentRow(0);
        list.AllOpenBtnClick();
        Settle();
        state.PauseTiming();
        // The most any run left and reached: a later run may reuse what
        // the earlier one freed.
        left = std::max(left, RssMB() - before);
        peak = std::max(peak, PeakMB() - before);
        if (PageWins().size() != kPages)
            state.SkipWithError("not every page opened");
        state.ResumeTiming();
    }
    state.counters["left_MB"] = left;
    state.counters["peak_MB"] = peak;
}
BENCHMARK(BM_OpenAll)->ArgName("zoom")->Arg(8)->Arg(16)->Unit(benchmark::kMillisecond)->Iterations(2);

// The floor: every page drawn once from its record.
void BM_OpenAllFloor(benchmark::State& state)
{
    if (!OpenProject(state))
        return;
    for (auto _ : state)
        for (const auto& rec : Gorm().PageRecs) {
            TPrntmp page;
            page.Zoom = 1;
            page.LoadPage(rec->Data, 0, rec->Data.size());
            page.RenderPage();
            benchmark::DoNotOptimize(page.Bitmap.Image().constBits());
        }
}
BENCHMARK(BM_OpenAllFloor)->Unit(benchmark::kMillisecond);

// --- zoom all ---

bool OpenWindows(benchmark::State& state, int windows)
{
    if (!OpenProject(state))
        return false;
    for (int n = 0; n < windows; ++n)
        mw::PgListFrm()->OpenPage(HmPage(), n);
    Settle();
    return true;
}

void BM_ZoomAllTo1600(benchmark::State& state)
{
    if (!OpenWindows(state, int(state.range(0))))
        return;
    const double before = RssMB();
    double peak = 0;
    for (auto _ : state) {
        ResetPeak();
        g_gorm->Action("Mm1600All")->trigger();
        Settle();
        state.PauseTiming();
        peak = std::max(peak, PeakMB() - before);
        g_gorm->Action("MmPgSize400All")->trigger();
        Settle();
        state.ResumeTiming();
    }
    state.counters["peak_MB"] = peak;
}
BENCHMARK(BM_ZoomAllTo1600)->ArgName("windows")->Arg(20)->Unit(benchmark::kMillisecond)->Iterations(3);

// The floor: the main window repainted once at 1600 %.
void BM_ZoomAllTo1600Floor(benchmark::State& state)
{
    if (!OpenWindows(state, int(state.range(0))))
        return;
    g_gorm->Action("Mm1600All")->trigger();
    Settle();
    for (auto _ : state) {
        g_gorm->repaint();
        Settle();
    }
}
BENCHMARK(BM_ZoomAllTo1600Floor)->ArgName("windows")->Arg(20)->Unit(benchmark::kMillisecond)->Iterations(3);

// --- multiple copy ---

// A numeric display on an otherwise empty page 0 of the open project, alone
// selected; its page.
THmPage* PageWithOneDisplay(benchmark::State& state)
{
    if (!OpenProject(state))
        return nullptr;
    THmPage* page = mw::PgListFrm()->OpenPage(HmPage(), 0);
    if (!page)
        return nullptr;
    page->PopSelAllClick();
    page->PopDelClick();
    page->AttachObj(page->CreateObj(otNumericDisplay));
    page->ClearSelection();
    page->Select(*page->Page.Objects.back());
    page->Page.CurObj = page->Page.Objects.back().get();
    Settle();
    return page;
}

void BM_MultipleCopy(benchmark::State& state)
{
    const int n = int(state.range(0));
    std::size_t made = 0;
    for (auto _ : state) {
        state.PauseTiming();
        THmPage* page = PageWithOneDisplay(state);
        if (!page)
            return;
        ui::SetModalHandler([n](QDialog& dialog) {
            auto* copy = qobject_cast<TFrmMultiCopy*>(&dialog);
            if (!copy)
                return int(QDialog::Rejected);
            copy->FormShow();
            copy->UD_DirH->setValue(n);
            copy->UD_DirV->setValue(n);
            copy->BtnOK->click();
            return copy->result();
        });
        state.ResumeTiming();
        page->MmMultiCopyClick();
        Settle();
        state.PauseTiming();
        ui::SetModalHandler({});
        made = page->Page.Objects.size() - 1;
        if (made != std::size_t(n * n - 1))
            state.SkipWithError("not every copy was made");
        state.ResumeTiming();
    }
    state.counters["copies"] = double(made);
}
BENCHMARK(BM_MultipleCopy)->ArgName("HxH")->Arg(10)->Arg(30)->Arg(50)->Unit(benchmark::kMillisecond);

// The floor: the same pastes into a page without a window.
void BM_MultipleCopyFloor(benchmark::State& state)
{
    const int n = int(state.range(0));
    THmPage* page = PageWithOneDisplay(state);
    if (!page)
        return;
    std::vector<std::uint8_t> stream;
    const prj::PageWriteResult written = prj::WritePageData(page->Page, stream, 0, prj::ObjList::Selection);
    stream.resize(written.End);
    for (auto _ : state) {
        THmPageData bare;
        for (int i = 1; i < n * n; ++i)
            prj::PasteObjects(bare, stream, false);
        benchmark::DoNotOptimize(bare.Objects.data());
    }
}
BENCHMARK(BM_MultipleCopyFloor)->ArgName("HxH")->Arg(10)->Arg(50)->Unit(benchmark::kMillisecond);

// --- printing ---

// The open project grown to pages by repeating its pages.
bool ProjectOfPages(benchmark::State& state, int pages)
{
    if (!OpenProject(state))
        return false;
    TProjectModel& g = Gorm();
    for (int p = kPages; p < pages; ++p) {
        const PgDataStr& from = *g.PageRecs[std::size_t(p % kPages)];
        g.PageRecs.push_back(std::make_unique<PgDataStr>(from));
        g.PageRecs.back()->Title = QStringLiteral("Page %1").arg(p);
    }
    return true;
}

void BM_PrintAllSheets(benchmark::State& state)
{
    if (!ProjectOfPages(state, int(state.range(0))))
        return;
    const QString pdf = g_tempDir->filePath(QStringLiteral("print.pdf"));
    QPrinter& printer = prn::PrnPrinter();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    ui::SetModalHandler([](QDialog& dialog) {
        return int(qobject_cast<QPrintDialog*>(&dialog) ? QDialog::Accepted : QDialog::Rejected);
    });
    for (auto _ : state) {
        prn::TPrnSet dialog;
        dialog.show();
        dialog.PrintBtnClick();
        Settle();
    }
    ui::SetModalHandler({});
    state.counters["pdf_MB"] = double(QFileInfo(pdf).size()) / (1024.0 * 1024.0);
}
BENCHMARK(BM_PrintAllSheets)->ArgName("pages")->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_PrintAllSheetsFloor(benchmark::State& state)
{
    if (!ProjectOfPages(state, int(state.range(0))))
        return;
    prn::TPrnEngine engine;
    for (auto _ : state)
        for (int p = 0; p < int(Gorm().PageRecs.size()); ++p) {
            const std::unique_ptr<TPrntmp> page = engine.LoadPrintPage(p);
            page->RenderPage();
            benchmark::DoNotOptimize(page->Bitmap.Image().constBits());
        }
}
BENCHMARK(BM_PrintAllSheetsFloor)->ArgName("pages")->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);

// A preview activated again (the user came back to it from another window).
void BM_PreviewActivation(benchmark::State& state)
{
    if (!ProjectOfPages(state, int(state.range(0))))
        return;
    prn::TPrnSet dialog;
    prn::TPrnView view(dialog, dialog.Options());
    view.show();
    view.FormActivate();
    for (auto _ : state)
        view.FormActivate();
}
BENCHMARK(BM_PreviewActivation)->ArgName("pages")->Arg(2000)->Unit(benchmark::kMillisecond);

// The floor of the first activation: the items collected once.
void BM_PreviewActivationFloor(benchmark::State& state)
{
    if (!ProjectOfPages(state, int(state.range(0))))
        return;
    prn::TPrnSet dialog;
    prn::TPrnEngine engine(dialog.Options());
    engine.SetupPreviewPage();
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine.CollectPrintItems());
        engine.FreePrintItems();
    }
}
BENCHMARK(BM_PreviewActivationFloor)->ArgName("pages")->Arg(2000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir temp;
    g_tempDir = &temp;
    QString folder = qEnvironmentVariable("NORVIK_BENCH_PROJECT_DIR");
    if (folder.isEmpty())
        folder = temp.path();
    QDir().mkpath(folder);
    qputenv(mdl::kUserPathVariable, temp.path().toUtf8());
    g_projectPath = bench_pages::SaveMixedProject(folder, kPages, kObjectsPerPage);
    if (g_projectPath.isEmpty()) {
        std::fprintf(stderr, "the project could not be saved\n");
        return 1;
    }
    // No one clicks: a question about the open project is answered No.
    ui::SetMessageHandler(
        [](const ui::MessageRequest& request) { return int(request.Shown & ui::btNo ? ui::mrNo : ui::mrOk); });
    mw::InstallFormLanguageLoader();
    g_gorm = mw::StartUp({}, 0);
    g_gorm->resize(1280, 900);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_gorm.reset();
    return 0;
}
