#pragma once
// The editor's side of a pty: the link on a serial port opened on the
// slave, the fake panel on the master, a host that records what the windows
// would be told.
#include "comm/seriallink.h"
#include "linkbench.h"
#include "ptypanel.h"

#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <functional>

// The editor's port, timing the editor's turn-around: from a reply's last
// byte in (the bytes handed to the link) to the next frame handed to the
// system; the pty's own part, from the panel's answer out to its bytes in;
// and the close: from the last frame handed to the system to the port
// closed, beside that frame's time on the line.
class TTimedSerialLink : public TSerialLink {
public:
    explicit TTimedSerialLink(const TPtyPanel& pty) : pty_(pty) {}

    // The link's receiver, with the time its bytes came.
    void Receive(TPanelLink& link, const QByteArray& bytes)
    {
        lastInNs_ = pty_.clock.NowNs();
        link.Receive(bytes);
    }

    void Write(const QByteArray& bytes) override
    {
        TSerialLink::Write(bytes);
        lastWriteNs_ = pty_.clock.NowNs();
        lastWriteChars_ = bytes.size();
        const qint64 answered = pty_.LastAnswerNs;
        if (answered > counted_ && lastInNs_ >= answered) {
            TurnaroundSeconds += double(pty_.clock.NowNs() - lastInNs_) / 1e9;
            TransitSeconds += double(lastInNs_ - answered) / 1e9;
            ++Turns;
            counted_ = answered;
        }
    }

    void Close() override
    {
        const bool open = IsOpen();
        TSerialLink::Close();
        if (open && lastWriteNs_ >= 0) {
            CloseSeconds = double(pty_.clock.NowNs() - lastWriteNs_) / 1e9;
            LastFrameLineSeconds = double(lastWriteChars_) * 10.0 / std::max(Baud(), 1);
        }
    }

    // Answers that went before now are nobody's turn.
    void StartCounting() { counted_ = pty_.LastAnswerNs; }

    double TurnaroundSeconds = 0;
    double TransitSeconds = 0;
    int Turns = 0;
    double CloseSeconds = 0; // of the last close
    double LastFrameLineSeconds = 0;

private:
    const TPtyPanel& pty_;
    qint64 counted_ = -1;
    qint64 lastInNs_ = -1;
    qint64 lastWriteNs_ = -1;
    qsizetype lastWriteChars_ = 0;
};

struct TPtyLink {
    static constexpr int kBaud = 115200;

    explicit TPtyLink(TPtyPanel& pty, TLinkPortSettings settings = {}) : pty_(pty)
    {
        settings.Path = pty.SlavePath();
        settings.Port = 0;
        settings.Baud = kBaud;
        port.Configure(settings);
    }

    // Opens the port and runs a transfer until it ends and the panel has read
    // what was sent; false when the port did not open or the transfer did
    // not end in time.
    bool Run(TLinkMode mode, int timeoutMs = 20000)
    {
        if (!port.Open())
            return false;
        link.AttachPort();
        port.SetReceivedHandler([this](const QByteArray& bytes) { port.Receive(link, bytes); });
        port.StartCounting();
        link.StartLink(mode, kBaud);
        return WaitUntil([this] { return !link.Running() && pty_.Unread() == 0; }, timeoutMs);
    }

    // Runs the event loop until done() holds; QTest::qWaitFor sleeps 10 ms
    // between its looks, which would add that to every round trip.
    static bool WaitUntil(const std::function<bool()>& done, int timeoutMs)
    {
        QEventLoop loop;
        QTimer look;
        QObject::connect(&look, &QTimer::timeout, &loop, [&] {
            if (done())
                loop.quit();
        });
        QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
        look.start(1);
        if (!done())
            loop.exec();
        return done();
    }

    TPtyPanel& pty_;
    TTimedSerialLink port{pty_};
    TQtLinkTimer timer;
    TRecordingHost host;
    TPanelLink link{port, timer, host};
};
