#include "katypedata.h"

#include "model/projectmodel.h"
#include "objects/valuetext.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <algorithm>
#include <memory>
#include <optional>

namespace {

// Device files are a few kilobytes; the bounds only keep a damaged file from
// making the reader allocate or loop without end.
constexpr qint64 kMaxFileSize = 4 * 1024 * 1024;
constexpr std::int64_t kMaxDevices = 256;
constexpr std::int64_t kMaxRanges = 1024;
constexpr std::int64_t kMaxFileRanges = 256;
constexpr std::int64_t kMaxNames = 256;

// Decimal: leading blanks, an optional sign, digits up to the first other
// character; 0 when there are none. Saturates far beyond any 32-bit value.
std::int64_t DecValue(QStringView v)
{
    qsizetype i = 0;
    while (i < v.size() && (v[i] == u' ' || v[i] == u'\t'))
        ++i;
    bool negative = false;
    if (i < v.size() && (v[i] == u'+' || v[i] == u'-')) {
        negative = v[i] == u'-';
        ++i;
    }
    std::int64_t n = 0;
    for (; i < v.size() && v[i] >= u'0' && v[i] <= u'9'; ++i)
        n = std::min<std::int64_t>(n * 10 + (v[i].unicode() - u'0'), std::int64_t(1) << 40);
    return negative ? -n : n;
}

// The lines of a device file, read from the top: label "=" value.
class LineReader {
public:
    explicit LineReader(const QByteArray& bytes)
    {
        lines_ = bytes.split('\n');
        if (!lines_.isEmpty() && lines_.back().isEmpty())
            lines_.removeLast(); // the final line end
    }

    // The value of the next line; empty when the line has no "=". Reading
    // past the last line marks the file as ended early.
    QString Value()
    {
        if (pos_ >= lines_.size()) {
            ended_ = true;
            return {};
        }
        QByteArray line = lines_[pos_++];
        if (line.endsWith('\r'))
            line.chop(1);
        const qsizetype eq = line.indexOf('=');
        return eq < 0 ? QString() : QString::fromLatin1(line.mid(eq + 1));
    }
    void Skip() { Value(); }
    std::int64_t Dec() { return DecValue(Value()); }
    std::uint32_t Hex() { return ka::HexToInt64(Value()); }
    // A number in the base of the device's numbering.
    std::uint32_t InBase(std::uint8_t numBase)
    {
        const QString v = Value();
        if (numBase == 3)
            return ka::HexToInt64(v);
        if (numBase == 1)
            return std::uint32_t(ka::OctToInt(v));
        return std::uint32_t(DecValue(v));
    }
    // A separator: the first character of the value, or none.
    QString Char() { return Value().left(1); }
    std::uint8_t CharByte()
    {
        const QString c = Char();
        return c.isEmpty() ? 0 : std::uint8_t(c[0].unicode());
    }

    bool Ended() const { return ended_; }
    int LineNo() const { return int(pos_); } // of the line read last
    int LineCount() const { return int(lines_.size()); }

private:
    QList<QByteArray> lines_;
    qsizetype pos_ = 0;
    bool ended_ = false;
};

struct Trailer {
    std::uint8_t Byte = 0;
    std::uint32_t DefaultWordAddr = 0, DefaultBitAddr = 0;
    std::uint8_t Station = 0;
    bool LenSpecific = false;
    std::uint8_t Com1 = 0, Com2 = 0, SlaveMode = 0, NumFormat = 0;
};

class DeviceFileParser {
public:
    DeviceFileParser(const QByteArray& bytes, bool fileNumbers) : r_(bytes), fileNumbers_(fileNumbers) {}

