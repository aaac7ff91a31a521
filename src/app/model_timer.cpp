#include "app/model_timer.h"

namespace pellam::app {

ModelTimer::ModelTimer(const form::Timer& model, std::function<void()> onTick, Qt::TimerType type)
    : model_(model) {
    timer_.setTimerType(type);
    QObject::connect(&timer_, &QTimer::timeout, &timer_, std::move(onTick));
}

void ModelTimer::sync() {
    // A period of 0 never fires, as the model's timer does not.
    const bool wanted = model_.Enabled && model_.Interval > 0;
    if (!wanted) {
        if (timer_.isActive()) {
            timer_.stop();
        }
        return;
    }
    if (!timer_.isActive() || timer_.interval() != model_.Interval) {
        timer_.start(model_.Interval);
    }
}

} // namespace pellam::app
