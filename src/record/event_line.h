#pragma once
// The line format of the log files: one event a line, plain UTF-8 text,
//   2025-03-01 14:03:22.123 parameter-written KpV 100 -> 120 confirmed
// local date and time to the millisecond, the kind's word, then the text. Line breaks and
// other control characters inside the text become blanks, so a file name can never start a
// line of its own.

#include <optional>
#include <string>

#include "record/event.h"

namespace pellam::record {

// The local calendar date of a moment, "2025-03-01"; it names the day's file.
std::string localDate(Clock::time_point time);

// The local date and time to the millisecond, "2025-03-01 14:03:22.123"; a line's stamp.
std::string localTimestamp(Clock::time_point time);

std::string formatLine(const Event& event);
// The line as the log window shows it: the kind by its name in the window's language.
std::string displayLine(const Event& event, bool english);

// The event a line holds; nullopt for a line that is not one (torn, foreign). The time is
// read back as local time.
std::optional<Event> parseLine(const std::string& line);

} // namespace pellam::record
