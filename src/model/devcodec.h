#pragma once
// The device-address codec: device texts ("D100", "M35", "D100.5", "@V10",
// "$1A00") to stored addresses and device codes and back, and the address
// that follows a reference, for the loaded controller and the panel's own
// memory. This is the one home of those rules; everything else calls it,
// mostly through KaType().
#include "model/devicerec.h"
#include "objects/recdevref.h"

#include <QString>
#include <QStringView>
#include <cstdint>
#include <vector>

namespace mdl {

// The machine id whose controllers address files of elements.
inline constexpr int kFileNumberMachine = 96;

// A stored device reference beside its address or text: what the codec needs
// to know of it. Named fields, so calls say what they ask:
//     codec.AddrToDevText(addr, {.Kind = 1, .RangeClass = cls})
struct TDevQuery {
    // 0 bit, 1 word (16-bit), 2 double word or a bit of a word (LSB use).
    // The check takes the width 16 * Kind.
    int Kind = 0;
    std::uint8_t RangeClass = 0; // value-length class asked for: 0 16-bit, 1 32-bit, 2 and 3 either
    std::uint8_t DevCode = 0; // the bit inside the addressed word
    bool Named = true; // a device text rather than an absolute "$" address
    bool PanelMem = false; // the panel's own memory ("@B", "@V")
};

// What the codec reads of the loaded controller: its device table and the
// settings of its device file.
struct TControllerDevices {
    // The controller's devices in file order; the codec takes the first that fits.
    std::vector<TDeviceRec> DeviceTable;
    int MachineId = 0; // whose device file was read last
    std::uint32_t DefaultWordAddr = 0;
    std::uint32_t DefaultBitAddr = 0;
    bool LenSpecificRanges = false; // ranges of one device differ by value-length class
    // Low nibble: digits of zero-padded device numbers; high nibble set: the
    // controller's devices are bare numbers, matched against "*BIT" and "*VAL".
    std::uint8_t DevNumFormat = 0;

    bool NumberOnly() const { return (DevNumFormat & 0xF0) != 0; }
    int NumberDigits() const { return DevNumFormat & 0x0F; }
};

// The codec over one controller and the panel's two memory devices; it keeps
// references to them and nothing else, so it is cheap to make per call.
class TDevCodec {
public:
    TDevCodec(const TControllerDevices& controller, const TDeviceRec& panelBits, const TDeviceRec& panelWords);

    // Whether text is a valid device for the width 16 * q.Kind and the class
    // q.RangeClass. On success with a controller device, rangeValueLen gets
    // the class of the matched range; otherwise it is left alone.
    bool CheckDevText(QStringView text, const TDevQuery& q, std::uint8_t& rangeValueLen) const;
    // What CheckDevText takes for q, as the user would type it: the first
    // and last device of each range ("D0-D8191"), the panel's memory or an
    // absolute address; empty where the controller numbers files.
    QStringList ValidRanges(const TDevQuery& q) const;
    // The device code of a text: the bit inside the addressed word; 0 for
    // whole words, panel memory and absolute addresses. Reads Named and PanelMem.
    std::uint8_t DevTextToCode(QStringView text, const TDevQuery& q) const;
    // The address of a text; ka::kNoDevAddr when the text gives none. Reads
    // Kind, Named and PanelMem.
    std::uint32_t DevTextToAddr(QStringView text, const TDevQuery& q) const;
    // The text of a stored reference; empty when the address has no text for
    // the loaded controller.
    QString AddrToDevText(std::uint32_t addr, const TDevQuery& q) const;
    // The address after addr within the controller's devices (copies of
    // objects are numbered with it); q.DevCode is stepped along with it.
    // Past the last device of the kind it gives the controller's default
    // address; in the panel's memory it stops at the last address the check
    // accepts rather than step beyond it.
    std::uint32_t NextDevAddr(std::uint32_t addr, TDevQuery& q) const;

private:
    struct RangeRef {
        int Device = -1;
        int Range = -1;
    };
    bool FileNumbers() const { return c_.MachineId == kFileNumberMachine; }
    QString NumberOnlyText(QStringView text, int width) const;
    QString NumberText(const TDeviceRec& d, std::uint32_t n) const;
    RangeRef FindAddrRange(std::uint32_t addr, int kind, std::uint8_t rangeClass) const;
    QString ControllerText(const TDeviceRec& d, int range, std::uint32_t addr, int kind, std::uint8_t devCode) const;
    std::uint32_t NextControllerAddr(std::uint32_t addr, int kind, std::uint8_t rangeClass,
                                     std::uint8_t& devCode) const;
    std::uint32_t NextPanelAddr(std::uint32_t addr, const TDevQuery& q) const;

    const TControllerDevices& c_;
    const TDeviceRec& panelBits_;
    const TDeviceRec& panelWords_;
};

} // namespace mdl
