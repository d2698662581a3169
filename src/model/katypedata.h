#pragma once
// The model context: the panel models and the makers and machines of the
// machine files, the chosen model's screen and memory map; the device table
// of the chosen controller, read from its device file (TDeviceFileParser),
// the controller's default devices and link settings; and the device-address
// codec (TDevCodec) over them, which it serves to everyone. The model dialog
// (TKaType) and the device picker (TDevRef) are forms over it.
//
// Reached through KaType(), as the project model is through Gorm(). The codec
// also reads Gorm()'s two panel-memory devices; loading a device file writes
// Gorm()'s default station, port parameter bytes and protocol mode; loading
// the model data writes Gorm()'s memory map, pixel scale, page zoom and clock.
#include "model/devcodec.h"
#include "model/devicerec.h"
#include "objects/result.h"

#include <QString>
#include <QStringList>
#include <QStringView>
#include <cstdint>
#include <vector>

// The steps of a new project that belong to the layers above the model: the
// main window implements them.
class TNewProjectHost {
public:
    virtual ~TNewProjectHost() = default;
    virtual void ResetSysPgSysRecs() = 0; // the project's alarm records
    virtual void AddFirstPage() = 0; // a new empty page, made the active page window
    // The open dialog's file name and the main window's caption follow the
    // new project name.
    virtual void ShowProjectFileName() = 0;
    virtual void SizeActivePage(int clientWidth, int clientHeight) = 0;
};

// What the last read of a device file found. A missing or unreadable file is
// no error for the caller to show (the controller simply has no devices); a
// damaged one is, and leaves the table empty like a missing one.
enum class TDeviceFileStatus { Read, Missing, Damaged };

// What a device file sets of the project's link: the default station, the
// serial parameter bytes of the panel's ports and the protocol mode.
struct TDeviceLinkSettings {
    std::uint8_t Station = 0;
    std::uint8_t Com1Param = 0;
    std::uint8_t Com2Param = 0;
    std::uint8_t SlaveMode = 0; // 0 none, 1 both ports, 2 COM1, 3 COM2
};

// The device table, the controller settings (DeviceTable, MachineId, the
// default addresses, LenSpecificRanges, DevNumFormat) and the codec's
// operations come from TControllerDevices and TDevCodec; the fields keep
// their names here and the operations forward to the codec.
class TKaTypeData : public mdl::TControllerDevices {
public:
    QString DefaultWordText; // "@V0" when the panel is the slave on its default port
    QString DefaultBitText; // "@B0" likewise
    TDeviceFileStatus DeviceFileStatus = TDeviceFileStatus::Missing; // of the last read
    std::uint8_t TrailerByte = 0; // read from the device file and kept; nothing uses it
    // Value-length class of the range that the last successful check of a
    // controller device matched.
    std::uint8_t RangeValueLen = 0;

    // --- panel models and the machine list ---
    QStringList ModelNames; // panel models in the order of HMI/HMI.hmi
    QStringList FactoryNames; // controller makers
    std::vector<int> MachineCounts; // machines of each maker
    QStringList MachineNames; // machines of all makers, maker after maker
    std::vector<std::uint8_t> MachineIds; // machine id of each entry of MachineNames
    // The maker and the machine within it chosen last (by SelectMachine or
    // in the model dialog); -1 when none is.
    int FactoryIndex = -1;
    int MachineIndex = -1;
    QString ModelSection; // HMI/HMI.hmi section of the chosen panel model
    int ScreenWidth = 128; // panel pixels
    int ScreenHeight = 64;
    int MemMapVariant = 0; // memory-map variant the connected panel reports

    // Start of the run (after Gorm().AppPath is set): the machine list, the
    // model list and the machine of Gorm().PlcType.
    void InitModelContext();
    // Reads the model names of HMI/HMI.hmi; false when the file is missing.
    bool LoadModelList();
    // Reads HMI/MachineList2.hmi; a missing file changes nothing and gives
    // false. The counts in the file are not trusted: a maker has the
    // machines whose keys are there, up to the count it gives.
    bool LoadMachineList();
    // The chosen model's screen, pixel scale, page zoom, clock and memory map
    // (the "_1" map when the panel reports variant 1 and the model has one)
    // into the model context and Gorm(). False when the file or the model's
    // section is missing; the defaults (0, clock present) apply then.
    bool LoadModelData();
    // The most pages that the page table of any panel model of HMI/HMI.hmi
    // holds, in either memory map; 65534 (a 16-bit count of page offsets)
    // when the file gives none.
    std::size_t MostPanelPages() const;
    // Selects the maker and the machine with that id and returns the
    // machine's global index; -1 and no change when no machine has it.
    int SelectMachine(int machineId);
    // SelectMachine, then maker + " " + machine of the selection; empty when
    // nothing is selected.
    QString MachineName(int machineId);
    // Id of the maker's n-th machine; -1 when an index is out of range.
    int MachineIdAt(int machineIndex, int makerIndex) const;
    // Global index of the first machine with that id; -1 when none.
    int MachineIndexOfId(int machineId) const;
    // Global index of the maker's first machine; -1 for no such maker.
    int FactoryBase(int makerIndex) const;
    QStringList FactoryMachines(int makerIndex) const;
    // Confirms a new project: its name (trimmed), controller (maker and
    // machine index) and panel model; loads the device table and model data.
    // The name must have passed mdl::CheckProjectName. host may be null
    // (then the steps of the layers above are left out). The outcome of
    // loading the device table.
    ka::Result ConfirmNewProject(const QString& name, int makerIndex, int machineIndex, int modelIndex,
                                        TNewProjectHost* host);

