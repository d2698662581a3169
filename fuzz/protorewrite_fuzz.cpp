// Arbitrary bytes as a page data stream under the protocol dialog's rewrite
// of ports and stations: the stream keeps its size, bytes change only to the
// new values, and a second rewrite changes nothing more.
#include "comm/frmhmiprotologic.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::vector<std::uint8_t> before(data, data + size);
    std::vector<std::uint8_t> stream = before;
    const TRefRewrite with{std::uint8_t(0xA1), std::uint8_t(0xB2)};
    TFrmHMIProtoLogic::RewriteStream(stream, with);
    if (stream.size() != before.size())
        __builtin_trap();
    for (std::size_t i = 0; i < size; ++i)
        if (stream[i] != before[i] && stream[i] != 0xA1 && stream[i] != 0xB2)
            __builtin_trap();
    std::vector<std::uint8_t> again = stream;
    TFrmHMIProtoLogic::RewriteStream(again, with);
    if (again != stream)
        __builtin_trap();
    return 0;
}
