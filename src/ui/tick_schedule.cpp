/*
 * Keeps two timers for a loop that sleeps: a fixed-rhythm tick and a slower rider that fires only
 * inside a tick's wake-up; runDue replays overdue ticks and wakeAt picks the next wake-up.
 */
#include "ui/tick_schedule.h"

#include <algorithm>

namespace pellam::ui {

void TickSchedule::start(Clock::time_point now, std::chrono::milliseconds period) {
    period_ = period;
    next_ = now + period;
    running_ = period.count() > 0; // a period of 0 never fires, as the model's timer does not
}

void TickSchedule::startRider(Clock::time_point now, std::chrono::milliseconds period) {
    riderPeriod_ = period;
    riderNext_ = now + period;
    riderRunning_ = period.count() > 0;
}

void TickSchedule::runDue(Clock::time_point now, const std::function<int()>& quietAhead,
                          const std::function<void()>& tick, const std::function<void()>& rider) {
    while (running_ && next_ <= now) {
        runRiderBefore(next_, rider);
        // Asked after the rider, since the rider may change what the tick will do.
        const bool sleptThrough = quietAhead() > 0;
        tick();
        next_ += period_;
        // A tick that was not slept through restarts the rhythm from now: with period 10 ms, next_
        // at 100 and now at 135, one tick runs and next_ becomes 145.
        if (!sleptThrough && next_ <= now) {
            next_ = now + period_;
        }
    }
}

void TickSchedule::runRiderBefore(Clock::time_point tickAt, const std::function<void()>& rider) {
    if (!riderRunning_ || riderNext_ > tickAt) {
        return;
    }
    riderNext_ += riderPeriod_;
    // A rider late by a whole period fires once, then restarts its rhythm from this tick.
    if (riderNext_ <= tickAt) {
        riderNext_ = tickAt + riderPeriod_;
    }
    if (rider) {
        rider();
    }
}

TickSchedule::Clock::time_point TickSchedule::wakeAt(int quietAhead) const {
    const Clock::time_point quietEnd = next_ + quietAhead * period_;
    if (!riderRunning_) {
        return quietEnd;
    }
    // The first tick at or after the rider's due time.
    const auto untilRider = std::max(riderNext_ - next_, Clock::duration(0));
    // Ceiling division: 25 ms to the rider with period 10 ms gives 3 ticks, so the wake-up is
    // next_ + 30 ms.
    const auto ticksAhead = (untilRider + period_ - Clock::duration(1)) / period_;
    return std::min(quietEnd, next_ + ticksAhead * period_);
}

} // namespace pellam::ui
