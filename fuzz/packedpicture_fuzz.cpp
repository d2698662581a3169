// Bytes as a packed panel picture (BE16 width, BE16 height, a dot-size byte,
// the packed bytes): unpacked and packed again to the bytes given.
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
    const std::string fault = objects_fuzz::UnpackPackedPicture({data, size});
    if (!fault.empty()) {
        std::fprintf(stderr, "packed picture: %s\n", fault.c_str());
        __builtin_trap();
    }
    return 0;
}
