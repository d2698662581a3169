// The reply engine: assembling, checking and taking replies, the reply
// timer with its resends, and the clean-up of a failed transfer.
#include "linkbench.h"
#include "ui/uiprompt.h"

#include <gtest/gtest.h>

namespace {

// A link whose replies the test types itself: no panel on the line.
class ReplyEngine : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetGorm();
        // Without ToPanel the line still records what is written, but nothing answers; a reply
        // comes only when the test calls FromPanel.
        bench.line.ToPanel = nullptr;
        // Keeps a copy of each frame the engine accepts, so an empty list means that no reply got
        // past its checks.
        bench.link.OnReply = [this](TPanelLink& link) { replies.push_back(link.LinkFrameBin); };
        bench.link.StartTransfer(lsWrite);
    }
    // Makes a frame of 23 characters: the colon 1, station and function 4, address 8, count 2,
    // data 4, LRC 2, CR and LF 2. The test of early answers relies on that length.
    void SendWrite() { bench.link.SendFrame(0x100, std::vector<std::uint8_t>{1, 2}, '0', 2); }

    TLinkBench bench;
    std::vector<std::vector<std::uint8_t>> replies;
};

TEST_F(ReplyEngine, GoodRepliesWhateverTheStationOrWhatCameBefore)
{
    int seed = 0;
    // The second reply comes from station 5 with an LRC that fits it, and the third has stray
    // characters before its colon.
    for (const char* reply : {":0130CF\r\n", ":0530CB\r\n", "xy:0130CF\r\n"}) {
        SaveReplySeed(("reply-good-" + std::to_string(seed++)).c_str(), '0', 2, reply);
        replies.clear();
        // A reply is taken only while a request waits for one, so each case sends its own.
        SendWrite();
        bench.line.FromPanel(reply);
        ASSERT_EQ(replies.size(), 1u) << reply;
        EXPECT_EQ(replies[0].front(), 0x30) << reply;
        EXPECT_EQ(replies[0].size(), 2u) << reply; // function code and LRC
        EXPECT_FALSE(bench.timer.Armed()) << reply;
        EXPECT_TRUE(bench.link.LinkRxText.isEmpty()) << reply;
        EXPECT_TRUE(bench.link.Running()) << reply;
    }
    EXPECT_TRUE(bench.host.Messages.empty());
}

TEST_F(ReplyEngine, BadRepliesFailWithMessage30)
{
    int seed = 0;
    // In turn: a frame too short, lower-case digits, an exception to the write just sent, and an
    // LRC that is one too low.
    for (const char* reply : {":01\r\n", ":0130cf\r\n", ":01B04F\r\n", ":0130CE\r\n"}) {
        SaveReplySeed(("reply-bad-" + std::to_string(seed++)).c_str(), '0', 2, reply);
        ResetGorm();
        // A failure closes the line and leaves the link in lsFailed, so each reply gets a fresh
        // bench.
        TLinkBench b;
        b.line.ToPanel = nullptr;
        int taken = 0;
        b.link.OnReply = [&](TPanelLink&) { ++taken; };
        // Differs from the 9600 a memory line starts with, so the last check shows that the
        // failure put the saved speed back.
        b.link.SavedBaud = 57600;
        b.link.StartTransfer(lsWrite);
        b.link.SendFrame(0x100, std::vector<std::uint8_t>{1, 2}, '0', 2);
        b.line.FromPanel(reply);
        EXPECT_EQ(taken, 0) << reply;
        EXPECT_EQ(b.host.MessageNumbers(), std::vector<int>{kMsgCommunicationError}) << reply;
        EXPECT_EQ(b.host.Failed, 1) << reply;
        EXPECT_EQ(b.link.LinkState, lsFailed) << reply;
        EXPECT_FALSE(b.line.IsOpen()) << reply;
        EXPECT_FALSE(b.timer.Armed()) << reply;
        EXPECT_EQ(b.line.Baud(), 57600) << reply;
    }
}

TEST_F(ReplyEngine, ReplyIsCompleteOnlyAtCrLf)
{
    SendWrite();
    bench.line.FromPanel(":0130CF\n"); // LF alone: still waiting
    bench.line.FromPanel("\n");
    EXPECT_TRUE(replies.empty());
    EXPECT_TRUE(bench.timer.Armed());
    bench.line.FromPanel(":01"); // a new ':' starts afresh; pieces join
    bench.line.FromPanel("30C");
    bench.line.FromPanel("F\r");
    EXPECT_TRUE(replies.empty());
    bench.line.FromPanel("\n");
    EXPECT_EQ(replies.size(), 1u);
}

