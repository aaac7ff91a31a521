/*
 * record stamps each event with the replaceable clock and hands its line to the sink under the
 * event's local date. It then keeps the event in the capped deque and tells the listener last.
 */
#include "record/event_log.h"

#include "record/event_line.h"

namespace pellam::record {

EventLog::EventLog(std::size_t capacity)
    : capacity_(capacity == 0 ? 1 : capacity), now_([] { return Clock::now(); }) {}

void EventLog::record(EventKind kind, std::string text) {
    Event event{now_(), kind, std::move(text)};
    if (sink_ != nullptr) {
        sink_->write(localDate(event.time), formatLine(event));
    }
    events_.push_back(std::move(event));
    ++recorded_;
    while (events_.size() > capacity_) {
        events_.pop_front();
    }
    if (listener_) {
        // Capacity is at least 1, so the new event survives trimming and is back().
        listener_(events_.back());
    }
}

} // namespace pellam::record
