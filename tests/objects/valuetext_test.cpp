/*
 * Checks the helpers in ka that turn stored numbers into text and typed text into numbers, along
 * with the syntax, range and digit count tests in between. Most tests are tables of inputs and
 * results, many of them at the edges of 16, 32 and 64 bits. Several functions accept different
 * texts for the same type: a parser may read an empty text as 0 that a range test refuses. A
 * caller therefore has to check before it parses, and the round trips here tie the two sides
 * together.
 */
#include "objects/valuetext.h"

#include "common/bytes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

using namespace ka;
using testing_bytes::ToHex;

namespace {

struct FormatCase {
    std::uint32_t value;
    int type;
    bool long32;
    const char* text;
};

} // namespace

TEST(ValueText, FormatValueByTypeAndWidth)
{
    // Signed and float values are read from the low 16 bits when long32 is false, so 0x8000
    // becomes -32768, while with long32 0xFFFF stays 65535. Hex and BCD drop the upper half:
    // 0x12345678 shows as 5678. Unsigned and octal ignore the width. Types without a number format
    // give an empty text, not an error.
    const FormatCase cases[] = {
        {0, dtUnsigned, false, "0"},
        {0xFFFF, dtUnsigned, false, "65535"},
        {0x12345, dtUnsigned, false, "74565"}, // unsigned shows the whole value
        {0xFFFFFFFF, dtUnsigned, true, "4294967295"},
        {0xFFFF, dtSigned, false, "-1"},
        {0xFFFF, dtSigned, true, "65535"},
        {0x8000, dtSigned, false, "-32768"},
        {0x12347FFF, dtSigned, false, "32767"}, // only the low 16 bits count
        {0xFFFFFFFF, dtSigned, true, "-1"},
        {0x80000000, dtSigned, true, "-2147483648"},
        {0xFFFE, dtFloat, false, "-2"},
        {0x12345, dtHex, false, "2345"},
        {0x12345, dtHex, true, "12345"},
        {0xABCDEF, dtHex, true, "ABCDEF"},
        {0x12, dtHex, false, "12"}, // no padding
        {0, dtHex, false, "0"},
        {0x1234, dtBcd, false, "1234"},
        {0x12345678, dtBcd, false, "5678"},
        {0x12345678, dtBcd, true, "12345678"},
        {8, dtOctal, false, "10"},
        {0xFFFFFFFF, dtOctal, false, "37777777777"},
        {65, dtAscii, false, ""},
        {5, dtBinary, true, ""},
        {5, 8, false, ""},
        {5, -1, false, ""},
        {5, 255, true, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatValue(c.value, c.type, c.long32), QString::fromLatin1(c.text))
            << c.value << " type " << c.type << " long32 " << c.long32;

    // The old entry has to go: the list is replaced, not extended.
    QStringList list{"stale"};
    const std::uint32_t values[] = {1, 0xFFFF, 0x1A};
    FillValueList(list, values, dtSigned, false);
    EXPECT_EQ(list, QStringList({"1", "-1", "26"}));
}

TEST(ValueText, ParseValueByType)
{
    struct Case {
        const char* text;
        int type;
        std::optional<std::uint32_t> value;
    };
    // Empty or blank text reads as 0 for these types, while a type without a parser gives nullopt.
    // BCD digits are taken as hex digits, so 1234 becomes 0x1234 and not 1234. Unsigned text is
    // read in 64 bits and cut to the low 32, which turns 4294967296 into 0 and -1 into 0xFFFFFFFF.
    // Signed text must fit 32 bits. Decimal readers refuse a stray character, where hex stops in
    // front of it.
    const Case cases[] = {
        {"", dtUnsigned, 0},
        {"", dtSigned, 0},
        {"  ", dtHex, 0},
        {"", dtBcd, 0},
        {"", dtFloat, 0},
        {" 1A ", dtHex, 26},
        {"ff", dtHex, 255},
        {"0099", dtBcd, 0x99},
        {"1234", dtBcd, 0x1234},
        {"123456789", dtHex, 0x23456789}, // the last eight digits count
        {"1G", dtHex, 1}, // the leading run of hex digits
        {"65535", dtUnsigned, 0xFFFF},
        {"4294967295", dtUnsigned, 0xFFFFFFFF},
        {"4294967296", dtUnsigned, 0}, // 64-bit read, low 32 bits kept
        {"-1", dtUnsigned, 0xFFFFFFFF},
        {"99999999999999999999", dtUnsigned, std::nullopt}, // beyond 64 bits
        {"12x", dtUnsigned, std::nullopt},
        {"1 2", dtUnsigned, std::nullopt},
        {"-32768", dtSigned, 0xFFFF8000},
        {"+5", dtSigned, 5},
        {"-2147483648", dtSigned, 0x80000000},
        {"2147483648", dtSigned, std::nullopt}, // beyond signed 32 bits
        {"-", dtSigned, std::nullopt},
        {"1.5", dtFloat, std::nullopt},
        {"\xD9\xA3", dtUnsigned, std::nullopt}, // a digit of another script
        {"5", dtAscii, std::nullopt},
        {"5", dtBinary, std::nullopt},
        {"5", dtOctal, std::nullopt},
        {"5", 99, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseValue(QString::fromUtf8(c.text), c.type), c.value) << c.text << " type " << c.type;
}

TEST(ValueText, LimitTextsAndTheirValues)
{
    struct Case {
        int type;
        const char *min16, *max16, *min32, *max32;
    };
    // The columns are minimum and maximum for 16 bits, then for 32 bits. Float shares the limits
    // of signed, and types without a numeric range give empty texts.
    const Case cases[] = {
        {dtUnsigned, "0", "65535", "0", "4294967295"},
        {dtSigned, "-32768", "32767", "-2147483648", "2147483647"},
        {dtFloat, "-32768", "32767", "-2147483648", "2147483647"},
        {dtHex, "0", "FFFF", "0", "FFFFFFFF"},
        {dtBcd, "0", "9999", "0", "99999999"},
        {dtAscii, "", "", "", ""},
        {dtBinary, "", "", "", ""},
        {dtOctal, "", "", "", ""},
        {-3, "", "", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LimitTexts(c.type, false, false), c.min16) << c.type;
        EXPECT_EQ(LimitTexts(c.type, false, true), c.max16) << c.type;
        EXPECT_EQ(LimitTexts(c.type, true, false), c.min32) << c.type;
        EXPECT_EQ(LimitTexts(c.type, true, true), c.max32) << c.type;
    }
    // Every limit reads back and passes the value check of its own type and width.
    for (int type : {dtUnsigned, dtSigned, dtHex, dtBcd})
        for (bool long32 : {false, true})
            for (bool isMax : {false, true}) {
                const QString limit = LimitTexts(type, long32, isMax);
                EXPECT_TRUE(ParseValue(limit, type).has_value()) << limit.toStdString();
                // The digit limits of 0 have no effect because decimals are not asked for.
                EXPECT_TRUE(CheckValueText(limit, type, long32, 0, 0, false)) << limit.toStdString();
            }
    // A parsed 16-bit minimum is sign-extended to 32 bits, and formatting uses the low half again,
    // so the text survives the round trip.
    EXPECT_EQ(ParseValue(LimitTexts(dtSigned, false, false), dtSigned), 0xFFFF8000u);
    EXPECT_EQ(FormatValue(*ParseValue(LimitTexts(dtSigned, false, false), dtSigned), dtSigned, false), "-32768");
}

TEST(ValueText, DigitTests)
{
    struct Case {
        bool (*test)(QStringView);
        const char* name;
        const char* text;
        bool pass;
    };
    // Empty text passes the digit tests because it holds no wrong character, so a caller that
    // needs a number must check for it separately. The signed test refuses empty text but passes a
    // lone sign, which is not a number yet either.
    const Case cases[] = {
        {IsDecDigits, "dec", "", true},
        {IsDecDigits, "dec", "0123456789", true},
        {IsDecDigits, "dec", "12a", false},
        {IsDecDigits, "dec", "-1", false},
        {IsDecDigits, "dec", "\xD9\xA3", false}, // not an ASCII digit
        {IsDigitsOrUpper, "upper", "", true},
        {IsDigitsOrUpper, "upper", "AZ09", true},
        {IsDigitsOrUpper, "upper", "Ab", false},
        {IsDigitsOrUpper, "upper", "A B", false},
        {IsHexText, "hex", "", true},
        {IsHexText, "hex", "09afAF", true},
        {IsHexText, "hex", "1G", false},
        {IsOctText, "oct", "", true},
        {IsOctText, "oct", "01234567", true},
        {IsOctText, "oct", "8", false},
        {IsSignedDecText, "signed", "", false},
        {IsSignedDecText, "signed", "-", true},
        {IsSignedDecText, "signed", "+", true},
        {IsSignedDecText, "signed", "-12", true},
        {IsSignedDecText, "signed", "12", true},
        {IsSignedDecText, "signed", "1-2", false},
        {IsSignedDecText, "signed", "--1", false},
        {IsSignedDecText, "signed", " 1", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.test(QString::fromUtf8(c.text)), c.pass) << c.name << " '" << c.text << "'";
}

TEST(ValueText, RangeTests)
{
    struct Case {
        const char* text;
        bool long32;
        bool unsignedOk;
        bool signedOk;
    };
    // Unlike the digit tests, these need a complete number, so empty text and a lone sign fail. A
    // plus sign is accepted for signed values but not for unsigned ones. Leading zeros do not
    // count against the range: 000065535 still fits 16 bits. Numbers beyond 64 bits have to fail
    // and not wrap into the range.
    const Case cases[] = {
        {"65535", false, true, false},
        {"65536", false, false, false},
        {"4294967296", false, false, false},
        {"4294967295", true, true, false},
        {"4294967296", true, false, false},
        {"000065535", false, true, false}, // leading zeros are digits
        {"32767", false, true, true},
        {"32768", false, true, false},
        {"-32768", false, false, true},
        {"-32769", false, false, false},
        {"+32767", false, false, true},
        {"2147483647", true, true, true},
        {"-2147483648", true, false, true},
        {"-2147483649", true, false, false},
        {"99999999999999999999", true, false, false}, // beyond 64 bits
        {"", false, false, false},
        {"-", true, false, false},
        {"1x", true, false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsUnsignedInRange(QString::fromLatin1(c.text), c.long32), c.unsignedOk) << c.text << " " << c.long32;
        EXPECT_EQ(IsSignedInRange(QString::fromLatin1(c.text), c.long32), c.signedOk) << c.text << " " << c.long32;
    }
}

TEST(ValueText, CheckValueTextByEntryType)
{
    struct Case {
        const char* text;
        int entry;
        bool long32;
        int maxInt, maxDec;
        bool withDecimals;
        bool valid;
    };
    // Without decimals the two digit limits are ignored, which is why 0 and 0 let 65535 pass, and
    // a float entry accepts any text. With decimals the digits on each side of the point are
    // counted without the sign: -12.25 has two decimals and fails a limit of one. The integer part
    // must still fit the type, so 40000.5 fails as a signed 16-bit value although its five digits
    // are allowed.
    const Case cases[] = {
        // type and range only
        {" 65535 ", veUnsigned, false, 0, 0, false, true},
        {"65536", veUnsigned, false, 0, 0, false, false},
        {"65536", veUnsigned, true, 0, 0, false, true},
        {"-1", veUnsigned, true, 0, 0, false, false},
        {"-32768", veSigned, false, 0, 0, false, true},
        {"40000", veSigned, false, 0, 0, false, false},
        {"ffff", veHex, false, 0, 0, false, true}, // upper-cased before the test
        {"12345", veHex, false, 0, 0, false, false}, // five hex digits for 16 bits
        {"12345678", veHex, true, 0, 0, false, true},
        {"123456789", veHex, true, 0, 0, false, false},
        {"9999", veBcd, false, 0, 0, false, true},
        {"99999", veBcd, false, 0, 0, false, false},
        {"12A", veBcd, true, 0, 0, false, false},
        {"anything at all", veFloat, false, 0, 0, false, true},
        {"1", 5, false, 0, 0, false, false},
        {"1", -1, false, 0, 0, false, false},
        // digit counts
        {"12345", veUnsigned, true, 5, 0, true, true},
        {"123456", veUnsigned, true, 5, 0, true, false},
        {"-12345", veSigned, true, 5, 0, true, true}, // the sign is not counted
        {"+1234", veUnsigned, true, 5, 0, true, false}, // ...but unsigned has no sign
        {"12.5", veUnsigned, true, 5, 0, true, false}, // no decimals asked: a point fails
        {"12.5", veSigned, true, 2, 1, true, true},
        {"-12.25", veSigned, true, 2, 1, true, false}, // two decimals, one allowed
        {"123.5", veSigned, true, 2, 1, true, false},
        {"12.", veSigned, true, 2, 1, true, true},
        {"1.x", veSigned, true, 2, 1, true, false},
        {"-1.5", veFloat, true, 1, 1, true, true},
        {"-12.5", veFloat, true, 1, 1, true, false},
        {"40000.5", veSigned, false, 5, 1, true, false}, // the integer part is range-tested
        {"12", veUnsigned, false, 255, 255, true, true}, // a digit count from a record byte
        {"12", veUnsigned, false, -1, 0, true, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CheckValueText(QString::fromLatin1(c.text), c.entry, c.long32, c.maxInt, c.maxDec, c.withDecimals),
                  c.valid)
            << "'" << c.text << "' entry " << c.entry << " long32 " << c.long32 << " int " << c.maxInt << " dec "
            << c.maxDec << " with " << c.withDecimals;

    // A text of 100000 digits has to be turned down in both modes, although its digit limit is the
    // largest a byte can hold.
    const QString longText(100000, u'9');
    EXPECT_FALSE(CheckValueText(longText, veUnsigned, true, 255, 0, false));
    EXPECT_FALSE(CheckValueText(longText, veUnsigned, true, 255, 0, true));
}

TEST(ValueText, CompareValueTexts)
{
    struct Case {
        const char *a, *b;
        int entry;
        int decimals;
        // True means that a is at least b. False also covers texts that cannot be read, so it does
        // not prove that a is smaller.
        bool ge;
    };
    // Without decimals the texts go by their parsed 32-bit values: 4294967296 becomes 0 and loses
    // against 1, and BCD 0099 is below 100 because 0x99 is below 0x100. With decimals an unsigned
    // entry compares whole parts, so 12.9 and 12.1 are equal, while signed and float keep the
    // fraction. Infinite values, NaN and values too large for 64 bits give false, as does hex with
    // decimals.
    const Case cases[] = {
        {"65535", "0", veUnsigned, 0, true},
        {"0", "1", veUnsigned, 0, false},
        {" 7 ", "7", veUnsigned, 0, true},
        {"4294967295", "1", veUnsigned, 0, true},
        {"4294967296", "1", veUnsigned, 0, false}, // low 32 bits: 0 < 1
        {"-1", "-2", veSigned, 0, true},
        {"-2", "1", veSigned, 0, false},
        {"-2147483648", "2147483647", veSigned, 0, false},
        {"2147483648", "0", veSigned, 0, false}, // no signed 32-bit number
        {"5", "-5", veFloat, 0, true},
        {"FFFF", "FFFE", veHex, 0, true},
        {"ff", "100", veHex, 0, false},
        {"9999", "0", veBcd, 0, true},
        {"0099", "100", veBcd, 0, false},
        {"1", "0", 5, 0, false},
        {"x", "0", veUnsigned, 0, false},
        {"0", "x", veSigned, 0, false},
        // with decimals
        {"12.9", "12.1", veUnsigned, 1, true}, // both truncate to 12
        {"12.1", "13", veUnsigned, 1, false},
        {"-1.5", "-1.25", veSigned, 2, false},
        {"1.5", "1.50", veSigned, 2, true},
        {"2.5", "-3", veFloat, 1, true},
        {"1e30", "0", veUnsigned, 1, false}, // beyond 64 bits when truncated
        {"nan", "0", veSigned, 1, false},
        {"inf", "0", veSigned, 1, false},
        {"1.5", "0", veHex, 1, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CompareValueTexts(QString::fromLatin1(c.a), QString::fromLatin1(c.b), c.entry, c.decimals), c.ge)
            << c.a << " >= " << c.b << " entry " << c.entry << " decimals " << c.decimals;
}

TEST(ValueText, HexOctAndDecimalReaders)
{
    EXPECT_EQ(HexToUInt32(u"7fFF"), 0x7FFFu);
    // Reading ends at the first character that is no hex digit, so the 99 behind z is not seen.
    EXPECT_EQ(HexToUInt32(u"1234ABCDz99"), 0x1234ABCDu);
    EXPECT_EQ(HexToUInt32(u"FFFFFFFFF1"), 0xFFFFFFF1u); // last eight digits
    EXPECT_EQ(HexToUInt32(u"$10"), 0u);
    EXPECT_EQ(HexToUInt32(u""), 0u);

    EXPECT_EQ(HexToDouble(u"30080"), double(0x30080));
    // This is 2 to the power of 40 minus 15, a value that 32 bits would cut to 0xFFFFFFF1.
    EXPECT_EQ(HexToDouble(u"FFFFFFFFF1"), 1099511627761.0); // every digit counts
    EXPECT_EQ(HexToDouble(u"g1"), 0.0);
    // Forty digits F come to about 1.46e48. A caller can compare such a result with a limit and
    // see that it is too large.
    EXPECT_GT(HexToDouble(QString(40, u'F')), 1e48); // no wrap: far above any address

    EXPECT_EQ(OctToInt(u"17"), 15);
    // An 8 or 9 makes the whole text invalid, even behind good digits, but another character just
    // ends the number: 12 3 gives octal 12, which is 10, and x12 gives 0.
    EXPECT_EQ(OctToInt(u"19"), std::nullopt); // 8 and 9 are no octal digits
    EXPECT_EQ(OctToInt(u"8"), std::nullopt);
    EXPECT_EQ(OctToInt(u"778x"), std::nullopt);
    EXPECT_EQ(OctToInt(u"12 3"), 10);
    EXPECT_EQ(OctToInt(u"x12"), 0);
    // These eleven octal digits are 32 set bits, which is -1 as a signed int.
    EXPECT_EQ(OctToInt(u"37777777777"), -1);
    OctToInt(QString(300, u'7')); // a long run wraps instead of overflowing

    EXPECT_EQ(DecTextToInt(u"-1"), -1);
    EXPECT_EQ(DecTextToInt(u"+12"), 12);
    // 4294967297 is 2 to the power of 32 plus 1, so 1 is left.
    EXPECT_EQ(DecTextToInt(u"4294967297"), 1); // low 32 bits
    EXPECT_EQ(DecTextToInt(u"12a"), std::nullopt);
    EXPECT_EQ(DecTextToInt(u""), std::nullopt);
}

TEST(ValueText, HexPairsAndBlanks)
{
    struct Case {
        char first, second;
        std::uint8_t byte;
    };
    // A lower-case letter or other wrong character gives no error. It adds nothing, so ff becomes
    // 0x00 and a caller has to convert to upper case first.
    const Case cases[] = {
        {'7', 'F', 0x7F}, {'0', '0', 0x00}, {'F', 'F', 0xFF}, {'A', '5', 0xA5},
        {'G', '7', 0x07}, // a character that is no digit does not shift
        {'7', 'x', 0x07}, {'f', 'f', 0x00}, // lower case counts for nothing
    };
    for (const auto& c : cases)
        EXPECT_EQ(HexPairToByte(c.first, c.second), c.byte) << c.first << c.second;

    // Every byte value has to come back from its own pair, which also shows that the pairs are
    // written in upper case.
    for (int b = 0; b < 256; ++b) {
        const auto pair = ByteToHexPair(std::uint8_t(b));
        EXPECT_EQ(HexPairToByte(pair[0], pair[1]), b);
    }
    EXPECT_EQ(ByteToHexPair(0xA5), (std::array<char, 2>{'A', '5'}));

    QString mask = QStringLiteral("1 2  3 4");
    // The count is a number of characters from the start, not of blanks: positions 1, 3 and 4 are
    // filled, and the blank at position 6 stays.
    BlanksToZeros(mask, 6);
    EXPECT_EQ(mask, "102003 4");
    BlanksToZeros(mask, 255); // a count beyond the text
    EXPECT_EQ(mask, "10200304");
    QString empty;
    BlanksToZeros(empty, 6);
    EXPECT_TRUE(empty.isEmpty());
}

TEST(ValueText, BigEndianBytes)
{
    const std::uint32_t value = 0x12345678;
    std::uint8_t le[4];
    // The name le holds on a little-endian host, where the bytes lie as 78 56 34 12. Reversing the
    // first two of them gives 56 78, the low half of the value with its high byte first.
    std::memcpy(le, &value, 4);
    std::uint8_t be4[4], be2[2];
    ka::ReverseBytes(be4, le, 4);
    ka::ReverseBytes(be2, le, 2);
    EXPECT_EQ(ToHex(be4), "12 34 56 78");
    EXPECT_EQ(ToHex(be2), "56 78");
    std::uint8_t back[4] = {};
    // Reversing twice gives the original order, so one function serves both directions.
    ka::ReverseBytes(back, be4, 4);
    EXPECT_EQ(std::memcmp(back, le, 4), 0);

    std::vector<std::uint8_t> out{0xEE}; // appends behind what is there
    // The result counts UTF-16 units, not bytes: three units add six bytes. The high byte is
    // written even when it is 0.
    EXPECT_EQ(WideToBytesBE(u"A\u4E2D\u00E9", out), 3);
    EXPECT_EQ(ToHex(out), "EE 00 41 4E 2D 00 E9");
    EXPECT_EQ(WideToBytesBE(u"", out), 0);
    EXPECT_EQ(out.size(), 7u);
}

TEST(ValueText, FormatFixedPoint)
{
    struct Case {
        int intPart;
        float fraction;
        int decimals, width;
        bool zeroPad, plusSign;
        const char* text;
    };
    // Zero padding fills the integer part up to the width and keeps all decimals. Without it
    // trailing zeros go, and the point with them when no decimals are left. The fraction is
    // appended by its size and not added, so -3 with 0.5 gives -3.5. When the integer part is 0,
    // the sign comes from the fraction. A width too small cuts nothing off, and NaN or infinity
    // counts as no fraction.
    const Case cases[] = {
        {3, 0.5f, 2, 4, true, false, "0003.50"},
        {3, 0.5f, 2, 4, false, false, "3.5"},
        {3, 0.05f, 2, 4, false, false, "3.05"},
        {3, 0.0f, 2, 4, false, false, "3"},
        {3, 0.0f, 2, 4, true, false, "0003.00"},
        {3, 0.5f, 0, 4, true, false, "0003"},
        {-3, 0.5f, 1, 0, false, false, "-3.5"},
        {0, -0.25f, 2, 0, false, false, "-0.25"},
        {0, -0.05f, 2, 0, false, false, "-0.05"},
        {12, 0.0f, 0, 1, true, true, "+12"},
        {-12, 0.0f, 0, 0, false, true, "-12"},
        {123456, 0.0f, 0, 3, true, false, "123456"}, // longer than the width
        {-2147483647 - 1, 0.0f, 0, 0, false, false, "-2147483648"},
        {1, 0.123f, 3, 0, false, false, "1.123"},
        {1, std::nanf(""), 2, 0, false, false, "1"}, // a damaged stored fraction
        {1, INFINITY, 2, 0, true, false, "1.00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatFixedPoint(c.intPart, c.fraction, c.decimals, c.width, c.zeroPad, c.plusSign), c.text)
            << c.intPart << " " << c.fraction << " dec " << c.decimals << " width " << c.width;

    // Digit counts of a whole record byte work without overflow.
    const QString wide = FormatFixedPoint(1, 0.5f, 255, 255, true, false);
    // 255 integer places, the point and 255 decimals make 511 characters, with 254 zeros in front
    // of the 1.
    EXPECT_EQ(wide.size(), 255 + 1 + 255);
    EXPECT_TRUE(wide.startsWith(QString(254, u'0') + "1.5"));
    EXPECT_EQ(FormatFixedPoint(1, 0.5f, 255, 0, false, false), "1.5");
}

TEST(ValueText, CheckFixedPointText)
{
    struct Case {
        int intIndex, decimals;
        const char* text;
        bool valid;
    };
    // intIndex is the index of the last integer digit, so 2 allows three digits and 9 allows ten.
    // A sign is not counted, and digits are needed on both sides of a point. The value must fit a
    // signed 32-bit integer even with its fraction: 2147483647.00 passes, while 2147483647.01 and
    // -2147483648.5 lie outside.
    const Case cases[] = {
        {2, 2, "123.45", true},
        {2, 2, "1234", false}, // four integer digits, three allowed
        {2, 2, "123", true},
        {2, 2, "-123", true}, // the sign takes its own place
        {2, 2, "-1234", false},
        {2, 2, "+1.5", true},
        {2, 2, "1.456", false}, // three decimals
        {2, 2, "1.", false}, // a point needs a digit behind it
        {2, 2, ".5", false},
        {2, 2, "-", false},
        {2, 2, "", false},
        {2, 2, "a1", false},
        {2, 2, "1a", false},
        {2, 2, "1.a", false},
        {2, 2, "-.5", false},
        {2, 0, "12", true},
        {2, 0, "12.5", false}, // no decimals: a point fails
        {9, 2, "2147483647", true},
        {9, 2, "2147483647.00", true},
        {9, 2, "2147483647.01", false}, // strictly inside with a fraction
        {9, 2, "2147483648", false},
        {9, 2, "-2147483648", true},
        {9, 2, "-2147483648.5", false},
        {9, 2, "-2147483647.5", true},
        {254, 254, "99999999999999999999", false}, // beyond 64 bits: no overflow
    };
    for (const auto& c : cases)
        EXPECT_EQ(CheckFixedPointText(c.intIndex, c.decimals, QString::fromLatin1(c.text)), c.valid)
            << c.intIndex << " " << c.decimals << " '" << c.text << "'";
}

TEST(ValueText, CompareDecimalTexts)
{
    struct Case {
        const char *a, *b;
        // 0 means that a is greater, 1 that both are equal, 2 that a is smaller, and -1 that one
        // of them cannot be read. The result is therefore not usable as a yes or no.
        int result;
    };
    // Trailing zeros, leading zeros and a plus sign make no difference. The sign has to count even
    // when the integer part is 0, or -0.5 would come out above 0.25. Empty text equals 0 and a
    // point may end the text, both of which CheckFixedPointText refuses.
    const Case cases[] = {
        {"1.50", "1.5", 1},
        {"0.5", "0.25", 0},
        {"-2", "1", 2},
        {"+007", "7.000", 1},
        {"-0.5", "0.25", 2},
        {"-1.5", "-1.25", 2},
        {"-0", "0", 1},
        {"10", "9.99", 0},
        {"0.", "0", 1},
        {"", "0", 1},
        {"2147483648", "-2147483648", 0}, // integer parts compared in 64 bits
        {"abc", "1", -1},
        {"1.2.3", "1", -1},
        {"1", "99999999999999999999", -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CompareDecimalTexts(QString::fromLatin1(c.a), QString::fromLatin1(c.b)), c.result)
            << c.a << " vs " << c.b;
}
