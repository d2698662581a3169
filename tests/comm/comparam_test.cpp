// The serial parameter byte: the protocol dialog's lists and the port the
// test display opens.
#include "comm/comparam.h"

#include <gtest/gtest.h>

namespace {

using comm::TComParamItems;

TEST(ComParam, ItemsShowTheByte)
{
    struct Case {
        std::uint8_t Param;
        const char *Baud, *Data, *Parity, *Stop;
    };
    // Bit 0 is the stop bits, bits 1 and 2 the parity, bit 3 the data bits and bits 4 to 6 the
    // baud code. In 0x5D, baud code 5 is 4800, and the low digit D (1101) gives 8 data bits,
    // parity 10 (even) and 2 stop bits.
    const Case cases[] = {
        {0x04, "9600", "7", "Even", "1"},
        {0x5D, "4800", "8", "Even", "2"},
        {0x40, "115200", "7", "None", "1"},
        {0x6F, "4800", "8", "None", "2"}, // code 6 and parity bits 11 show a valid choice
        {0xF6, "4800", "7", "None", "1"},
    };
    for (const Case& c : cases) {
        const TComParamItems items = comm::ComParamItems(c.Param);
        EXPECT_EQ(comm::kProtoBaudItems.value(items.Baud), QLatin1String(c.Baud)) << int(c.Param);
        EXPECT_EQ(comm::kProtoDataBitItems.value(items.DataBits), QLatin1String(c.Data)) << int(c.Param);
        EXPECT_EQ(comm::kProtoParityItems.value(items.Parity), QLatin1String(c.Parity)) << int(c.Param);
        EXPECT_EQ(comm::kProtoStopBitItems.value(items.StopBits), QLatin1String(c.Stop)) << int(c.Param);
    }
}

TEST(ComParam, ListsPackTheByte)
{
    // The arguments are list positions, not codes: the baud list starts at 4800, so position 0
    // packs as code 5 and position 5 (115200) as code 4.
    EXPECT_EQ(comm::PackComParam({0, 1, 2, 1}), 0x5D); // 4800 8 even 2
    EXPECT_EQ(comm::PackComParam({5, 0, 0, 0}), 0x40); // 115200 7 none 1
    for (std::uint8_t param : {0x18, 0x2B, 0x3A, 0x04, 0x5D, 0x00})
        EXPECT_EQ(comm::PackComParam(comm::ComParamItems(param)), param) << int(param);
    // A byte the lists cannot show packs a valid one.
    EXPECT_EQ(comm::PackComParam(comm::ComParamItems(0x66)), 0x50);
}

TEST(ComParam, PortSettingsOfTheByte)
{
    struct Case {
        std::uint8_t Param;
        int Baud, Data;
        std::uint8_t Parity, Stop;
    };
    // 0x66 carries baud code 6 and parity bits 11, neither of them valid. The port falls back to
    // 9600 without parity, while the dialog's lists show 4800 for the same code.
    const Case cases[] = {
        {0x5D, 4800, 8, lpEven, 2}, {0x66, 9600, 7, lpNone, 1}, {0x04, 9600, 7, lpEven, 1},
        {0x42, 115200, 7, lpOdd, 1}, {0x19, 19200, 8, lpNone, 2}, {0x2A, 38400, 8, lpOdd, 1},
        {0x3C, 57600, 8, lpEven, 1},
    };
    for (const Case& c : cases) {
        TLinkPortSettings s;
        s.Path = QStringLiteral("/dev/ttyX");
        s.Port = 3;
        comm::ApplyComParam(s, c.Param);
        EXPECT_EQ(s.Baud, c.Baud) << int(c.Param);
        EXPECT_EQ(s.DataBits, c.Data) << int(c.Param);
        EXPECT_EQ(s.Parity, c.Parity) << int(c.Param);
        EXPECT_EQ(s.StopBits, c.Stop) << int(c.Param);
        // ApplyComParam sets only the line format; which device is opened stays the caller's
        // choice.
        EXPECT_EQ(s.Path, QStringLiteral("/dev/ttyX"));
        EXPECT_EQ(s.Port, 3);
    }
}

} // namespace