TEST_F(ReplyEngine, RepliesThatDoNotAnswerTheRequestAreDropped)
{
    // The three replies that follow all have a right LRC. They are dropped for not matching the
    // read, where a wrong LRC or an exception to the function asked would fail the transfer.
    bench.link.SendFrame(0x100, {}, '1', 4);
    // Another function code, an exception to another function, a read
    // reply short of its data: dropped, the timer still runs.
    bench.line.FromPanel(":0130CF\r\n:01B24D\r\n:01310000010004AABBCC98\r\n");
    EXPECT_TRUE(replies.empty());
    EXPECT_TRUE(bench.timer.Armed());
    EXPECT_TRUE(bench.host.Messages.empty());
    bench.line.FromPanel(":01310000010004AABBCCDDBB\r\n");
    ASSERT_EQ(replies.size(), 1u);
    SaveReplySeed("reply-read-after-dropped", '1', 4, bench.line.Heard);
    // Four address bytes, the count and four data bytes; the function code and the LRC are left
    // out.
    EXPECT_EQ(bench.link.ReplyData().size(), 9u);
    // Nothing asked: an answer now is dropped too.
    bench.line.FromPanel(":0130CF\r\n");
    EXPECT_EQ(replies.size(), 1u);
}

// On a line that takes time, an answer sooner than its request and the
// answer could cross it is a spare answer to an earlier request: dropped,
// while the request's own answer is taken.
TEST_F(ReplyEngine, AnAnswerSoonerThanTheLineCanCarryItIsASpare)
{
    // Without a clock the memory line reports zero line time, so no answer could be too soon. It
    // is set before the request goes out, since the wait is reckoned from there.
    bench.line.Clock = &bench.clock;
    bench.line.CharacterMs = 1;
    SendWrite(); // 23 characters, the answer 9: 32 ms on the line, 28 with a fast crystal
    bench.clock.Advance(1);
    bench.line.FromPanel(":0130CF\r\n");
    EXPECT_TRUE(replies.empty());
    EXPECT_TRUE(bench.timer.Armed());
    // 1 + 29 = 30 ms after the request: less than the nominal 32, but past the 28 allowed for a
    // fast crystal, so this answer counts.
    bench.clock.Advance(29);
    bench.line.FromPanel(":0130CF\r\n");
    EXPECT_EQ(replies.size(), 1u);
    EXPECT_TRUE(bench.host.Messages.empty());
    SaveReplySeed("reply-spare-then-own", '0', 2, bench.line.Heard);
}

// The tail of an answer cut off as a request went out is no answer: the
// link waits for the next ':'. Only a flood of such characters fails.
TEST_F(ReplyEngine, CharactersOutsideAReplyWaitForTheNextColon)
{
    SendWrite();
    bench.line.FromPanel("30CF\r\n");
    EXPECT_TRUE(replies.empty());
    EXPECT_TRUE(bench.host.Messages.empty());
    EXPECT_TRUE(bench.timer.Armed());
    // The tail and the real reply come in one piece, so the engine has to find the colon in the
    // middle of what it receives.
    bench.line.FromPanel("CF\r\n:0130CF\r\n");
    EXPECT_EQ(replies.size(), 1u);

    SendWrite();
    // Characters outside a reply count towards the limit as well: with no colon among them, one
    // more than the maximum ends the transfer.
    const QByteArray flood(comm::kMaxReplyChars + 1, 'A');
    bench.line.FromPanel(flood);
    SaveReplySeed("reply-stray-flood", '0', 2, flood);
    EXPECT_EQ(replies.size(), 1u);
    EXPECT_EQ(bench.host.MessageNumbers(), std::vector<int>{kMsgReplyOverflow});
    EXPECT_EQ(bench.host.Failed, 1);
}

TEST_F(ReplyEngine, TwoHundredCharactersFitTheOneMoreOverflows)
{
    // The colon is not stored: 4 + 192 + 2 digits and CR LF make 200. The zeros leave the sum, and
    // so the LRC, unchanged.
    const QByteArray fits = ":0130" + QByteArray(192, '0') + "CF\r\n"; // 200 stored
    SendWrite();
    bench.line.FromPanel(fits);
    EXPECT_EQ(replies.size(), 1u);

    // Two more zeros keep the digits in pairs and the LRC right, so the length alone, 4 + 194 + 2
    // + 2 = 202, makes this reply fail.
    const QByteArray over = ":0130" + QByteArray(194, '0') + "CF\r\n";
    SendWrite();
    bench.line.FromPanel(over);
    SaveReplySeed("reply-overflow", '0', 2, fits + over);
    EXPECT_EQ(replies.size(), 1u);
    EXPECT_EQ(bench.host.MessageNumbers(), std::vector<int>{kMsgReplyOverflow});
    EXPECT_EQ(bench.host.Failed, 1);
    EXPECT_FALSE(bench.timer.Armed());
    EXPECT_FALSE(bench.line.IsOpen());
}

