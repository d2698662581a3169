/*
 * Runs scheduled callbacks in simulated time, from a map ordered by time and then id. A second map
 * leads from id to time, so that Cancel can rebuild an event's key. RunAll and Advance both go
 * through RunNext, and the link timer keeps at most one event waiting on such a clock.
 */
#include "manualclock.h"

int TManualClock::At(qint64 whenMs, std::function<void()> fn)
{
    const int id = nextId_++;
    // A time already past becomes now, so running the event cannot set the clock back.
    const qint64 when = std::max(whenMs, now_);
    events_.emplace(Key{when, id}, std::move(fn));
    whenOfId_.emplace(id, when);
    return id;
}

void TManualClock::Cancel(int id)
{
    const auto it = whenOfId_.find(id);
    if (it == whenOfId_.end())
        return;
    events_.erase(Key{it->second, id});
    whenOfId_.erase(it);
}

bool TManualClock::RunNext()
{
    if (events_.empty())
        return false;
    auto it = events_.begin();
    now_ = it->first.first;
    whenOfId_.erase(it->first.second);
    // The event leaves both maps before its callback runs, so the callback may schedule or cancel
    // freely.
    std::function<void()> fn = std::move(it->second);
    events_.erase(it);
    fn();
    return true;
}

int TManualClock::RunAll(int limit)
{
    int n = 0;
    while (n < limit && RunNext())
        ++n;
    return n;
}

void TManualClock::Advance(qint64 ms)
{
    const qint64 until = now_ + ms;
    while (!events_.empty() && events_.begin()->first.first <= until)
        RunNext();
    now_ = until;
}

void TManualLinkTimer::Arm(int ms)
{
    Disarm();
    ++ArmCount;
    id_ = clock_.At(clock_.NowMs() + ms, [this] {
        // Cleared before Expired: a handler that arms the timer again would otherwise lose its new
        // id.
        id_ = 0;
        Expired();
    });
}

void TManualLinkTimer::Disarm()
{
    if (id_ != 0)
        clock_.Cancel(id_);
    id_ = 0;
}
