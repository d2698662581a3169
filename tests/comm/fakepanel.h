#pragma once
// A panel on the far side of the line, for tests: it takes frames from ':'
// to LF, ignores stray bytes (a modem probe's "ATZ\r") and frames whose LRC
// is wrong, and answers each good frame in order:
//   '4' echoes the baud code, '3' answers with its 19 identify bytes,
//   '0' stores the block, '1' echoes BE32 address and length and sends the
//   data, '2' ends; any other code gets an exception reply.
// Its memory is sparse (unwritten bytes read 0xFF). Faults can be set for
// single requests, counted from 0 in the order the panel takes them.
#include "manualclock.h"

#include <QByteArray>
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

enum class TPanelFault {
    None,
    Drop, // the answer is lost on the line (the request is carried out)
    BadLrc,
    AnswerTwice,
    Delay, // the answer comes DelayMs late; later answers wait behind it
    Split, // the answer comes in two pieces a moment apart
    LeadingGarbage, // stray bytes before the ':'
    LowerCase, // hexadecimal digits in lower case
    ExceptionBit, // the function code with bit 7 set
    WrongCode, // another function code
    Overlong, // ':' and 201 characters without an end
};

struct TFakeRequest {
    std::uint8_t Station = 0;
    char Cmd = 0;
    std::uint32_t Addr = 0; // '0' and '1'
    int Len = 0; // '0' and '1': the length byte
    QByteArray Data; // '0': the block; '4': the code
    QByteArray Text; // the frame as it arrived, ':' to LF
};

class TFakePanel {
public:
    explicit TFakePanel(TEventClock& clock);

    // Where the answers go.
    std::function<void(const QByteArray&)> Send;

    // Answer to '3' (data after the function code); by default model 0,
    // firmware 99, machine 87, COM bytes 04 and 5D, no communication-code
    // file.
    std::array<std::uint8_t, 19> Identify{};
    void SetIdentify(std::uint8_t model, int firmware, int machine, std::uint8_t com1, std::uint8_t com2,
                     std::uint32_t fileLen, std::uint32_t fileTime);
    std::optional<std::uint8_t> BaudEcho; // echoed in place of the code asked for
    int LatencyMs = 1; // from a request to its answer
    int DelayMs = 5000; // a delayed answer's extra time

    std::map<std::uint32_t, std::uint8_t> Memory;
    void Preload(std::uint32_t addr, const QByteArray& bytes);
    QByteArray Read(std::uint32_t addr, int n) const;

    void SetFault(int requestIndex, TPanelFault fault) { faults_[requestIndex] = fault; }
    // The fault for every `every`-th request (the third, sixth, ... for 3),
    // where no single fault is set.
    void SetFaultEvery(int every, TPanelFault fault)
    {
        every_ = every;
        everyFault_ = fault;
    }
    // From this request on the panel carries frames out but answers none.
    int SilentFrom = -1;
    // A panel that works on one request at a time, ServiceMs each: a
    // request waits for the ones before it (0: each is answered on its own).
    int ServiceMs = 0;

    std::vector<TFakeRequest> Log; // every good frame taken, in order
    int BadFrames = 0; // frames ignored for a wrong LRC or bad digits
    int LastBaudCode = -1;

    void Feed(const QByteArray& bytes);

private:
    void TakeFrame(const QByteArray& text);
    QByteArray Answer(const TFakeRequest& request, TPanelFault fault);
    void Emit(const QByteArray& bytes, qint64 extraMs = 0);

    TEventClock& clock_;
    QByteArray frame_;
    bool inFrame_ = false;
    qint64 nextOut_ = 0; // answers leave in order: none before this
    qint64 busyUntil_ = 0; // with ServiceMs: the request before is done
    qint64 answerBase_ = 0; // the answer of the request taken is ready
    std::map<int, TPanelFault> faults_;
    int every_ = 0;
    TPanelFault everyFault_ = TPanelFault::None;
};
