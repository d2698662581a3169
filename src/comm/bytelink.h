#pragma once
// What the panel link needs of a serial port and of a timer. The program
// puts a serial port and a QTimer behind them; tests put an in-memory line
// and a manual clock. Nothing behind them blocks but Close, which first lets
// what was written leave the port, for as long as the bytes left take at
// the port's speed: a frame closed away unsent never reaches the panel.
// Received bytes and timer expiries arrive as calls on the user-interface
// thread.
#include "objects/result.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

class QTimer;

class TByteLink {
public:
    using ReceivedHandler = std::function<void(const QByteArray&)>;
    using ErrorHandler = std::function<void(const QString&)>;

    virtual ~TByteLink() = default;

    virtual ka::Result Open() = 0;
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;
    virtual void Write(const QByteArray& bytes) = 0;
    virtual void SetBaud(int baud) = 0;
    virtual int Baud() const = 0;
    // Throws away what has arrived but not yet been handed on: bytes that
    // came before a new request cannot answer it.
    virtual void DiscardInput() {}

    // A steady clock, in nanoseconds, and the least time `characters` take
    // on the line at the port's speed (a start, the data and a stop bit
    // each): no answer crosses it sooner. A line in memory takes no time.
    virtual std::int64_t NowNs() const { return 0; }
    virtual std::int64_t LeastLineNs(std::int64_t characters) const
    {
        (void)characters;
        return 0;
    }

    void SetReceivedHandler(ReceivedHandler handler) { received_ = std::move(handler); }
    void SetErrorHandler(ErrorHandler handler) { error_ = std::move(handler); }

protected:
    void Received(const QByteArray& bytes)
    {
        if (received_)
            received_(bytes);
    }
    // text: the system's description of a read, write or device error
    void Failed(const QString& text)
    {
        if (error_)
            error_(text);
    }

private:
    ReceivedHandler received_;
    ErrorHandler error_;
};

// A one-shot timer: Arm starts it afresh, Disarm stops it; it calls its
// handler once when it runs out.
class TLinkTimer {
public:
    virtual ~TLinkTimer() = default;
    virtual void Arm(int ms) = 0;
    virtual void Disarm() = 0;
    virtual bool Armed() const = 0;

    void SetExpiredHandler(std::function<void()> handler) { expired_ = std::move(handler); }

protected:
    void Expired()
    {
        if (expired_)
            expired_();
    }

private:
    std::function<void()> expired_;
};

class TQtLinkTimer : public TLinkTimer {
public:
    TQtLinkTimer();
    ~TQtLinkTimer() override;
    void Arm(int ms) override;
    void Disarm() override;
    bool Armed() const override;

private:
    std::unique_ptr<QTimer> timer_;
};
