// The inspector's refresh for a button (catalogue, 47 rows, grid), and the
// re-read of the rows with the grid's cells that an image page repeats per
// mouse move.
#include "inspector/advstringgrid.h"
#include "inspector/dlgprop.h"
#include "inspector/dlgprophost.h"
#include "model/apppath.h"
#include "model/katypedata.h"
#include "model/projectmodel.h"
#include "project/objfactory.h"
#include "project/pagedata.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <memory>

namespace {

// The inspector asks its host what to show. This one returns whatever was last assigned to the
// public Page, so a benchmark picks the inspected object by filling that member.
class OnePage : public insp::TDlgPropHost {
public:
    std::optional<insp::TInspectedPage> InspectedPage() override { return Page; }
    insp::TInspectedPage Page;
};

struct Setup {
    Setup()
    {
        ResetGorm();
        ResetKaType();
        Gorm().AppPath = mdl::ComputeAppPath();
        Gorm().LangIndex = 2;
        for (int i = 0; i < 400; ++i)
            Gorm().MsgList << QStringLiteral("m%1").arg(i);
        Gorm().PlcType = 87;
        // There is no benchmark state here to report an error to, so a device table that fails to
        // load ends the whole process.
        if (!KaType().LoadDeviceTable().Ok)
            std::abort();
        button = prj::CreateObj(page, otButton);
        button->SetBounds(10, 10, 60, 24);
        // The host keeps raw pointers to the button and page owned by this struct, so both must
        // live as long as the inspector can ask for them.
        host.Page = {button.get(), 1, QSize(256, 128), &page, nullptr};
        // Set before the inspector is built and shown, so the page is already available to it.
        insp::SetDlgPropHost(&host);
        inspector = std::make_unique<insp::TDlgProp>();
        inspector->resize(300, 500);
        inspector->show();
    }
    ~Setup()
    {
        // The inspector goes first, while its host is still registered. Clearing the registration
        // then keeps the global pointer from outliving the host member.
        inspector.reset();
        insp::SetDlgPropHost(nullptr);
    }
    THmPageData page;
    std::unique_ptr<TKaObj> button;
    OnePage host;
    std::unique_ptr<insp::TDlgProp> inspector;
};

void BM_FormShowButton(benchmark::State& state)
{
    Setup s;
    for (auto _ : state)
        s.inspector->FormShow();
    if (s.inspector->AdvStrGrid->Items.Count() != 47)
        state.SkipWithError("the button's catalogue did not load");
}
BENCHMARK(BM_FormShowButton)->Unit(benchmark::kMillisecond);

void BM_ObjToRowsAndGrid(benchmark::State& state)
{
    Setup s;
    // Shown once outside the timed loop, so the figure covers only the repeated refresh of an
    // inspector that is already filled.
    s.inspector->FormShow();
    for (auto _ : state) {
        s.inspector->Logic().ObjToRows();
        s.inspector->AdvStrGrid->SetTreeToGrid();
    }
}
BENCHMARK(BM_ObjToRowsAndGrid)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    // Qt picks its platform when QApplication is constructed, so this must come first; a platform
    // already set in the environment is kept.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv); // the inspector is a widget
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
