#pragma once
// The sequencer's tick (Timer1) on the Qt event loop, without waking for the ticks that would
// only count time. While polling, most ticks find nothing to send: the loop sleeps through
// them and runs them, in order, when it next wakes for anything (runDue, called before any
// event reaches the window), so the resend and silence counts are as if each had run on
// time. It wakes on its own for the first tick that may do more, or at once when the model
// has work pending. sync() follows the model's Enabled and Interval after every event, as
// the other timers do.
//
// The status poll's timer (Timer2) rides the ticks while they run (TickSchedule): its
// handler only asks for a poll that the next tick sends, so it fires in that tick's wake-up
// instead of waking the loop a few milliseconds before it. While the ticks are stopped it
// runs on a timer of its own.

#include <QTimer>
#include <functional>

#include "app/model_timer.h"
#include "form/controls.h"
#include "ui/tick_schedule.h"

namespace pellam::app {

class SequencerClock {
public:
    // quietAhead: how many of the coming ticks only count time; tick: runs one tick; wake:
    // called when the loop wakes for a tick (it must call runDue, then sync).
    SequencerClock(const form::Timer& model, std::function<int()> quietAhead,
                   std::function<void()> tick, std::function<void()> wake);

    // The timer that rides the ticks: `ride` runs its handler inside runDue, `alone` is
    // called by its own timer while the ticks are stopped.
    void carry(const form::Timer& model, std::function<void()> ride, std::function<void()> alone);

    void runDue();
    void sync();
    void stop();
    bool running() const { return schedule_.running(); }
    int interval() const { return static_cast<int>(schedule_.period().count()); }
    // Milliseconds until the loop wakes for a tick; -1 when stopped.
    int untilWake() const { return timer_.remainingTime(); }
    // The ridden timer, whichever way it runs now.
    bool riderRunning() const;
    int riderInterval() const;

private:
    void syncRider();
    void aim();

    const form::Timer& model_;
    std::function<int()> quietAhead_;
    std::function<void()> tick_;
    ui::TickSchedule schedule_;
    QTimer timer_;
    ui::TickSchedule::Clock::time_point aimedAt_{};
    const form::Timer* riderModel_ = nullptr;
    std::function<void()> ride_;
    std::unique_ptr<ModelTimer> alone_;
};

} // namespace pellam::app
