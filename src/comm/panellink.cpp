#include "panellink.h"

#include "model/projectmodel.h"
#include "objects/bigendian.h"

#include <QFile>
#include <algorithm>

namespace {

// A read's BE32 address and length byte as one key.
std::uint64_t ReadKey(std::span<const std::uint8_t> head)
{
    return std::uint64_t(ka::GetBE32(head.data())) << 8 | head[4];
}

// The reply data a request needs before its reply counts.
int MinReplyData(char cmd, int len)
{
    switch (cmd) {
    case comm::lcSetBaud:
        return 1;
    case comm::lcIdentify:
        return comm::kIdentifyReplyData;
    case comm::lcRead:
        return comm::kReadReplyHead + (len & 0xFF);
    default:
        return 0;
    }
}

} // namespace

bool TPanelLink::InRegion(std::uint32_t addr, std::uint32_t start, std::uint32_t end)
{
    return addr >= start && addr < end;
}

// Messages wait until the outermost event is handled, so a host that shows
// them at once still finds the link settled.
class TPanelLink::EventScope {
public:
    explicit EventScope(TPanelLink& link) : link_(link) { ++link_.eventDepth_; }
    ~EventScope()
    {
        if (--link_.eventDepth_ == 0)
            link_.FlushMessages();
    }
    EventScope(const EventScope&) = delete;
    EventScope& operator=(const EventScope&) = delete;

private:
    TPanelLink& link_;
};

TPanelLink::TPanelLink(TByteLink& port, TLinkTimer& timer, TLinkHost& host) : port_(port), timer_(timer), host_(host)
{
    timer_.SetExpiredHandler([this] { ReplyTimerExpired(); });
}

TPanelLink::~TPanelLink()
{
    if (attached_) {
        port_.SetReceivedHandler({});
        port_.SetErrorHandler({});
    }
    timer_.SetExpiredHandler({});
}

void TPanelLink::AttachPort()
{
    port_.SetReceivedHandler([this](const QByteArray& bytes) { Receive(bytes); });
    port_.SetErrorHandler([this](const QString& text) { PortError(text); });
    attached_ = true;
}

void TPanelLink::StartTransfer(TLinkState first)
{
    LinkState = first;
    LinkRetries = 0;
    LinkRxText.clear();
    LinkTxText.clear();
    LinkFrameBin.clear();
    ProgressPos = 0;
    ProgressMax = 0;
    current_ = {};
    answered_ = {};
    spareSeen_ = false;
    awaitingLastOwn_ = false;
    inReply_ = false;
    strayChars_ = 0;
    answeredReads_.clear();
    cleanedUp_ = false;
}

void TPanelLink::SendFrame(std::uint32_t addr, std::span<const std::uint8_t> data, char cmd, int len)
{
    EventScope scope(*this);
    TPending frame;
    frame.Text = comm::FrameText(comm::RequestBody(Gorm().LinkStation, cmd, addr, data, len));
    frame.Cmd = cmd;
    frame.MinData = MinReplyData(cmd, len);
    if (cmd == comm::lcRead) {
        ka::PutBE32(frame.ReadHead.data(), addr);
        frame.ReadHead[4] = std::uint8_t(len);
    }
    ShowFrame(addr, cmd, frame.Text);
    AdvanceProgress();
    Transmit(frame);
}

void TPanelLink::Transmit(const TPending& frame)
{
    current_ = frame;
    LinkTxText = frame.Text;
    LinkRetries = 0;
    ++requestsSent_;
    // Whatever came before this request cannot answer it. The discard may
    // cut a spare answer that was coming in: its tail waits for a ':'.
    LinkRxText.clear();
    inReply_ = false;
    strayChars_ = 0;
    port_.DiscardInput();
    // Armed first: a port that fails the write fails the transfer, which
    // disarms it again.
    if (ReplyTimeoutOn)
        timer_.Arm(Gorm().ReplyTimeoutTicks * kPortTickMs);
    current_.SentNs = port_.NowNs();
    port_.Write(frame.Text);
}

