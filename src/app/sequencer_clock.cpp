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

void SequencerClock::carry(const form::Timer& model, std::function<void()> ride,
                           std::function<void()> alone) {
    riderModel_ = &model;
    ride_ = std::move(ride);
    alone_ = std::make_unique<ModelTimer>(model, std::move(alone), Qt::CoarseTimer);
}

void SequencerClock::runDue() {
    schedule_.runDue(Clock::now(), quietAhead_, tick_, ride_);
}

void SequencerClock::sync() {
    const std::chrono::milliseconds period(model_.Interval);
    if (!model_.Enabled || period.count() <= 0) {
        schedule_.stop();
        timer_.stop();
    } else if (!schedule_.running() || schedule_.period() != period) {
        schedule_.start(Clock::now(), period);
    }
    syncRider();
    if (schedule_.running()) {
        aim();
    }
}

void SequencerClock::stop() {
    schedule_.stop();
    schedule_.stopRider();
    timer_.stop();
    if (alone_) {
        alone_->stop();
    }
}

bool SequencerClock::riderRunning() const {
    return schedule_.riderRunning() || (alone_ && alone_->running());
}

int SequencerClock::riderInterval() const {
    if (schedule_.riderRunning()) {
        return static_cast<int>(schedule_.riderPeriod().count());
    }
    return alone_ ? alone_->interval() : 0;
}

// The rider goes with the ticks while they run and on its own timer otherwise; either way
// it follows its model's Enabled and Interval, and an unchanged model keeps its phase.
void SequencerClock::syncRider() {
    if (riderModel_ == nullptr) {
        return;
    }
    if (!schedule_.running()) {
        schedule_.stopRider();
        alone_->sync();
        return;
    }
    alone_->stop();
    const std::chrono::milliseconds period(riderModel_->Interval);
    if (!riderModel_->Enabled || period.count() <= 0) {
        schedule_.stopRider();
    } else if (!schedule_.riderRunning() || schedule_.riderPeriod() != period) {
        schedule_.startRider(Clock::now(), period);
    }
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
