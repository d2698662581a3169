/*
 * Converts device references of one controller into those of another. Setting the source or the
 * target reads that controller's device table and rebuilds the grid, which has one row per source
 * device and kind, each pointing at a position in the target's device list of that kind. Both
 * tables must therefore be set before rows are chosen by hand, since a later rebuild replaces the
 * choices with the defaults. MapDeviceRef then finds a reference's row, reduces the address to an
 * offset within the source range and builds the target address from that offset and the row's
 * choice.
 */
#include "plcaddrmap.h"

#include "model/language.h"
#include "model/msgno.h"
#include "objects/recdevref.h"

#include <algorithm>

namespace {

// Kind 0 is a bit device, 1 a word device, and 2 serves as both, so such a device passes both
// tests and gets a row in each half of the grid.
bool BitCapable(const TDeviceRec& d) { return d.Kind == 0 || d.Kind == 2; }
bool WordCapable(const TDeviceRec& d) { return d.Kind == 1 || d.Kind == 2; }
// A divisor or step of 0 counts as 1, so the divisions below cannot fail.
std::uint32_t DivisorOf(const TDeviceRec& d) { return std::max<std::uint32_t>(1, d.Divisor); }
std::uint32_t StepOf(const TDeviceRec& d, std::size_t i) { return std::max<std::uint32_t>(1, d.RangeStep[i]); }

// The last address of range i: its start plus its span in address units.
std::uint32_t RangeEndAddr(const TDeviceRec& d, std::size_t i)
{
    // The divisor is how many device numbers share one address unit: numbers 0 to 127 with step 1
    // and divisor 8 end at start + 15.
    return d.RangeStart[i] + (d.RangeLast[i] - d.RangeFirst[i]) * d.RangeStep[i] / DivisorOf(d);
}

} // namespace

// Reads into locals first, so a failed read leaves the caller's table and link settings as they
// were.
ka::Result TPlcAddrMap::Read(TKaTypeData& table, TDeviceLinkSettings& link, int machineId)
{
    TKaTypeData read;
    TDeviceLinkSettings readLink;
    const ka::Result r = read.ReadDeviceFileOnly(machineId, readLink);
    if (!r)
        return r;
    table = std::move(read);
    link = readLink;
    return {};
}

ka::Result TPlcAddrMap::SetSource(int machineId)
{
    if (ka::Result r = Read(Source, SourceLink, machineId); !r)
        return r;
    // Set after the read has succeeded, so the id keeps matching the table that MapDeviceRef
    // decodes with.
    SourceMachineId = machineId;
    FillMapGrid();
    return {};
}

ka::Result TPlcAddrMap::SetTarget(int machineId)
{
    if (ka::Result r = Read(Target, TargetLink, machineId); !r)
        return r;
    TargetMachineId = machineId;
    FillMapGrid();
    return {};
}

namespace {

// The codec's stand-ins for the bare device numbers of some controllers mean
// nothing to a user: the grid says what they are.
QString ShownDeviceName(const QString& name)
{
    if (name == QLatin1String("*BIT") || name == QLatin1String("*VAL"))
        return ui::MessageText(kMsgNumbersOnly);
    return name;
}

} // namespace

// Rebuilds row labels, target names and default choices from both tables. Bit rows come first,
// word rows after them; MapDeviceRef relies on this order and on the names following the order of
// the device table.
void TPlcAddrMap::FillMapGrid()
{
    QStringList bitLabels;
    QStringList wordLabels;
    for (const TDeviceRec& d : Source.DeviceTable) {
        if (BitCapable(d))
            bitLabels << ui::MessageText(kMsgBitDeviceLabel) + ShownDeviceName(d.Name);
        if (WordCapable(d))
            wordLabels << ui::MessageText(kMsgWordDeviceLabel) + ShownDeviceName(d.Name);
    }
    BitRowCount = int(bitLabels.size());
    WordRowCount = int(wordLabels.size());
    RowLabels = bitLabels + wordLabels;

    NewBitNames.clear();
    NewWordNames.clear();
    for (const TDeviceRec& d : Target.DeviceTable) {
        if (BitCapable(d))
            NewBitNames << ShownDeviceName(d.Name);
        if (WordCapable(d))
            NewWordNames << ShownDeviceName(d.Name);
    }

    // By default the i-th source device of a kind goes to the i-th target device of that kind, and
    // surplus ones share the last: five bit rows on three target devices give 0, 1, 2, 2, 2. A row
    // without any target device gets -1.
    DeviceMap.assign(std::size_t(RowCount()), -1);
    for (int row = 0; row < RowCount(); ++row) {
        const int i = IsBitRow(row) ? row : row - BitRowCount;
        const int items = int(RowItems(row).size());
        DeviceMap[std::size_t(row)] = items == 0 ? -1 : std::min(i, items - 1);
    }
}

