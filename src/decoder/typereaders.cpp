#include "typereaders.h"

#include <array>

namespace kv {

namespace {

using ReaderTable = std::array<TypeReader, otBitLampWithValue + 1>;

ReaderTable MakeTable()
{
    ReaderTable t{};
    t[otStaticText] = ReadStTxt;
    t[otNumericDisplay] = ReadKaVal;
    t[otBitLamp] = ReadKaDevBmp;
    t[otValueRangePicture] = ReadVrgBmp;
    t[otStaticPicture] = ReadStBmp;
    t[otMultiStatePicture] = ReadActBmp;
    t[otScale] = ReadScale;
    t[otBarGraph] = ReadProgBar;
    t[otCircularMeter] = ReadCirMeter;
    t[otMessageText] = ReadMsgTxt;
    t[otButton] = ReadKaBtn;
    t[otTrendCurve] = ReadKaCurve;
    t[otXYCurve] = ReadKaCurve;
    t[otClock] = ReadRtc;
    t[otLamp] = ReadLight;
    t[otUnitSymbol] = ReadMetrol;
    t[otNumericInput] = ReadKaGetVal;
    t[otBitLampWithValue] = ReadKaAdvDevBmp;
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
