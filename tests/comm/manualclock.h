#pragma once
// Time for link tests: events run in time order when the test lets the
// clock run, never by themselves. The fake panel schedules its answers on
// it and the link's reply timer runs on it, so a test plays out timeouts,
// late answers and resends in microseconds, the same way every run.
#include "comm/bytelink.h"

#include <QtGlobal>
#include <functional>
#include <map>
#include <utility>

// What the fake panel needs of a clock; a Qt clock can stand behind it when
// the panel serves a real port.
class TEventClock {
public:
    virtual ~TEventClock() = default;
    virtual qint64 NowMs() const = 0;
    // Runs fn at whenMs (at once when that has passed); returns its id.
    virtual int At(qint64 whenMs, std::function<void()> fn) = 0;
    virtual void Cancel(int id) = 0;
};

class TManualClock : public TEventClock {
public:
    qint64 NowMs() const override { return now_; }
    int At(qint64 whenMs, std::function<void()> fn) override;
    void Cancel(int id) override;

    // Runs the earliest event (ties in the order they were added) and moves
    // the time to it; false when none is waiting.
    bool RunNext();
    // Runs events until none is left or limit have run; the count run.
    int RunAll(int limit = 1'000'000);
    // Runs the events up to now + ms and leaves the time there.
    void Advance(qint64 ms);
    bool Idle() const { return events_.empty(); }

private:
    using Key = std::pair<qint64, int>; // time, id (the order added)
    qint64 now_ = 0;
    int nextId_ = 1;
    std::map<Key, std::function<void()>> events_;
    std::map<int, qint64> whenOfId_;
};

class TManualLinkTimer : public TLinkTimer {
public:
    explicit TManualLinkTimer(TEventClock& clock) : clock_(clock) {}
    ~TManualLinkTimer() override { Disarm(); }
    void Arm(int ms) override;
    void Disarm() override;
    bool Armed() const override { return id_ != 0; }
    int ArmCount = 0;

private:
    TEventClock& clock_;
    int id_ = 0;
};
