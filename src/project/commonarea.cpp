#include "commonarea.h"

#include "model/katypedata.h"
#include "model/projectmodel.h"
#include "objects/bigendian.h"
#include "objects/recordwalker.h"
#include "project/pagerecords.h"
#include "project/projectrecords.h"

namespace prj {

namespace {

const QString kWhat = QStringLiteral("the common area");

constexpr std::size_t kKeyModeLength = 24;
constexpr std::size_t kKeySlotAt = 33;
constexpr std::size_t kFunKeyMinLength = 39;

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

class CommonAreaDecoder {
public:
    CommonAreaDecoder(std::span<const std::uint8_t> area, const ConverterTable& table) : area_(area), t_(table) {}

    ReadResult Run()
    {
        ka::RecordWalker walker(area_);
        ka::StreamRecord rec;
        while (walker.Next(rec)) {
            const int n = Record(rec);
            if (n == kvDamaged)
                return DamagedRecord(rec.Code, rec.Offset, kWhat);
            if (n == kEnd)
                return {};
        }
        return walker.Ok() ? ReadResult{} : WalkStopped(walker, kWhat);
    }

private:
    static constexpr int kEnd = -100;

    int Record(const ka::StreamRecord& rec)
    {
        TProjectModel& g = Gorm();
        const std::uint8_t* at = rec.Bytes.data();
        const std::size_t avail = area_.size() - rec.Offset;
        const int pos = int(rec.Offset);
        switch (rec.Code) {
        case rcPowerOnMacro: return t_.DataToMacPowerOn(&g.PowerOnRec, at, pos, avail);
        case rcParameterBlock: return t_.DataToParaDataSet(&g.ParaRec, at, pos, avail);
        case rcClockWrite: return t_.DataToPLCValSet(&g.ClockRec, at, pos, avail);
        case rcPageJump: return PageJump(at, pos, avail);
        case rcFunctionKey: return FunctionKey(rec, at, pos, avail);
        case rcAlarm: return Alarm(at, pos, avail);
        default: return kEnd;
        }
    }

    int PageJump(const std::uint8_t* at, int pos, std::size_t avail)
    {
        TProjectModel& g = Gorm();
        auto jump = std::make_unique<TPgJmpRec>();
        InitPgJmpRec(*jump);
        const int n = t_.DataToPgJmp(jump.get(), at, pos, avail);
        if (n > 0) {
            g.CurSysPgJump = jump.get();
            g.SysPgJumps.push_back(std::move(jump));
        }
        return n;
    }

    int FunctionKey(const ka::StreamRecord& rec, const std::uint8_t* at, int pos, std::size_t avail)
    {
        if (rec.Bytes.size() < kFunKeyMinLength)
            return kvDamaged;
        const std::uint8_t slot = rec.Bytes[kKeySlotAt];
        if (slot >= kFunKeyCount)
            return 0;
        TProjectModel& g = Gorm();
        TPgFunKeyRec& key = g.SysFunKeys[slot];
        key.KeyIndex = slot;
        const int n = t_.DataToPgFunKey(&key, at, pos, avail);
        if (n > 0)
            g.SysFunKeyUsed[slot] = key.BtnKind != bkNone;
        return n;
    }

    int Alarm(const std::uint8_t* at, int pos, std::size_t avail)
    {
        TProjectModel& g = Gorm();
        for (int index = 0; index < 2; ++index) {
            const int n = t_.DataToPgSys(&g.SysPgSysRecs[std::size_t(index)], index, at, pos, avail);
            if (n != kvOtherSlot)
                return n;
        }
        return 0;
    }

    std::span<const std::uint8_t> area_;
    const ConverterTable& t_;
};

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

ReadResult DecodeCommonArea(std::span<const std::uint8_t> area, const ConverterTable& table)
{
    if (mdl::IsKeyStringMachine(Gorm().PlcType)) {
        if (DecodeKeyModeRec(area, 0) < 0)
            return ReadResult::Failed(QStringLiteral("The common area holds no key-string record; it is not read."));
        return {};
    }
    ResetProjectRecords(ResetMoment::CommonAreaDecoded);
    if (!table.Complete())
        return ReadResult::Failed(QStringLiteral("The converters are missing; the common area is not read."));
    return CommonAreaDecoder(area, table).Run();
}

ReadResult DecodeCommonArea(std::span<const std::uint8_t> area)
{
    if (mdl::IsKeyStringMachine(Gorm().PlcType))
        return DecodeCommonArea(area, ConverterTable{});
    ConverterLib lib;
    if (!lib.Load()) {
        ResetProjectRecords(ResetMoment::CommonAreaDecoded);
        return ReadResult::Failed(lib.Error());
    }
    return DecodeCommonArea(area, lib.Converters());
}

int DecodeKeyModeRec(std::span<const std::uint8_t> bytes, std::size_t offset)
{
    if (offset > bytes.size() || bytes.size() - offset < kKeyModeLength)
        return -1;
    const std::uint8_t* rec = bytes.data() + offset;
    if (ka::GetBE16(rec) != rcKeyString)
        return -1;
    TProjectModel& g = Gorm();
    g.KeyStrStation = rec[4];
    g.KeyStrPort = rec[5];
    g.KeyStrStartChar = rec[6];
    g.KeyStrEndChar = rec[7];
    std::copy(rec + 8, rec + kKeyModeLength, g.KeyStrCodes.begin());
    return int(offset + kKeyModeLength);
}

} // namespace prj