QString TPlcAddrMap::RowChoiceText(int row) const
{
    if (row < 0 || row >= RowCount())
        return {};
    const int choice = DeviceMap[std::size_t(row)];
    const QStringList& items = RowItems(row);
    return choice >= 0 && choice < items.size() ? items[choice] : QString();
}

bool TPlcAddrMap::SetChoice(int row, int choice)
{
    if (row < 0 || row >= RowCount() || choice < 0 || choice >= RowItems(row).size())
        return false;
    DeviceMap[std::size_t(row)] = choice;
    return true;
}

bool TPlcAddrMap::HasDeviceOfKind(std::uint8_t kindByte) const
{
    // The kind sits in the high four bits of the byte: 0x10 asks for a word device, which a device
    // of kind 2 satisfies too.
    const std::uint8_t kind = kindByte >> 4;
    return std::any_of(Target.DeviceTable.begin(), Target.DeviceTable.end(),
                       [kind](const TDeviceRec& d) { return d.Kind == kind || d.Kind == 2; });
}

// Rewrites addr, devCode and panelMem in place. True means the reference is unset, stays valid as
// it is or has an exact counterpart. False means it was replaced by a default, a limit or
// kNoDevAddr, or, when the source cannot resolve it, left unchanged.
bool TPlcAddrMap::MapDeviceRef(std::uint32_t& addr, std::uint8_t kind, std::uint8_t rangeClass,
                               std::uint8_t& devCode, bool named, bool& panelMem) const
{
    if (addr == ka::kNoDevAddr)
        return true;

    // Panel memory stays where the target can still be the slave; otherwise
    // the reference moves to the target's default device.
    if (panelMem) {
        if (TargetLink.SlaveMode != 0)
            return true;
        panelMem = false;
        if (kind == 0) {
            addr = Target.DefaultBitAddr;
            devCode = 0;
        } else {
            // A bit of a word stays a bit of a word.
            addr = Target.DefaultWordAddr;
            if (kind == 1)
                devCode = 0;
        }
        return false;
    }

    QString text = Source.AddrToDevText(addr, {.Kind = kind, .RangeClass = rangeClass, .DevCode = devCode,
                                               .Named = named, .PanelMem = false});
    if (text.isEmpty())
        return false;
    if (Source.NumberOnly()) {
        // The bare number lacks a device name to look up, so one is put before it. Where kind is
        // neither 0 nor 1, the first digit decides: 0 or 1 makes it a bit, so "40001" becomes
        // "*VAL40001".
        const bool bit = kind == 0 || (kind != 1 && (text.startsWith(u'0') || text.startsWith(u'1')));
        text.prepend(bit ? QStringLiteral("*BIT") : QStringLiteral("*VAL"));
    }

    const int device = Source.FindDevice(text);
    if (device < 0)
        return false;
    const TDeviceRec& sd = Source.DeviceTable[std::size_t(device)];
    const bool wordRow = kind == 1 || (kind == 2 && WordCapable(sd));
    if (wordRow ? !WordCapable(sd) : !BitCapable(sd))
        return false;
    // The position counts devices of one kind, so word devices are shifted past the bit rows.
    const int row = wordRow ? BitRowCount + Source.FindDeviceOfKind(text, 1) : Source.FindDeviceOfKind(text, 0);
    if (row < 0 || row >= RowCount())
        return false;

    // Offset n in device numbers from the first of range r.
    std::uint32_t n = 0;
    std::size_t r = 0;
    if (!named) {
        n = addr;
    } else if (SourceMachineId == mdl::kFileNumberMachine) {
        const std::uint32_t b3 = addr >> 24;
        const std::uint32_t b1 = (addr >> 8) & 0xFF;
        const std::uint32_t b0 = addr & 0xFF;
        // The top byte is the file, the second lowest the element, the lowest the sub-element.
        // File 10, element 5, bit 3 with SubCount 16 and no sub-elements gives 10 * 256 + 5 =
        // 2565, then 2565 * 16 + 3 = 41043. The default file counts as 0.
        n = b3 != 0 && sd.FileRangeCount() > 0 && b3 != sd.DefaultFile ? b3 * 256 : 0;
        n += b1;
        if (sd.ElemSubCount > 0)
            n *= std::uint32_t(sd.ElemSubCount);
        n += b0;
        if (kind == 0 && sd.SubCount > 0)
            n = sd.SubCount * n + devCode;
    } else {
        bool found = false;
        for (std::size_t i = 0; i < std::size_t(sd.RangeCount()); ++i) {
            const std::uint32_t a = sd.RangeStart[i];
            if (addr < a || addr > RangeEndAddr(sd, i))
                continue;
            const std::uint32_t d = DivisorOf(sd);
            // With step 1 and divisor 8, address start + 2 and bit 3 give 2 * 8 + 3 = 19.
            n = (addr - a) / StepOf(sd, i) * d;
            if (kind == 0) {
                if (d > 1)
                    n += devCode;
                else if (sd.SubCount > 0)
                    n = sd.SubCount * n + devCode;
            }
            r = i;
            found = true;
        }
        if (!found)
            return false;
    }

    const int choice = DeviceMap[std::size_t(row)];
    // The choice is a position among the target devices of the row's kind and has to be turned
    // into an index of the whole table.
    const int ti = Target.FilteredDeviceIndex(wordRow ? 1 : 0, choice);
    if (ti < 0 || Target.DeviceTable[std::size_t(ti)].RangeCount() == 0) {
        addr = ka::kNoDevAddr;
        return false;
    }
    const TDeviceRec& td = Target.DeviceTable[std::size_t(ti)];
    const std::uint32_t d = DivisorOf(td);
    // Only a bit reference carries its place in the device code; a bit of a
    // word keeps its own.
    const bool bitRef = kind == 0;

    if (TargetMachineId == mdl::kFileNumberMachine) {
        bool ok = true;
        std::int64_t m = n;
        // Undoes the packing in reverse order, bit first, then sub-element, element and file:
        // 41043 with SubCount 16 gives bit 3 and 2565, which is element 5 of file 10.
        if (bitRef && td.SubCount > 0) {
            devCode = std::uint8_t(m % td.SubCount);
            m /= td.SubCount;
        }
        std::uint32_t b0 = 0;
        if (td.ElemSubCount > 0) {
            b0 = std::uint32_t(m % td.ElemSubCount);
            m /= td.ElemSubCount;
        }
        // The element in any range of the device (ranges share their start).
        std::uint32_t b1 = td.RangeLast[0] & 0xFF;
        std::size_t range = 0;
        bool inRange = false;
        const std::uint32_t low = std::uint32_t(m & 0xFF);
        for (std::size_t i = 0; i < std::size_t(td.RangeCount()) && !inRange; ++i) {
            if (low >= td.RangeFirst[i] && low <= td.RangeLast[i]) {
                b1 = low;
                range = i;
                inRange = true;
            }
        }
        if (inRange)
            m /= 256;
        else
            ok = false;
        // File 0 is the default file, as a source without file number gives it.
        std::uint32_t b3 = td.DefaultFile;
        if (td.FileRangeCount() > 0) {
            if (m != 0 && m != td.DefaultFile) {
                bool inFile = false;
                for (int i = 0; i < td.FileRangeCount() && !inFile; ++i) {
                    if (m >= td.FileFirst[std::size_t(i)] && m <= td.FileLast[std::size_t(i)]) {
                        b3 = std::uint32_t(m);
                        inFile = true;
                    }
                }
                if (!inFile) {
                    // No file range holds the number: the last file stands in and the result is
                    // reported as inexact.
                    b3 = td.FileLast.back();
                    ok = false;
                }
            }
        } else if (m > 0) {
            ok = false;
        }
        addr = ((b3 & 0xFF) << 24) + (b1 << 8) + b0 + td.RangeStart[range];
        return ok;
    }

    if (r >= std::size_t(td.RangeCount())) {
        // The target has fewer ranges: the end of its last one.
        const std::size_t k = std::size_t(td.RangeCount() - 1);
        addr = RangeEndAddr(td, k);
        if (bitRef)
            devCode = std::uint8_t(d > 1 ? d - 1 : td.SubCount > 1 ? td.SubCount - 1 : 0);
        else if (kind == 1)
            devCode = 0;
        return false;
    }

    std::uint32_t m = n;
    if (bitRef && td.SubCount > 0)
        m /= td.SubCount;
    // Compares device numbers, not addresses, so the limit holds whatever the step and divisor
    // are.
    if (m <= td.RangeLast[r] - td.RangeFirst[r]) {
        // Multiplying before dividing keeps the address whole: offset 19 with step 1 and divisor 8
        // gives start + 2, and the remainder 3 becomes the bit below.
        addr = td.RangeStep[r] * m / d + td.RangeStart[r];
        if (kind == 1)
            devCode = 0;
        if (bitRef) {
            devCode = 0;
            if (d > 1)
                devCode = std::uint8_t(n % d);
            // SubCount takes precedence over the divisor here: offset 35 with SubCount 16 is word
            // 2, bit 3.
            if (td.SubCount > 0)
                devCode = std::uint8_t(n % td.SubCount);
        }
        return true;
    }
    // Past the end of the target range, the reference is held at the range's last address and, for
    // a bit, its last bit.
    addr = RangeEndAddr(td, r);
    if (kind == 1)
        devCode = 0;
    if (bitRef) {
        devCode = 0;
        if (d > 1)
            devCode = std::uint8_t(d - 1);
        if (td.SubCount > 0)
            devCode = std::uint8_t(td.SubCount - 1);
    }
    // An end address equal to the mark for "no device" would read as an unset reference, so the
    // default address replaces it.
    if (addr == ka::kNoDevAddr)
        addr = kind == 1 ? Target.DefaultWordAddr : Target.DefaultBitAddr;
    return false;
}
