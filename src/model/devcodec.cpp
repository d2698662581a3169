// The device-address codec: device texts to stored addresses and back, for
// the loaded controller and the panel's own memory.
#include "devcodec.h"

#include "model/filenumcodec.h"
#include "objects/valuetext.h"

#include <QVarLengthArray>
#include <algorithm>
#include <optional>

namespace {

constexpr std::uint32_t kPanelWordBase = 0x30000;
constexpr std::uint32_t kPanelTextCount = 1024; // numbers a named panel text may carry
constexpr std::uint32_t kPanelAbsWordCount = 0x80; // words an absolute 16-bit panel address may reach

int Radix(int base)
{
    switch (base) {
    case 1:
        return 8;
    case 2:
        return 10;
    case 3:
        return 16;
    default:
        return 0;
    }
}

// A whole number text in a device base (1 octal, 2 decimal, 3 hex): not
// empty, nothing but digits of the base, within 32 bits.
std::optional<std::uint32_t> ReadNumber(QStringView digits, int base)
{
    const int radix = Radix(base);
    if (radix == 0 || digits.isEmpty())
        return std::nullopt;
    std::uint64_t v = 0;
    for (QChar c : digits) {
        const int d = ka::HexDigitValue(c);
        if (d < 0 || d >= radix)
            return std::nullopt;
        v = v * std::uint64_t(radix) + std::uint64_t(d);
        if (v > 0xFFFFFFFFu)
            return std::nullopt;
    }
    return std::uint32_t(v);
}

QString FormatNumber(std::uint32_t n, int base)
{
    const int radix = Radix(base);
    return radix == 0 ? QString() : QString::number(n, radix).toUpper();
}

// "$" and hex digits: an absolute address.
std::optional<std::uint32_t> AbsoluteValue(QStringView t)
{
    if (!t.startsWith(u'$'))
        return std::nullopt;
    return ReadNumber(t.mid(1), 3);
}

// A named panel text: the device name and a decimal number below 1024.
std::optional<std::uint32_t> PanelNumber(QStringView t, const QString& name)
{
    if (name.isEmpty() || !t.startsWith(name, Qt::CaseInsensitive))
        return std::nullopt;
    const auto n = ReadNumber(t.mid(name.size()), 2);
    if (!n || *n >= kPanelTextCount)
        return std::nullopt;
    return n;
}

// The window of a panel device in the texts: start up to, not including,
// start + last - first.
bool InPanelWindow(const TDeviceRec& d, std::uint64_t v)
{
    if (d.RangeCount() < 1)
        return false;
    const std::uint64_t start = d.RangeStart[0];
    return v >= start && v < start + (d.RangeLast[0] - d.RangeFirst[0]);
}

std::uint32_t DivisorOf(const TDeviceRec& d) { return std::max<std::uint32_t>(1, d.Divisor); }
std::uint32_t StepOf(const TDeviceRec& d, int r) { return std::max<std::uint32_t>(1, d.RangeStep[std::size_t(r)]); }

// Last address that range r covers.
std::uint64_t RangeEnd(const TDeviceRec& d, int r)
{
    const auto i = std::size_t(r);
    return std::uint64_t(d.RangeStart[i]) + std::uint64_t(d.RangeLast[i] - d.RangeFirst[i]) * d.RangeStep[i] / DivisorOf(d);
}

bool RangeHolds(const TDeviceRec& d, int r, std::uint32_t addr)
{
    return addr >= d.RangeStart[std::size_t(r)] && addr <= RangeEnd(d, r);
}

// The device number that address addr of range r stands for, with the
// device code of the reference. Where device numbers share an address unit
// (a divisor of 2 or more) the code picks the number within the unit;
// otherwise the code is a sub-number or the bit of a word, no part of the
// number.
std::uint64_t NumberOfAddr(const TDeviceRec& d, int r, std::uint32_t addr, std::uint8_t devCode)
{
    const auto i = std::size_t(r);
    const std::uint64_t unit = (addr - d.RangeStart[i]) / StepOf(d, r);
    if (!d.SubSep.isEmpty())
        return unit + d.RangeFirst[i];
    return unit * DivisorOf(d) + d.RangeFirst[i] + (d.Divisor >= 2 ? devCode : 0);
}

int FirstRangeOfNumber(const TDeviceRec& d, std::uint32_t n)
{
    for (int r = 0; r < d.RangeCount(); ++r)
        if (d.RangeFirst[std::size_t(r)] <= n && n <= d.RangeLast[std::size_t(r)])
            return r;
    return -1;
}

// What follows a device name: the device number, an optional second number
// and an optional sub-number.
struct NumberParts {
    QStringView Number;
    std::optional<QStringView> Num2;
    std::optional<QStringView> Sub;
};

std::optional<NumberParts> SplitNumber(const TDeviceRec& d, QStringView rest)
{
    if (!d.NumSep.isEmpty()) {
        if (!rest.startsWith(d.NumSep, Qt::CaseInsensitive))
            return std::nullopt;
        rest = rest.mid(d.NumSep.size());
    }
    auto find = [](QStringView s, const QString& sep) {
        return sep.isEmpty() ? qsizetype(-1) : s.indexOf(sep, 0, Qt::CaseInsensitive);
    };
    NumberParts p;
    QStringView tail;
    bool hasTail = false;
    if (const qsizetype i2 = find(rest, d.Num2Sep); i2 >= 0) {
        p.Number = rest.left(i2);
        const QStringView afterNum2 = rest.mid(i2 + d.Num2Sep.size());
        if (const qsizetype is = find(afterNum2, d.SubSep); is >= 0) {
            p.Num2 = afterNum2.left(is);
            tail = afterNum2.mid(is + d.SubSep.size());
            hasTail = true;
        } else {
            p.Num2 = afterNum2;
        }
    } else if (const qsizetype is = find(rest, d.SubSep); is >= 0) {
        p.Number = rest.left(is);
        tail = rest.mid(is + d.SubSep.size());
        hasTail = true;
    } else {
        p.Number = rest;
    }
    if (hasTail)
        p.Sub = tail;
    return p;
}

// The device number of a text. A device without numbering carries none in
// its texts and stands for the first number of its first range.
std::optional<std::uint32_t> DeviceNumber(const TDeviceRec& d, QStringView number)
{
    if (d.NumBase == 0) {
        if (!number.isEmpty() || d.RangeCount() < 1)
            return std::nullopt;
        return d.RangeFirst[0];
    }
    return ReadNumber(number, d.NumBase);
}

// The devices a named controller text may belong to, in the order the parser
// tries them: the text begins with the name, and no device at or after it
// has a longer name that also begins the text (of D and DD, "DD5" is DD's).
// A longer name further on is part of the number: with a hex-numbered W,
// "WDD" is W's number DD even when a device DD follows.
template <typename Visit> void ForEachDeviceOfText(const std::vector<TDeviceRec>& table, QStringView upper, Visit visit)
{
    const int n = int(table.size());
    QVarLengthArray<qsizetype, 32> longestFrom(n + 1);
    longestFrom[n] = -1;
    for (int i = n - 1; i >= 0; --i) {
        const QString& name = table[std::size_t(i)].Name;
        const qsizetype len = upper.startsWith(name, Qt::CaseInsensitive) ? name.size() : -1;
        longestFrom[i] = std::max(longestFrom[i + 1], len);
    }
    for (int i = 0; i < n; ++i) {
        const QString& name = table[std::size_t(i)].Name;
        if (longestFrom[i] > name.size() || !upper.startsWith(name, Qt::CaseInsensitive))
            continue;
        if (visit(i))
            return;
    }
}

QString WidthPrefix(int width, QStringView padded)
{
    if (width == 0)
        return QStringLiteral("*BIT");
    if (width == 16)
        return QStringLiteral("*VAL");
    return padded.startsWith(u'0') || padded.startsWith(u'1') ? QStringLiteral("*BIT") : QStringLiteral("*VAL");
}

int WidthOfKind(int kind) { return kind <= 0 ? 0 : kind == 1 ? 16 : 32; }

// Where ranges are told apart by value length, a device serves a width only
// with the class of its first range.
bool LengthFits(const TDeviceRec& d, bool lenSpecific, int width, std::uint8_t rangeClass)
{
    if (!lenSpecific)
        return true;
    if (width == 32 && d.Kind == 0)
        return false;
    return d.RangeCount() == 0 ||
           !((width == 32 && d.RangeClass[0] == 1) || (width == 16 && d.RangeClass[0] != rangeClass));
}

} // namespace

