// Arbitrary bytes as a page data stream loaded onto a page, onto the
// off-screen page (and rendered) and checked by the compile check, as a
// clipboard block pasted onto a page, and as a common area: the readers must
// report damage, never crash, hang or touch memory they do not own.
#include "common/linkedconverters.h"
#include "model/projectmodel.h"
#include "project/commonarea.h"
#include "project/compilecheck.h"
#include "project/pageload.h"
#include "project/prntmp.h"

#include <QApplication>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const prj::ConverterTable table = testing_converters::Linked();
    const std::span<const std::uint8_t> bytes(data, size);

    // The loader draws what it puts on the page, cut to the panel's screen.
    THmPageData page;
    prj::LoadObjects(page, bytes, table);
    TPrntmp offScreen;
    offScreen.LoadPage(bytes, 0, bytes.size(), table);
    offScreen.RenderPage();
    Gorm().PageRecs.clear();
    Gorm().PageRecs.push_back(std::make_unique<PgDataStr>());
    Gorm().PageRecs.back()->Data.assign(bytes.begin(), bytes.end());
    prj::CollectCheckFindings();
    std::span<const std::uint8_t> pasted;
    if (prj::ClipboardStream(bytes, pasted))
        prj::PasteObjects(page, pasted, true, table);

    prj::DecodeCommonArea(bytes, table);
    return 0;
}
