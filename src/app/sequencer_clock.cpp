#include "app/sequencer_clock.h"

#include <chrono>

namespace pellam::app {

using Clock = ui::TickSchedule::Clock;

SequencerClock::SequencerClock(const form::Timer& model, std::function<int()> quietAhead,
                               std::function<void()> tick, std::function<void()> wake)
    : model_(model), quietAhead_(std::move(quietAhead)), tick_(std::move(tick)) {
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, &timer_, std::move(wake));
}

void SequencerClock::runDue() {
    schedule_.runDue(Clock::now(), quietAhead_, tick_);
}

void SequencerClock::sync() {
    const std::chrono::milliseconds period(model_.Interval);
    if (!model_.Enabled || period.count() <= 0) {
        stop();
        return;
    }
    if (!schedule_.running() || schedule_.period() != period) {
        schedule_.start(Clock::now(), period);
    }
    aim();
}

void SequencerClock::stop() {
    schedule_.stop();
    timer_.stop();
}

// Sets the wake-up for the first tick that may do more than count time, unless it is set
// for that moment already.
void SequencerClock::aim() {
    const Clock::time_point wakeAt = schedule_.wakeAt(quietAhead_());
    if (timer_.isActive() && wakeAt == aimedAt_) {
        return;
    }
    aimedAt_ = wakeAt;
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(wakeAt - Clock::now());
    timer_.start(std::max(wait, std::chrono::milliseconds(0)));
}

} // namespace pellam::app
