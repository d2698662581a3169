#pragma once
// The editor's side of the panel link: one request frame out, one reply in.
// TPanelLink builds and sends frames, assembles replies from the received
// bytes, checks them, resends a frame whose reply does not come, and hands
// its owner (the transfer) one matching good reply or one failure per
// request. It holds the link's working state: the frame texts, the reply
// being assembled, the transfer state, address, offset and retry count.
//
// Nothing here waits: the port's received bytes, its errors and the reply
// timer's expiry are calls into the link.
#include "comm/bytelink.h"
#include "comm/linkframe.h"
#include "comm/linkhost.h"
#include "model/msgno.h"

#include <QByteArray>
#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

// The state of a transfer: what the frame sent last waits for.
enum TLinkState : std::uint8_t {
    lsIdle = 0, // nothing runs, or the end frame has gone
    lsWrite = '0', // writing blocks
    lsRead = '1', // reading blocks
    lsEnd = '2', // the last block has gone; the end frame comes next
    lsIdentify = '3',
    lsSetBaud = '4',
    lsFailed = 0xFF,
};

enum class TLinkFailure {
    BadReply, // checksum wrong or an exception reply (message 30)
    Overflow, // more than 200 characters without a new ':' (message 29)
    NoReply, // three resends without an answer (message 62)
    PortError, // the port reported an error
    Refused, // the owner failed the transfer with a message of its own
};

inline constexpr int kPortTickMs = 55;
inline constexpr int kMaxResends = 3;

class TPanelLink {
public:
    TPanelLink(TByteLink& port, TLinkTimer& timer, TLinkHost& host);
    ~TPanelLink();
    TPanelLink(const TPanelLink&) = delete;
    TPanelLink& operator=(const TPanelLink&) = delete;

    // --- the link's working state ---
    std::vector<std::uint8_t> LinkFrameBin; // the reply taken last: function code, data, LRC
    QByteArray LinkRxText; // reply being assembled, after its ':'
    QByteArray LinkTxText; // the frame sent last, ':' to LF, kept for resending
    TLinkState LinkState = lsIdle;
    std::uint32_t LinkAddr = 0; // panel address of the next block
    std::uint32_t LinkBlockLen = 0; // length of the next read
    std::uint32_t LinkOffset = 0; // offset reached in the buffer of the region
    int LinkRetries = 0; // resends of the frame sent last
    int SavedBaud = 9600; // the speed the port returns to after a failure
    bool ReplyTimeoutOn = true; // frames arm the reply timer
    int ProgressPos = 0;
    int ProgressMax = 0;

    // --- the owner ---
    // Runs on each good reply that matches the request (LinkFrameBin holds
    // it); it sends the next frame or changes LinkState. Idle afterwards ends
    // the transfer, failed fails it.
    std::function<void(TPanelLink&)> OnReply;
    // Runs after the link's own clean-up of a failure, before the host hears.
    std::function<void(TPanelLink&, TLinkFailure)> OnFailure;
    // Runs when the transfer has ended well, before the host hears.
    std::function<void(TPanelLink&)> OnFinished;

    bool Running() const { return LinkState != lsIdle && LinkState != lsFailed; }

    // From now on the port's received bytes and errors come to the link; the
    // connection step calls it once the port is open for the panel (a modem
    // probe before it reads the port itself).
    void AttachPort();

    // A transfer begins in state `first`: retries, reply text and progress
    // start afresh.
    void StartTransfer(TLinkState first);

    // Builds one frame, sends it and arms the reply timer. addr serves '0'
    // and '1'; data and len '0' (the block) and '4' (len 1); '1' sends len
    // as its length byte.
    void SendFrame(std::uint32_t addr, std::span<const std::uint8_t> data, char cmd, int len);

    // The data of the reply taken last: the bytes after its function code,
    // without the LRC.
    std::span<const std::uint8_t> ReplyData() const;

    // A message for the user, shown once the event being handled is done.
    void Message(const TLinkMessage& message);
    // The owner gives the transfer up (its message given with Message).
    void FailTransfer();

    // --- events (the port's and the timer's) ---
    void Receive(const QByteArray& bytes);
    void ReplyTimerExpired();
    void PortError(const QString& text);

private:
    struct TPending {
        QByteArray Text;
        char Cmd = 0;
        int MinData = 0;
        std::array<std::uint8_t, comm::kReadReplyHead> ReadHead{};
    };
    class EventScope;

    void Transmit(const TPending& frame);
    void TakeChar(char c);
    void ReplyComplete();
    bool IsStaleRead(std::span<const std::uint8_t> data) const;
    void AfterReply();
    void Fail(TLinkFailure why, int messageNumber);
    void Finish();
    void DropWhileIdle();
    void AdvanceProgress();
    void ShowFrame(std::uint32_t addr, char cmd, const QByteArray& text);
    void FlushMessages();

    TByteLink& port_;
    TLinkTimer& timer_;
    TLinkHost& host_;

    TPending current_; // the request whose reply is awaited (Cmd 0: none)
    TPending held_; // the request held back behind an identify that resynchronises
    bool syncing_ = false;
    bool lastWasResent_ = false; // the reply taken last answered a resent frame
    char lastCmd_ = 0;
    std::array<std::uint8_t, comm::kReadReplyHead> lastReadHead_{};
    bool hasLastRead_ = false;
    bool cleanedUp_ = false;
    int eventDepth_ = 0;
    bool attached_ = false;
    std::vector<TLinkMessage> messages_;
};
