// A chain of writes and reads against the fake panel, with every fault the
// panel can make at every request: the chain ends with exactly the bytes
// written and read, or with a failure the user is told of.
#include "linkbench.h"

#include <gtest/gtest.h>

namespace {

// Runs a short transfer over the in-memory bench and checks how it ends when one reply goes wrong.
// Chain hooks itself to the link's OnReply: Run sends the first request, and from then on each
// reply taken sends the next, through the writes, the reads of the same blocks and the end
// request. The manual clock drives replies and timeouts without real waiting. Results are judged
// from the panel's memory and log, the bytes read back and what the host recorded, so each run
// needs a reset project and a fresh bench.
constexpr std::uint32_t kBase = 0x100000;

// Byte i is 7 * i + seed, cut to eight bits: Pattern(5, 3) gives 3, 10, 17, 24, 31. The seed makes
// blocks of equal length differ, so swapped or repeated blocks are noticed.
QByteArray Pattern(int n, int seed)
{
    QByteArray b;
    for (int i = 0; i < n; ++i)
        b.append(char((i * 7 + seed) & 0xFF));
    return b;
}

// Writes a block list, reads it back, ends: the transfers to come will be
// chains like this one.
class Chain {
public:
    // Four adjoining blocks, at kBase plus 0, 32, 64 and 96, 101 bytes together; the last is short
    // to cover an uneven length.
    explicit Chain(TLinkBench& bench) : bench_(bench)
    {
        const std::vector<int> sizes{32, 32, 32, 5};
        std::uint32_t addr = kBase;
        for (int i = 0; i < int(sizes.size()); ++i) {
            Blocks.push_back({addr, Pattern(sizes[std::size_t(i)], i)});
            addr += std::uint32_t(sizes[std::size_t(i)]);
        }
        // The handler holds this object's address, so the chain must stay in place while the link
        // can still take replies.
        bench_.link.OnReply = [this](TPanelLink& link) { OnReply(link); };
    }

    void Run()
    {
        bench_.link.StartTransfer(lsWrite);
        SendNext();
        bench_.clock.RunAll();
    }

    QByteArray Written() const
    {
        QByteArray all;
        for (const auto& b : Blocks)
            all += b.second;
        return all;
    }

    std::vector<std::pair<std::uint32_t, QByteArray>> Blocks;
    QByteArray ReadBack;

private:
    // step_ already points past the block last sent, so a reply belongs to block step_ - 1. Only
    // read replies carry data to keep; the bytes before kReadReplyHead are skipped.
    void OnReply(TPanelLink& link)
    {
        if (reading_ && step_ > 0) {
            const auto data = link.ReplyData();
            const int n = int(Blocks[std::size_t(step_ - 1)].second.size());
            ReadBack.append(reinterpret_cast<const char*>(data.data()) + comm::kReadReplyHead, n);
        }
        SendNext();
    }

    // Walks the block list twice, first writing, then reading. When the writes run out it flips to
    // reading and falls through to send the first read at once; when the reads run out it sends
    // the end request instead.
    void SendNext()
    {
        TPanelLink& link = bench_.link;
        if (step_ == int(Blocks.size())) {
            if (reading_) {
                link.LinkState = lsIdle;
                link.SendFrame(0, {}, comm::lcEnd, 0);
                return;
            }
            reading_ = true;
            step_ = 0;
        }
        const auto& [addr, data] = Blocks[std::size_t(step_++)];
        link.LinkAddr = addr;
        link.LinkState = reading_ ? lsRead : lsWrite;
        // A view into Blocks, which does not change after construction. For a read only the size
        // is used.
        const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(data.data()),
                                                  std::size_t(data.size()));
        if (reading_)
            link.SendFrame(addr, {}, comm::lcRead, int(data.size()));
        else
            link.SendFrame(addr, bytes, comm::lcWrite, int(data.size()));
    }

    TLinkBench& bench_;
    int step_ = 0;
    bool reading_ = false;
};

// Exact means the chain recovered and finished without a message, Failure that it stopped with one
// message, Either that both endings are accepted.
enum class Outcome { Exact, Failure, Either };

struct FaultCase {
    const char* Name;
    TPanelFault Fault;
    Outcome Expected;
    int Message; // of a failure; -1 any
};

