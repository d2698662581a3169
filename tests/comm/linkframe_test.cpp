// Frames as the link sends them, and the check of frames it receives.
#include "comm/linkframe.h"
#include "linkbench.h"

#include <gtest/gtest.h>

namespace {

struct SentFrame {
    const char* Name;
    std::uint8_t Station;
    char Cmd;
    std::uint32_t Addr;
    std::vector<std::uint8_t> Data;
    // Len goes into the frame by itself: the read case has empty Data and Len 32, sent as the 20
    // before its LRC.
    int Len;
    const char* Text;
};

std::vector<std::uint8_t> Counting(int n)
{
    std::vector<std::uint8_t> v(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        v[std::size_t(i)] = std::uint8_t(i);
    return v;
}

TEST(LinkFrame, SendFrameLaysOutEachFunction)
{
    // The last byte brings the sum of the bytes to zero: identify sums 01 + 33 = 34 and so ends in
    // CC. Read and write carry a four-byte address, high byte first, then the count; a baud frame
    // carries its code alone, identify and end of transfer nothing.
    const std::vector<SentFrame> cases = {
        {"identify", 1, '3', 0, {}, 0, ":0133CC\r\n"},
        {"identify to station 5", 5, '3', 0, {}, 0, ":0533C8\r\n"},
        {"set baud 9600", 1, '4', 0, {0}, 1, ":013400CB\r\n"},
        {"set baud 115200", 1, '4', 0, {4}, 1, ":013404C7\r\n"},
        {"end of transfer", 1, '2', 0, {}, 0, ":0132CD\r\n"},
        {"read 32 at 0x1000", 1, '1', 0x1000, {}, 32, ":013100001000209E\r\n"},
        {"write FF FF at 0x10080", 1, '0', 0x10080, {0xFF, 0xFF}, 2, ":01300001008002FFFF4E\r\n"},
        {"write 00..1F at 0x30000", 1, '0', 0x30000, Counting(32), 32,
         ":01300003000020000102030405060708090A0B0C0D0E0F101112131415161718191A1B1C1D1E1FBC\r\n"},
    };
    for (const SentFrame& c : cases) {
        ResetGorm();
        // SendFrame takes no station; it comes from the shared project, so it is set there for
        // each case.
        Gorm().LinkStation = c.Station;
        TLinkBench bench;
        bench.link.StartTransfer(lsWrite);
        bench.link.SendFrame(c.Addr, c.Data, c.Cmd, c.Len);
        EXPECT_EQ(bench.line.Written, QByteArray(c.Text)) << c.Name;
        EXPECT_EQ(bench.link.LinkTxText, QByteArray(c.Text)) << c.Name;
    }
}

TEST(LinkFrame, BaudCodesOfTheFiveSpeedsAndOthers)
{
    EXPECT_EQ(comm::BaudCode(9600), 0);
    EXPECT_EQ(comm::BaudCode(19200), 1);
    EXPECT_EQ(comm::BaudCode(38400), 2);
    EXPECT_EQ(comm::BaudCode(57600), 3);
    EXPECT_EQ(comm::BaudCode(115200), 4);
    // A speed without a code of its own gets 0, the code of 9600.
    EXPECT_EQ(comm::BaudCode(4800), 0);
}

TEST(LinkFrame, CheckDecodesFromTheFunctionCodeOn)
{
    // The text starts after the ':'. The station is split off, while the LRC stays as the last
    // byte of Bin: with it the bytes sum to 0x200, whose low byte is 0.
    const auto f = comm::CheckFrameLrc("0531000010002055AA9B\r\n");
    ASSERT_TRUE(f);
    EXPECT_EQ(f->Station, 5);
    EXPECT_EQ(f->Bin, (std::vector<std::uint8_t>{0x31, 0x00, 0x00, 0x10, 0x00, 0x20, 0x55, 0xAA, 0x9B}));
    EXPECT_TRUE(comm::IsNormalReply(f->Bin));
}

TEST(LinkFrame, CheckRefusesShortWrongAndLowerCaseFrames)
{
    // "0130CE" sums to FF, one short of zero. "0000" does sum to zero, but two bytes are too few.
    for (const char* text : {"01\r\n", "0130CE\r\n", "0130cf\r\n", "\r\n", "", "00\r\n", "0000\r\n"})
        EXPECT_FALSE(comm::CheckFrameLrc(text)) << text;
    // Three bytes whose sum is 0 pass, whatever the station.
    EXPECT_TRUE(comm::CheckFrameLrc("000000\r\n"));
    // 01 + B0 + 4F is 0x100, so the LRC is right; B0 is function 30 with bit 80 set, which marks
    // an exception.
    const auto exception = comm::CheckFrameLrc("01B04F\r\n");
    ASSERT_TRUE(exception);
    EXPECT_FALSE(comm::IsNormalReply(exception->Bin));
}

TEST(LinkFrame, CheckReadsNoFurtherThanTheText)
{
    // Without CR the text's end ends the decoding; a pair cut there adds
    // what it holds.
    EXPECT_TRUE(comm::CheckFrameLrc("0130CF"));
    const auto cut = comm::CheckFrameLrc("0130CF0");
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->Bin, (std::vector<std::uint8_t>{0x30, 0xCF, 0x00}));
}

} // namespace
