// Arbitrary bytes as a page data stream loaded onto a page, as a clipboard
// block pasted onto one, and as a common area: the readers must report
// damage, never crash, hang or touch memory they do not own.
#include "decoder/converters.h"
#include "model/projectmodel.h"
#include "project/commonarea.h"
#include "project/pageload.h"

#include <QApplication>

namespace {

prj::ConverterTable LinkedConverters()
{
    prj::ConverterTable t;
    t.DatatoObjInfo = _DatatoObjInfo;
    t.DataToKaObj = _DataToKaObj;
    t.DataToPgJmp = _DataToPgJmp;
    t.DataToPgFunKey = _DataToPgFunKey;
    t.DataToPgSys = _DataToPgSys;
    t.DataToPgHide = _DataToPgHide;
    t.DataToPLCValSet = _DataToPLCValSet;
    t.DataToMacPowerOn = _DataToMacPowerOn;
    t.DataToParaDataSet = _DataToParaDataSet;
    return t;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const prj::ConverterTable table = LinkedConverters();
    const std::span<const std::uint8_t> bytes(data, size);

    // The loader draws what it puts on the page, cut to the panel's screen.
    THmPageData page;
    prj::LoadObjects(page, bytes, table);
    std::span<const std::uint8_t> pasted;
    if (prj::ClipboardStream(bytes, pasted))
        prj::PasteObjects(page, pasted, true, table);

    prj::DecodeCommonArea(bytes, table);
    return 0;
}
