// The INI reader of the machine files.
#include "model/inifile.h"

#include <gtest/gtest.h>
#include <optional>

TEST(IniFile, IntegersAreDecimalOrDollarHex)
{
    struct Case {
        const char* Text;
        std::optional<std::int32_t> Value;
    };
    const Case cases[] = {
        {"12", 12},
        {" 42 ", 42},
        {"-5", -5},
        {"+7", 7},
        {"$1F", 31},
        {"$ff", 255},
        {"$0003A8A0", 0x3A8A0},
        {"$FFFFFFFF", -1}, // a 32-bit pattern, as u32 0xFFFFFFFF
        {"$100000000", std::nullopt}, // beyond 32 bits
        {"2147483648", std::nullopt},
        {"12abc", std::nullopt},
        {"0x10", std::nullopt},
        {"$", std::nullopt},
        {"$1G", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TIniFile::ParseInteger(QString::fromLatin1(c.Text)), c.Value) << c.Text;
}

TEST(IniFile, SectionsKeysAndDefaults)
{
    const TIniFile ini = TIniFile::FromBytes("Orphan=1\r\n"
                                             "; a comment\r\n"
                                             "[Model]\r\n"
                                             "  Width = 128  \r\n"
                                             "width=999\r\n"
                                             "Name=Panel 1\r\n"
                                             "Hex=$20\r\n"
                                             "Bad=twelve\r\n"
                                             "RTC=0\n"
                                             "Clock=2\n"
                                             "no equals sign here\n"
                                             "[Other]\n"
                                             "Width=5\n");
    ASSERT_TRUE(ini.Loaded());
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("MODEL"), QStringLiteral("WIDTH"), 0), 128); // first key wins
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("Other"), QStringLiteral("Width"), 0), 5);
    EXPECT_EQ(ini.ReadString(QStringLiteral("Model"), QStringLiteral("Name")), QStringLiteral("Panel 1"));
    EXPECT_EQ(ini.ReadUInt32(QStringLiteral("Model"), QStringLiteral("Hex"), 0), 0x20u);
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("Model"), QStringLiteral("Bad"), 7), 7);
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("Model"), QStringLiteral("Missing"), 9), 9);
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("Nowhere"), QStringLiteral("Width"), 3), 3);
    EXPECT_FALSE(ini.HasKey(QString(), QStringLiteral("Orphan"))); // a key before any section
    EXPECT_FALSE(ini.ReadBool(QStringLiteral("Model"), QStringLiteral("RTC"), true));
    EXPECT_TRUE(ini.ReadBool(QStringLiteral("Model"), QStringLiteral("Clock"), false));
    EXPECT_TRUE(ini.ReadBool(QStringLiteral("Model"), QStringLiteral("Bad"), true));
    EXPECT_TRUE(ini.HasSection(QStringLiteral("other")));
}

TEST(IniFile, MissingFileReadsAsEmpty)
{
    const TIniFile ini(QStringLiteral("/nonexistent/folder/HMI.hmi"));
    EXPECT_FALSE(ini.Loaded());
    EXPECT_EQ(ini.FileStatus(), TIniFile::Status::Missing);
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("HMI_TYPE"), QStringLiteral("Count"), 0), 0);
}
