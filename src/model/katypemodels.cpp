// Panel models of HMI/HMI.hmi, the makers and machines of
// HMI/MachineList2.hmi, and the confirmation of a new project's choice.
#include "katypedata.h"

#include "model/inifile.h"
#include "model/projectmodel.h"

namespace {

const QString kModelFile = QStringLiteral("HMI/HMI.hmi");
const QString kMachineFile = QStringLiteral("HMI/MachineList2.hmi");
const QString kModelList = QStringLiteral("HMI_TYPE");
const QString kMakers = QStringLiteral("FactoryType");

// No panel has more models than a byte counts; the bound keeps a wrong count
// from filling the list with millions of "None".
constexpr int kMaxModels = 256;
// Screen sizes, pixel scales and zooms beyond these are no panel's; such a
// value reads as 0, like a missing one.
constexpr int kMaxScreenSide = 4096;
constexpr int kMaxScale = 64;

// A value out of range is not clamped: with max 4096 a width of 5000 becomes 0, while 4096 itself
// is kept. Negative and non-numeric values give 0 too.
int Bounded(const TIniFile& ini, const QString& section, const QString& key, int max)
{
    const int v = ini.ReadInteger(section, key, 0);
    return v >= 0 && v <= max ? v : 0;
}

} // namespace

void TKaTypeData::InitModelContext()
{
    LoadMachineList();
    LoadModelList();
    // Searches the lists filled by LoadMachineList, so it has to come after that call.
    SelectMachine(Gorm().PlcType);
    MemMapVariant = 0;
}

bool TKaTypeData::LoadModelList()
{
    ModelNames.clear();
    const TIniFile ini(Gorm().AppPath + kModelFile);
    if (!ini.Loaded())
        return false;
    // A negative count passes through min and the loop then does not run. An entry without a name
    // still takes a place as None, so list positions keep matching the HMI<i> keys that
    // LoadModelData looks up by MmiType.
    const int count = std::min(ini.ReadInteger(kModelList, QStringLiteral("Count"), 0), kMaxModels);
    for (int i = 0; i < count; ++i)
        ModelNames << ini.ReadString(kModelList, QStringLiteral("HMI%1").arg(i), QStringLiteral("None"));
    return true;
}

std::size_t TKaTypeData::MostPanelPages() const
{
    constexpr std::size_t kMostOffsetCount = 0xFFFF;
    const TIniFile ini(Gorm().AppPath + kModelFile);
    std::size_t most = 0;
    const int count = std::min(ini.ReadInteger(kModelList, QStringLiteral("Count"), 0), kMaxModels);
    for (int i = 0; i < count; ++i) {
        const QString s = ini.ReadString(kModelList, QStringLiteral("HMI%1").arg(i));
        // Both memory maps count, as the larger may be either one. A table from 0x1000 to 0x1400
        // has 1024 bytes, so 256 entries and 254 pages; a region whose end is not above its start
        // gives 0 and leaves the maximum alone.
        for (const QString& suffix : {QString(), QStringLiteral("_1")})
            most = std::max(most, PagesOfPageTable(ini.ReadUInt32(s, QStringLiteral("ObjPageAddr") + suffix, 0),
                                                   ini.ReadUInt32(s, QStringLiteral("ObjPageEnd") + suffix, 0)));
    }
    return most > 0 ? std::min(most, kMostOffsetCount - 1) : kMostOffsetCount - 1;
}