namespace mdl {

TDevCodec::TDevCodec(const TControllerDevices& controller, const TDeviceRec& panelBits, const TDeviceRec& panelWords)
    : c_(controller), panelBits_(panelBits), panelWords_(panelWords)
{
}

QString TDevCodec::NumberOnlyText(QStringView text, int width) const
{
    QString s = text.trimmed().toString().toUpper();
    if (s.size() < c_.NumberDigits())
        s.prepend(QString(c_.NumberDigits() - s.size(), u'0'));
    return WidthPrefix(width, s) + s;
}

// --- check ---

bool TDevCodec::CheckDevText(QStringView text, const TDevQuery& q, std::uint8_t& rangeValueLen) const
{
    if (q.Kind < 0 || q.Kind > 2)
        return false;
    const int width = WidthOfKind(q.Kind);
    const std::uint8_t rangeClass = q.RangeClass;
    if (FileNumbers())
        return TFileNumCodec(c_).CheckText(text, width, rangeClass, rangeValueLen);
    const QStringView t = text.trimmed();
    if (q.PanelMem) {
        if (!q.Named) {
            const auto v = AbsoluteValue(t);
            if (!v)
                return false;
            if (width == 0)
                return InPanelWindow(panelBits_, *v);
            if (width == 16)
                return *v >= kPanelWordBase && *v < kPanelWordBase + kPanelAbsWordCount;
            return InPanelWindow(panelBits_, *v) || InPanelWindow(panelWords_, *v);
        }
        const bool bit = PanelNumber(t, panelBits_.Name).has_value();
        const bool word = PanelNumber(t, panelWords_.Name).has_value();
        return width == 0 ? bit : width == 16 ? word : bit || word;
    }
    if (!q.Named)
        return AbsoluteValue(t).has_value(); // absolute controller addresses are not range-checked

    const QString upper = c_.NumberOnly() ? NumberOnlyText(t, width) : t.toString().toUpper();
    for (const TDeviceRec& d : c_.DeviceTable) {
        const bool widthFits = d.Kind == 0   ? width != 16
                               : d.Kind == 1 ? width != 0
                                             : d.Kind == 2 || d.Kind == 3;
        if (!widthFits)
            continue;
        if (!LengthFits(d, c_.LenSpecificRanges, width, rangeClass))
            continue;
        if (!upper.startsWith(d.Name, Qt::CaseInsensitive))
            continue;
        const auto parts = SplitNumber(d, QStringView(upper).mid(d.Name.size()));
        if (!parts)
            continue;
        if (!parts->Num2 && !d.SubSep.isEmpty() && ((width == 0 && !parts->Sub) || (width == 16 && parts->Sub)))
            continue;
        const auto n = DeviceNumber(d, parts->Number);
        if (!n)
            continue;

        const int r = FirstRangeOfNumber(d, *n);
        if (r < 0)
            continue;
        const std::uint8_t cls = d.RangeClass[std::size_t(r)];
        bool fits = false;
        if (cls == rangeClass || cls == 2 || cls == 3 || d.Kind == 0 || width == 0) {
            // A bit of a word reads 16 bits from the number on.
            fits = !(width == 32 && d.Kind == 0 && std::int64_t(*n) > std::int64_t(d.RangeLast[std::size_t(r)]) - 15);
        } else if (d.Kind != 0) {
            fits = (rangeClass == 0 && cls == 1) ||
                   (rangeClass == 1 && cls == 0 && *n < d.RangeLast[std::size_t(r)] / DivisorOf(d));
        }
        if (!fits)
            continue;

        if (parts->Num2) {
            const auto v = ReadNumber(*parts->Num2, d.Num2Base);
            if (!v || *v > d.Num2Max)
                continue;
        }
        if (parts->Sub) {
            const auto v = ReadNumber(*parts->Sub, d.SubBase);
            if (!v || *v >= d.SubCount)
                continue;
        }
        rangeValueLen = cls;
        return true;
    }
    return false;
}

// --- the valid forms ---

QString TDevCodec::NumberText(const TDeviceRec& d, std::uint32_t n) const
{
    QString text = d.Name + d.NumSep + FormatNumber(n, d.NumBase);
    if (c_.NumberOnly()) {
        if (text.startsWith(QLatin1String("*BIT")) || text.startsWith(QLatin1String("*VAL")))
            text.remove(0, 4);
        if (text.size() < c_.NumberDigits())
            text.prepend(QString(c_.NumberDigits() - text.size(), u'0'));
    }
    return text;
}

QStringList TDevCodec::ValidRanges(const TDevQuery& q) const
{
    if (q.Kind < 0 || q.Kind > 2)
        return {};
    const int width = WidthOfKind(q.Kind);
    const auto span = [](const QString& first, const QString& last) {
        return first == last ? first : first + u'-' + last;
    };
    if (q.PanelMem) {
        QStringList out;
        if (q.Named) {
            const QString last = QString::number(kPanelTextCount - 1);
            if (width != 16)
                out << span(panelBits_.Name + u'0', panelBits_.Name + last);
            if (width != 0)
                out << span(panelWords_.Name + u'0', panelWords_.Name + last);
            return out;
        }
        const auto hex = [](std::uint64_t v) { return u'$' + QString::number(v, 16).toUpper(); };
        // The absolute window InPanelWindow takes.
        const auto window = [&](const TDeviceRec& d) {
            if (d.RangeCount() < 1 || d.RangeLast[0] <= d.RangeFirst[0])
                return;
            const std::uint64_t start = d.RangeStart[0];
            out << span(hex(start), hex(start + d.RangeLast[0] - d.RangeFirst[0] - 1));
        };
        if (width == 16)
            out << span(hex(kPanelWordBase), hex(kPanelWordBase + kPanelAbsWordCount - 1));
        else
            window(panelBits_);
        if (width == 32)
            window(panelWords_);
        return out;
    }
    if (!q.Named)
        return {QStringLiteral("$0-$FFFFFFFF")};
    if (FileNumbers())
        return {};
    QStringList out;
    for (const TDeviceRec& d : c_.DeviceTable) {
        const bool widthFits = d.Kind == 0 ? width != 16 : d.Kind == 1 ? width != 0 : d.Kind == 2 || d.Kind == 3;
        if (!widthFits || !LengthFits(d, c_.LenSpecificRanges, width, q.RangeClass))
            continue;
        // A bit of a word carries its sub-number; a whole word none.
        const bool sub = !d.SubSep.isEmpty() && width == 0 && d.SubCount > 0;
        for (int r = 0; r < d.RangeCount(); ++r) {
            QString first = NumberText(d, d.RangeFirst[std::size_t(r)]);
            QString last = NumberText(d, d.RangeLast[std::size_t(r)]);
            if (sub) {
                first += d.SubSep + FormatNumber(0, d.SubBase);
                last += d.SubSep + FormatNumber(d.SubCount - 1, d.SubBase);
            }
            const QString text = span(first, last);
            if (!out.contains(text))
                out << text;
        }
    }
    return out;
}

// --- text to code ---

std::uint8_t TDevCodec::DevTextToCode(QStringView text, const TDevQuery& q) const
{
    if (q.PanelMem || !q.Named)
        return 0;
    if (FileNumbers())
        return TFileNumCodec(c_).TextToCode(text);
    const QString upper = text.trimmed().toString().toUpper();
    std::uint32_t code = 0;
    ForEachDeviceOfText(c_.DeviceTable, upper, [&](int i) {
        const TDeviceRec& d = c_.DeviceTable[std::size_t(i)];
        const QStringView rest = QStringView(upper).mid(d.Name.size());
        if (d.Divisor < 2) {
            if (d.SubSep.isEmpty())
                return false;
            const auto parts = SplitNumber(d, rest);
            if (!parts || !parts->Sub)
                return false;
            code = d.SubBase == 0 ? 0 : ReadNumber(*parts->Sub, d.SubBase).value_or(0);
            return true;
        }
        if (d.NumSep.isEmpty() && (rest.isEmpty() || ka::HexDigitValue(rest.front()) < 0 ||
                                   ka::HexDigitValue(rest.front()) >= std::max(Radix(d.NumBase), 1)))
            return false;
        const auto parts = SplitNumber(d, rest);
        if (!parts)
            return false;
        if (const auto n = DeviceNumber(d, parts->Number)) {
            if (const int r = FirstRangeOfNumber(d, *n); r >= 0)
                code = (*n - d.RangeFirst[std::size_t(r)]) % d.Divisor;
        }
        return true;
    });
    return std::uint8_t(code);
}

// --- text to address ---

std::uint32_t TDevCodec::DevTextToAddr(QStringView text, const TDevQuery& q) const
{
    const QStringView t = text.trimmed();
    if (t.isEmpty())
        return ka::kNoDevAddr;
    if (FileNumbers())
        return TFileNumCodec(c_).TextToAddr(t);
    if (!q.Named)
        return AbsoluteValue(t).value_or(ka::kNoDevAddr);
    if (q.PanelMem) {
        const auto word = PanelNumber(t, panelWords_.Name);
        const auto bit = PanelNumber(t, panelBits_.Name);
        if ((q.Kind == 1 || q.Kind == 2) && word)
            return kPanelWordBase + *word;
        if ((q.Kind == 0 || q.Kind == 2) && bit)
            return *bit;
        return ka::kNoDevAddr;
    }

    const QString upper = c_.NumberOnly() ? NumberOnlyText(t, WidthOfKind(q.Kind)) : t.toString().toUpper();
    std::uint32_t addr = ka::kNoDevAddr;
    ForEachDeviceOfText(c_.DeviceTable, upper, [&](int i) {
        const TDeviceRec& d = c_.DeviceTable[std::size_t(i)];
        const auto parts = SplitNumber(d, QStringView(upper).mid(d.Name.size()));
        if (!parts)
            return false;
        const auto n = DeviceNumber(d, parts->Number);
        if (!n)
            return false;
        const int r = FirstRangeOfNumber(d, *n);
        if (r >= 0) {
            const auto ri = std::size_t(r);
            addr = d.RangeStart[ri] + (*n - d.RangeFirst[ri]) / DivisorOf(d) * d.RangeStep[ri];
        }
        return true; // a number outside the device's ranges has no address
    });
    return addr;
}

// --- address to text ---

TDevCodec::RangeRef TDevCodec::FindAddrRange(std::uint32_t addr, int kind, std::uint8_t rangeClass) const
{
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < int(c_.DeviceTable.size()); ++i) {
            const TDeviceRec& d = c_.DeviceTable[std::size_t(i)];
            if (!(kind == d.Kind || d.Kind == 2 || kind == 2))
                continue;
            if (pass == 1 && kind == 2 && d.Kind == 0 && c_.LenSpecificRanges)
                continue;
            for (int r = 0; r < d.RangeCount(); ++r) {
                if (!RangeHolds(d, r, addr))
                    continue;
                const std::uint8_t cls = d.RangeClass[std::size_t(r)];
                const bool ok = pass == 0
                                    ? (cls == 1 || rangeClass == 2 || rangeClass == 3) &&
                                          (!c_.LenSpecificRanges || cls == rangeClass)
                                    : cls == 0 || cls == 2 || cls == 3;
                if (ok)
                    return {i, r};
            }
        }
    }
    return {};
}

