#include "commonarea.h"

#include "model/katypedata.h"
#include "model/projectmodel.h"
#include "objects/bigendian.h"
#include "objects/recordlayout.h"
#include "objects/recordwalker.h"
#include "project/pagerecordreader.h"
#include "project/pagerecords.h"
#include "project/projectrecords.h"

namespace prj {

namespace {

const QString kWhat = QStringLiteral("the common area");

TKeyModeRec KeyModeOfProject()
{
    const TProjectModel& g = Gorm();
    TKeyModeRec rec;
    rec.KeyStrStation = g.KeyStrStation;
    rec.KeyStrPort = g.KeyStrPort;
    rec.KeyStrStartChar = g.KeyStrStartChar;
    rec.KeyStrEndChar = g.KeyStrEndChar;
    rec.KeyStrCodes = g.KeyStrCodes;
    return rec;
}

// The common area holds the project's own records; it ends at the first
// code that has no place in them.
ka::Result ReadCommonRecords(std::span<const std::uint8_t> area, const ConverterTable& table)
{
    TProjectModel& g = Gorm();
    PageRecordPlaces places;
    places.Jumps = &g.SysPgJumps;
    places.LastJump = &g.CurSysPgJump;
    places.Keys = g.SysFunKeys.data();
    places.KeyUsed = g.SysFunKeyUsed.data();
    places.Alarms = g.SysPgSysRecs.data();
    places.ClockWrite = &g.ClockRec;
    places.PowerOn = &g.PowerOnRec;
    places.Parameters = &g.ParaRec;

    ka::RecordWalker walker(area);
    ka::StreamRecord rec;
    while (walker.Next(rec)) {
        switch (ReadPageRecord(rec, area.subspan(rec.Offset), table, places)) {
        case RecordRead::Damaged: return DamagedRecord(rec.Code, rec.Offset, kWhat);
        case RecordRead::NoPlace: return {};
        case RecordRead::Read:
        case RecordRead::Skipped: break;
        }
    }
    return walker.Ok() ? ka::Result{} : WalkStopped(walker, kWhat);
}

} // namespace

std::size_t WriteCommonRecords(std::vector<std::uint8_t>& out)
{
    const TProjectModel& g = Gorm();
    std::size_t n = 0;
    if (g.PowerOnRec.DevAddr != -1)
        n += AppendMacPowerOnRecord(out, g.PowerOnRec);
    if (g.ParaRec.Addr != -1)
        n += AppendParaDataRecord(out, g.ParaRec);
    n += AppendFunKeyRecords(out, g.SysFunKeys);
    n += AppendPgSysRecords(out, g.SysPgSysRecs);
    n += AppendPgJmpRecords(out, g.SysPgJumps);
    if (g.ClockRec.Addr != -1)
        n += AppendValSetRecord(out, rcClockWrite, g.ClockRec);
    return n;
}

std::vector<std::uint8_t> CommonAreaBytes()
{
    std::vector<std::uint8_t> out;
    if (mdl::IsKeyStringMachine(Gorm().PlcType))
        AppendKeyModeRecord(out, KeyModeOfProject());
    else
        WriteCommonRecords(out);
    return out;
}

int CompileCommonArea()
{
    const std::vector<std::uint8_t> area = CommonAreaBytes();
    std::vector<std::uint8_t>& image = Gorm().ImageBuf;
    if (image.size() < area.size())
        image.resize(area.size());
    std::copy(area.begin(), area.end(), image.begin());
    return int(area.size());
}

ka::Result DecodeCommonArea(std::span<const std::uint8_t> area, const ConverterTable& table)
{
    if (mdl::IsKeyStringMachine(Gorm().PlcType)) {
        return DecodeKeyModeRec(area, 0);
    }
    ResetProjectRecords(ResetMoment::CommonAreaDecoded);
    if (!table.Complete())
        return ka::Result::Failed(QStringLiteral("The converters are missing; the common area is not read."));
    return ReadCommonRecords(area, table);
}

ka::Result DecodeCommonArea(std::span<const std::uint8_t> area)
{
    if (mdl::IsKeyStringMachine(Gorm().PlcType))
        return DecodeCommonArea(area, ConverterTable{});
    if (ka::Result loaded = LoadProgramConverters(); !loaded) {
        ResetProjectRecords(ResetMoment::CommonAreaDecoded);
        return loaded;
    }
    return DecodeCommonArea(area, ProgramConverters());
}

ka::Result DecodeKeyModeRec(std::span<const std::uint8_t> bytes, std::size_t offset)
{
    const bool whole = offset <= bytes.size() && bytes.size() - offset >= ka::layout::kKeyModeSize;
    const std::uint8_t* rec = whole ? bytes.data() + offset : nullptr;
    if (!rec || ka::GetBE16(rec) != rcKeyString)
        return ka::Result::Failed(
            QStringLiteral("The common area holds no key-string record at offset %1; it is not read.").arg(offset),
            offset);
    TProjectModel& g = Gorm();
    g.KeyStrStation = rec[4];
    g.KeyStrPort = rec[5];
    g.KeyStrStartChar = rec[6];
    g.KeyStrEndChar = rec[7];
    std::copy(rec + 8, rec + ka::layout::kKeyModeSize, g.KeyStrCodes.begin());
    return {};
}

} // namespace prj
