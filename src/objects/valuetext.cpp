/*
 * Converts between numbers and their texts and checks typed texts before they are read. Signed and
 * unsigned decimal texts go through one strict reader, ReadInt64, and the callers then narrow the
 * result, either refusing what does not fit or keeping the low 32 bits. Hex digits are all judged
 * by HexDigitValue, except in HexPairToByte. On the way out FormatValue makes the bare digits and
 * DisplayValueText lays them out with sign, point, padding and suffix. The checks and comparisons
 * are built from the same readers, so a change in a reader reaches them too. No state is kept
 * between calls.
 */
#include "objects/valuetext.h"

#include "objects/kindrules.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace ka {

namespace {

// ASCII digits only. QChar::isDigit would also pass digits of other scripts, which the parsers
// below cannot read.
bool IsDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// An empty text passes, so a caller that needs at least one character has to test for that itself.
template <typename Pred> bool All(QStringView text, Pred pred)
{
    for (QChar c : text)
        if (!pred(c))
            return false;
    return true;
}

// '+' or '-' (optional), then one or more digits and nothing else, within the
// signed 64-bit range.
std::optional<std::int64_t> ReadInt64(QStringView text)
{
    bool negative = false;
    // The sign comes off first because std::from_chars refuses a leading '+'. Only one is removed,
    // so "+-5" fails the digit test that follows.
    if (!text.isEmpty() && (text.front() == u'+' || text.front() == u'-')) {
        negative = text.front() == u'-';
        text = text.mid(1);
    }
    if (text.isEmpty() || !All(text, IsDigit))
        return std::nullopt;
    // The minus goes back in front before parsing instead of negating the result: the magnitude of
    // -9223372036854775808 does not fit a signed 64-bit value.
    std::string digits = negative ? "-" : "";
    digits += text.toLatin1().toStdString();
    std::int64_t value = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // Only the range can still fail here, since the text is known to be digits:
    // "9223372036854775808" gives an empty result.
    if (ec != std::errc() || end != digits.data() + digits.size())
        return std::nullopt;
    return value;
}

// Reads wide and then narrows, so "2147483648" is refused and not wrapped to a negative number.
std::optional<std::int32_t> ReadInt32(QStringView text)
{
    const auto v = ReadInt64(text);
    if (!v || *v < std::numeric_limits<std::int32_t>::min() || *v > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return std::int32_t(*v);
}

// A finite decimal floating-point text: optional sign, digits with an optional
// point, optional exponent.
std::optional<double> ReadFloat(QStringView text)
{
    if (!text.isEmpty() && text.front() == u'+')
        text = text.mid(1);
    if (text.isEmpty() || text.front() == u'+')
        return std::nullopt;
    for (QChar c : text)
        if (c.unicode() > 0x7F)
            return std::nullopt;
    const std::string s = text.toLatin1().toStdString();
    double value = 0;
    // std::from_chars ignores the locale, so the decimal separator is a point on every system.
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value, std::chars_format::general);
    // The end test refuses trailing characters, as in "1.5x". The finite test is needed because
    // from_chars also reads "inf" and "nan" as numbers.
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// Toward zero, when the result fits 64 bits.
std::optional<std::int64_t> TruncToInt64(double v)
{
    // Written as a negated range so that NaN, which fails every ordered comparison, is refused as
    // well. Converting a double outside the 64-bit range to an integer is undefined, so this must
    // come before the cast.
    if (!(v > -9223372036854775808.0 && v < 9223372036854775808.0))
        return std::nullopt;
    return std::int64_t(v);
}

} // namespace

// --- digit tests ---

bool IsDecDigits(QStringView text) { return All(text, IsDigit); }

bool IsDigitsOrUpper(QStringView text)
{
    return All(text, [](QChar c) { return IsDigit(c) || (c >= u'A' && c <= u'Z'); });
}

bool IsHexText(QStringView text)
{
    return All(text, [](QChar c) { return HexDigitValue(c) >= 0; });
}

bool IsOctText(QStringView text)
{
    return All(text, [](QChar c) { return c >= u'0' && c <= u'7'; });
}

bool IsSignedDecText(QStringView text)
{
    if (text.isEmpty())
        return false;
    const QChar first = text.front();
    if (first != u'+' && first != u'-' && !IsDigit(first))
        return false;
    // For a one-character text the remainder is empty and passes, which is how a lone sign gets
    // through.
    return IsDecDigits(text.mid(1));
}

bool IsUnsignedInRange(QStringView text, bool long32)
{
    // The digit test has to come first: ReadInt64 alone would take "+5" or "-5". With digits only
    // the value cannot be negative, so the upper limit is enough.
    if (!IsDecDigits(text))
        return false;
    const auto v = ReadInt64(text);
    return v && *v <= (long32 ? 0xFFFFFFFFLL : 0xFFFFLL);
}

bool IsSignedInRange(QStringView text, bool long32)
{
    if (!IsSignedDecText(text))
        return false;
    // This read is what refuses a lone sign, which the test above lets pass.
    const auto v = ReadInt64(text);
    if (!v)
        return false;
    return long32 ? (*v >= std::numeric_limits<std::int32_t>::min() && *v <= std::numeric_limits<std::int32_t>::max())
                  : (*v >= -32768 && *v <= 32767);
}

// --- conversions ---

int HexDigitValue(QChar c)
{
    if (IsDigit(c))
        return c.unicode() - u'0';
    if (c >= u'A' && c <= u'F')
        return c.unicode() - u'A' + 10;
    if (c >= u'a' && c <= u'f')
        return c.unicode() - u'a' + 10;
    return -1;
}

// Stops at the first character that is no hex digit: "12G4" gives 0x12, and "123456789" gives
// 0x23456789 because the leading 1 is shifted out.
std::uint32_t HexToUInt32(QStringView text)
{
    std::uint32_t v = 0;
    for (QChar c : text) {
        const int d = HexDigitValue(c);
        if (d < 0)
            break;
        v = (v << 4) | std::uint32_t(d); // the digits before the last eight shift out
    }
    return v;
}

double HexToDouble(QStringView text)
{
    double v = 0;
    for (QChar c : text) {
        const int d = HexDigitValue(c);
        if (d < 0)
            break;
        // Multiplying in floating point loses no leading digit: nine F digits give 68719476735,
        // where HexToUInt32 keeps only eight of them. Beyond 53 significant bits the result is
        // rounded.
        v = v * 16 + d;
    }
    return v;
}

std::optional<std::int32_t> OctToInt(QStringView text)
{
    std::uint32_t v = 0; // unsigned, so a long run wraps instead of overflowing
    for (QChar c : text) {
        // Any character that is no decimal digit ends the number, while an 8 or 9 makes it
        // invalid: "12x" gives 10, "18" gives an empty result.
        if (!IsDigit(c))
            break;
        const std::uint32_t digit = c.unicode() - u'0';
        if (digit > 7)
            return std::nullopt;
        v = v * 8 + digit;
    }
    return std::int32_t(v);
}

std::optional<std::int32_t> DecTextToInt(QStringView text)
{
    const auto v = ReadInt64(text);
    if (!v)
        return std::nullopt;
    // The cast through unsigned keeps the low 32 bits, so "4294967295" gives -1. Use ReadInt32
    // where such a text has to be refused.
    return std::int32_t(std::uint32_t(*v));
}

std::uint8_t HexPairToByte(char first, char second)
{
    unsigned v = 0;
    // Lower-case letters are skipped here, unlike in HexDigitValue: "A5" gives 0xA5, but "a5"
    // gives 5.
    for (char c : {first, second}) {
        if (c >= '0' && c <= '9')
            v = v * 16 + unsigned(c - '0');
        else if (c >= 'A' && c <= 'F')
            v = v * 16 + unsigned(c - 'A' + 10);
    }
    return std::uint8_t(v);
}

std::array<char, 2> ByteToHexPair(std::uint8_t b)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    // Exactly two characters with no terminating zero, so the result cannot be used as a C string.
    return {digits[b >> 4], digits[b & 15]};
}

