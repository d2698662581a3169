// Bytes as a packed panel picture (BE16 width, BE16 height, a dot-size byte,
// the packed bytes): unpacked and packed again to the bytes given.
#include "fuzzapp.h"

#include "objects/fuzzinputs.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz_app::Start(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz_app::StopOnFault("packed picture", objects_fuzz::UnpackPackedPicture({data, size}));
    return 0;
}
