/*
 * Converts between the project model in Gorm() and the byte block of the panel's system area,
 * whose length follows from the panel firmware version. EncodeSystemArea and DecodeSystemArea
 * share one layout: the page-offset count and the doubles are stored low byte first, the other
 * wide fields high byte first. Decoding needs PanelFwVersion to be set beforehand. The
 * communication-code length and time go one way only: they are written but not read back.
 */
#include "systemarea.h"

#include "model/katypedata.h"
#include "model/projectmodel.h"
#include "objects/bigendian.h"
#include "project/projcontainer.h"

#include <QString>
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

namespace prj {

namespace {

// Offsets count from the start of the area. Ten passwords of 7 bytes fill 18 to 87, the end of the
// short area. A reference block takes 17 bytes (4 address, 5 single bytes, 8 value), so the second
// starts at 92 + 17 = 109.
constexpr std::size_t kPasswordsAt = 18;
constexpr std::size_t kPasswordStride = 7;
constexpr std::size_t kExtRefsAt[2] = {92, 109};

void PutLEDouble(std::uint8_t* p, double v)
{
    // Shifting the bit pattern makes the stored order independent of the host's: 1.0
    // (0x3FF0000000000000) becomes six zero bytes, then F0 and 3F.
    const auto bits = std::bit_cast<std::uint64_t>(v);
    for (int i = 0; i < 8; ++i)
        p[i] = std::uint8_t(bits >> (8 * i));
}

double GetLEDouble(const std::uint8_t* p)
{
    std::uint64_t bits = 0;
    for (int i = 7; i >= 0; --i)
        bits = (bits << 8) | p[i];
    return std::bit_cast<double>(bits);
}

// A stored value that is no 32-bit integer (NaN, out of range, a fraction)
// comes back as the nearest one rather than as whatever a cast gives.
std::int32_t ClampToInt32(double v)
{
    // A NaN fails every comparison, so the clamp below could not bring it into range.
    if (std::isnan(v))
        return 0;
    constexpr double lo = std::numeric_limits<std::int32_t>::min();
    constexpr double hi = std::numeric_limits<std::int32_t>::max();
    // The fraction is dropped towards zero, so -2.7 gives -2; 1e12 gives 2147483647. Both limits
    // are exact as doubles.
    return std::int32_t(std::clamp(std::trunc(v), lo, hi));
}

} // namespace

int SystemAreaSize(int panelFwVersion)
{
    return panelFwVersion < kLongSystemAreaFirmware ? kShortSystemArea : kLongSystemArea;
}

// The folding loses the exact id: encoding writes PlcType unfolded, so an area written with id 5
// is decoded as 4.
int FoldMachineId(int machineId)
{
    switch (machineId) {
    case 1:
    case 2:
    case 3:
        return 3;
    case 4:
    case 5:
    case 7:
    case 8:
    case 9:
    case 10:
        return 4;
    default:
        return machineId;
    }
}

bool EncodeSystemArea(std::span<std::uint8_t> dst, std::optional<std::uint32_t> openCommCodeLen)
{
    const TProjectModel& g = Gorm();
    const int size = SystemAreaSize(g.PanelFwVersion);
    if (dst.size() < std::size_t(size))
        return false;
    // The count of page offsets takes 16 bits; more would wrap.
    if (g.PageRecs.size() + 1 > 0xFFFF)
        return false;
    std::uint8_t* p = dst.data();
    // The count is one more than the number of page records: 3 pages store 4.
    PutLE16(p, std::uint32_t(g.PageRecs.size() + 1));
    p[2] = g.Com1Param;
    p[3] = g.Com2Param;
    ka::PutBE16(p + 4, std::uint16_t(g.PlcType));
    ka::PutBE32(p + 10, openCommCodeLen.value_or(g.FwFileLen));
    ka::PutBE32(p + 14, g.FwFileTime);
    for (std::size_t i = 0; i < g.Passwords.size(); ++i) {
        // Slot 2, for example, starts at 18 + 2 * 7 = 32; its six password bytes have no
        // terminator and the level follows at 38.
        std::uint8_t* at = p + kPasswordsAt + kPasswordStride * i;
        std::memcpy(at, g.Passwords[i].Password.data(), 6);
        at[6] = std::uint8_t(g.Passwords[i].Level);
    }
    if (size < kLongSystemArea)
        return true;

    p[88] = g.EnableUD ? 1 : 0;
    p[89] = g.PlcSlaveMode;
    p[90] = g.DefPort;
    p[91] = g.DefStation;
    for (std::size_t r = 0; r < 2; ++r) {
        const TPLCValSetRec& ref = g.SysExtRefs[r];
        std::uint8_t* at = p + kExtRefsAt[r];
        ka::PutBE32(at, std::uint32_t(ref.Addr));
        at[4] = ref.UseDevName;
        at[5] = ref.Station;
        at[6] = ref.Spare;
        at[7] = ref.DevCode;
        at[8] = ref.Port;
        PutLEDouble(at + 9, double(g.SysExtValues[r]));
    }
    return true;
}

std::vector<std::uint8_t> MakeSystemArea(std::optional<std::uint32_t> openCommCodeLen)
{
    // The fill shows through wherever the encoder writes nothing, such as bytes 6 to 9.
    std::vector<std::uint8_t> area(std::size_t(SystemAreaSize(Gorm().PanelFwVersion)), 0xFF);
    EncodeSystemArea(area, openCommCodeLen);
    return area;
}

ka::Result DecodeSystemArea(std::span<const std::uint8_t> src)
{
    TProjectModel& g = Gorm();
    const int size = SystemAreaSize(g.PanelFwVersion);
    if (src.size() < std::size_t(size))
        return ka::Result::Failed(
            QStringLiteral("The system area holds %1 bytes; %2 are needed.").arg(src.size()).arg(size), src.size());
    const std::uint8_t* p = src.data();

    g.FileVersion = g.CurVersion;
    g.PageTableLen = p[0] | (p[1] << 8);
    // The device table follows the machine the system area names; loading
    // it sets the controller's defaults, which the area's own values then
    // replace.
    g.PlcType = std::int16_t(FoldMachineId(ka::GetBE16(p + 4)));
    KaType().LoadDeviceTable();
    g.Com1Param = p[2];
    g.Com2Param = p[3];
    KaType().SelectMachine(g.PlcType);
    KaType().LoadModelData();
    for (std::size_t i = 0; i < g.Passwords.size(); ++i) {
        const std::uint8_t* at = p + kPasswordsAt + kPasswordStride * i;
        std::memcpy(g.Passwords[i].Password.data(), at, 6);
        g.Passwords[i].Level = at[6];
    }

    // Cleared before the size check, so that a short area, which has no such byte, leaves the
    // switch off.
    g.EnableUD = false;
    if (size < kLongSystemArea)
        return ka::Result::Success();
    g.EnableUD = p[88] != 0;
    g.PlcSlaveMode = p[89];
    KaType().SetProtocolMode(g.PlcSlaveMode);
    g.DefPort = p[90];
    g.DefStation = p[91];
    for (std::size_t r = 0; r < 2; ++r) {
        TPLCValSetRec& ref = g.SysExtRefs[r];
        const std::uint8_t* at = p + kExtRefsAt[r];
        ref.Addr = std::int32_t(ka::GetBE32(at));
        ref.UseDevName = at[4] != 0;
        ref.Station = at[5];
        ref.Spare = at[6];
        ref.DevCode = at[7];
        ref.Port = at[8];
        g.SysExtValues[r] = ClampToInt32(GetLEDouble(at + 9));
    }
    return ka::Result::Success();
}

} // namespace prj