bool TKaTypeData::LoadMachineList()
{
    const TIniFile ini(Gorm().AppPath + kMachineFile);
    if (!ini.Loaded())
        return false;
    // Reset only once the file has loaded, so a missing one leaves the earlier lists and selection
    // intact. Names and ids share one index, and the counts divide that index among the makers:
    // the lists must change together.
    ScreenWidth = 128;
    ScreenHeight = 64;
    LenSpecificRanges = false;
    FactoryNames.clear();
    MachineNames.clear();
    MachineIds.clear();
    MachineCounts.clear();
    FactoryIndex = MachineIndex = -1;

    // "TotalMachine" only sized a fixed array; the lists grow with what the
    // file holds instead, so it is not read.
    const int makers = ini.ReadInteger(kMakers, QStringLiteral("TotalFactory"), 0);
    for (int f = 0; f < makers; ++f) {
        const QString key = QStringLiteral("F%1").arg(f);
        // The first gap ends the list: with F0, F1 and F3 present, two makers are taken. This also
        // stops the loop early when TotalFactory is far too high.
        if (!ini.HasKey(kMakers, key))
            break;
        FactoryNames << ini.ReadString(kMakers, key);
    }
    for (const QString& maker : std::as_const(FactoryNames)) {
        // Only the low byte counts: 258 promises 2 machines.
        const int promised = ini.ReadInteger(maker, QStringLiteral("TotalOption"), 0) & 0xFF;
        int held = 0;
        for (int j = 0; j < promised; ++j) {
            const QString idKey = QStringLiteral("OptionID_%1").arg(j);
            if (!ini.HasKey(maker, idKey))
                break;
            // A machine id is one byte (it names the device file and is
            // stored in the project): one that does not fit names no
            // machine, rather than wrapping onto another one.
            const auto id = TIniFile::ParseInteger(ini.ReadString(maker, idKey));
            if (!id || *id < 0 || *id > 0xFF)
                continue;
            MachineIds.push_back(std::uint8_t(*id));
            MachineNames << ini.ReadString(maker, QStringLiteral("Option_%1").arg(j));
            // Counts the entries added, not those promised: ids 5, 300 and 7 give 2. FactoryBase
            // sums these counts, so one too many would shift the machines of the makers after this
            // one.
            ++held;
        }
        MachineCounts.push_back(held);
    }
    return true;
}

bool TKaTypeData::LoadModelData()
{
    TProjectModel& g = Gorm();
    const TIniFile ini(g.AppPath + kModelFile);
    // With a negative MmiType the section chosen earlier stays in use.
    if (g.MmiType >= 0)
        ModelSection = ini.ReadString(kModelList, QStringLiteral("HMI%1").arg(g.MmiType));
    const QString& s = ModelSection;

    ScreenWidth = Bounded(ini, s, QStringLiteral("Width"), kMaxScreenSide);
    ScreenHeight = Bounded(ini, s, QStringLiteral("Height"), kMaxScreenSide);
    g.PageZoom = Bounded(ini, s, QStringLiteral("Default_PageSize"), kMaxScale);
    g.GridWidth = Bounded(ini, s, QStringLiteral("GridWidth"), kMaxScale);
    g.GridHeight = Bounded(ini, s, QStringLiteral("GridHeight"), kMaxScale);
    g.HasRtc = ini.ReadBool(s, QStringLiteral("RTC"), true);

    // Variant 1 alone is not enough; the model's MemType must be above 0 as well. ObjPageAddr is
    // then read as ObjPageAddr_1, and a missing suffixed key gives 0, not the plain key's value.
    const bool second = MemMapVariant == 1 && ini.ReadInteger(s, QStringLiteral("MemType"), 0) > 0;
    const QString suffix = second ? QStringLiteral("_1") : QString();
    auto addr = [&](const char* key) { return ini.ReadUInt32(s, QLatin1String(key) + suffix, 0); };
    g.ObjDataAddr = addr("ObjDataAddr");
    g.ObjDataAddrEnd = addr("ObjDataAddrEnd");
    g.CommCodeAddr = addr("CommCodeAddr");
    g.CommCodeAddrEnd = addr("CommCodeAddrEnd");
    g.ObjPageAddr = addr("ObjPageAddr");
    g.ObjPageEnd = addr("ObjPageEnd");
    g.StartCanvas = addr("StartCanvas");
    g.EndCanvas = addr("EndCanvas");
    g.MainMenuAddr = addr("MainMenuAddr");
    g.MainMenuEnd = addr("MainMenuEnd");
    g.ParaAddr = addr("ParaAddr");
    g.ParaEnd = addr("ParaEnd");
    // By now the fields are already overwritten, so false means that they hold defaults, not their
    // former values.
    return ini.Loaded() && !s.isEmpty() && ini.HasSection(s);
}

int TKaTypeData::FactoryBase(int makerIndex) const
{
    if (makerIndex < 0 || makerIndex >= int(MachineCounts.size()))
        return -1;
    // Counts of 3, 2 and 4 give the bases 0, 3 and 5.
    int base = 0;
    for (int f = 0; f < makerIndex; ++f)
        base += MachineCounts[std::size_t(f)];
    return base;
}

QStringList TKaTypeData::FactoryMachines(int makerIndex) const
{
    const int base = FactoryBase(makerIndex);
    if (base < 0)
        return {};
    return MachineNames.mid(base, MachineCounts[std::size_t(makerIndex)]);
}