TEST_F(ReplyEngine, SilenceSendsFourTimesThenMessage62AndTheSavedSpeed)
{
    bench.link.SavedBaud = 115200;
    // Set apart from the saved speed, so that the return to 115200 can be seen.
    bench.line.SetBaud(9600);
    SendWrite();
    SaveReplySeed("reply-silence", '0', 2, QByteArray(4, '\0'));
    // Taken before the clock runs, while Written holds just the first sending.
    const QByteArray frame = bench.line.Written;
    bench.clock.RunAll();
    EXPECT_EQ(bench.line.Written, frame + frame + frame + frame);
    // The frame goes out at 0 and again after one, two and three timeouts; the fourth timeout
    // gives up. RunAll then finds no event left, so the clock stays there.
    EXPECT_EQ(bench.clock.NowMs(), 4 * TLinkBench::TimeoutMs());
    EXPECT_EQ(bench.host.MessageNumbers(), std::vector<int>{kMsgNoPanel});
    EXPECT_EQ(bench.line.Baud(), 115200);
    EXPECT_EQ(bench.link.LinkRetries, 0);
    EXPECT_EQ(bench.host.Failed, 1);
    EXPECT_TRUE(replies.empty());
}

TEST_F(ReplyEngine, TheTimeoutFollowsTheTicksOfTheProject)
{
    Gorm().ReplyTimeoutTicks = 2;
    SendWrite();
    // Advance also runs events due exactly at its end, so it stops 1 ms short here and the next
    // millisecond brings the resend.
    bench.clock.Advance(2 * kPortTickMs - 1);
    EXPECT_EQ(bench.link.LinkRetries, 0);
    bench.clock.Advance(1);
    EXPECT_EQ(bench.link.LinkRetries, 1);
}

TEST_F(ReplyEngine, WithTheTimeoutOffALostReplyLeavesTheTransferWaiting)
{
    bench.link.ReplyTimeoutOn = false;
    SendWrite();
    EXPECT_FALSE(bench.timer.Armed());
    // No timer is armed, so the clock has nothing to run and the link goes on waiting.
    bench.clock.RunAll();
    EXPECT_TRUE(bench.host.Messages.empty());
    EXPECT_TRUE(bench.link.Running());
}

TEST_F(ReplyEngine, ALateReplyAfterAFailureMovesNothing)
{
    SendWrite();
    bench.clock.RunAll(); // message 62
    ASSERT_EQ(bench.link.LinkState, lsFailed);
    (void)bench.line.Open(); // even on a port opened again
    bench.line.FromPanel(":0130CF\r\n");
    EXPECT_TRUE(replies.empty());
    // The line was opened again just above; that it is closed now shows that the failed link shut
    // it on hearing the late reply, without reporting a second failure.
    EXPECT_FALSE(bench.line.IsOpen());
    EXPECT_EQ(bench.host.Failed, 1);
}

TEST_F(ReplyEngine, TheOwnersEndAndFailureEndTheTransfer)
{
    int finished = 0;
    bench.link.OnFinished = [&](TPanelLink&) { ++finished; };
    // The owner ends a transfer by setting LinkState inside its reply handler; the engine acts on
    // it when the handler returns. The last frame sent here gets no answer, so the timer must not
    // stay armed for it.
    bench.link.OnReply = [](TPanelLink& link) {
        link.LinkState = lsIdle;
        link.SendFrame(0, {}, '2', 0);
    };
    SendWrite();
    bench.line.FromPanel(":0130CF\r\n");
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(bench.host.Finished, 1);
    EXPECT_FALSE(bench.timer.Armed());
    EXPECT_FALSE(bench.line.IsOpen());
    EXPECT_TRUE(bench.line.Written.endsWith(":0132CD\r\n"));

    TLinkBench b;
    b.line.ToPanel = nullptr;
    std::vector<TLinkFailure> failures;
    b.link.OnFailure = [&](TPanelLink&, TLinkFailure why) { failures.push_back(why); };
    // The reply itself passes the checks, but it carries code 0 where 4 was sent. The handler
    // reports that and sets lsFailed, which the engine passes on as Refused without a message of
    // its own.
    b.link.OnReply = [](TPanelLink& link) {
        link.Message(TLinkMessage::Fixed(QStringLiteral("Set Baud Rate Fail!!")));
        link.LinkState = lsFailed;
    };
    b.link.StartTransfer(lsSetBaud);
    b.link.SendFrame(0, std::vector<std::uint8_t>{4}, '4', 1);
    b.line.FromPanel(":013400CB\r\n");
    EXPECT_EQ(failures, std::vector<TLinkFailure>{TLinkFailure::Refused});
    ASSERT_EQ(b.host.Messages.size(), 1u);
    EXPECT_EQ(b.host.Messages[0].Text, QStringLiteral("Set Baud Rate Fail!!"));
    EXPECT_EQ(b.host.Failed, 1);
    EXPECT_FALSE(b.line.IsOpen());
}

