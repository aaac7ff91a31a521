#pragma once
// A Qt timer that runs while the model's timer says Enabled, at its Interval. sync() is
// called after every event, so the model's start, stop or new period takes effect at once;
// an unchanged model leaves the running timer's phase alone.

#include <QTimer>
#include <functional>

#include "form/controls.h"

namespace pellam::app {

class ModelTimer {
public:
    ModelTimer(const form::Timer& model, std::function<void()> onTick, Qt::TimerType type);
    void sync();
    void stop() { timer_.stop(); }
    bool running() const { return timer_.isActive(); }
    int interval() const { return timer_.interval(); }
    // Milliseconds until it next fires; -1 when stopped.
    int remainingTime() const { return timer_.remainingTime(); }

private:
    const form::Timer& model_;
    QTimer timer_;
};

} // namespace pellam::app
