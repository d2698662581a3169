// Arbitrary bytes from the panel: the link must end every input in a reply,
// a failure or a wait, never read past a buffer, and take only replies that
// hold what their request needs.
#include "comm/linkbench.h"

#include <QCoreApplication>

namespace {

void Check(bool ok)
{
    if (!ok)
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    static QCoreApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    TLinkBench bench;
    bench.line.ToPanel = nullptr;
    char cmd = FuzzRequestCmd(data[0]);
    int len = FuzzRequestLen(data[0]);
    int replies = 0;
    bench.link.OnReply = [&](TPanelLink& link) {
        const auto reply = link.ReplyData();
        Check((link.LinkFrameBin[0] & 0x7F) == std::uint8_t(cmd));
        if (cmd == comm::lcRead)
            Check(reply.size() >= std::size_t(comm::kReadReplyHead + len));
        if (cmd == comm::lcIdentify)
            Check(reply.size() >= std::size_t(comm::kIdentifyReplyData));
        if (cmd == comm::lcSetBaud)
            Check(!reply.empty());
        // The next request: another kind, and now and then the end.
        cmd = "10342"[++replies % 5];
        len = int(reply.size()) % 33;
        if (cmd == comm::lcEnd)
            link.LinkState = lsIdle;
        const std::vector<std::uint8_t> block(std::size_t(len), 0xA5);
        link.SendFrame(0x1000, block, cmd, len);
    };
    bench.link.StartTransfer(lsWrite);
    const std::vector<std::uint8_t> first(std::size_t(len), 0x5A);
    bench.link.SendFrame(0x1000, first, cmd, len);

    const std::uint8_t* p = data + 1;
    const std::uint8_t* end = data + size;
    while (p < end) {
        const std::uint8_t* stop = std::find(p, end, 0);
        bench.line.FromPanel(QByteArray(reinterpret_cast<const char*>(p), stop - p));
        if (stop < end)
            bench.clock.Advance(TLinkBench::TimeoutMs());
        p = stop + (stop < end ? 1 : 0);
    }
    Check(bench.link.LinkRxText.size() <= comm::kMaxReplyChars);
    if (!bench.link.Running())
        Check(!bench.timer.Armed());
    return 0;
}
