/*
 * Keeps the alarm history as a deque of entries in raise order. raise appends an open entry unless
 * that name already has one, and clear stamps the newest open entry of that name; both rely on one
 * backward search for the open entry. Once the deque passes its capacity, the oldest entries are
 * dropped whether open or not. The free functions turn an entry into a duration and a duration
 * into display text.
 */
#include "record/alarm_history.h"

#include <algorithm>
#include <cstdio>

namespace pellam::record {
namespace {

// Searches from the newest end, so among several entries of one name it finds the one still open
// (cleared unset). Returns nullptr when the name has none open.
AlarmEntry* openEntry(std::deque<AlarmEntry>& entries, const std::string& name) {
    const auto it = std::find_if(entries.rbegin(), entries.rend(), [&name](const AlarmEntry& e) {
        return e.name == name && !e.cleared;
    });
    return it == entries.rend() ? nullptr : &*it;
}

} // namespace

void AlarmHistory::raise(const std::string& name, Clock::time_point at) {
    // Keeps at most one open entry per name, so a lamp seen on at every poll is recorded once.
    if (isOn(name)) {
        return;
    }
    entries_.push_back({name, at, std::nullopt});
    // Drops from the front, the oldest raises. An alarm still on can fall out this way; a later
    // clear then finds nothing, and a new raise opens a fresh entry.
    while (entries_.size() > capacity_) {
        entries_.pop_front();
    }
}

void AlarmHistory::clear(const std::string& name, Clock::time_point at) {
    if (AlarmEntry* entry = openEntry(entries_, name)) {
        entry->cleared = at;
    }
}

bool AlarmHistory::isOn(const std::string& name) const {
    // The const_cast only lets the shared search run; isOn changes nothing.
    return openEntry(const_cast<std::deque<AlarmEntry>&>(entries_), name) != nullptr;
}

std::chrono::milliseconds alarmDuration(const AlarmEntry& entry, Clock::time_point now) {
    const Clock::time_point end = entry.cleared.value_or(now);
    // Clamped at zero, so a clock that steps back before `raised` gives 0 rather than a negative
    // time.
    return std::max(std::chrono::milliseconds(0),
                    std::chrono::duration_cast<std::chrono::milliseconds>(end - entry.raised));
}

std::string durationText(std::chrono::milliseconds duration) {
    const long long ms = duration.count();
    const long long total = ms / 1000;
    char buffer[64];
    // Example: 3723000 ms gives total 3723, shown as "1 h 02 min 03 s"; 125000 gives "2 min 05 s";
    // 3456 gives "3.4 s", with the tenths truncated, not rounded.
    if (total >= 3600) {
        std::snprintf(buffer, sizeof buffer, "%lld h %02lld min %02lld s", total / 3600,
                      total / 60 % 60, total % 60);
    } else if (total >= 60) {
        std::snprintf(buffer, sizeof buffer, "%lld min %02lld s", total / 60, total % 60);
    } else {
        std::snprintf(buffer, sizeof buffer, "%lld.%lld s", total, ms % 1000 / 100);
    }
    return buffer;
}

} // namespace pellam::record
