/*
 * Turns the bytes of a device file into a device table and trailer settings, purely by position:
 * labels are never looked at, and every read uses up one line, so the order of the reads is the
 * file format. Parse reads the device count, has Device read each block, then reads the trailer.
 * Structural damage returns at once, while a value out of range is noted in valuesOk_ and reading
 * goes on with 0. Reading past the end likewise yields empty values and sets a flag, so both
 * states must be checked before results are trusted.
 */
#include "devicefileparser.h"

#include "objects/valuetext.h"

#include <algorithm>

namespace {

// The bounds only keep a damaged file from making the reader allocate or
// loop without end.
constexpr std::int64_t kMaxDevices = 256;
// From here on the limits hold for each list of one device, not for the whole file.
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
    // Clamping at every digit keeps n * 10 within 64 bits. 2^40 is still above 0xFFFFFFFF, so an
    // overlong number fails the later range checks instead of wrapping into a valid one.
    for (; i < v.size() && v[i] >= u'0' && v[i] <= u'9'; ++i)
        n = std::min<std::int64_t>(n * 10 + (v[i].unicode() - u'0'), std::int64_t(1) << 40);
    return negative ? -n : n;
}

} // namespace

namespace mdl {

// --- the lines ---

TDeviceFileParser::LineReader::LineReader(const QByteArray& bytes)
{
    // "a\nb\n" splits into "a", "b" and an empty piece. Left in, that piece would count as a line,
    // and a read past the end would go unnoticed.
    lines_ = bytes.split('\n');
    if (!lines_.isEmpty() && lines_.back().isEmpty())
        lines_.removeLast(); // the final line end
}

QString TDeviceFileParser::LineReader::Value()
{
    // pos_ stays put here, so LineNo() still names the last real line.
    if (pos_ >= lines_.size()) {
        ended_ = true;
        return {};
    }
    QByteArray line = lines_[pos_++];
    if (line.endsWith('\r'))
        line.chop(1);
    // Only the first "=" separates: "x=a=b" gives "a=b". A line without one is used up all the
    // same.
    const qsizetype eq = line.indexOf('=');
    return eq < 0 ? QString() : QString::fromLatin1(line.mid(eq + 1));
}

std::int64_t TDeviceFileParser::LineReader::Dec() { return DecValue(Value()); }

std::uint32_t TDeviceFileParser::LineReader::Hex() { return ka::HexToUInt32(Value()); }

// 3 is hexadecimal, 1 octal, anything else decimal. A decimal result may be negative or too large;
// UInt32InBase checks that.
std::optional<std::int64_t> TDeviceFileParser::LineReader::InBase(std::uint8_t numBase)
{
    const QString v = Value();
    if (numBase == 3)
        return ka::HexToUInt32(v);
    if (numBase == 1) {
        const auto n = ka::OctToInt(v);
        if (!n)
            return std::nullopt;
        return std::uint32_t(*n);
    }
    return DecValue(v);
}

std::uint8_t TDeviceFileParser::LineReader::CharByte()
{
    const QString c = Char();
    return c.isEmpty() ? 0 : std::uint8_t(c[0].unicode());
}

// --- the file ---

TDeviceFileParser::TDeviceFileParser(const QByteArray& bytes, bool fileNumbers)
    : size_(bytes.size()), r_(size_ > kMaxDeviceFileSize ? QByteArray() : bytes), fileNumbers_(fileNumbers)
{
}

ka::Result TDeviceFileParser::Damaged(const QString& reason, int line) const
{
    return ka::Result::Failed(reason, std::size_t(line < 0 ? r_.LineNo() : line));
}

ka::Result TDeviceFileParser::EndedEarly() const
{
    return Damaged(QStringLiteral("the file ends before its last line"), r_.LineCount() + 1);
}

std::uint32_t TDeviceFileParser::Refuse(const char* what, const QString& value)
{
    // Only the first bad value is kept. Its line is taken from the reader's position, so this must
    // run before the next line is read.
    if (valuesOk_)
        valuesOk_ = Damaged(QStringLiteral("%1 \"%2\" is out of range").arg(QLatin1String(what), value));
    return 0;
}

std::uint8_t TDeviceFileParser::Byte(const char* what)
{
    const std::int64_t v = r_.Dec();
    return v >= 0 && v <= 0xFF ? std::uint8_t(v) : std::uint8_t(Refuse(what, QString::number(v)));
}

std::uint8_t TDeviceFileParser::HexByte(const char* what)
{
    const std::uint32_t v = r_.Hex();
    return v <= 0xFF ? std::uint8_t(v) : std::uint8_t(Refuse(what, QString::number(v, 16).toUpper()));
}

std::uint32_t TDeviceFileParser::UInt32(const char* what)
{
    const std::int64_t v = r_.Dec();
    return v >= 0 && v <= 0xFFFFFFFF ? std::uint32_t(v) : Refuse(what, QString::number(v));
}

std::uint32_t TDeviceFileParser::UInt32InBase(std::uint8_t numBase, const char* what)
{
    const auto v = r_.InBase(numBase);
    if (!v) {
        if (valuesOk_)
            valuesOk_ = Damaged(QStringLiteral("%1 is no octal number").arg(QLatin1String(what)));
        return 0;
    }
    return *v >= 0 && *v <= 0xFFFFFFFF ? std::uint32_t(*v) : Refuse(what, QString::number(*v));
}

ka::Result TDeviceFileParser::Count(std::int64_t n, std::int64_t max, const char* what) const
{
    // Checked first because a count read past the end is 0 and would pass for an empty list.
    if (r_.Ended())
        return EndedEarly();
    if (n > max)
        return Damaged(QStringLiteral("%1 %2 is above %3").arg(QLatin1String(what)).arg(n).arg(max));
    return {};
}

ka::Result TDeviceFileParser::Parse(TDeviceFile& out)
{
    // The constructor gave the reader no bytes in this case, so reading on would report an early
    // end instead.
    if (size_ > kMaxDeviceFileSize)
        return Damaged(QStringLiteral("the file is too large"), 0);
    const std::int64_t count = r_.Dec();
    if (auto r = Count(count, kMaxDevices, "device count"); !r)
        return r;
    for (std::int64_t i = 0; i < count; ++i) {
        TDeviceRec d;
        if (auto r = Device(d); !r)
            return r;
        out.Devices.push_back(std::move(d));
    }
    r_.Skip();
    out.TrailerByte = Byte("the spare byte");
    r_.Skip();
    out.DefaultWordAddr = r_.Hex();
    out.DefaultBitAddr = r_.Hex();
    r_.Skip();
    out.Station = HexByte("the station");
    out.LenSpecificRanges = r_.Dec() != 0;
    out.Com1Param = Byte("the COM1 parameters");
    out.Com2Param = Byte("the COM2 parameters");
    out.SlaveMode = Byte("the protocol mode");
    // Two characters are dropped whatever they are: "0x13" gives "13", but a bare "13" gives
    // nothing.
    const QString format = r_.Value().mid(2); // after a prefix such as "0x"
    if (const std::uint32_t v = ka::HexToUInt32(format); v <= 0xFF)
        out.DevNumFormat = std::uint8_t(v);
    else
        Refuse("the number format", format);
    // Comes before the end check, since a refused value lies on an earlier line than the end of
    // the file.
    if (!valuesOk_)
        return valuesOk_;
    if (r_.Ended())
        return EndedEarly();
    return {};
}

ka::Result TDeviceFileParser::Device(TDeviceRec& d)
{
    r_.Skip();
    d.Name = r_.Value().left(5);
    d.Kind = Byte("the kind");
    d.NumBase = Byte("the number base");
    if (fileNumbers_) {
        const std::int64_t files = r_.Dec();
        if (auto r = Count(files, kMaxFileRanges, "file range count"); !r)
            return r;
        d.DefaultFile = UInt32("the default file");
        // Stopping at the end avoids filling the list with zero entries; the next Count then
        // reports the early end.
        for (std::int64_t i = 0; i < files && !r_.Ended(); ++i) {
            const std::uint32_t first = UInt32("a first file");
            const std::uint32_t last = UInt32("a last file");
            // Read into a local because the evaluation order of call arguments is unspecified; two
            // reads inside the call could swap the two lines.
            const std::uint8_t a = r_.CharByte();
            d.AddFileRange(first, last, a, r_.CharByte());
        }
    }
    d.NumSep = r_.Char();
    d.Num2Base = Byte("the base of the second number");
    d.Num2Max = UInt32("the largest second number");
    d.Num2Sep = r_.Char();
    d.SubBase = Byte("the base of the sub-number");
    d.SubCount = UInt32("the sub-number count");
    d.SubSep = r_.Char();
    if (fileNumbers_) {
        const std::int64_t names = r_.Dec();
        if (auto r = Count(names, kMaxNames, "bit name count"); !r)
            return r;
        for (std::int64_t i = 0; i < names && !r_.Ended(); ++i) {
            const std::uint32_t value = UInt32("a named bit");
            d.AddBitName(value, r_.Value());
        }
    }
    // LineNo() is the line read last, so one more is the line about to be read.
    const int divisorLine = r_.LineNo() + 1;
    d.Divisor = Byte("the divisor");
    if (fileNumbers_) {
        // Clamped rather than refused: 70000 becomes 65535. For -1 and 0 no name count line
        // follows.
        d.ElemSubCount = std::int32_t(std::clamp<std::int64_t>(r_.Dec(), -1, 0xFFFF));
        if (d.ElemSubCount > 0) {
            const std::int64_t names = r_.Dec();
            if (auto r = Count(names, kMaxNames, "sub-element name count"); !r)
                return r;
            for (std::int64_t i = 0; i < names && !r_.Ended(); ++i) {
                const std::uint32_t value = UInt32("a named sub-element");
                d.AddElemName(value, r_.Value());
            }
        }
    }
    // Address arithmetic divides by the divisor and the step; the
    // controllers with file numbers compute their addresses otherwise.
    if (!valuesOk_)
        return valuesOk_;
    // A refused divisor also reads as 0, but the return above has already reported it.
    if (!fileNumbers_ && d.Divisor == 0 && !r_.Ended())
        return Damaged(QStringLiteral("device %1 has divisor 0").arg(d.Name), divisorLine);
    const std::int64_t ranges = r_.Dec();
    if (auto r = Count(ranges, kMaxRanges, "range count"); !r)
        return r;
    for (std::int64_t i = 0; i < ranges && !r_.Ended(); ++i) {
        const int line = r_.LineNo() + 1;
        const std::uint32_t first = UInt32InBase(d.NumBase, "a first number");
        const std::uint32_t last = UInt32InBase(d.NumBase, "a last number");
        const std::uint8_t rangeClass = Byte("a range class");
        const std::uint8_t step = Byte("a step");
        d.AddRange(first, last, rangeClass, step, r_.Hex());
        // This and the end check precede the comparison, because a refused or missing last number
        // reads as 0 and would look like a reversed range.
        if (!valuesOk_)
            return valuesOk_;
        if (r_.Ended())
            break;
        if (first > last)
            return Damaged(QStringLiteral("a range of device %1 ends before it starts").arg(d.Name), line);
        if (!fileNumbers_ && step == 0)
            return Damaged(QStringLiteral("a range of device %1 has step 0").arg(d.Name), line + 3);
    }
    if (r_.Ended())
        return EndedEarly();
    return {};
}

} // namespace mdl
