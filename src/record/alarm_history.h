#pragma once
// The alarm history: each alarm lamp raised, with when it was cleared and how long it was
// on. It is kept for the whole run (a drive reset clears lamps, not the history) and holds
// the newest `capacity` entries.

#include <chrono>
#include <cstddef>
#include <deque>
#include <optional>
#include <string>

#include "record/event.h"

namespace pellam::record {

struct AlarmEntry {
    std::string name;
    Clock::time_point raised;
    std::optional<Clock::time_point> cleared; // nullopt while the alarm is on
};

class AlarmHistory {
public:
    explicit AlarmHistory(std::size_t capacity = 500) : capacity_(capacity == 0 ? 1 : capacity) {}

    // An alarm already on is not raised again; clearing one that is not on does nothing.
    void raise(const std::string& name, Clock::time_point at);
    void clear(const std::string& name, Clock::time_point at);
    bool isOn(const std::string& name) const;

    const std::deque<AlarmEntry>& entries() const { return entries_; }

private:
    std::size_t capacity_;
    std::deque<AlarmEntry> entries_;
};

// How long the alarm was on: until it was cleared, or until `now` while it is on.
std::chrono::milliseconds alarmDuration(const AlarmEntry& entry, Clock::time_point now);

// "1 h 02 min 03 s", "2 min 05 s", "3.4 s".
std::string durationText(std::chrono::milliseconds duration);

} // namespace pellam::record
