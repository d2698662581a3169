/*
 * Checks device texts with file numbers, packs them into an address plus a bit code, writes them
 * back as text and steps to the following address. Text is read from left to right by a position
 * that DecRun moves past each number. CheckText alone applies the range limits; TextToAddr and
 * TextToCode parse again without them, so a text should pass the check first. The way back from an
 * address finds the device by the file type in byte 2. The controller's device table is shared by
 * reference and only read.
 */
#include "filenumcodec.h"

#include <algorithm>
#include <optional>

namespace {

constexpr std::uint32_t kByteMax = 0xFF;

bool IsDec(QChar c) { return c >= u'0' && c <= u'9'; }

// The run of decimal digits at pos, read as a number (saturating); pos moves
// past it. Empty when there are no digits.
std::optional<std::uint32_t> DecRun(QStringView t, qsizetype& pos)
{
    const qsizetype begin = pos;
    std::uint64_t v = 0;
    while (pos < t.size() && IsDec(t[pos])) {
        // The clamp at each digit keeps v * 10 within 64 bits. An overlong run ends at 0xFFFFFFFF
        // and so still fails a limit such as kByteMax, instead of wrapping round to a small,
        // valid-looking number.
        v = std::min<std::uint64_t>(v * 10 + std::uint64_t(t[pos].unicode() - u'0'), 0xFFFFFFFFu);
        ++pos;
    }
    if (pos == begin)
        return std::nullopt;
    return std::uint32_t(v);
}

// Index of the name whose first n characters equal part; -1 when none does.
int NameIndex(const QStringList& names, QStringView part, qsizetype n)
{
    if (part.size() < n)
        return -1;
    // The comparison heeds case and the callers pass upper-cased text, so a name is found only if
    // the table holds it in upper case. Names shorter than n are passed over.
    for (int i = 0; i < names.size(); ++i)
        if (QStringView(names[i]).left(n) == part.left(n) && names[i].size() >= n)
            return i;
    return -1;
}

// Bytes count from the lowest: byte 3 of 0x07890300 is 7, byte 1 is 3.
std::uint32_t Byte(std::uint32_t addr, int b) { return (addr >> (8 * b)) & 0xFF; }
std::uint32_t WithByte(std::uint32_t addr, int b, std::uint32_t v)
{
    // The old byte is cleared before the new one is set, and v is cut to 8 bits so that it cannot
    // spill into its neighbours.
    return (addr & ~(0xFFu << (8 * b))) | ((v & 0xFF) << (8 * b));
}

bool FileInRanges(const TDeviceRec& d, std::uint32_t f)
{
    for (int i = 0; i < d.FileRangeCount(); ++i)
        if (d.FileFirst[std::size_t(i)] <= f && f <= d.FileLast[std::size_t(i)])
            return true;
    return false;
}

} // namespace

