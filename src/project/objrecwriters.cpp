#include "objrecwriters.h"

#include "objects/kaobj.h"
#include "project/btnrecord.h"
#include "project/devobjrecords.h"
#include "project/stateobjrecords.h"

#include <array>

namespace prj {

namespace {

constexpr int kLastObjType = otBitLampWithValue;
using WriterTable = std::array<ObjRecordWriter, kLastObjType + 1>;

bool StoresRecords(TKaObjType type)
{
    return type >= 1 && type <= kLastObjType && type != otQuarterDialMeter && type != otPage;
}

// The shape writes its own record.
int WriteShape(TKaObj& obj, ka::RecordSink& sink, std::uint32_t base) { return obj.ObjTempChx(sink, base); }

void InstallObjRecordWriters(WriterTable& table)
{
    table[otShape] = WriteShape;
    table[otNumericDisplay] = WriteKaValRecord;
    table[otBitLamp] = WriteKaDevBmpRecord;
    table[otValueRangePicture] = WriteVrgBmpRecord;
    table[otBarGraph] = WriteProgBarRecord;
    table[otCircularMeter] = WriteCirMeterRecord;
    table[otTrendCurve] = WriteKaCurveRecord;
    table[otXYCurve] = WriteKaXyCurveRecord;
    table[otClock] = WriteRtcRecord;
    table[otNumericInput] = WriteKaGetValRecord;
    table[otBitLampWithValue] = WriteKaAdvDevBmpRecord;
    table[otStaticText] = WriteStTxtRecord;
    table[otStaticPicture] = WriteStBmpRecord;
    table[otMultiStatePicture] = WriteActBmpRecord;
    table[otScale] = WriteScaleRecord;
    table[otMessageText] = WriteMsgTxtRecord;
    table[otLamp] = WriteLightRecord;
    table[otUnitSymbol] = WriteMetrolRecord;
    table[otButton] = WriteBtnRecord;
}

WriterTable& Table()
{
    static WriterTable table = [] {
        WriterTable t{};
        InstallObjRecordWriters(t);
        return t;
    }();
    return table;
}

} // namespace

ObjRecordWriter FindObjRecordWriter(TKaObjType type)
{
    return StoresRecords(type) ? Table()[std::size_t(type)] : nullptr;
}

bool SetObjRecordWriter(TKaObjType type, ObjRecordWriter writer)
{
    if (!StoresRecords(type))
        return false;
    Table()[std::size_t(type)] = writer;
    return true;
}

} // namespace prj
