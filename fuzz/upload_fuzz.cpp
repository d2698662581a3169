// Arbitrary panel memory uploaded: identify data, system area, page table
// and image as the panel sends them (see UploadFuzzInput). The upload must
// end, never read or write past a buffer, and leave either a project whose
// pages lie one after another inside its image or an empty project.
#include "comm/transferbench.h"
#include "fuzzapp.h"
#include "project/converterlib.h"

namespace {

std::string UploadFault(const TLinkBench& bench)
{
    const TProjectModel& g = Gorm();
    if (bench.link.Running() || bench.timer.Armed() || bench.line.IsOpen())
        return "the link did not come to rest";
    if (bench.host.Finished + bench.host.Failed != 1)
        return "the upload neither finished nor failed once";
    if (bench.host.Failed == 1)
        return g.PageRecs.empty() ? std::string() : "a failed upload left pages";
    std::size_t total = std::size_t(g.CommonAreaLen);
    for (const auto& rec : g.PageRecs)
        total += rec->Data.size();
    if (!g.PageRecs.empty() && total != std::size_t(g.ImageLen))
        return "the pages do not add up to the image";
    if (std::size_t(g.ImageLen) > g.ImageBuf.size())
        return "the image is longer than its buffer";
    return {};
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz_app::Start(argc, argv);
    // Kept loaded for the run: an upload loads and frees the converter
    // library, and the fuzzer's counters in an unloaded library would vanish.
    static prj::ConverterLib converters;
    fuzz_app::StopOnFault("upload", converters.Load() ? "" : "the converter library is missing");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace transfer_testing;
    ResetGorm();
    ResetKaType();
    Gorm().AppPath = QStringLiteral(NORVIK_TEST_DATA "/link/"); // the map only: an upload writes nothing there
    TLinkBench bench;
    LoadUploadFuzzInput(bench.panel, QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size)));
    bench.link.StartLink(lmUpload, kConfiguredBaud);
    bench.clock.RunAll();
    fuzz_app::StopOnFault("upload", UploadFault(bench));
    return 0;
}
