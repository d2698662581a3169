// Bytes as one stored record, handed straight to each exported converter of
// the converter library; what a converter reads saves back the same twice.
#include "fuzzapp.h"

#include "common/linkedconverters.h"
#include "project/converterinputs.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz_app::Start(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const prj::ConverterTable table = testing_converters::Linked();
    fuzz_app::StopOnFault("converters", converter_fuzz::ConvertRecord({data, size}, table));
    return 0;
}