    std::optional<TDeviceFileResult> Parse(std::vector<TDeviceRec>& table, Trailer& t)
    {
        const std::int64_t count = r_.Dec();
        if (auto bad = Count(count, kMaxDevices, "device count"))
            return bad;
        for (std::int64_t i = 0; i < count; ++i) {
            TDeviceRec d;
            if (auto bad = Device(d))
                return bad;
            table.push_back(std::move(d));
        }
        r_.Skip();
        t.Byte = std::uint8_t(r_.Dec());
        r_.Skip();
        t.DefaultWordAddr = r_.Hex();
        t.DefaultBitAddr = r_.Hex();
        r_.Skip();
        t.Station = std::uint8_t(r_.Hex());
        t.LenSpecific = r_.Dec() != 0;
        t.Com1 = std::uint8_t(r_.Dec());
        t.Com2 = std::uint8_t(r_.Dec());
        t.SlaveMode = std::uint8_t(r_.Dec());
        t.NumFormat = std::uint8_t(ka::HexToInt64(r_.Value().mid(2))); // after a prefix such as "0x"
        if (r_.Ended())
            return EndedEarly();
        return std::nullopt;
    }

private:
    TDeviceFileResult Damaged(const QString& reason, int line = -1) const
    {
        return {TDeviceFileStatus::Damaged, line < 0 ? r_.LineNo() : line, reason};
    }
    // The line that should have followed the last one.
    TDeviceFileResult EndedEarly() const
    {
        return Damaged(QStringLiteral("the file ends before its last line"), r_.LineCount() + 1);
    }
    // A count read just now that no device file needs makes the file damaged;
    // zero or below reads nothing. Loops also stop where the file ends.
    std::optional<TDeviceFileResult> Count(std::int64_t n, std::int64_t max, const char* what) const
    {
        if (r_.Ended())
            return EndedEarly();
        if (n > max)
            return Damaged(QStringLiteral("%1 %2 is above %3").arg(QLatin1String(what)).arg(n).arg(max));
        return std::nullopt;
    }

    std::optional<TDeviceFileResult> Device(TDeviceRec& d)
    {
        r_.Skip();
        d.Name = r_.Value().left(5);
        d.Kind = std::uint8_t(r_.Dec());
        d.NumBase = std::uint8_t(r_.Dec());
        if (fileNumbers_) {
            const std::int64_t files = r_.Dec();
            if (auto bad = Count(files, kMaxFileRanges, "file range count"))
                return bad;
            d.DefaultFile = std::uint32_t(r_.Dec());
            for (std::int64_t i = 0; i < files && !r_.Ended(); ++i) {
                const auto first = std::uint32_t(r_.Dec());
                const auto last = std::uint32_t(r_.Dec());
                const std::uint8_t a = r_.CharByte();
                d.AddFileRange(first, last, a, r_.CharByte());
            }
        }
        d.NumSep = r_.Char();
        d.Num2Base = std::uint8_t(r_.Dec());
        d.Num2Max = std::uint32_t(r_.Dec());
        d.Num2Sep = r_.Char();
        d.SubBase = std::uint8_t(r_.Dec());
        d.SubCount = std::uint32_t(r_.Dec());
        d.SubSep = r_.Char();
        if (fileNumbers_) {
            const std::int64_t names = r_.Dec();
            if (auto bad = Count(names, kMaxNames, "bit name count"))
                return bad;
            for (std::int64_t i = 0; i < names && !r_.Ended(); ++i) {
                const auto value = std::uint32_t(r_.Dec());
                d.AddBitName(value, r_.Value());
            }
        }
        const int divisorLine = r_.LineNo() + 1;
        d.Divisor = std::uint8_t(r_.Dec());
        if (fileNumbers_) {
            d.ElemSubCount = std::int32_t(std::clamp<std::int64_t>(r_.Dec(), -1, 0xFFFF));
            if (d.ElemSubCount > 0) {
                const std::int64_t names = r_.Dec();
                if (auto bad = Count(names, kMaxNames, "sub-element name count"))
                    return bad;
                for (std::int64_t i = 0; i < names && !r_.Ended(); ++i) {
                    const auto value = std::uint32_t(r_.Dec());
                    d.AddElemName(value, r_.Value());
                }
            }
        }
        // Address arithmetic divides by the divisor and the step; the
        // controllers with file numbers compute their addresses otherwise.
        if (!fileNumbers_ && d.Divisor == 0 && !r_.Ended())
            return Damaged(QStringLiteral("device %1 has divisor 0").arg(d.Name), divisorLine);
        const std::int64_t ranges = r_.Dec();
        if (auto bad = Count(ranges, kMaxRanges, "range count"))
            return bad;
        for (std::int64_t i = 0; i < ranges && !r_.Ended(); ++i) {
            const int line = r_.LineNo() + 1;
            const std::uint32_t first = r_.InBase(d.NumBase);
            const std::uint32_t last = r_.InBase(d.NumBase);
            const auto rangeClass = std::uint8_t(r_.Dec());
            const auto step = std::uint8_t(r_.Dec());
            d.AddRange(first, last, rangeClass, step, r_.Hex());
            if (r_.Ended())
                break;
            if (first > last)
                return Damaged(QStringLiteral("a range of device %1 ends before it starts").arg(d.Name), line);
            if (!fileNumbers_ && step == 0)
                return Damaged(QStringLiteral("a range of device %1 has step 0").arg(d.Name), line + 3);
        }
        if (r_.Ended())
            return EndedEarly();
        return std::nullopt;
    }

