/*
 * Keeps the six alarms in one fixed table and serves it three ways: the whole list, a lookup by
 * status-word bit, and a Markdown table. In that table, each guide entry's causes and checks
 * become a numbered list inside a single cell.
 */
#include "drive/alarm_guide.h"

#include "drive/control_word.h"

namespace pellam::drive {
namespace {

namespace t = form::texts;

constexpr std::array<AlarmGuide, 6> kAlarmGuides{{
    {StatusOvervoltage, "overvoltage", t::AlarmOvervoltage, &t::AlarmGuideOvervoltage},
    {StatusOvercurrent, "overcurrent", t::AlarmOvercurrent, &t::AlarmGuideOvercurrent},
    {StatusOvertemperature, "overtemperature", t::AlarmOvertemperature,
     &t::AlarmGuideOvertemperature},
    {StatusUndervoltage, "undervoltage", t::AlarmUndervoltage, &t::AlarmGuideUndervoltage},
    {StatusOverload, "overload", t::AlarmOverload, &t::AlarmGuideOverload},
    {StatusEncoderFault, "encoderFault", t::AlarmEncoderFault, &t::AlarmGuideEncoder},
}};

// A table cell: a pipe would end it early.
std::string cell(std::string text) {
    // Each pipe becomes backslash-pipe, and the search resumes two characters past the match so
    // the pipe just inserted is not found again; "a|b" becomes "a\|b".
    for (std::size_t at = text.find('|'); at != std::string::npos; at = text.find('|', at + 2)) {
        text.replace(at, 1, "\\|");
    }
    return text;
}

// The items are joined with <br> so the list stays in one table row, as "1. x<br>2. y", and the
// result is escaped only after joining.
template <std::size_t N> std::string numbered(const form::TextPair (&items)[N], bool english) {
    std::string text;
    for (std::size_t i = 0; i < N; ++i) {
        text += (i == 0 ? "" : "<br>") + std::to_string(i + 1) + ". " + items[i].in(english);
    }
    return cell(text);
}

} // namespace

const std::array<AlarmGuide, 6>& alarmGuides() {
    return kAlarmGuides;
}

// A linear search over the six entries; a bit not in the table, such as StatusRunning or a mask of
// two alarms like 0x06, gives null.
const AlarmGuide* alarmGuide(std::uint16_t bit) {
    for (const AlarmGuide& alarm : kAlarmGuides) {
        if (alarm.bit == bit) {
            return &alarm;
        }
    }
    return nullptr;
}

std::string alarmGuideTable(bool english) {
    std::string table = std::string("| ") + t::AlarmGuideAlarm.in(english) + " | " +
                        t::AlarmGuideMeaning.in(english) + " | " + t::AlarmGuideCauses.in(english) +
                        " | " + t::AlarmGuideChecks.in(english) + " |\n|---|---|---|---|\n";
    for (const AlarmGuide& alarm : kAlarmGuides) {
        table += "| " + cell(alarm.name.in(english)) + " | " +
                 cell(alarm.entry->meaning.in(english)) + " | " +
                 numbered(alarm.entry->causes, english) + " | " +
                 numbered(alarm.entry->checks, english) + " |\n";
    }
    return table;
}

} // namespace pellam::drive
