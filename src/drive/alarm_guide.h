#pragma once
// The six alarms of the status word with their guide entries (meaning, likely causes, checks
// in order; the texts are in form/texts.h), and the guide as a Markdown table for the README.

#include <array>
#include <cstdint>
#include <string>

#include "form/texts.h"

namespace pellam::drive {

struct AlarmGuide {
    std::uint16_t bit; // StatusOvervoltage ...
    const char* key;   // the JSON name: "overvoltage"
    form::TextPair name;
    const form::texts::AlarmGuideEntry* entry;
};

// In the order the README lists them.
const std::array<AlarmGuide, 6>& alarmGuides();
// The alarm of one status-word bit; null for a bit that is no alarm.
const AlarmGuide* alarmGuide(std::uint16_t bit);
// The guide as a Markdown table (alarm, meaning, likely causes, checks in order), in one
// language; each row one line.
std::string alarmGuideTable(bool english);

} // namespace pellam::drive
