#pragma once
// The session report: one HTML page that says what was set and what happened while the
// program ran, for the customer of a commissioned machine. It stands alone: its style is in
// the page, its pictures are carried as data: addresses, it refers to nothing outside, and
// it prints (a print style keeps tables and pictures whole on their pages).
//
// The window gathers a SessionReport; buildReportHtml turns it into the page. Every text in
// the value is treated as outside text and escaped.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "record/alarm_history.h"
#include "record/event.h"

namespace pellam::record {

// One parameter of the set, by its file key.
struct ReportParameter {
    std::string key;
    std::string caption;
    std::string unit;
    std::string shown;                // as the window shows it
    std::optional<std::string> drive; // the drive's last word (a read, a confirmed write)
};

// One value written to the drive that differed from what it held.
struct ReportChange {
    Clock::time_point time;
    std::string key;
    std::optional<std::string> before; // none: the drive's value was not known
    std::string after;
    bool confirmed = false; // the drive acknowledged the write
};

// A captured trace as the chart drew it.
struct ReportTrace {
    Clock::time_point time;
    std::string settings;     // channels and sample period
    std::string png;          // the PNG file's bytes; empty when no picture could be drawn
    bool beforeAlarm = false; // the last capture before an alarm came on: kept to the end
};

struct SessionReport {
    bool english = false;
    Clock::time_point created;
    std::string port;
    bool portOpen = false;
    std::string driveVersion; // empty: no version read
    std::vector<ReportParameter> parameters;
    std::vector<ReportChange> changes; // oldest first; captions and units from `parameters`
    std::vector<AlarmEntry> alarms;    // oldest first
    std::string linkStatistics;        // lines of text
    std::vector<ReportTrace> traces;   // oldest first
    std::size_t tracesLeftOut = 0;     // earlier traces whose pictures were not kept
    std::vector<Event> events;         // oldest first
    std::size_t eventsLeftOut = 0;     // earlier events no longer held
};

std::string buildReportHtml(const SessionReport& report);

} // namespace pellam::record
