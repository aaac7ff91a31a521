/*
 * Writes and reads the log line format: a local timestamp built from the calendar parts and the
 * milliseconds of the time point, then the kind, then the text flattened to one line. formatLine
 * writes the kind's fixed word, which parseLine reads back with sscanf, kindFromWord and mktime.
 * displayLine writes the translated name instead, so its lines are for showing, not for reading
 * back.
 */
#include "record/event_line.h"

#include <cstdio>
#include <ctime>

#include "form/local_time.h"

namespace pellam::record {
namespace {

std::tm localParts(Clock::time_point time) {
    const std::time_t seconds = Clock::to_time_t(time);
    return form::localTime(seconds);
}

// Milliseconds within the second. A negative remainder, for a time before the epoch, is brought
// into 0..999: -250 becomes 750, so the stamp never shows a minus sign.
int millisecondsOf(Clock::time_point time) {
    const auto sinceEpoch = time.time_since_epoch();
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch).count() % 1000;
    return static_cast<int>(ms < 0 ? ms + 1000 : ms);
}

// Replaces each byte below 0x20, and DEL, with a blank. Bytes 0x80 and up are left alone, so UTF-8
// text passes through whole.
std::string oneLine(const std::string& text) {
    std::string out = text;
    for (char& c : out) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
            c = ' ';
        }
    }
    return out;
}

} // namespace

std::string localDate(Clock::time_point time) {
    const std::tm parts = localParts(time);
    char buffer[48];
    // tm_year counts from 1900 and tm_mon from 0, hence the offsets.
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", parts.tm_year + 1900, parts.tm_mon + 1,
                  parts.tm_mday);
    return buffer;
}

std::string localTimestamp(Clock::time_point time) {
    const std::tm parts = localParts(time);
    char stamp[96];
    std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d %02d:%02d:%02d.%03d", parts.tm_year + 1900,
                  parts.tm_mon + 1, parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec,
                  millisecondsOf(time));
    return stamp;
}

std::string formatLine(const Event& event) {
    std::string line = localTimestamp(event.time);
    line += ' ';
    line += kindWord(event.kind);
    if (!event.text.empty()) {
        line += ' ';
        line += oneLine(event.text);
    }
    return line;
}

std::string displayLine(const Event& event, bool english) {
    std::string line = localTimestamp(event.time);
    line += ' ';
    line += kindName(event.kind, english);
    if (!event.text.empty()) {
        line += ' ';
        line += oneLine(event.text);
    }
    return line;
}

std::optional<Event> parseLine(const std::string& line) {
    std::tm parts{};
    int ms = 0;
    int consumed = 0;
    // All seven fields must convert. The blank before %n skips whitespace after the milliseconds,
    // and %n, which the return count does not include, records where the kind's word starts.
    // consumed stays 0 if scanning stopped before reaching it.
    if (std::sscanf(line.c_str(), "%4d-%2d-%2d %2d:%2d:%2d.%3d %n", &parts.tm_year, &parts.tm_mon,
                    &parts.tm_mday, &parts.tm_hour, &parts.tm_min, &parts.tm_sec, &ms,
                    &consumed) != 7 ||
        consumed == 0) {
        return std::nullopt;
    }
    const std::string rest = line.substr(static_cast<std::size_t>(consumed));
    // The kind's word runs to the first blank. With no blank, substr takes the rest of the line
    // and the event has no text.
    const std::size_t blank = rest.find(' ');
    const auto kind = kindFromWord(rest.substr(0, blank));
    if (!kind) {
        return std::nullopt;
    }
    // Undoes the offsets localTimestamp added. tm_isdst of -1 lets mktime work out daylight saving
    // for that date rather than assume it.
    parts.tm_year -= 1900;
    parts.tm_mon -= 1;
    parts.tm_isdst = -1;
    const std::time_t seconds = std::mktime(&parts);
    // -1 is mktime's failure value; such a line is rejected like a torn one.
    if (seconds == -1) {
        return std::nullopt;
    }
    Event event;
    // to_time_t and mktime work in whole seconds, so the parsed milliseconds are added back here.
    event.time = Clock::from_time_t(seconds) + std::chrono::milliseconds(ms);
    event.kind = *kind;
    event.text = blank == std::string::npos ? std::string() : rest.substr(blank + 1);
    return event;
}

} // namespace pellam::record