QString TDevCodec::ControllerText(const TDeviceRec& d, int range, std::uint32_t addr, int kind,
                                  std::uint8_t devCode) const
{
    QString text = NumberText(d, std::uint32_t(NumberOfAddr(d, range, addr, devCode)));
    if (!d.SubSep.isEmpty() && (kind == 0 || (kind == 2 && d.Kind == 0)))
        text += d.SubSep + FormatNumber(devCode, d.SubBase);
    return text;
}

QString TDevCodec::AddrToDevText(std::uint32_t addr, const TDevQuery& q) const
{
    if (addr == ka::kNoDevAddr)
        return {};
    if (!q.Named)
        return QLatin1Char('$') + ka::FormatValue(addr, dtHex, true);
    if (q.PanelMem) {
        if (q.Kind == 0 && addr < kPanelTextCount)
            return panelBits_.Name + QString::number(addr);
        if (q.Kind == 1 && addr >= kPanelWordBase && addr < kPanelWordBase + kPanelTextCount)
            return panelWords_.Name + QString::number(addr - kPanelWordBase);
        for (const TDeviceRec* d : {&panelBits_, &panelWords_})
            if (InPanelWindow(*d, addr))
                return d->Name + QString::number(addr - d->RangeStart[0]);
        return {};
    }
    if (FileNumbers())
        return TFileNumCodec(c_).AddrToText(addr, q.Kind, q.DevCode);
    const RangeRef at = FindAddrRange(addr, q.Kind, q.RangeClass);
    if (at.Device < 0)
        return {};
    return ControllerText(c_.DeviceTable[std::size_t(at.Device)], at.Range, addr, q.Kind, q.DevCode);
}