void BlanksToZeros(QString& text, qsizetype count)
{
    // A count beyond the end is cut to the text, and a negative one changes nothing. Blanks
    // between digits are replaced too: " 1 2" with count 3 becomes "0102".
    const qsizetype n = std::min(count, text.size());
    for (qsizetype i = 0; i < n; ++i)
        if (text[i] == u' ')
            text[i] = u'0';
}

// What out already holds stays in front. The result counts units, so it is half the number of
// bytes added.
qsizetype WideToBytesBE(QStringView text, std::vector<std::uint8_t>& out)
{
    out.reserve(out.size() + 2 * std::size_t(text.size()));
    for (QChar c : text) {
        out.push_back(std::uint8_t(c.unicode() >> 8));
        out.push_back(std::uint8_t(c.unicode()));
    }
    return text.size();
}

// --- value texts by display type ---

QString FormatValue(std::uint32_t value, int type, bool long32)
{
    switch (type) {
    case dtUnsigned:
        return QString::number(value);
    case dtSigned:
    case dtFloat:
        // The cast picks the sign bit of the width: 0xFFFF shows as -1 at 16 bits and as 65535 at
        // 32 bits.
        return long32 ? QString::number(std::int32_t(value)) : QString::number(std::int16_t(value));
    case dtHex:
    case dtBcd: {
        QString digits = QString::number(value, 16).toUpper();
        // Cutting the text, not the value, keeps zeros that were inside the number: 0x10005 gives
        // "0005" at 16 bits, while the value 5 gives "5".
        if (!long32 && digits.size() > 4)
            digits = digits.right(4);
        return digits;
    }
    case dtOctal:
        return QString::number(value, 8);
    default:
        return {};
    }
}

