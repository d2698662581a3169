// Bytes as one stored record, handed straight to each exported converter of
// the converter library; what a converter reads saves back the same twice.
#include "common/linkedconverters.h"
#include "project/converterinputs.h"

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
    static const prj::ConverterTable table = testing_converters::Linked();
    const std::string fault = converter_fuzz::ConvertRecord({data, size}, table);
    if (!fault.empty()) {
        std::fprintf(stderr, "converters: %s\n", fault.c_str());
        __builtin_trap();
    }
    return 0;
}
