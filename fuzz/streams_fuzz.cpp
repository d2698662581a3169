// Arbitrary bytes as a page data stream and as a common area: the readers
// must report damage, never crash, hang or touch memory they do not own.
#include "common/objcreator.h"
#include "decoder/converters.h"
#include "model/projectmodel.h"
#include "project/commonarea.h"
#include "project/pagestreamreader.h"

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

    THmPageData page;
    std::vector<std::unique_ptr<TKaObj>> objects;
    prj::ReadPageStream(bytes, table, page, testing_objects::CreateObj, objects);
    // What was read must be usable: draw it as the page window would. The
    // page loader cuts objects to the panel's screen first; larger ones only
    // take long to draw.
    constexpr int kScreen = 1024;
    for (const auto& obj : objects)
        if (obj->Width() <= kScreen && obj->Height() <= kScreen)
            obj->BmpRePaint();

    prj::DecodeCommonArea(bytes, table);
    return 0;
}
