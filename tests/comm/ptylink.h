#pragma once
// The editor's side of a pty: the link on a serial port opened on the
// slave, the fake panel on the master, a host that records what the windows
// would be told.
#include "comm/seriallink.h"
#include "linkbench.h"
#include "ptypanel.h"

#include <QEventLoop>
#include <QTimer>
#include <functional>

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
    TSerialLink port;
    TQtLinkTimer timer;
    TRecordingHost host;
    TPanelLink link{port, timer, host};
};