std::optional<std::uint32_t> ParseValue(QStringView text, int type)
{
    text = text.trimmed();
    switch (type) {
    case dtUnsigned: {
        if (text.isEmpty())
            return 0;
        // The 64-bit read admits the whole unsigned range and negative texts alike: "4294967295"
        // and "-1" both give 0xFFFFFFFF.
        const auto v = ReadInt64(text);
        if (!v)
            return std::nullopt;
        return std::uint32_t(*v);
    }
    case dtSigned:
    case dtFloat: {
        if (text.isEmpty())
            return 0;
        // The narrower read refuses "4294967295" here, although the unsigned case takes it.
        const auto v = ReadInt32(text);
        if (!v)
            return std::nullopt;
        return std::uint32_t(*v);
    }
    case dtHex:
    case dtBcd:
        // This case cannot fail: a text that does not start with a hex digit gives 0. A caller
        // that must tell bad input from zero has to check the text beforehand, for example with
        // ValRangeTest.
        return HexToUInt32(text);
    default:
        return std::nullopt;
    }
}

namespace {

// Decimal digits placed around a point: the last decDigits digits after it,
// at most the last intDigits before it.
QString PlaceDecimals(QString digits, int intDigits, int decDigits, bool leadingZeros)
{
    QString fraction;
    if (decDigits > 0) {
        // Pads until at least one digit stays in front of the point. For "5" with decDigits 2 two
        // zeros are added, "005", which splits into "0" and ".05".
        if (digits.size() <= decDigits)
            digits = QString(decDigits + 1 - digits.size(), u'0') + digits;
        fraction = QStringLiteral(".") + digits.right(decDigits);
        digits.chop(decDigits);
    }
    // High digits that do not fit are dropped without a mark: "12345" with intDigits 3 and
    // decDigits 1 gives "234.5". This must follow the split, or decimals would be counted as
    // integer digits.
    digits = digits.right(intDigits);
    if (leadingZeros && digits.size() < intDigits)
        digits = QString(intDigits - digits.size(), u'0') + digits;
    return digits + fraction;
}

} // namespace

