// Arbitrary bytes as an uploaded system area: the decoder must refuse a
// short one, adopt any other without touching memory it does not own, and
// what it adopted must encode again.
#include "model/apppath.h"
#include "model/projectmodel.h"
#include "project/systemarea.h"

#include <QCoreApplication>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    static QCoreApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    ResetGorm();
    Gorm().AppPath = mdl::ComputeAppPath(); // the machine files next to the program
    Gorm().PanelFwVersion = size >= prj::kLongSystemArea ? prj::kLongSystemAreaFirmware : 99;
    const std::span<const std::uint8_t> bytes(data, size);
    if (prj::DecodeSystemArea(bytes)) {
        const auto again = prj::MakeSystemArea();
        if (again.size() != std::size_t(prj::SystemAreaSize(Gorm().PanelFwVersion)))
            __builtin_trap();
    }
    return 0;
}
