/*
 * Turns a controller's device file into the device table and answers look-ups over it.
 * ReadDeviceFileOnly parses into a local record and then commits it; ReadDeviceFile wraps that
 * read, rebuilding the panel devices first and afterwards passing the link settings to the project
 * model and deriving the two default device texts. The address functions build a codec for each
 * call over the current table, so they work on what was read last. KaType() hands out one shared
 * instance, made on first use.
 */
#include "katypedata.h"

#include "model/devicefileparser.h"
#include "model/projectmodel.h"

#include <QByteArray>
#include <QFile>
#include <algorithm>
#include <memory>

// --- device table ---

ka::Result TKaTypeData::LoadDeviceTable()
{
    TProjectModel& g = Gorm();
    if (g.PlcType >= 1 && g.PlcType <= 3)
        g.PlcType = 3;
    FreeDeviceTable();
    return ReadDeviceFile(g.PlcType);
}

ka::Result TKaTypeData::ReadDeviceFile(int machineId)
{
    ClearDeviceTable();
    TDeviceLinkSettings link;
    const ka::Result r = ReadDeviceFileOnly(machineId, link);
    // A missing file also comes back as success, so the status must be tested too; otherwise the
    // zeroed link settings would overwrite the project's.
    if (!r || DeviceFileStatus != TDeviceFileStatus::Read)
        return r;
    // Must precede the port test below, as it sets Com1Slave and Com2Slave. Slave mode 2 with
    // DefPort 0 gives @B0 and @V0; mode 3 with DefPort 0 lets the codec spell the file's default
    // addresses.
    ApplyLinkSettings(link);

    const TProjectModel& g = Gorm();
    if ((g.DefPort == 0 && g.Com1Slave) || (g.DefPort == 1 && g.Com2Slave)) {
        DefaultBitText = QStringLiteral("@B0");
        DefaultWordText = QStringLiteral("@V0");
    } else {
        DefaultBitText = AddrToDevText(DefaultBitAddr, {.Kind = 0});
        DefaultWordText = AddrToDevText(DefaultWordAddr, {.Kind = 1});
    }
    return {};
}

ka::Result TKaTypeData::ReadDeviceFileOnly(int machineId, TDeviceLinkSettings& link)
{
    FreeDeviceTable();
    if (machineId == 1 || machineId == 2)
        machineId = 3;
    QFile file(Gorm().AppPath + QStringLiteral("HMI/M%1.hmi").arg(machineId));
    if (!file.exists() || !file.open(QIODevice::ReadOnly)) {
        DeviceFileStatus = TDeviceFileStatus::Missing;
        return {};
    }
    auto damaged = [this](ka::Result r) {
        DeviceFileStatus = TDeviceFileStatus::Damaged;
        return r;
    };
    if (file.size() > mdl::kMaxDeviceFileSize)
        return damaged(ka::Result::Failed(QStringLiteral("%1 is too large").arg(file.fileName())));
    const QByteArray bytes = file.read(file.size() + 1); // no more than the size checked (a byte more shows growth)

    // Nothing changes until the whole file has been read.
    mdl::TDeviceFile read;
    mdl::TDeviceFileParser parser(bytes, machineId == mdl::kFileNumberMachine);
    if (ka::Result r = parser.Parse(read); !r)
        return damaged(ka::Result::Failed(file.fileName() + QStringLiteral(": ") + r.Error, r.ErrorOffset));

    // No failure return follows. MachineId takes the mapped id, so a request for 2 stores 3. After
    // the earlier returns the table is empty, but MachineId and the default addresses keep their
    // previous values.
    DeviceFileStatus = TDeviceFileStatus::Read;
    DeviceTable = std::move(read.Devices);
    MachineId = machineId;
    TrailerByte = read.TrailerByte;
    DefaultWordAddr = read.DefaultWordAddr;
    DefaultBitAddr = read.DefaultBitAddr;
    LenSpecificRanges = read.LenSpecificRanges;
    DevNumFormat = read.DevNumFormat;
    link = {.Station = read.Station, .Com1Param = read.Com1Param, .Com2Param = read.Com2Param,
            .SlaveMode = read.SlaveMode};
    return {};
}