QString DisplayValueText(std::uint32_t value, int type, bool long32, int intDigits, int decDigits, bool leadingZeros)
{
    // Negative counts become 0 because QString::right returns the whole text for a negative
    // length, which would switch the digit limit off.
    intDigits = std::max(0, intDigits);
    decDigits = std::max(0, decDigits);
    switch (type) {
    case dtUnsigned:
        return PlaceDecimals(FormatValue(value, dtUnsigned, long32), intDigits, decDigits, leadingZeros);
    case dtSigned: {
        QString digits = FormatValue(value, dtSigned, long32);
        const bool negative = digits.startsWith(u'-');
        // The sign is set aside so that it does not count as a digit and padding lands behind it:
        // -5 with three digits and leading zeros gives "-005". Zero is shown with '+'.
        if (negative)
            digits.remove(0, 1);
        return (negative ? QStringLiteral("-") : QStringLiteral("+")) +
               PlaceDecimals(digits, intDigits, decDigits, leadingZeros);
    }
    case dtHex:
    case dtBcd:
    case dtAscii: {
        // Always asks for the 32-bit form, so intDigits alone decides how many digits remain:
        // 0x12345 with intDigits 4 gives "2345", then "H" for the hex type.
        QString digits = FormatValue(value, dtHex, true);
        if (digits.size() < intDigits)
            digits = QString(intDigits - digits.size(), u'0') + digits;
        digits = digits.right(intDigits);
        if (type == dtHex)
            digits += u'H';
        return digits;
    }
    case dtBinary: {
        // A 32-bit value shows its high half too.
        const int bits = long32 ? 32 : 16;
        const std::uint32_t shown = long32 ? value : (value & 0xFFFFu);
        int count = bits;
        if (!leadingZeros) {
            count = 1;
            // Looks for the highest set bit but never tests bit 0, so count stays 1 for zero and
            // the result is "0B". For 5 bit 2 is found, count is 3 and the text is "101B".
            for (int b = bits - 1; b > 0; --b)
                if ((shown >> b) & 1u) {
                    count = b + 1;
                    break;
                }
        }
        QString text;
        text.reserve(count + 1);
        for (int b = count - 1; b >= 0; --b)
            text += (shown >> b) & 1u ? u'1' : u'0';
        return text + u'B';
    }
    case dtFloat: {
        // Widened to 64 bits so that negating -2147483648 does not overflow.
        const std::int64_t whole = std::int32_t(value);
        // The exponent is the digit count less one, and digits after the fourth are cut, not
        // rounded: 12345 gives "+1.234e+ 4". The digit counts and the width play no part in this
        // form.
        const QString digits = QString::number(whole < 0 ? -whole : whole);
        return QString((value & 0x80000000u) ? u'-' : u'+') + digits.left(1) + u'.' + digits.mid(1, 3) + u'e' + u'+' +
               QString::asprintf("%2d", int(digits.size() - 1));
    }
    default:
        return {};
    }
}

void FillValueList(QStringList& list, std::span<const std::uint32_t> values, int type, bool long32)
{
    list.clear();
    list.reserve(qsizetype(values.size()));
    for (std::uint32_t v : values)
        list.append(FormatValue(v, type, long32));
}

QString LimitTexts(int type, bool long32, bool isMax)
{
    switch (type) {
    case dtUnsigned:
        return isMax ? (long32 ? QStringLiteral("4294967295") : QStringLiteral("65535")) : QStringLiteral("0");
    case dtSigned:
    case dtFloat:
        if (isMax)
            return long32 ? QStringLiteral("2147483647") : QStringLiteral("32767");
        return long32 ? QStringLiteral("-2147483648") : QStringLiteral("-32768");
    case dtHex:
        return isMax ? (long32 ? QStringLiteral("FFFFFFFF") : QStringLiteral("FFFF")) : QStringLiteral("0");
    case dtBcd:
        // All nines, since each hex digit of a BCD value holds one decimal digit. ParseValue turns
        // "9999" into 0x9999, not into the number 9999.
        return isMax ? (long32 ? QStringLiteral("99999999") : QStringLiteral("9999")) : QStringLiteral("0");
    default:
        return {};
    }
}

