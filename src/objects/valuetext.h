#pragma once
// Value display types and the texts of numeric values: digit tests, formatting
// and parsing by display type and width, the limit texts of a type, the checks
// and comparisons of typed value texts, and the small byte helpers of the
// panel formats. Every function works on its arguments alone.
//
// Texts come from users and stored records: nothing here has a fixed buffer or
// a length limit, and what does not read as a number gives an empty optional,
// false or 0 as stated per function, never an exception.
#include "objects/bigendian.h" // ka::ReverseBytes, the byte reversal of big-endian fields

#include <QString>
#include <QStringList>
#include <QStringView>
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// How a numeric value is shown and entered; one byte in objects, keys and page
// records. Functions take it as int because stored bytes may hold any value.
enum TDisplayType : std::uint8_t {
    dtUnsigned = 0, // unsigned decimal
    dtSigned = 1, // signed decimal
    dtHex = 2, // hexadecimal
    dtBcd = 3, // BCD: hex digits that are decimal digits
    dtAscii = 4,
    dtBinary = 5,
    dtOctal = 6, // never stored by a dialog
    dtFloat = 7, // 32-bit floating point; formatted as signed decimal
};

namespace ka {

// The value type as the value-entry dialogs list it, taken by CheckValueText
// and CompareValueTexts. It equals TDisplayType for 0..3 only.
enum TValueEntry : int {
    veUnsigned = 0,
    veSigned = 1,
    veHex = 2,
    veBcd = 3,
    veFloat = 4,
};

// --- digit tests (an empty text passes unless said otherwise) ---
bool IsDecDigits(QStringView text); // '0'-'9' only
bool IsDigitsOrUpper(QStringView text); // '0'-'9' and 'A'-'Z' only
bool IsHexText(QStringView text); // hex digits of either case only
bool IsOctText(QStringView text); // '0'-'7' only
// A leading '+', '-' or digit, then digits. An empty text fails; a sign alone passes.
bool IsSignedDecText(QStringView text);
// Decimal digits whose value is at most 65535 (16-bit) or 4294967295 (32-bit).
// An empty text fails.
bool IsUnsignedInRange(QStringView text, bool long32);
// IsSignedDecText and within -32768..32767 or -2147483648..2147483647. An
// empty text or a sign alone fails.
bool IsSignedInRange(QStringView text, bool long32);

// --- conversions ---
// 0-15 for an ASCII hex digit of either case, -1 for any other character.
int HexDigitValue(QChar c);
// The leading run of hex digits (either case); only the last eight digits
// count. 0 when the text does not begin with a hex digit.
std::uint32_t HexToUInt32(QStringView text);
// The leading run of hex digits with every digit counting; 0 when there is none.
double HexToDouble(QStringView text);
// The leading run of characters '0'-'9' read as an octal number, low 32
// bits; 0 when the text does not begin with a digit, empty when the run holds
// an 8 or a 9 (no octal number).
std::optional<std::int32_t> OctToInt(QStringView text);
// A signed decimal text ('+' or '-' then digits, within the signed 64-bit
// range), low 32 bits; empty when the text is no such number.
std::optional<std::int32_t> DecTextToInt(QStringView text);

// Byte of two upper-case hex digits; a character that is not '0'-'9' or 'A'-'F'
// is skipped without shifting (so "G7" gives 7).
std::uint8_t HexPairToByte(char first, char second);
// The two upper-case hex digits of b, high nibble first.
std::array<char, 2> ByteToHexPair(std::uint8_t b);
// Every blank among the first count characters becomes '0'.
void BlanksToZeros(QString& text, qsizetype count);

// Appends each UTF-16 unit of text as its high byte, then its low byte;
// returns the number of units.
qsizetype WideToBytesBE(QStringView text, std::vector<std::uint8_t>& out);

// --- value texts by display type ---
// 0 decimal of the whole 32-bit value; 1 and 7 signed decimal (a 16-bit value
// is its low 16 bits taken as signed); 2 and 3 upper-case hex digits, a 16-bit
// value keeps at most its last four; 6 octal of the whole value; other types
// give an empty text.
QString FormatValue(std::uint32_t value, int type, bool long32);
// Trimmed; an empty text reads as 0. Type 0: signed 64-bit decimal, low 32
// bits; 1 and 7: signed 32-bit decimal; 2 and 3: HexToUInt32 (BCD "1234" gives
// 0x1234). Empty when a decimal text is no number of its type, and for the
// types that are not parsed (4, 5, 6 and unknown ones).
std::optional<std::uint32_t> ParseValue(QStringView text, int type);
// The text a numeric display shows for a value, digits laid out by the
// object's counts: types 0 and 1 keep at most the last intDigits digits
// before a point and decDigits after it (a signed text starts with '+' or
// '-'; a value with too few digits gets zeros before its decimals); 2, 3 and
// 4 the last intDigits hex digits, type 2 with "H"; 5 binary digits with
// "B" (all 16 or 32 with leadingZeros, else up to the highest set bit, "0"
// for zero); 7 a sign and the integer's decimal digits in exponent form
// ("+1.234e+ 5"). leadingZeros pads the integer part of types 0 and 1 to
// intDigits. Other types give an empty text. Digit counts of any size only
// make the text longer.
QString DisplayValueText(std::uint32_t value, int type, bool long32, int intDigits, int decDigits, bool leadingZeros);
// Clears list, then adds FormatValue of each value in order.
void FillValueList(QStringList& list, std::span<const std::uint32_t> values, int type, bool long32);
// The lowest (isMax false) or highest value text of a type and width; empty
// for ASCII, binary, octal and unknown types.
QString LimitTexts(int type, bool long32, bool isMax);

// Whether text is a valid value of the entry type (TValueEntry) and width.
// With withDecimals the digits before and after a decimal point are counted
// against maxIntDigits and maxDecimals (a point fails when maxDecimals < 1)
// and the point and decimals are removed before the type test. Entry type 4
// takes any text.
bool CheckValueText(QStringView text, int entryType, bool long32, int maxIntDigits, int maxDecimals,
                    bool withDecimals);
// Whether text (blanks at both ends ignored) is a value of the display type
// (TDisplayType) and length (0 16-bit, 1 32-bit): unsigned decimal digits
// within the width, signed and float types a signed decimal within the width,
// hexadecimal one to 4 or 8 hex digits, BCD one to 4 or 8 decimal digits.
// Other types and lengths, an empty text and a bare sign fail. ParseValue and
// CompareValueTexts read every text it accepts.
bool ValRangeTest(QStringView text, int valueType, int valueLength);
// a >= b, both read by the entry type; with decimals >= 1 as floating values.
// False also when either text is no number of the type.
bool CompareValueTexts(QStringView a, QStringView b, int entryType, int decimals);

// --- fixed-point texts (the float entry of the numeric input) ---
// intPart and a signed fraction with `decimals` digits after the point; the
// integer digits zero-padded to width when zeroPad, which also pads the
// decimals; '+' in front of a positive number when plusSign.
QString FormatFixedPoint(int intPart, float fraction, int decimals, int width, bool zeroPad, bool plusSign);
// Whether text is a fixed-point number with at most intIndex + 1 integer
// digits and at most `decimals` decimals, within the signed 32-bit range.
bool CheckFixedPointText(int intIndex, int decimals, QStringView text);
// 0 when a > b, 1 when a = b, 2 when a < b; -1 when either text is no decimal
// number, so a caller that waits for one of the three refuses it.
int CompareDecimalTexts(QStringView a, QStringView b);

} // namespace ka