int TKaTypeData::SelectMachine(int machineId)
{
    int base = 0;
    for (int f = 0; f < int(MachineCounts.size()); ++f) {
        const int count = MachineCounts[std::size_t(f)];
        for (int j = 0; j < count; ++j) {
            const int global = base + j;
            // An id listed twice selects its first entry. With counts 3 and 2, a match at global
            // index 4 selects maker 1, machine 1.
            if (global < int(MachineIds.size()) && MachineIds[std::size_t(global)] == machineId) {
                FactoryIndex = f;
                MachineIndex = j;
                return global;
            }
        }
        base += count;
    }
    return -1;
}

QString TKaTypeData::MachineName(int machineId)
{
    // The result is not looked at: for an unknown id the previous selection stays, and its name is
    // returned.
    SelectMachine(machineId);
    const int base = FactoryBase(FactoryIndex);
    if (base < 0 || FactoryIndex >= FactoryNames.size() || MachineIndex < 0 ||
        MachineIndex >= MachineCounts[std::size_t(FactoryIndex)] || base + MachineIndex >= MachineNames.size())
        return {};
    return FactoryNames[FactoryIndex] + u' ' + MachineNames[base + MachineIndex];
}

int TKaTypeData::MachineIdAt(int machineIndex, int makerIndex) const
{
    const int base = FactoryBase(makerIndex);
    if (base < 0 || machineIndex < 0 || machineIndex >= MachineCounts[std::size_t(makerIndex)])
        return -1;
    const std::size_t global = std::size_t(base + machineIndex);
    return global < MachineIds.size() ? MachineIds[global] : -1;
}

int TKaTypeData::MachineIndexOfId(int machineId) const
{
    for (std::size_t i = 0; i < MachineIds.size(); ++i)
        if (MachineIds[i] == machineId)
            return int(i);
    return -1;
}

ka::Result TKaTypeData::ConfirmNewProject(const QString& name, int makerIndex, int machineIndex, int modelIndex,
                                          TNewProjectHost* host)
{
    TProjectModel& g = Gorm();
    g.ProjFileName = name.trimmed();
    g.PageOffsets.clear();
    // Both choices must be stored before the loads below: LoadDeviceTable reads PlcType, and may
    // turn it into 3, while LoadModelData reads MmiType. Indexes that name no machine store -1.
    g.PlcType = std::int16_t(MachineIdAt(machineIndex, makerIndex));
    g.MmiType = std::int16_t(modelIndex);

    // A failed load does not stop the new project: the remaining steps still run, and the caller
    // gets the failure at the end.
    const ka::Result loaded = LoadDeviceTable();
    LoadModelData();
    if (host)
        host->ResetSysPgSysRecs();
    // Needed when no device file was read: ApplyLinkSettings was then skipped, and this brings the
    // two port flags in line with the mode the project already has.
    SetProtocolMode(g.PlcSlaveMode);

    const bool pages = !mdl::IsKeyStringMachine(g.PlcType);
    if (host && pages)
        host->AddFirstPage();
    if (host)
        host->ShowProjectFileName();
    // Comes after AddFirstPage, which makes the page it sizes, and after LoadModelData, which sets
    // the factors. A zoom of 3, 128 pixels and a grid width of 2 give a client width of 768.
    if (host && pages)
        host->SizeActivePage(g.PageZoom * ScreenWidth * g.GridWidth, g.PageZoom * ScreenHeight * g.GridHeight);
    return loaded;
}

namespace mdl {

TProjectNameCheck CheckProjectName(const QString& name)
{
    // Checked as ConfirmNewProject stores it, trimmed: blanks before a "~" do not hide it, and a
    // tab at the end is dropped, while one inside the name is refused as a control character.
    const QString t = name.trimmed();
    if (t.isEmpty())
        return TProjectNameCheck::Empty;
    if (t.startsWith(u'~'))
        return TProjectNameCheck::Unsafe;
    for (QChar c : t)
        if (c == u'/' || c == u'\\' || c.category() == QChar::Other_Control)
            return TProjectNameCheck::Unsafe;
    return TProjectNameCheck::Ok;
}

QString UnsafeProjectNameText()
{
    return QStringLiteral(
        "A file name must not contain \"/\", \"\\\" or control characters, and must not begin with \"~\".");
}

} // namespace mdl