bool CheckValueText(QStringView text, int entryType, bool long32, int maxIntDigits, int maxDecimals,
                    bool withDecimals)
{
    QString t = text.trimmed().toString().toUpper();
    if (withDecimals) {
        // Only for these two types is the sign left out of the digit count. For "-12.50" the point
        // is at index 3, which leaves 2 integer digits and 2 decimals.
        const bool hasSign = !t.isEmpty() && (t.front() == u'+' || t.front() == u'-')
            && (entryType == veSigned || entryType == veFloat);
        const qsizetype point = t.indexOf(u'.');
        qsizetype intDigits = point < 0 ? t.size() : point;
        if (hasSign)
            --intDigits;
        if (point >= 0) {
            const QStringView decimals = QStringView(t).mid(point + 1);
            // The decimals are digits; nothing else reads them.
            if (maxDecimals < 1 || decimals.size() > maxDecimals || !IsDecDigits(decimals))
                return false;
        }
        if (intDigits > maxIntDigits)
            return false;
        // From here on the type test sees only the integer part. The point has to go, because the
        // digit tests below would refuse it.
        if (point >= 0)
            t.truncate(point);
    }
    const qsizetype maxDigits = MaxValueDigits(dtHex, long32);
    switch (entryType) {
    case veUnsigned:
        return IsUnsignedInRange(t, long32);
    case veSigned:
        return IsSignedInRange(t, long32);
    case veHex:
        // An empty text passes here and in the BCD case, so a caller that requires a value must
        // refuse it first, as ValRangeTest does.
        return IsHexText(t) && t.size() <= maxDigits;
    case veBcd:
        return IsDecDigits(t) && t.size() <= maxDigits;
    case veFloat:
        return true;
    default:
        return false;
    }
}

bool ValRangeTest(QStringView text, int valueType, int valueLength)
{
    const QStringView trimmed = text.trimmed();
    if (trimmed.isEmpty() || (valueLength != 0 && valueLength != 1))
        return false;
    const bool long32 = valueLength == 1;
    // Display types and entry types are different numberings, so the type is mapped and never
    // passed on: dtAscii and veFloat are both 4. dtFloat goes to veSigned because veFloat would
    // accept any text.
    switch (valueType) {
    case dtUnsigned:
        return CheckValueText(trimmed, veUnsigned, long32, 0, 0, false);
    case dtSigned:
    case dtFloat:
        return CheckValueText(trimmed, veSigned, long32, 0, 0, false);
    case dtHex:
        return CheckValueText(trimmed, veHex, long32, 0, 0, false);
    case dtBcd:
        return CheckValueText(trimmed, veBcd, long32, 0, 0, false);
    default:
        return false;
    }
}

bool CompareValueTexts(QStringView a, QStringView b, int entryType, int decimals)
{
    a = a.trimmed();
    b = b.trimmed();
    if (decimals < 1) {
        switch (entryType) {
        case veUnsigned: {
            const auto x = ReadInt64(a), y = ReadInt64(b);
            // Compared as unsigned 32-bit values, so "4294967295" ranks above "1" and does not
            // turn into -1.
            return x && y && std::uint32_t(*x) >= std::uint32_t(*y);
        }
        case veSigned:
        case veFloat: {
            const auto x = ReadInt32(a), y = ReadInt32(b);
            return x && y && *x >= *y;
        }
        case veHex:
            return HexToUInt32(a) >= HexToUInt32(b);
        case veBcd: {
            // Decimal reading orders BCD texts just as their hex digits would, and eight digits,
            // at most 99999999, stay within the signed range.
            const auto x = DecTextToInt(a), y = DecTextToInt(b);
            return x && y && *x >= *y;
        }
        default:
            return false;
        }
    }
    const auto x = ReadFloat(a), y = ReadFloat(b);
    if (!x || !y)
        return false;
    switch (entryType) {
    case veUnsigned: {
        const auto i = TruncToInt64(*x), j = TruncToInt64(*y);
        return i && j && std::uint32_t(*i) >= std::uint32_t(*j);
    }
    case veSigned:
    case veFloat:
        return float(*x) >= float(*y);
    // Hexadecimal and BCD entries end here too whenever decimals is 1 or more, whatever the texts
    // hold.
    default:
        return false;
    }
}

