#pragma once
// When the sequencer's ticks fall due, for an event loop that sleeps through the ticks that
// would only count time (the window model says how many lie ahead).
//
// Ticks keep a fixed rhythm from the moment the schedule starts. The loop need only wake for
// the first tick that may do more than count (wakeAt); before it hands anything else to the
// window it calls runDue, which runs the ticks it slept through, in order, so that the
// window's counts come out as if each tick had run on time. A tick that was due and not slept
// through is run once however late the loop comes, and the rhythm starts again from then,
// as a late toolkit timer does.
//
// A slower timer whose handler only prepares what the next tick does (the status poll's
// timer: it asks for a poll, and the next tick sends it) can ride the ticks. It never wakes
// the loop on its own: it fires just before the first tick at or after its due time, in the
// same wake-up, so the line sees the same tick act on it as before. It keeps its own rhythm;
// a rider late by a whole period or more fires once, as a late toolkit timer does.

#include <chrono>
#include <functional>

namespace pellam::ui {

class TickSchedule {
public:
    using Clock = std::chrono::steady_clock;

    // The first tick one period from now.
    void start(Clock::time_point now, std::chrono::milliseconds period);
    void stop() { running_ = false; }
    bool running() const { return running_; }
    std::chrono::milliseconds period() const { return period_; }

    // The rider falls due one of its periods from now.
    void startRider(Clock::time_point now, std::chrono::milliseconds period);
    void stopRider() { riderRunning_ = false; }
    bool riderRunning() const { return riderRunning_; }
    std::chrono::milliseconds riderPeriod() const { return riderPeriod_; }

    // Runs every tick due by now, each after the rider if the rider is due by the tick's
    // time. quietAhead says how many of the coming ticks only count time; it is asked before
    // each tick, after the rider.
    void runDue(Clock::time_point now, const std::function<int()>& quietAhead,
                const std::function<void()>& tick, const std::function<void()>& rider = {});

    // When the loop must wake, given that the next quietAhead ticks only count time: at the
    // first tick that may do more, or the first at or after the rider's due time.
    Clock::time_point wakeAt(int quietAhead) const;

private:
    void runRiderBefore(Clock::time_point tickAt, const std::function<void()>& rider);

    Clock::time_point next_{};
    std::chrono::milliseconds period_{0};
    bool running_ = false;
    Clock::time_point riderNext_{};
    std::chrono::milliseconds riderPeriod_{0};
    bool riderRunning_ = false;
};

} // namespace pellam::ui
