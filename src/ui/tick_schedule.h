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

    // Runs every tick due by now. quietAhead says how many of the coming ticks only count
    // time; it is asked before each tick.
    void runDue(Clock::time_point now, const std::function<int()>& quietAhead,
                const std::function<void()>& tick);

    // When the loop must wake, given that the next quietAhead ticks only count time.
    Clock::time_point wakeAt(int quietAhead) const { return next_ + quietAhead * period_; }

private:
    Clock::time_point next_{};
    std::chrono::milliseconds period_{0};
    bool running_ = false;
};

} // namespace pellam::ui
