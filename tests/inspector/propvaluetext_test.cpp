// The inspector's value texts: each helper's width convention and the
// types without a rule of their own.
#include "inspector/propvaluetext.h"

#include <gtest/gtest.h>

using namespace insp;

TEST(ValueToText, ByTypeAndWidth)
{
    EXPECT_EQ(ValueToText(0x12345, 2, 0), QStringLiteral("2345"));
    EXPECT_EQ(ValueToText(0x12345, 2, 1), QStringLiteral("12345"));
    EXPECT_EQ(ValueToText(65535, 1, 0), QStringLiteral("-1"));
    EXPECT_EQ(ValueToText(65535, 1, 1), QStringLiteral("65535"));
    EXPECT_EQ(ValueToText(65535, 7, 0), QStringLiteral("-1"));
    EXPECT_EQ(ValueToText(0xFFFFFFFF, 0, 0), QStringLiteral("4294967295"));
    EXPECT_EQ(ValueToText(0, 3, 0), QStringLiteral("0"));
    EXPECT_EQ(ValueToText(8, 6, 0), QStringLiteral("10"));
    EXPECT_EQ(ValueToText(8, 5, 0), QString());
    EXPECT_EQ(ValueToText(8, 4, 1), QString());
    // any length but 0 is 32-bit
    EXPECT_EQ(ValueToText(0xFFFFFFFF, 1, 2), QStringLiteral("-1"));
    EXPECT_EQ(ValueToText(0x12345, 2, 7), QStringLiteral("12345"));
}

TEST(TextToValue, ReadsTrimmedTextsOfItsType)
{
    EXPECT_EQ(TextToValue(u" ff ", 2), 255u);
    EXPECT_EQ(TextToValue(u"", 1), 0u);
    EXPECT_EQ(TextToValue(u"   ", 0), 0u);
    EXPECT_EQ(TextToValue(u"4294967296", 0), 0u); // low 32 bits
    EXPECT_EQ(TextToValue(u"4294967295", 0), 0xFFFFFFFFu);
    EXPECT_EQ(TextToValue(u"-1", 1), 0xFFFFFFFFu);
    EXPECT_EQ(TextToValue(u"-5", 7), std::uint32_t(-5));
    EXPECT_EQ(TextToValue(u"1234", 3), 0x1234u);
    EXPECT_EQ(TextToValue(u"12g4", 2), 0x12u); // hex stops at the first other character
    EXPECT_EQ(TextToValue(u"abc", 0), std::nullopt);
    EXPECT_EQ(TextToValue(u"-", 1), std::nullopt);
    EXPECT_EQ(TextToValue(u"2147483648", 1), std::nullopt);
    EXPECT_EQ(TextToValue(u"12a", 0), std::nullopt);
    // overlong texts: decimals beyond 64 bits are no number, hex keeps its low 32 bits
    EXPECT_EQ(TextToValue(u"99999999999999999999", 0), std::nullopt);
    EXPECT_EQ(TextToValue(u"123456789ABCDEF", 2), 0x89ABCDEFu);
    // types without a rule read as 0
    for (int type : {4, 5, 6, 8, 200})
        EXPECT_EQ(TextToValue(u"77", type), 0u) << type;
}

TEST(LimitText, ByTypeWidthAndEnd)
{
    EXPECT_EQ(LimitText(1, 0, true), QStringLiteral("32767"));
    EXPECT_EQ(LimitText(4, 1, false), QStringLiteral("-2147483648"));
    EXPECT_EQ(LimitText(4, 0, true), QStringLiteral("32767"));
    EXPECT_EQ(LimitText(5, 1, true), QString());
    EXPECT_EQ(LimitText(0, 1, true), QStringLiteral("4294967295"));
    EXPECT_EQ(LimitText(0, 2, true), QStringLiteral("65535")); // only 1 is 32-bit
    EXPECT_EQ(LimitText(2, 1, true), QStringLiteral("FFFFFFFF"));
    EXPECT_EQ(LimitText(3, 0, true), QStringLiteral("9999"));
    EXPECT_EQ(LimitText(7, 1, false), QStringLiteral("-2147483648"));
    // every limit text reads back through TextToValue
    for (int type : {0, 1, 2, 3, 7})
        for (int len : {0, 1})
            for (bool isMax : {false, true})
                EXPECT_TRUE(TextToValue(LimitText(type, len, isMax), type)) << type << len << isMax;
}
