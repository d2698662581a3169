// Bytes as a shape record: read, saved, read and saved again to the same bytes.
#include "fuzzapp.h"

#include "objects/fuzzinputs.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz_app::Start(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz_app::StopOnFault("shape record", objects_fuzz::ReadShapeRecord({data, size}));
    return 0;
}