namespace mdl {

// Each part of the text either moves pos on or refuses the text. rangeValueLen is written only on
// success, so a refused text leaves the caller's value as it was.
bool TFileNumCodec::CheckText(QStringView text, int width, std::uint8_t rangeClass, std::uint8_t& rangeValueLen) const
{
    const QStringView t = text.trimmed();
    if (t.isEmpty())
        return false;
    const TDeviceRec* dev = nullptr;
    for (const TDeviceRec& d : c_.DeviceTable)
        if (!d.Name.isEmpty() && d.Name[0] == t[0]) {
            dev = &d;
            break;
        }
    if (!dev)
        return false;
    const TDeviceRec& d = *dev;

    qsizetype pos = 1;
    // No digits after the letter mean the default file, and pos stays at 1.
    if (const auto file = DecRun(t, pos)) {
        if (*file > kByteMax)
            return false; // the file number is one byte of the address
        // The default file is accepted even when no file range holds it; a device without file
        // ranges takes no other.
        if (*file != d.DefaultFile && (d.FileRangeCount() < 1 || !FileInRanges(d, *file)))
            return false;
    }
    if (!d.NumSep.isEmpty()) {
        if (!t.mid(pos).startsWith(d.NumSep))
            return false;
        pos += d.NumSep.size();
    }
    const auto elem = DecRun(t, pos);
    if (!elem || *elem > kByteMax)
        return false;
    int range = -1;
    for (int r = 0; r < d.RangeCount() && range < 0; ++r)
        if (d.RangeFirst[std::size_t(r)] <= *elem && *elem <= d.RangeLast[std::size_t(r)])
            range = r;
    if (range < 0)
        return false;
    // The class comes from the range that holds the element. For a class 0 range 0 to 255 and a
    // 32-bit request, element 254 passes and 255 is refused, as the second half would need element
    // 256.
    const std::uint8_t cls = d.RangeClass[std::size_t(range)];
    // A 32-bit value cannot start at the last element of a 16-bit range.
    if (width == 16 && (d.Kind == 1 || d.Kind == 2) && rangeClass == 1 && cls == 0 &&
        *elem == d.RangeLast[std::size_t(range)])
        return false;

    if (pos < t.size() && t[pos] == u'.') {
        if (d.ElemSubCount <= 0)
            return false;
        ++pos;
        if (const auto sub = DecRun(t, pos)) {
            // Compared as signed 64-bit numbers because sub is unsigned and ElemSubCount signed. A
            // count of 3 admits 0 to 2.
            if (std::int64_t(*sub) > std::int64_t(d.ElemSubCount) - 1 || *sub > kByteMax)
                return false;
        } else {
            const QString part = t.mid(pos, 3).toString().toUpper();
            if (NameIndex(d.ElemNames, part, 3) < 0)
                return false;
            pos += 3;
        }
    }
    // A width of 0 demands a bit. For the other widths a bit part is left unread, and the test for
    // the end of the text below then refuses it.
    if (width == 0) {
        if (d.SubSep.isEmpty() || !t.mid(pos).startsWith(d.SubSep))
            return false;
        pos += d.SubSep.size();
        if (const auto bit = DecRun(t, pos)) {
            if (*bit >= d.SubCount || *bit > kByteMax)
                return false;
        } else {
            const QString part = t.mid(pos, 2).toString().toUpper();
            if (d.BitNameCount() < 1 || NameIndex(d.BitNames, part, 2) < 0)
                return false;
            pos += 2;
        }
    }
    if (pos != t.size())
        return false;
    rangeValueLen = cls;
    return true;
}

int TFileNumCodec::DeviceOfText(QStringView upper) const
{
    if (upper.isEmpty())
        return -1;
    for (int i = 0; i < int(c_.DeviceTable.size()); ++i) {
        const TDeviceRec& d = c_.DeviceTable[std::size_t(i)];
        // The first letter must open the text and the whole name must occur somewhere in it, both
        // without regard to case.
        if (d.RangeCount() > 0 && !d.Name.isEmpty() && d.Name[0].toUpper() == upper[0] &&
            upper.contains(d.Name, Qt::CaseInsensitive))
            return i;
    }
    return -1;
}

int TFileNumCodec::DeviceOfAddr(std::uint32_t addr) const
{
    for (int i = 0; i < int(c_.DeviceTable.size()); ++i) {
        const TDeviceRec& d = c_.DeviceTable[std::size_t(i)];
        // Only the first range's start is compared, so all ranges of a device are expected to
        // share its file type. Of two devices with the same type the earlier one is found.
        if (d.RangeCount() > 0 && Byte(d.RangeStart[0], 2) == Byte(addr, 2))
            return i;
    }
    return -1;
}

std::uint32_t TFileNumCodec::TextToAddr(QStringView text) const
{
    const QString upper = text.trimmed().toString().toUpper();
    const QStringView t(upper);
    if (t.isEmpty())
        return ka::kNoDevAddr;
    for (int i = 0; i < int(c_.DeviceTable.size()); ++i) {
        const TDeviceRec& d = c_.DeviceTable[std::size_t(i)];
        if (d.RangeCount() < 1 || d.Name.isEmpty() || d.Name[0].toUpper() != t[0] ||
            !t.contains(d.Name, Qt::CaseInsensitive))
            continue;
        // The first range's start supplies the file type; the other bytes are written over it.
        // From 0x00890000, file 7 and element 3 give 0x07890300.
        std::uint32_t addr = d.RangeStart[0];
        qsizetype pos = 1;
        addr = WithByte(addr, 3, DecRun(t, pos).value_or(d.DefaultFile));
        pos += d.NumSep.size();
        const auto elem = DecRun(t, pos);
        if (!elem)
            continue;
        addr = WithByte(addr, 1, *elem);
        if (d.ElemSubCount > 0 && pos < t.size() && t[pos] == u'.') {
            ++pos;
            const int k = NameIndex(d.ElemNames, t.mid(pos, 3), 3);
            // A sub-element name goes before a number; where neither can be read, byte 0 becomes
            // 0.
            addr = WithByte(addr, 0, k >= 0 ? d.ElemNameValues[std::size_t(k)] : DecRun(t, pos).value_or(0));
        }
        return addr;
    }
    return ka::kNoDevAddr;
}

// The result 0 stands for bit 0 as well as for a text without a usable bit, so it cannot serve as
// a check.
std::uint8_t TFileNumCodec::TextToCode(QStringView text) const
{
    const QString upper = text.trimmed().toString().toUpper();
    const int i = DeviceOfText(upper);
    if (i < 0)
        return 0;
    const TDeviceRec& d = c_.DeviceTable[std::size_t(i)];
    if (d.SubSep.isEmpty())
        return 0;
    const qsizetype at = upper.indexOf(d.SubSep, 0, Qt::CaseInsensitive);
    if (at < 0)
        return 0;
    qsizetype pos = at + d.SubSep.size();
    if (pos < upper.size() && IsDec(upper[pos])) {
        const auto bit = DecRun(upper, pos);
        return bit && *bit < d.SubCount ? std::uint8_t(*bit) : 0;
    }
    const QStringView rest = QStringView(upper).mid(pos);
    // The name must be all that follows the separator, hence the test for exactly two characters.
    const int k = rest.size() == 2 ? NameIndex(d.BitNames, rest, 2) : -1;
    return k >= 0 ? std::uint8_t(d.BitNameValues[std::size_t(k)]) : 0;
}

// With name "N", separators ":" and "/" and no name for bit 5, address 0x07890300 and code 5 give
// "N7:3/5", or "N:3/5" when 7 is the default file. Sub-element 0 is not written. An unknown file
// type gives an empty text.
QString TFileNumCodec::AddrToText(std::uint32_t addr, int kind, std::uint8_t devCode) const
{
    const int i = DeviceOfAddr(addr);
    if (i < 0)
        return {};
    const TDeviceRec& d = c_.DeviceTable[std::size_t(i)];
    QString text = d.Name.left(1);
    const std::uint32_t file = Byte(addr, 3);
    if (file != 0 && file != d.DefaultFile)
        text += QString::number(file);
    text += d.NumSep + QString::number(Byte(addr, 1));
    if (const std::uint32_t sub = Byte(addr, 0); sub != 0) {
        text += u'.';
        const auto it = std::find(d.ElemNameValues.begin(), d.ElemNameValues.end(), sub);
        text += it != d.ElemNameValues.end() ? d.ElemNames[it - d.ElemNameValues.begin()].left(3)
                                             : QString::number(sub);
    }
    if (kind == 0 && !d.SubSep.isEmpty()) {
        text += d.SubSep;
        const auto it = std::find(d.BitNameValues.begin(), d.BitNameValues.end(), std::uint32_t(devCode));
        text += it != d.BitNameValues.end() ? d.BitNames[it - d.BitNameValues.begin()].left(2)
                                            : QString::number(devCode);
    }
    return text;
}

std::uint32_t TFileNumCodec::NextAddr(std::uint32_t addr, int kind, std::uint8_t& devCode) const
{
    const int i = DeviceOfAddr(addr);
    if (i < 0)
        return addr;
    const TDeviceRec& d = c_.DeviceTable[std::size_t(i)];

    if (kind == 0 && d.SubCount > 0) {
        // With 16 bits, code 14 becomes 15 at the same address; code 15 returns to 0 and the
        // address moves on below.
        if (devCode + 1u < d.SubCount && devCode < kByteMax) {
            ++devCode;
            return addr;
        }
        devCode = 0;
    }
    const std::uint32_t sub = Byte(addr, 0);
    if (d.ElemSubCount > 0 && std::int64_t(sub) < std::int64_t(d.ElemSubCount) - 1 && sub < kByteMax)
        return WithByte(addr, 0, sub + 1);

    const std::uint32_t elem = Byte(addr, 1);
    for (int r = 0; r < d.RangeCount(); ++r) {
        const std::uint32_t last = std::min(d.RangeLast[std::size_t(r)], kByteMax);
        if (d.RangeFirst[std::size_t(r)] <= elem && elem < last)
            return WithByte(addr, 1, elem + 1);
        // At the end of a range the gap to the next is skipped: with ranges 0 to 10 and 20 to 30,
        // element 10 is followed by 20.
        if (elem == last && r + 1 < d.RangeCount() && d.RangeFirst[std::size_t(r) + 1] <= kByteMax)
            return WithByte(addr, 1, d.RangeFirst[std::size_t(r) + 1]);
    }

    // Past the last element: the first element of the next file the device
    // has, else the controller's default device.
    const std::uint32_t file = Byte(addr, 3);
    std::optional<std::uint32_t> nextFile;
    // Keeps the smallest file number above the present one that still fits a byte, so the order of
    // the file ranges does not matter.
    auto offer = [&](std::uint32_t f) {
        if (f > file && f <= kByteMax && (!nextFile || f < *nextFile))
            nextFile = f;
    };
    offer(d.DefaultFile);
    for (int k = 0; k < d.FileRangeCount(); ++k) {
        const std::uint32_t first = d.FileFirst[std::size_t(k)], last = d.FileLast[std::size_t(k)];
        // From file 7 with ranges 3 to 3 and 10 to 20, the candidates are 3, which is dropped as
        // too low, and 10. From file 10 the second range offers 11.
        if (first <= file + 1 && file + 1 <= last)
            offer(file + 1);
        else
            offer(first);
    }
    // RangeFirst[0] exists here, as DeviceOfAddr returns only devices with a range.
    if (nextFile && d.RangeFirst[0] <= kByteMax)
        return WithByte(WithByte(addr, 3, *nextFile), 1, d.RangeFirst[0]);
    devCode = 0;
    return kind == 1 ? c_.DefaultWordAddr : c_.DefaultBitAddr;
}

} // namespace mdl
