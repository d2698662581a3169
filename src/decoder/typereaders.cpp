#include "objreaders.h"

#include <array>

namespace kv {

namespace {

using ReaderTable = std::array<TypeReader, otBitLampWithValue + 1>;

ReaderTable MakeTable()
{
    ReaderTable t{};
    return t;
}

} // namespace

TypeReader FindTypeReader(TKaObjType type)
{
    static const ReaderTable table = MakeTable();
    if (type < 0 || std::size_t(type) >= table.size())
        return nullptr;
    return table[std::size_t(type)];
}

} // namespace kv
