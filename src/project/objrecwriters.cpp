/*
 * Maps each object kind to the function that writes its record and answers from that one table.
 * Lookup, replacement and the check of a single object all begin with ka::KindStoresRecord, so
 * kinds that store nothing never reach a table slot. The check runs the kind's own writer into a
 * scratch buffer instead of estimating sizes. It is registered with the object layer by a
 * namespace-scope initializer, before anyone has to call this code.
 */
#include "objrecwriters.h"

#include "objects/kagetval.h"
#include "objects/kindrules.h"
#include "objects/recordcheck.h"
#include "objects/recordsink.h"
#include "objects/valuetext.h"
#include "project/btnrecord.h"
#include "project/devobjrecords.h"
#include "project/fontcheck.h"
#include "project/stateobjrecords.h"

#include <array>
#include <vector>

namespace prj {

namespace {

using WriterTable = std::array<ObjRecordWriter, kLastObjCode + 1>;

// The shape writes its own record.
int WriteShape(const TKaObj& obj, ka::RecordSink& sink, std::uint32_t base) { return obj.ObjTempChx(sink, base); }

// Kinds not assigned here keep a null entry, which FindObjRecordWriter returns as it is.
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
    // A function-local static is built on the first call, so other static initializers may use the
    // table whatever order they run in.
    static WriterTable table = [] {
        WriterTable t{};
        InstallObjRecordWriters(t);
        return t;
    }();
    return table;
}

// The objects ask the writers whenever these are part of the program.
const bool kRecordCheckInstalled = (ka::SetRecordCheck(CheckObjRecord), true);

} // namespace

ObjRecordWriter FindObjRecordWriter(TKaObjType type)
{
    // The kind is tested before the lookup because its code is used directly as the array index.
    return ka::KindStoresRecord(type) ? Table()[std::size_t(type)] : nullptr;
}

bool SetObjRecordWriter(TKaObjType type, ObjRecordWriter writer)
{
    if (!ka::KindStoresRecord(type))
        return false;
    Table()[std::size_t(type)] = writer;
    return true;
}

ka::Result CheckObjRecord(const TKaObj& obj)
{
    // A kind that stores nothing passes, while a storing kind whose table entry is null fails
    // below.
    if (!ka::KindStoresRecord(obj.ObjType))
        return {};
    const ObjRecordWriter write = FindObjRecordWriter(obj.ObjType);
    if (!write)
        return ka::Result::Failed(QStringLiteral("Objects of kind %1 cannot be stored.").arg(obj.ObjType));
    std::vector<std::uint8_t> scratch;
    ka::MemoryRecordSink sink(scratch);
    // A return of 0 is the writer's only sign of failure, so one message has to name the possible
    // limits.
    if (write(obj, sink, 0) > 0)
        return {};
    return ka::Result::Failed(QStringLiteral("The object would be too large to store in a page: a record holds at most "
                                             "65,535 bytes and a picture of at most 65,535 packed bytes."));
}

void PrepareObjForStore(TKaObj& obj)
{
    switch (obj.ObjType) {
    case otStaticText:
    case otMessageText:
    case otLamp: CheckObjFont(obj.Bmp.canvas().font); break;
    case otNumericInput:
        // The cast guards against an object whose ObjType and class disagree; such an object is
        // left alone.
        if (auto* input = dynamic_cast<TKaGetVal*>(&obj); input && input->ValType == dtFloat)
            input->Is32Bit = 1;
        break;
    default: break;
    }
}

} // namespace prj