    // --- device table ---
    // Reads the device file of Gorm().PlcType; ids 1 to 3 become 3, in
    // Gorm().PlcType too.
    ka::Result LoadDeviceTable();
    // Reads Gorm().AppPath + "HMI/M<id>.hmi" (ids 1 and 2 read the file of 3).
    // The built-in panel devices are rebuilt whatever happens; the controller
    // settings change only when the file is read whole. A damaged file fails
    // with the 1-based line at which it went wrong in ErrorOffset (0 for the
    // whole file); a missing one is no failure and leaves the table empty.
    // DeviceFileStatus tells the three apart.
    ka::Result ReadDeviceFile(int machineId);
    // The same read into this table and its controller settings alone:
    // Gorm() is left as it is, and the file's link settings go to link (left
    // alone unless the file is read whole). For a second table beside the
    // one of the run.
    ka::Result ReadDeviceFileOnly(int machineId, TDeviceLinkSettings& link);
    // Gorm() takes a device file's link settings.
    void ApplyLinkSettings(const TDeviceLinkSettings& link);
    // Empties the table and gives the built-in panel devices their fixed values.
    void ClearDeviceTable();
    void FreeDeviceTable();
    // Gorm().Com1Slave / Com2Slave from a protocol mode: 1 both, 2 COM1, 3 COM2.
    void SetProtocolMode(std::uint8_t mode);

    // Index of the device whose name is the longest prefix of text (case
    // matters; ties keep the earlier device); -1 when none is.
    int FindDevice(QStringView text) const;
    // Number of devices of kind `kind` or 2 before the device FindDevice
    // chooses; -1 when none is chosen.
    int FindDeviceOfKind(QStringView text, std::uint8_t kind) const;
    // Index of the n-th (from 0) device of kind `kind` or 2; -1 when there is none.
    int FilteredDeviceIndex(std::uint8_t kind, int n) const;

    // --- device-address codec (mdl::TDevCodec over this controller and
    // Gorm()'s panel devices) ---
    mdl::TDevCodec Codec() const;
    // Also sets RangeValueLen on success with a controller device.
    bool CheckDevText(QStringView text, const mdl::TDevQuery& q);
    QStringList ValidRanges(const mdl::TDevQuery& q) const { return Codec().ValidRanges(q); }
    std::uint8_t DevTextToCode(QStringView text, const mdl::TDevQuery& q) const;
    std::uint32_t DevTextToAddr(QStringView text, const mdl::TDevQuery& q) const;
    QString AddrToDevText(std::uint32_t addr, const mdl::TDevQuery& q) const;
    std::uint32_t NextDevAddr(std::uint32_t addr, mdl::TDevQuery& q) const;
};

// The one model context of the run.
// The most pages a page table in the region from start to end (exclusive)
// holds: an entry of 4 bytes for a leading zero, for each page's start and
// for the image's end.
constexpr std::size_t PagesOfPageTable(std::uint32_t start, std::uint32_t end)
{
    const std::size_t entries = end > start ? (end - start) / 4 : 0;
    return entries > 2 ? entries - 2 : 0;
}

TKaTypeData& KaType();
// Replace it with a freshly constructed one (tests; the model form at start).
void ResetKaType();

namespace mdl {

// Controllers that take key strings instead of screen pages.
constexpr bool IsKeyStringMachine(int machineId) { return machineId == 95 || machineId == 99; }

enum class TProjectNameCheck { Ok, Empty, Unsafe };
// A project name becomes file names: an empty or blank name is refused, and
// so is one with a path separator or a control character or one starting
// with "~" (the mark of backup copies).
TProjectNameCheck CheckProjectName(const QString& name);
// What the user is told of a name CheckProjectName finds unsafe.
QString UnsafeProjectNameText();
} // namespace mdl