const std::vector<FaultCase>& Faults()
{
    static const std::vector<FaultCase> faults = {
        {"none", TPanelFault::None, Outcome::Exact, -1},
        {"drop", TPanelFault::Drop, Outcome::Exact, -1},
        {"bad LRC", TPanelFault::BadLrc, Outcome::Failure, kMsgCommunicationError},
        {"answer twice", TPanelFault::AnswerTwice, Outcome::Exact, -1},
        {"delay past the timeout", TPanelFault::Delay, Outcome::Exact, -1},
        {"split", TPanelFault::Split, Outcome::Exact, -1},
        {"leading garbage", TPanelFault::LeadingGarbage, Outcome::Exact, -1},
        {"lower case", TPanelFault::LowerCase, Outcome::Either, kMsgCommunicationError},
        {"exception bit", TPanelFault::ExceptionBit, Outcome::Failure, kMsgCommunicationError},
        {"wrong code", TPanelFault::WrongCode, Outcome::Exact, -1},
        {"201 characters", TPanelFault::Overlong, Outcome::Failure, kMsgReplyOverflow},
    };
    return faults;
}

TEST(LinkChain, EachFaultAtEachRequestGivesExactBytesOrAReportedFailure)
{
    constexpr int kRequests = 9; // four writes, four reads, the end
    for (const FaultCase& f : Faults()) {
        for (int at = 0; at < kRequests; ++at) {
            ResetGorm();
            TLinkBench bench;
            Chain chain(bench);
            bench.panel.SetFault(at, f.Fault);
            chain.Run();
            const std::string where = std::string(f.Name) + " at request " + std::to_string(at);
            // Requests 0 to 3 write, 4 to 7 read and 8 ends. These two are the second write and
            // the second read, both of 32 bytes, the length given to the seed.
            if (at == 1 || at == 5)
                SaveReplySeed(("chain-" + std::to_string(int(f.Fault)) + "-" + std::to_string(at)).c_str(), '0',
                              32, bench.line.Heard);

            // A message shown to the user spoils an exact run even when the bytes are right.
            const bool exact = bench.host.Finished == 1 && bench.host.Failed == 0 && bench.host.Messages.empty() &&
                               bench.panel.Read(kBase, int(chain.Written().size())) == chain.Written() &&
                               chain.ReadBack == chain.Written();
            const bool failed = bench.host.Failed == 1 && bench.host.Finished == 0 &&
                                bench.host.Messages.size() == 1 &&
                                (f.Message < 0 || bench.host.Messages[0].Number == f.Message);
            // A fault in the answer to the end request comes after the data has been moved, so
            // there the test accepts either ending.
            const bool expectedFailure = f.Expected == Outcome::Failure && at < kRequests - 1;
            if (expectedFailure)
                EXPECT_TRUE(failed) << where;
            else if (f.Expected == Outcome::Exact)
                EXPECT_TRUE(exact) << where;
            else
                EXPECT_TRUE(exact || failed) << where;
            // Whatever happened, the link has come to rest.
            EXPECT_FALSE(bench.link.Running()) << where;
            EXPECT_FALSE(bench.timer.Armed()) << where;
            EXPECT_FALSE(bench.line.IsOpen()) << where;
        }
    }
}

// A run without faults supplies the reference time. The dropped answer may add exactly one timeout
// to it, and nothing else.
TEST(LinkChain, ALostReplyCostsOneTimeoutAndOneResendOfTheSameFrame)
{
    ResetGorm();
    TLinkBench clean;
    Chain reference(clean);
    reference.Run();
    ASSERT_EQ(clean.host.Finished, 1);

    ResetGorm();
    TLinkBench bench;
    Chain chain(bench);
    bench.panel.SetFault(1, TPanelFault::Drop); // the second write's answer
    chain.Run();
    ASSERT_EQ(bench.host.Finished, 1);
    QString sequence;
    for (const TFakeRequest& r : bench.panel.Log)
        sequence += QChar(r.Cmd);
    // Five writes instead of four, then four reads and the end. Entry 2 of the log is the repeat
    // of entry 1.
    EXPECT_EQ(sequence, QStringLiteral("0000011112"));
    EXPECT_EQ(bench.panel.Log[2].Text, bench.panel.Log[1].Text);
    EXPECT_EQ(bench.clock.NowMs(), clean.clock.NowMs() + TLinkBench::TimeoutMs());
    EXPECT_EQ(chain.ReadBack, chain.Written());
}

TEST(LinkChain, AnAnswerLaterThanFourTimeoutsEndsInMessage62)
{
    ResetGorm();
    TLinkBench bench;
    Chain chain(bench);
    // Sends go out at 0, 1, 2 and 3 timeouts and the link gives up at 4, so an answer at 5 comes
    // too late. Only the first answer is delayed, but the later ones queue behind it.
    bench.panel.DelayMs = 5 * TLinkBench::TimeoutMs();
    bench.panel.SetFault(0, TPanelFault::Delay);
    chain.Run();
    EXPECT_EQ(bench.host.MessageNumbers(), std::vector<int>{kMsgNoPanel});
    EXPECT_EQ(bench.panel.Log.size(), 4u);
    // The late answers find the port closed.
    EXPECT_EQ(bench.line.Dropped, 4 * int(sizeof(":0130CF\r\n") - 1));
}

} // namespace
