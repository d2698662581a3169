// Bytes as a shape record: read, saved, read and saved again to the same bytes.
#include "objects/fuzzinputs.h"

#include <QApplication>
#include <cstdio>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string fault = objects_fuzz::ReadShapeRecord({data, size});
    if (!fault.empty()) {
        std::fprintf(stderr, "shape record: %s\n", fault.c_str());
        __builtin_trap();
    }
    return 0;
}