    LineReader r_;
    bool fileNumbers_;
};

} // namespace

// --- device table ---

TDeviceFileResult TKaTypeData::LoadDeviceTable()
{
    TProjectModel& g = Gorm();
    if (g.PlcType >= 1 && g.PlcType <= 3)
        g.PlcType = 3;
    FreeDeviceTable();
    return ReadDeviceFile(g.PlcType);
}

TDeviceFileResult TKaTypeData::ReadDeviceFile(int machineId)
{
    ClearDeviceTable();
    if (machineId == 1 || machineId == 2)
        machineId = 3;
    TProjectModel& g = Gorm();
    QFile file(g.AppPath + QStringLiteral("HMI/M%1.hmi").arg(machineId));
    if (!file.exists() || !file.open(QIODevice::ReadOnly))
        return {TDeviceFileStatus::Missing, 0, QStringLiteral("no readable device file %1").arg(file.fileName())};
    if (file.size() > kMaxFileSize)
        return {TDeviceFileStatus::Damaged, 0, QStringLiteral("%1 is too large").arg(file.fileName())};
    const QByteArray bytes = file.readAll();
    if (bytes.size() > kMaxFileSize)
        return {TDeviceFileStatus::Damaged, 0, QStringLiteral("%1 is too large").arg(file.fileName())};

    // Nothing changes until the whole file has been read.
    std::vector<TDeviceRec> table;
    Trailer t;
    DeviceFileParser parser(bytes, machineId == kFileNumberMachine);
    if (auto bad = parser.Parse(table, t))
        return *bad;

    DeviceTable = std::move(table);
    MachineId = machineId;
    TrailerByte = t.Byte;
    DefaultWordAddr = t.DefaultWordAddr;
    DefaultBitAddr = t.DefaultBitAddr;
    g.DefStation = t.Station;
    LenSpecificRanges = t.LenSpecific;
    g.Com1Param = t.Com1;
    g.Com2Param = t.Com2;
    g.PlcSlaveMode = t.SlaveMode;
    DevNumFormat = t.NumFormat;
    SetProtocolMode(g.PlcSlaveMode);

    if ((g.DefPort == 0 && g.Com1Slave) || (g.DefPort == 1 && g.Com2Slave)) {
        DefaultBitText = QStringLiteral("@B0");
        DefaultWordText = QStringLiteral("@V0");
    } else {
        DefaultBitText = AddrToDevText(DefaultBitAddr, 0, 0, 0, true, false);
        DefaultWordText = AddrToDevText(DefaultWordAddr, 1, 0, 0, true, false);
    }
    return {};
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
    return int(std::count_if(DeviceTable.begin(), DeviceTable.begin() + chosen,
                             [kind](const TDeviceRec& d) { return d.Kind == kind || d.Kind == 2; }));
}

int TKaTypeData::FilteredDeviceIndex(std::uint8_t kind, int n) const
{
    if (n < 0)
        return -1;
    for (int i = 0; i < int(DeviceTable.size()); ++i) {
        const std::uint8_t k = DeviceTable[std::size_t(i)].Kind;
        if ((k == kind || k == 2) && n-- == 0)
            return i;
    }
    return -1;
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

void ResetKaType() { Instance() = std::make_unique<TKaTypeData>(); }
