/*
 * Finds the log folder from the XDG_STATE_HOME and HOME values and removes day files that fall
 * before the kept window. prune gets its cutoff from firstDayKept, then compares it as text with
 * the first ten characters of each name that isDayName accepts.
 */
#include "record/log_store.h"

#include <chrono>
#include <cstdio>
#include <regex>

namespace pellam::record {
namespace {

bool isDayName(const std::string& name) {
    // Built once and matched against the whole name, so "2025-03-01.log.bak" or
    // "old2025-03-01.log" is not a day name and is left alone.
    static const std::regex day(R"(\d{4}-\d{2}-\d{2}\.log)");
    return std::regex_match(name, day);
}

} // namespace

std::filesystem::path logDirectory(const char* xdgStateHome, const char* home) {
    std::filesystem::path base;
    // Only an absolute value counts: with XDG_STATE_HOME="state" and HOME="/home/u" the result is
    // /home/u/.local/state/pellam-servo/log.
    if (xdgStateHome != nullptr && xdgStateHome[0] == '/') {
        base = xdgStateHome;
    } else if (home != nullptr && home[0] == '/') {
        base = std::filesystem::path(home) / ".local" / "state";
    } else {
        // The empty path is how callers learn there is no place to log.
        return {};
    }
    return base / "pellam-servo" / "log";
}

std::string firstDayKept(const std::string& today) {
    int y = 0;
    unsigned m = 0;
    unsigned d = 0;
    // Only the count of parsed fields is checked, and text after the day is ignored; date.ok()
    // below then rejects impossible dates such as month 13 or February 30.
    if (std::sscanf(today.c_str(), "%4d-%2u-%2u", &y, &m, &d) != 3) {
        return {};
    }
    const std::chrono::year_month_day date{std::chrono::year{y}, std::chrono::month{m},
                                           std::chrono::day{d}};
    if (!date.ok()) {
        return {};
    }
    // Day arithmetic through sys_days crosses month and year ends: "2025-03-01" minus 29 days is
    // "2025-01-31", and today plus those 29 days makes 30.
    const std::chrono::year_month_day first{std::chrono::sys_days{date} -
                                            std::chrono::days{LogDaysKept - 1}};
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02u", static_cast<int>(first.year()),
                  static_cast<unsigned>(first.month()), static_cast<unsigned>(first.day()));
    return buffer;
}

void DailyLogStore::prune(const std::string& today) {
    const std::string first = firstDayKept(today);
    if (first.empty()) {
        return;
    }
    std::error_code error;
    // The error_code overload means a folder that cannot be opened, for example one not yet
    // created, yields no entries instead of throwing.
    for (const auto& entry : std::filesystem::directory_iterator(directory_, error)) {
        const std::string name = entry.path().filename().string();
        // Day names sort as their dates do.
        if (isDayName(name) && name.substr(0, 10) < first) {
            // Removal errors go into the same error code and are ignored, so one stuck file does
            // not stop the rest from being pruned.
            std::filesystem::remove(entry.path(), error);
        }
    }
}

} // namespace pellam::record
