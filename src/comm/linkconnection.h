#pragma once
// The connection step every transfer runs first: once per run of the
// program a probe for a modem on the port, then the port opened and the
// link made its receiver. Nothing waits: the probe's pause and its wait for
// an answer run on timers, and the step ends in a callback.
#include "comm/seriallink.h"

#include <QByteArray>
#include <functional>
#include <memory>

class QTimer;
class TLinkHost;
class TLinkTimer;
class TPanelLink;

namespace comm {
// What a modem's answer is kept of, by the probe and by the dialer: enough
// for its echo and its result lines, not a flood.
inline constexpr int kModemReplyMax = 420;
} // namespace comm

// What the modem probe found.
enum TModemProbe : int {
    mpNone = 0, // nothing answered (or the port could not be opened)
    mpAnswered = 1, // a modem answered "ATZ" or "OK"
    mpCarrier = 2, // the port reports a carrier
    mpNoPort = 3, // no port is set
};

class TLinkConnection {
public:
    TLinkConnection(TSerialLink& port, TLinkTimer& replyTimer, TPanelLink& link, TLinkHost& host);
    ~TLinkConnection();

    // Port timer ticks of 55 ms the probe waits for a modem's answer.
    int ModemWaitTicks = 55;
    int ProbePauseMs = 30;
    bool ModemProbed = false; // the probe has run in this run of the program
    bool ReceiverAttached = false; // the link hears the port (once per run)

    // Prepares the port for a transfer; done(true) once it is open for the
    // link. A refusal has been told to the user through the host.
    void ConnectPanel(std::function<void(bool)> done);
    // Opens the port when it is closed (comm::PortOpenFailure when it cannot
    // be) and makes the link its receiver.
    bool OpenPanelPort();
    // Sends "ATZ\r" and collects the answer (its first kModemReplyMax bytes)
    // until it holds "ATZ" and "OK" or the wait has run out; the port is left
    // open.
    void ProbeModem(std::function<void(TModemProbe)> done);
    static bool ModemOnPort(TModemProbe probe) { return probe != mpNone && probe != mpCarrier; }
    bool Probing() const { return probeDone_ != nullptr; }

private:
    void EndProbe();

    TSerialLink& port_;
    TLinkTimer& replyTimer_;
    TPanelLink& link_;
    TLinkHost& host_;
    std::unique_ptr<QTimer> probeTimer_;
    QByteArray probeText_;
    std::function<void(TModemProbe)> probeDone_;
};
