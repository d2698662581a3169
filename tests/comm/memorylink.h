#pragma once
// A serial line in memory: what the link writes goes to ToPanel, what the
// panel sends arrives through FromPanel while the line is open (a closed
// port hears nothing). It keeps what it saw for the tests.
#include "comm/bytelink.h"
#include "manualclock.h"

#include <QByteArray>
#include <functional>
#include <vector>

class TMemoryLink : public TByteLink {
public:
    ka::Result Open() override;
    void Close() override { open_ = false; }
    bool IsOpen() const override { return open_; }
    void Write(const QByteArray& bytes) override;
    void SetBaud(int baud) override;
    int Baud() const override { return baud_; }
    // Takes the time of Clock, each character CharacterMs on the line; no
    // clock: a line that takes no time.
    std::int64_t NowNs() const override { return Clock ? Clock->NowMs() * 1'000'000 : 0; }
    std::int64_t LeastLineNs(std::int64_t characters) const override
    {
        return Clock ? characters * CharacterMs * 1'000'000 : 0;
    }
    const TEventClock* Clock = nullptr;
    int CharacterMs = 1;

    void FromPanel(const QByteArray& bytes);
    // The port reports a device error, as a pulled cable does.
    void Break(const QString& text) { Failed(text); }

    std::function<void(const QByteArray&)> ToPanel;
    QByteArray Written; // every byte written, in order
    QByteArray Heard; // every byte the panel sent, in order
    std::vector<int> Bauds; // every speed set, in order
    int Dropped = 0; // bytes that arrived while closed
    bool RefuseOpen = false;

private:
    bool open_ = false;
    int baud_ = 9600;
};
