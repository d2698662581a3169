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
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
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

// What a transfer carries. The user-screen modes become a download once
// their image is packed; a failure or the end of an upload leaves none.
enum TLinkMode : int {
    lmNone = 0,
    lmDownload = 0x30,
    lmUpload = 0x31,
    lmUserMenu = 0xA0,
    lmBootScreen = 0xA1,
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

class QFile;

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
    TLinkMode LinkMode = lmNone;
    std::uint32_t LinkAddr = 0; // panel address of the next block
    std::uint32_t LinkBlockLen = 0; // length of the next read
    std::uint32_t LinkOffset = 0; // offset reached in the buffer of the region
    int LinkRetries = 0; // resends of the frame sent last
    int SavedBaud = 9600; // the configured speed: the transfer's after the handshake, the port's after a failure
    bool ReplyTimeoutOn = true; // frames arm the reply timer
    int ProgressPos = 0;
    int ProgressMax = 0;

    // --- the transfers: download, upload, user screens ---
    std::vector<std::uint8_t> SysAreaBuf; // the system area being written or read
    std::unique_ptr<QFile> FwFile; // the communication-code file while it is sent

    // The common start of a transfer, once the port is open: the port at
    // 9600 baud and the set-baud frame asking the panel for configuredBaud.
    void StartLink(TLinkMode mode, int configuredBaud);
    // Acts on the good reply in LinkFrameBin by LinkState, then sends the
    // next frame (MMIComTriggerOutSent) unless the reply ended the transfer.
    void HandlePanelReply();
    // Sends the frame due for LinkState, LinkAddr and LinkMode and advances
    // the address; nothing while idle or failed. A running transfer with
    // nothing to send fails (message 26).
    void MMIComTriggerOutSent();
    // Prepares a project download after the identify reply: the image from
    // the page records, the communication-code file, the sizes checked
    // against the panel's map.
    void StartDownload();
    // The communication-code file for this panel: BIN/M<machine>_<model>
    // <firmware, three digits>.bin under the program folder.
    static QString CommCodeFileName();

    // --- the owner ---
    // Runs, in place of HandlePanelReply, on each good reply that matches
    // the request (LinkFrameBin holds it); it sends the next frame or
    // changes LinkState. Idle afterwards ends the transfer, failed fails it.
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
        std::int64_t SentNs = 0; // first sent (the port's clock)
    };
    class EventScope;

    void Transmit(const TPending& frame);
    void TakeChar(char c);
    void ReplyComplete();
    bool IsStaleRead(std::span<const std::uint8_t> data) const;
    bool CameTooSoon(qsizetype replyChars) const;
    void AfterReply();
    void Fail(TLinkFailure why, int messageNumber);
    void Finish();
    void DropWhileIdle();
    void AdvanceProgress();
    void ShowFrame(std::uint32_t addr, char cmd, const QByteArray& text);
    void FlushMessages();

    // [start, end) holds addr.
    static bool InRegion(std::uint32_t addr, std::uint32_t start, std::uint32_t end);

    // The transfers (linktransfer.cpp).
    bool TakeBaudEcho();
    bool TakeIdentify();
    bool TakeReadReply();
    void SendNextWrite();
    void SendNextRead();
    void SendEnd();
    bool PackUserScreens();
    bool OpenCommCodeFile();
    bool SendCommCodeBlock();
    void FinishReading();
    void RebuildUploadedProject();
    void TransferFailed();
    void Refuse(const TLinkMessage& message);
    bool WriteBlock(std::span<const std::uint8_t> block);
    TByteLink& port_;
    TLinkTimer& timer_;
    TLinkHost& host_;

    TPending current_; // the request whose reply is awaited (Cmd 0: none)
    TPending answered_; // the request whose reply was taken last
    // The panel answered a request twice in this transfer; then the end
    // frame waits for one more answer to the last block (awaitingLastOwn_).
    bool spareSeen_ = false;
    bool awaitingLastOwn_ = false;
    bool inReply_ = false; // a ':' has come since the last reply or request
    int strayChars_ = 0; // characters outside a reply since then
    std::uint64_t requestsSent_ = 0; // new requests, resends not counted
    // The reads answered in this transfer: BE32 address and length byte. A
    // resent read may be answered twice; its second answer names one of them.
    std::set<std::uint64_t> answeredReads_;
    bool cleanedUp_ = false;
    int eventDepth_ = 0;
    bool attached_ = false;
    std::vector<TLinkMessage> messages_;

    std::uint8_t baudCode_ = 0; // sent with the set-baud frame
    std::uint32_t fwFileSize_ = 0; // of FwFile, when it was opened
    // A communication-code file was cut short: the next download sends it
    // whatever its time.
    bool commCodeCutShort_ = false;
    std::vector<std::uint8_t> pageTable_; // the page table being written or read
    std::uint32_t pageTableLen_ = 0; // bytes
    // The packed user screens: kept apart from the project's image, which a
    // later download sends as it was compiled.
    std::vector<std::uint8_t> screenImage_;
    std::uint32_t screenLen_ = 0;
};
