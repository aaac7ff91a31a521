#include "ui/tick_schedule.h"

namespace pellam::ui {

void TickSchedule::start(Clock::time_point now, std::chrono::milliseconds period) {
    period_ = period;
    next_ = now + period;
    running_ = period.count() > 0; // a period of 0 never fires, as the model's timer does not
}

void TickSchedule::runDue(Clock::time_point now, const std::function<int()>& quietAhead,
                          const std::function<void()>& tick) {
    while (running_ && next_ <= now) {
        const bool sleptThrough = quietAhead() > 0;
        tick();
        next_ += period_;
        if (!sleptThrough && next_ <= now) {
            next_ = now + period_;
        }
    }
}

} // namespace pellam::ui
