// The fake panel itself: what it takes, what it answers.
#include "linkbench.h"

#include <gtest/gtest.h>

namespace {

// Feeds literal request frames to a TFakePanel and compares the bytes it sends back. Answer
// empties the collected output, feeds the input and then runs the manual clock, so replies that
// leave on a timer are caught as well. Memory, log and bad-frame count live as long as the test,
// so later expectations count the requests before them.
struct PanelOnly : ::testing::Test {
    PanelOnly()
    {
        panel.Send = [this](const QByteArray& b) { out += b; };
    }
    QByteArray Answer(const QByteArray& in)
    {
        out.clear();
        panel.Feed(in);
        clock.RunAll();
        return out;
    }
    TManualClock clock;
    TFakePanel panel{clock};
    QByteArray out;
};

TEST_F(PanelOnly, AnswersEachFunction)
{
    EXPECT_EQ(Answer(":013404C7\r\n"), QByteArray(":013404C7\r\n"));
    EXPECT_EQ(panel.LastBaudCode, 4);
    EXPECT_EQ(Answer(":0133CC\r\n"), QByteArray(":013300000000630057045D00000000000000000000B1\r\n"));
    // Two 0xFF bytes for address 0x10080. The bytes add up to 0x2B2, and the check byte 4E brings
    // the low byte to zero.
    EXPECT_EQ(Answer(":01300001008002FFFF4E\r\n"), QByteArray(":0130CF\r\n"));
    EXPECT_EQ(panel.Read(0x1007F, 4), QByteArray("\xFF\xFF\xFF\xFF", 4)); // sparse: unwritten reads 0xFF
    panel.Preload(0x1000, QByteArray("\x01\x02", 2));
    EXPECT_EQ(Answer(":0131000010000BB3\r\n").left(21), QByteArray(":0131000010000B0102FF"));
    EXPECT_EQ(Answer(":0132CD\r\n"), QByteArray(":0132CD\r\n"));
    EXPECT_EQ(Answer(":0139C6\r\n"), QByteArray(":01B90145\r\n")); // unknown: exception
    // Preload and Read go straight to memory and add no log entry.
    ASSERT_EQ(panel.Log.size(), 6u);
    EXPECT_EQ(panel.Log[2].Addr, 0x10080u);
    EXPECT_EQ(panel.Log[2].Data, QByteArray("\xFF\xFF", 2));
}

TEST_F(PanelOnly, IgnoresStrayBytesAndBadFrames)
{
    EXPECT_TRUE(Answer("ATZ\r").isEmpty());
    EXPECT_TRUE(Answer(":0133CD\r\n").isEmpty()); // wrong LRC
    EXPECT_TRUE(Answer(":0133cc\r\n").isEmpty());
    // The two framed inputs count as bad; the stray ATZ does not.
    EXPECT_EQ(panel.BadFrames, 2);
    EXPECT_EQ(Answer("junk\r\n:0133CC\r\n").left(5), QByteArray(":0133"));
    EXPECT_EQ(panel.Log.size(), 1u);
}

TEST_F(PanelOnly, AnswersLeaveInOrderBehindADelayedOne)
{
    panel.SetFault(0, TPanelFault::Delay);
    panel.Feed(":0132CD\r\n");
    panel.Feed(":0133CC\r\n");
    clock.RunAll();
    EXPECT_TRUE(out.startsWith(":0132CD\r\n:0133"));
    EXPECT_EQ(clock.NowMs(), 1 + panel.DelayMs);
}

} // namespace