// --- fixed-point texts ---

QString FormatFixedPoint(int intPart, float fraction, int decimals, int width, bool zeroPad, bool plusSign)
{
    if (!std::isfinite(fraction))
        fraction = 0; // a damaged record field
    QString intText = QString::number(intPart);
    // A number between -1 and 0 has an intPart of 0, which carries no sign, so the fraction must
    // supply it: 0 and -0.5 give "-0.5".
    bool negative = fraction < 0;
    if (intText.startsWith(u'-')) {
        negative = true;
        // Dropping the minus from the text avoids negating intPart, which would overflow for the
        // lowest int.
        intText.remove(0, 1);
    }

    QString fracDigits;
    if (decimals > 0) {
        // Scaled step by step in single precision, so that 0.05 scales to
        // exactly 5. From 2^24 on the value is a whole number and further
        // steps would only append zeros, which are dropped below anyway.
        float scaled = fraction;
        int step = 0;
        for (; step < decimals && std::fabs(scaled) < 16777216.0f; ++step)
            scaled *= 10.0f;
        fracDigits = QString::number(std::fabs(std::ceil(double(scaled))), 'f', 0);
        // Steps skipped by the early stop count as digits already present. For 0.5 with 10
        // decimals the loop stops after 8 steps at 50000000, and 8 + 2 is 10, so no zeros are put
        // in front. For 0.05 with 2 decimals "5" becomes "05".
        const qsizetype shown = fracDigits.size() + (decimals - step);
        if (shown < decimals)
            fracDigits.prepend(QString(decimals - shown, u'0'));
        // Trailing zeros go in every case and come back below only with zeroPad: 0.5 with 2
        // decimals ends as ".5" or ".50". A zero fraction leaves nothing, and without zeroPad the
        // point is then omitted as well.
        while (fracDigits.endsWith(u'0'))
            fracDigits.chop(1);
    }

    // The width covers integer digits only, so a sign makes the result one character longer.
    if (zeroPad && intText.size() < width)
        intText.prepend(QString(width - intText.size(), u'0'));
    QString out;
    if (negative)
        out = QStringLiteral("-");
    else if (plusSign)
        out = QStringLiteral("+");
    out += intText;
    if (decimals > 0) {
        if (zeroPad || !fracDigits.isEmpty())
            out += u'.';
        if (zeroPad && fracDigits.size() < decimals)
            fracDigits.append(QString(decimals - fracDigits.size(), u'0'));
        out += fracDigits;
    }
    return out;
}