// --- next address ---

std::uint32_t TDevCodec::NextPanelAddr(std::uint32_t addr, const TDevQuery& q) const
{
    const TDeviceRec& d = q.Kind == 0 ? panelBits_ : panelWords_;
    if (d.RangeCount() < 1)
        return addr;
    const std::uint32_t start = d.RangeStart[0];
    const std::uint64_t end = RangeEnd(d, 0);
    std::uint32_t next = addr >= start && addr < end ? addr + 1 : start;
    if (AddrToDevText(next, q).isEmpty())
        return start;
    // The texts reach further than the check takes them: stop at the last
    // address the check accepts instead of producing one it refuses.
    std::uint64_t lastOk = end - 1;
    if (q.Kind == 0)
        lastOk = std::min<std::uint64_t>(lastOk, start + kPanelTextCount - 1);
    else if (q.Named)
        lastOk = kPanelWordBase + kPanelTextCount - 1;
    else if (q.Kind == 1)
        lastOk = kPanelWordBase + kPanelAbsWordCount - 1;
    return next > lastOk ? std::uint32_t(lastOk) : next;
}

std::uint32_t TDevCodec::NextControllerAddr(std::uint32_t addr, int kind, std::uint8_t rangeClass,
                                            std::uint8_t& devCode) const
{
    const std::vector<TDeviceRec>& table = c_.DeviceTable;
    RangeRef at = FindAddrRange(addr, kind, rangeClass);
    if (at.Device < 0) {
        // Not a device of this kind: step within whatever range holds it.
        for (int i = 0; i < int(table.size()) && at.Device < 0; ++i)
            for (int r = 0; r < table[std::size_t(i)].RangeCount(); ++r)
                if (RangeHolds(table[std::size_t(i)], r, addr)) {
                    at = {i, r};
                    break;
                }
        if (at.Device < 0)
            return addr;
    }
    const TDeviceRec& d = table[std::size_t(at.Device)];
    const auto r = std::size_t(at.Range);

    // An address and code that have a text whose number lies inside its range.
    auto valid = [&](std::uint32_t a, std::uint8_t code) {
        const RangeRef to = FindAddrRange(a, kind, rangeClass);
        if (to.Device < 0)
            return false;
        const TDeviceRec& td = table[std::size_t(to.Device)];
        if (!LengthFits(td, c_.LenSpecificRanges, WidthOfKind(kind), rangeClass))
            return false;
        return NumberOfAddr(td, to.Range, a, code) <= td.RangeLast[std::size_t(to.Range)];
    };

    if (kind == 0 && (d.SubCount > 0 || d.Divisor > 1)) {
        const std::uint32_t limit = d.SubCount > 0 ? std::min<std::uint32_t>(d.SubCount, 256) : d.Divisor;
        const std::uint32_t code = devCode + 1u;
        if (code < limit && valid(addr, std::uint8_t(code))) {
            devCode = std::uint8_t(code);
            return addr;
        }
        devCode = 0;
    }
    const std::uint64_t next = std::uint64_t(addr) + d.RangeStep[r];
    if (d.RangeStep[r] > 0 && next < ka::kNoDevAddr && valid(std::uint32_t(next), devCode))
        return std::uint32_t(next);

    // Past the end of the range: the next range of the device, then the first
    // range of the next device of this kind, then the controller's default.
    if (kind == 0)
        devCode = 0;
    for (int nr = at.Range + 1; nr < d.RangeCount(); ++nr)
        if (valid(d.RangeStart[std::size_t(nr)], devCode))
            return d.RangeStart[std::size_t(nr)];
    for (std::size_t i = std::size_t(at.Device) + 1; i < table.size(); ++i) {
        const TDeviceRec& nd = table[i];
        if ((nd.Kind == 2 || nd.Kind == kind) && nd.RangeCount() > 0 && valid(nd.RangeStart[0], devCode))
            return nd.RangeStart[0];
    }
    return kind == 1 ? c_.DefaultWordAddr : c_.DefaultBitAddr;
}

std::uint32_t TDevCodec::NextDevAddr(std::uint32_t addr, TDevQuery& q) const
{
    if (q.PanelMem)
        return NextPanelAddr(addr, q);
    if (FileNumbers())
        return TFileNumCodec(c_).NextAddr(addr, q.Kind, q.DevCode);
    return NextControllerAddr(addr, q.Kind, q.RangeClass, q.DevCode);
}

} // namespace mdl
