#pragma once
// The device mapping of a controller change: the devices of the project's
// controller (the source) in rows, bit-capable ones first, each with the
// device of the new controller (the target) that takes its place, and the
// rewriting of one reference through it.
//
// Both device files are read once into tables of the mapping's own; the
// model context (KaType()) and the project's link settings (Gorm()) stay as
// they are until the change is confirmed.
#include "model/katypedata.h"
#include "objects/result.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

namespace mdl {
// Machine ids whose controllers serve no bit-based items.
constexpr bool IsWordOnlyMachine(int machineId) { return machineId == 4 || machineId == 6; }
// Machine ids no project can be changed to.
constexpr bool IsUnchoosableTarget(int machineId) { return machineId == 97 || machineId == 98; }
} // namespace mdl

class TPlcAddrMap {
public:
    // Reads the source's device file and rebuilds the rows. A damaged file
    // fails and leaves the mapping as it was; a missing one gives no rows.
    ka::Result SetSource(int machineId);
    // Reads the target's device file and rebuilds the rows' candidates and
    // default choices; a damaged file fails and changes nothing.
    ka::Result SetTarget(int machineId);

    int SourceMachineId = -1;
    int TargetMachineId = -1;
    TKaTypeData Source;
    TKaTypeData Target;
    TDeviceLinkSettings SourceLink;
    TDeviceLinkSettings TargetLink; // applied with the target's table when the change is confirmed

    // --- the rows ---
    int BitRowCount = 0; // rows of bit-capable source devices, first
    int WordRowCount = 0; // rows of word-capable source devices, after them
    QStringList RowLabels; // message 289 or 290 followed by the device name as shown
    // The names shown for the target's bit-capable devices, table order, and
    // its word-capable ones; bare device numbers are named by message 493.
    QStringList NewBitNames;
    QStringList NewWordNames;
    // Per row: index of the chosen device in NewBitNames (bit rows) or
    // NewWordNames (word rows); -1 when the target has no candidate.
    std::vector<int> DeviceMap;

    // Rebuilds the rows from the two tables: the i-th bit device of the
    // source defaults to the i-th of the target, clamped to its last one; the
    // same for word devices.
    void FillMapGrid();
    int RowCount() const { return BitRowCount + WordRowCount; }
    bool IsBitRow(int row) const { return row < BitRowCount; }
    const QStringList& RowItems(int row) const { return IsBitRow(row) ? NewBitNames : NewWordNames; }
    // The chosen name of a row; empty without a candidate.
    QString RowChoiceText(int row) const;
    // False (and no change) for a row or choice out of range.
    bool SetChoice(int row, int choice);

    // Rewrites one reference from the source to the target. kind: 0 bit,
    // 1 word, 2 bit of a word (it follows its device's word row, or its bit
    // row for a bit device, and keeps its device code). True when it was
    // mapped exactly; an unset reference and a panel-memory one that stays
    // in panel memory count as mapped. What cannot be mapped exactly is
    // clamped to the nearest end of the target's range; one naming no source
    // device or a device without a row stays as it is; one whose row has no
    // target device becomes unset.
    bool MapDeviceRef(std::uint32_t& addr, std::uint8_t kind, std::uint8_t rangeClass, std::uint8_t& devCode,
                      bool named, bool& panelMem) const;

    // The target holds a device of the kind in the byte's high nibble, or one
    // of kind both.
    bool HasDeviceOfKind(std::uint8_t kindByte) const;

    // A reference's text in the source's and in the target's terms.
    QString SourceText(std::uint32_t addr, const mdl::TDevQuery& q) const { return Source.AddrToDevText(addr, q); }
    QString TargetText(std::uint32_t addr, const mdl::TDevQuery& q) const { return Target.AddrToDevText(addr, q); }

private:
    static ka::Result Read(TKaTypeData& table, TDeviceLinkSettings& link, int machineId);
};

// The project's side of a controller change: the project layer implements
// it over the project model, the active page and the stored pages.
class TControllerChange {
public:
    virtual ~TControllerChange() = default;
    // The items a controller of machine id 4 or 6 cannot take, a line per
    // item as RemoveUnsupported would report it; empty when there are none.
    virtual QStringList FindUnsupported(const TPlcAddrMap& map) = 0;
    // Removes or clears them; a line per item.
    virtual QStringList RemoveUnsupported(const TPlcAddrMap& map) = 0;
    // Rewrites every reference of the project through the mapping, marks the
    // project modified and not compiled; a line per reference not mapped
    // exactly.
    virtual QStringList ConvertProject(const TPlcAddrMap& map) = 0;
    // Shows the lines of a change.
    virtual void ShowReport(const QStringList& lines) = 0;
};