bool CheckFixedPointText(int intIndex, int decimals, QStringView text)
{
    const qsizetype len = text.size();
    if (len == 0)
        return false;
    const qsizetype point = text.indexOf(u'.') + 1; // 1-based, 0 when none
    const bool hasSign = text.front() == u'+' || text.front() == u'-';
    if (!IsDigit(text.front()) && !(hasSign && len >= 2))
        return false;
    // The room for the sign and the integer digits together. With intIndex 2 there are 3 places,
    // or 4 with a sign, so "123" and "+123" fit and "1234" does not.
    const qsizetype places = qsizetype(intIndex) + 1 + (hasSign ? 1 : 0); // a sign takes one more place
    const qsizetype after = len - point;
    if (after > places)
        return false;
    // A point needs at least one and at most `decimals` digits after it; with
    // no decimals allowed, a point fails (the text would not read as a whole
    // number later).
    if (point != 0 && !(point > 1 && after >= 1 && after <= decimals && point <= places + 1))
        return false;

    const QStringView intText = point ? text.left(point - 1) : text;
    const QStringView fracText = point ? text.mid(point) : QStringView();
    if (!IsDecDigits(fracText))
        return false;
    // This also demands an integer digit: for "-.5" the integer text is a lone sign, which does
    // not read.
    const auto v = ReadInt64(intText);
    if (!v)
        return false;
    constexpr std::int64_t lo = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t hi = std::numeric_limits<std::int32_t>::max();
    // At the very limits a nonzero fraction would step outside the range: "2147483647.0" passes,
    // "2147483647.5" does not.
    const bool fracAboveZero = !All(fracText, [](QChar c) { return c == u'0'; });
    return fracAboveZero ? (*v > lo && *v < hi) : (*v >= lo && *v <= hi);
}

namespace {

// Brings texts of equal value to one form for the two part readers: "+007.50" becomes "7.5" and
// "-0.50" becomes "-.5". It does not validate; other characters stay in and make the readers fail.
QString NormalizeDecimalText(QStringView text)
{
    const bool negative = text.startsWith(u'-');
    if (text.startsWith(u'-') || text.startsWith(u'+'))
        text = text.mid(1);
    while (text.startsWith(u'0'))
        text = text.mid(1);
    QString rest = text.isEmpty() ? QStringLiteral("0") : text.toString();
    // Trailing zeros may go only behind a point, otherwise "100" would shrink to "1".
    if (rest.contains(u'.')) {
        while (rest.endsWith(u'0'))
            rest.chop(1);
        if (rest == QStringLiteral("."))
            rest = QStringLiteral("0");
    }
    return negative ? QStringLiteral("-") + rest : rest;
}

std::optional<std::int64_t> IntPartValue(QStringView normalized)
{
    const qsizetype point = normalized.indexOf(u'.');
    QStringView intText = point < 0 ? normalized : normalized.left(point);
    const QStringView digits = intText.startsWith(u'-') ? intText.mid(1) : intText;
    // Normalizing removes a zero in front of the point, so ".5" and "-.5" have no integer digits
    // and count as 0 here.
    if (digits.isEmpty())
        return 0;
    return ReadInt64(intText);
}

std::optional<float> FracPartValue(QStringView normalized)
{
    const qsizetype point = normalized.indexOf(u'.');
    const QStringView digits = point < 0 ? QStringView() : normalized.mid(point + 1);
    // A second point fails this test, so "1.2.3" is refused.
    if (!IsDecDigits(digits))
        return std::nullopt;
    if (digits.isEmpty())
        return 0.0f;
    const auto v = ReadFloat(QString(QStringLiteral("0.") + digits.toString()));
    if (!v)
        return std::nullopt;
    // The fraction takes the sign of the whole text, so parts of negative numbers order correctly:
    // -1.25 and -1.5 share the integer part -1, and -0.25 is above -0.5.
    return normalized.startsWith(u'-') ? -float(*v) : float(*v);
}

} // namespace

int CompareDecimalTexts(QStringView a, QStringView b)
{
    const QString na = NormalizeDecimalText(a), nb = NormalizeDecimalText(b);
    const auto ia = IntPartValue(na), ib = IntPartValue(nb);
    const auto fa = FracPartValue(na), fb = FracPartValue(nb);
    if (!ia || !ib || !fa || !fb)
        return -1;
    // Unequal integer parts decide alone and are compared exactly. The fractions count only on a
    // tie, as with "-0.5" and "0.5", whose integer parts are both 0.
    if (*ia != *ib)
        return *ia > *ib ? 0 : 2;
    if (*fa == *fb)
        return 1;
    return *fa > *fb ? 0 : 2;
}

} // namespace ka