std::span<const std::uint8_t> TPanelLink::ReplyData() const
{
    if (LinkFrameBin.size() < 2)
        return {};
    return std::span<const std::uint8_t>(LinkFrameBin).subspan(1, LinkFrameBin.size() - 2);
}

void TPanelLink::Message(const TLinkMessage& message)
{
    messages_.push_back(message);
    if (eventDepth_ == 0)
        FlushMessages();
}

void TPanelLink::FlushMessages()
{
    std::vector<TLinkMessage> pending;
    pending.swap(messages_);
    for (const TLinkMessage& m : pending)
        host_.LinkMessage(m);
}

void TPanelLink::FailTransfer()
{
    EventScope scope(*this);
    Fail(TLinkFailure::Refused, -1);
}

void TPanelLink::Receive(const QByteArray& bytes)
{
    EventScope scope(*this);
    const std::uint64_t sent = requestsSent_;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (!Running()) {
            DropWhileIdle();
            return;
        }
        TakeChar(bytes[i]);
        // The rest arrived before the request just sent: a spare answer.
        if (requestsSent_ != sent) {
            spareSeen_ = spareSeen_ || bytes.indexOf(':', i + 1) >= 0;
            return;
        }
    }
}

void TPanelLink::DropWhileIdle()
{
    // A late answer must not carry an ended transfer on.
    timer_.Disarm();
    port_.Close();
    LinkRxText.clear();
    inReply_ = false;
}

void TPanelLink::TakeChar(char c)
{
    if (c == ':') {
        LinkRxText.clear();
        inReply_ = true;
        strayChars_ = 0;
        return;
    }
    // Characters outside a reply are the tail of one cut off, or noise: the
    // next ':' starts a reply. Only a flood of them is a fault.
    if (!inReply_) {
        if (++strayChars_ > comm::kMaxReplyChars)
            Fail(TLinkFailure::Overflow, kMsgReplyOverflow);
        return;
    }
    if (LinkRxText.size() >= comm::kMaxReplyChars) {
        Fail(TLinkFailure::Overflow, kMsgReplyOverflow);
        return;
    }
    LinkRxText.append(c);
    if (c == '\n' && LinkRxText.size() > 3 && LinkRxText.endsWith("\r\n"))
        ReplyComplete();
}

void TPanelLink::ReplyComplete()
{
    const QByteArray text = LinkRxText;
    LinkRxText.clear();
    inReply_ = false;
    const auto frame = comm::CheckFrameLrc(text);
    if (!frame) {
        Fail(TLinkFailure::BadReply, kMsgCommunicationError);
        return;
    }
    const std::vector<std::uint8_t>& bin = frame->Bin;
    // Only the answer to the frame awaited counts; others (late answers to
    // an earlier frame, answers with no request) are dropped unseen.
    const char code = char(bin[0] & ~comm::kExceptionBit);
    if (current_.Cmd == 0 || code != current_.Cmd)
        return;
    if (CameTooSoon(text.size() + 1)) {
        spareSeen_ = true;
        return;
    }
    if (!comm::IsNormalReply(bin)) {
        Fail(TLinkFailure::BadReply, kMsgCommunicationError);
        return;
    }
    const std::span<const std::uint8_t> data = std::span<const std::uint8_t>(bin).subspan(1, bin.size() - 2);
    if (int(data.size()) < current_.MinData)
        return;
    if (IsStaleRead(data)) {
        spareSeen_ = true;
        return;
    }

    timer_.Disarm();
    LinkFrameBin = bin;
    LinkTxText.clear();
    if (current_.Cmd == comm::lcRead)
        answeredReads_.insert(ReadKey(current_.ReadHead));
    answered_ = current_;
    current_ = {};
    LinkRetries = 0;
    if (OnReply)
        OnReply(*this);
    else
        HandlePanelReply();
    AfterReply();
}

// An answer that has come sooner than the request and the answer could
// cross the line is not this request's: it is a spare answer to an earlier
// one that came twice. An eighth is left for a fast crystal.
bool TPanelLink::CameTooSoon(qsizetype replyChars) const
{
    const std::int64_t least = port_.LeastLineNs(current_.Text.size() + replyChars);
    return port_.NowNs() - current_.SentNs < least - least / 8;
}

