#pragma once
// The event log in memory: the newest `capacity` events (older ones fall out, so a long
// session never grows it without bound), each handed as a line to the sink when one is set,
// and to the one listener (the log window following live).

#include <cstddef>
#include <deque>
#include <functional>
#include <string>

#include "record/event.h"
#include "record/line_sink.h"

namespace pellam::record {

class EventLog {
public:
    using Listener = std::function<void(const Event&)>;
    using Now = std::function<Clock::time_point()>;

    explicit EventLog(std::size_t capacity = 5000);

    // Stamps the event with the clock's time, keeps it, writes it and tells the listener.
    void record(EventKind kind, std::string text);

    const std::deque<Event>& events() const { return events_; }
    // How many events were recorded in all, those that fell out included.
    std::size_t recordedCount() const { return recorded_; }

    void setSink(LineSink* sink) { sink_ = sink; }
    LineSink* sink() const { return sink_; }
    void setListener(Listener listener) { listener_ = std::move(listener); }
    void setClock(Now now) { now_ = std::move(now); }
    Clock::time_point now() const { return now_(); }

private:
    std::size_t capacity_;
    std::deque<Event> events_;
    std::size_t recorded_ = 0;
    LineSink* sink_ = nullptr;
    Listener listener_;
    Now now_;
};

} // namespace pellam::record
