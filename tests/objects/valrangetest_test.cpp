// The value range test of typed values: the syntax and range each display
// type and length admits.
#include "objects/valuetext.h"

#include <gtest/gtest.h>

// Length 0 stands for 16 bits and 1 for 32 bits; other lengths are refused. Blanks around a number
// are ignored, but a text of blanks alone fails.
TEST(ValRangeTest, AcceptsTheTextsOfEachTypeAndLength)
{
    struct Case {
        const char* text;
        int type, length;
        bool ok;
    };
    // Type 7 follows the rules of signed whole numbers, so -40000 needs 32 bits and 1.5 fails at
    // both lengths. Hexadecimal and BCD are limited by digits, four or eight, and BCD takes no
    // letters.
    const Case cases[] = {
        // unsigned
        {"0", 0, 0, true},
        {"65535", 0, 0, true},
        {"65536", 0, 0, false},
        {"65536", 0, 1, true},
        {"4294967295", 0, 1, true},
        {"4294967296", 0, 1, false},
        {"-1", 0, 0, false},
        {" 42 ", 0, 0, true},
        {"", 0, 0, false},
        {"   ", 0, 0, false},
        {"12a", 0, 0, false},
        {"99999999999999999999999", 0, 1, false},
        // signed and float
        {"-32768", 1, 0, true},
        {"32767", 1, 0, true},
        {"32768", 1, 0, false},
        {"-32769", 1, 0, false},
        {"+5", 1, 0, true},
        {"-", 1, 0, false},
        {"+", 7, 1, false},
        {"-2147483648", 1, 1, true},
        {"2147483648", 1, 1, false},
        {"-40000", 7, 1, true},
        {"-40000", 7, 0, false},
        {"1.5", 7, 1, false},
        // hexadecimal
        {"ffff", 2, 0, true},
        {"1FFFF", 2, 0, false},
        {"FFFFFFFF", 2, 1, true},
        {"1FFFFFFFF", 2, 1, false},
        {"G1", 2, 0, false},
        {"-1", 2, 0, false},
        // BCD
        {"9999", 3, 0, true},
        {"10000", 3, 0, false},
        {"99999999", 3, 1, true},
        {"12A", 3, 1, false},
        {"12A4", 3, 0, false},
        {"1.5", 0, 0, false},
        // types and lengths without a rule
        {"65535", 5, 0, false},
        {"1", 4, 0, false},
        {"1", -1, 0, false},
        {"70000", 200, 1, false},
        {"1", 0, 2, false},
        {"1", 0, -1, false},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromLatin1(c.text);
        EXPECT_EQ(ka::ValRangeTest(text, c.type, c.length), c.ok)
            << '"' << c.text << "\" type " << c.type << " length " << c.length;
        // What the test accepts, the readers of typed values read.
        if (c.ok) {
            EXPECT_TRUE(ka::ParseValue(text, c.type).has_value()) << c.text;
            // A text compared with itself counts as greater or equal, so false could only mean
            // that it was not readable. Accepted float texts are whole numbers, so they are
            // compared as signed values.
            EXPECT_TRUE(ka::CompareValueTexts(text, text, c.type == dtFloat ? ka::veSigned : c.type, 0)) << c.text;
        }
    }
}