// A read answer that names a block answered before, not the one asked for,
// is that block's answer come twice. Heads that name no such block are not
// examined.
bool TPanelLink::IsStaleRead(std::span<const std::uint8_t> data) const
{
    if (current_.Cmd != comm::lcRead || data.size() < comm::kReadReplyHead)
        return false;
    const std::uint64_t key = ReadKey(data.first(comm::kReadReplyHead));
    return key != ReadKey(current_.ReadHead) && answeredReads_.contains(key);
}

void TPanelLink::AfterReply()
{
    if (LinkState == lsIdle)
        Finish();
    else if (LinkState == lsFailed && !cleanedUp_)
        Fail(TLinkFailure::Refused, -1);
}

void TPanelLink::ReplyTimerExpired()
{
    EventScope scope(*this);
    timer_.Disarm();
    if (!Running())
        return;
    if (awaitingLastOwn_) {
        SendEnd();
        AfterReply();
        return;
    }
    if (LinkRetries < kMaxResends) {
        if (ReplyTimeoutOn)
            timer_.Arm(Gorm().ReplyTimeoutTicks * kPortTickMs);
        ++LinkRetries;
        port_.Write(LinkTxText);
        return;
    }
    Fail(TLinkFailure::NoReply, kMsgNoPanel);
}

void TPanelLink::PortError(const QString& text)
{
    EventScope scope(*this);
    if (!Running())
        return;
    Message(TLinkMessage::Fixed(TLinkMessage::FromList(kMsgConnectionLost).Text + u'\n' + text));
    Fail(TLinkFailure::PortError, -1);
}

void TPanelLink::Fail(TLinkFailure why, int messageNumber)
{
    if (cleanedUp_ && LinkState == lsFailed)
        return;
    cleanedUp_ = true;
    timer_.Disarm();
    LinkState = lsFailed;
    LinkRetries = 0;
    LinkRxText.clear();
    inReply_ = false;
    awaitingLastOwn_ = false;
    current_ = {};
    port_.SetBaud(SavedBaud);
    port_.Close();
    TransferFailed();
    if (OnFailure)
        OnFailure(*this, why);
    host_.LinkFailed();
    if (messageNumber >= 0)
        Message(TLinkMessage::FromList(messageNumber));
}

void TPanelLink::Finish()
{
    timer_.Disarm();
    current_ = {};
    LinkRxText.clear();
    if (LinkMode != lmNone)
        Message(TLinkMessage::FromList(kMsgTransferDone));
    port_.Close();
    if (OnFinished)
        OnFinished(*this);
    host_.LinkFinished();
    if (LinkMode == lmUpload) {
        LinkMode = lmNone;
        RebuildUploadedProject();
    }
}

void TPanelLink::AdvanceProgress()
{
    const TProjectModel& g = Gorm();
    const std::uint32_t a = LinkAddr;
    QString ratio;
    if (InRegion(a, g.ObjDataAddr, g.ObjDataAddrEnd) || InRegion(a, g.StartCanvas, g.EndCanvas) ||
        InRegion(a, g.MainMenuAddr, g.MainMenuEnd) || InRegion(a, g.CommCodeAddr, g.CommCodeAddrEnd)) {
        ProgressPos = std::min(ProgressPos + comm::kBlockSize, std::max(ProgressMax, 0));
        const int percent = ProgressMax > 0 ? int(qint64(ProgressPos) * 100 / ProgressMax) : 0;
        ratio = QString::number(percent) + u'%';
    }
    host_.LinkProgress(ProgressPos, ProgressMax, ratio);
}

void TPanelLink::ShowFrame(std::uint32_t addr, char cmd, const QByteArray& text)
{
    const TProjectModel& g = Gorm();
    // System-area frames carry the operator passwords.
    const bool secret = (cmd == comm::lcWrite || cmd == comm::lcRead) && InRegion(addr, g.ParaAddr, g.ParaEnd);
    host_.LinkStatus(2, secret ? QString() : QString::fromLatin1(text.trimmed()));
}