void TKaTypeData::ApplyLinkSettings(const TDeviceLinkSettings& link)
{
    TProjectModel& g = Gorm();
    g.DefStation = link.Station;
    g.Com1Param = link.Com1Param;
    g.Com2Param = link.Com2Param;
    g.PlcSlaveMode = link.SlaveMode;
    SetProtocolMode(g.PlcSlaveMode);
}

void TKaTypeData::ClearDeviceTable()
{
    FreeDeviceTable();
    // The panel devices get their range back at once: the codec reads their
    // windows, and no caller wants them without one.
    Gorm().HmiBitDev = TDeviceRec::HmiBitDevice();
    Gorm().HmiWordDev = TDeviceRec::HmiWordDevice();
}

void TKaTypeData::FreeDeviceTable() { DeviceTable.clear(); }

void TKaTypeData::SetProtocolMode(std::uint8_t mode)
{
    TProjectModel& g = Gorm();
    g.Com1Slave = mode == 1 || mode == 2;
    g.Com2Slave = mode == 1 || mode == 3;
}

int TKaTypeData::FindDevice(QStringView text) const
{
    int best = -1;
    qsizetype bestLen = -1;
    for (int i = 0; i < int(DeviceTable.size()); ++i) {
        const QString& name = DeviceTable[std::size_t(i)].Name;
        // Strictly longer, so the first of two equal names stays. With D and DT in the table, DT5
        // chooses DT whichever comes first.
        if (name.size() > bestLen && text.startsWith(name)) {
            best = i;
            bestLen = name.size();
        }
    }
    return best;
}

int TKaTypeData::FindDeviceOfKind(QStringView text, std::uint8_t kind) const
{
    const int chosen = FindDevice(text);
    if (chosen < 0)
        return -1;
    // The inverse of FilteredDeviceIndex if the chosen device is itself of that kind: with kinds
    // 0, 1, 2, 1 and index 3 chosen, kind 1 gives 2, and FilteredDeviceIndex(1, 2) gives 3 again.
    return int(std::count_if(DeviceTable.begin(), DeviceTable.begin() + chosen,
                             [kind](const TDeviceRec& d) { return d.Kind == kind || d.Kind == 2; }));
}

int TKaTypeData::FilteredDeviceIndex(std::uint8_t kind, int n) const
{
    if (n < 0)
        return -1;
    for (int i = 0; i < int(DeviceTable.size()); ++i) {
        const std::uint8_t k = DeviceTable[std::size_t(i)].Kind;
        // The decrement runs only for a device of a fitting kind, so n counts matches, not table
        // entries.
        if ((k == kind || k == 2) && n-- == 0)
            return i;
    }
    return -1;
}

// --- the codec ---

mdl::TDevCodec TKaTypeData::Codec() const { return mdl::TDevCodec(*this, Gorm().HmiBitDev, Gorm().HmiWordDev); }

bool TKaTypeData::CheckDevText(QStringView text, const mdl::TDevQuery& q)
{
    return Codec().CheckDevText(text, q, RangeValueLen);
}

std::uint8_t TKaTypeData::DevTextToCode(QStringView text, const mdl::TDevQuery& q) const
{
    return Codec().DevTextToCode(text, q);
}

std::uint32_t TKaTypeData::DevTextToAddr(QStringView text, const mdl::TDevQuery& q) const
{
    return Codec().DevTextToAddr(text, q);
}

QString TKaTypeData::AddrToDevText(std::uint32_t addr, const mdl::TDevQuery& q) const
{
    return Codec().AddrToDevText(addr, q);
}

std::uint32_t TKaTypeData::NextDevAddr(std::uint32_t addr, mdl::TDevQuery& q) const
{
    return Codec().NextDevAddr(addr, q);
}

// --- the one model context ---

namespace {
std::unique_ptr<TKaTypeData>& Instance()
{
    static std::unique_ptr<TKaTypeData> data = std::make_unique<TKaTypeData>();
    return data;
}
} // namespace

TKaTypeData& KaType() { return *Instance(); }

// Destroys the old context: a reference kept from an earlier KaType() call dangles afterwards and
// must be fetched again.
void ResetKaType() { Instance() = std::make_unique<TKaTypeData>(); }