TEST_F(ReplyEngine, APortErrorFailsARunningTransferSayingTheConnectionIsLost)
{
    SendWrite();
    bench.line.Break(QStringLiteral("/dev/ttyUSB0: Input/output error"));
    ASSERT_EQ(bench.host.Messages.size(), 1u);
    EXPECT_EQ(bench.host.Messages[0].Text,
              ui::MessageText(kMsgConnectionLost) + QStringLiteral("\n/dev/ttyUSB0: Input/output error"));
    EXPECT_EQ(bench.host.Failed, 1);
    EXPECT_FALSE(bench.timer.Armed());
    // The transfer has already failed, so a further port error adds no message.
    bench.line.Break(QStringLiteral("again"));
    EXPECT_EQ(bench.host.Messages.size(), 1u);
}

// Messages reach the host only after the link has settled: a host that
// looks at the link from its message sees the port closed and the state
// failed.
TEST_F(ReplyEngine, MessagesComeAfterTheLinkHasSettled)
{
    struct Peeking : TRecordingHost {
        TPanelLink* Link = nullptr;
        TMemoryLink* Line = nullptr;
        bool SettledAtMessage = false;
        void LinkMessage(const TLinkMessage& m) override
        {
            // Failed is already 1 here, so the host hears of the failure before it gets the
            // message.
            SettledAtMessage = Link->LinkState == lsFailed && !Line->IsOpen() && Failed == 1;
            TRecordingHost::LinkMessage(m);
        }
    } host;
    TManualClock clock;
    TMemoryLink line;
    TManualLinkTimer timer(clock);
    TPanelLink link(line, timer, host);
    // The link needs the host to be built, so the host gets its pointers afterwards, before any
    // message can come.
    host.Link = &link;
    host.Line = &line;
    (void)line.Open();
    link.AttachPort();
    link.StartTransfer(lsWrite);
    link.SendFrame(0, std::vector<std::uint8_t>{0}, '0', 1);
    line.FromPanel(":01B04F\r\n");
    EXPECT_TRUE(host.SettledAtMessage);
}

TEST_F(ReplyEngine, ProgressCountsBlocksOfTheImageRegionsUpToTheMaximum)
{
    TProjectModel& g = Gorm();
    g.ObjDataAddr = 0x100000;
    g.ObjDataAddrEnd = 0x200000;
    g.ParaAddr = 0x010000;
    g.ParaEnd = 0x010100;
    // Not a multiple of the 32-byte blocks, so the third image block would overshoot and shows the
    // cap.
    bench.link.ProgressMax = 80;
    for (std::uint32_t addr : {0x010000u, 0x100000u, 0x100020u, 0x100040u, 0x100060u}) {
        bench.link.LinkAddr = addr;
        bench.link.SendFrame(addr, std::vector<std::uint8_t>(32, 0x5A), '0', 32);
        bench.line.FromPanel(":0130CF\r\n");
    }
    // The first frame lies in the ParaAddr range and adds nothing. The image blocks then give 32,
    // 64 and 96, which is held at 80, as is the last; 32 of 80 is the 40%.
    EXPECT_EQ(bench.host.Positions, (std::vector<int>{0, 32, 64, 80, 80}));
    EXPECT_EQ(bench.host.Ratios, (QStringList{"", "40%", "80%", "100%", "100%"}));
    // The system area carries the passwords: its frames are never shown.
    const QStringList& shown = bench.host.Status[2];
    ASSERT_EQ(shown.size(), 5);
    EXPECT_TRUE(shown[0].isEmpty());
    // Station 01, function 30, address 00100000, count 20, then the data: the first image frame is
    // shown as it was sent.
    EXPECT_TRUE(shown[1].startsWith(":013000100000205A5A"));
}

} // namespace
