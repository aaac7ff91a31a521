#pragma once
// The log files on disk: one file a day, "<dir>/2025-03-01.log", appended to; the files of
// the newest 30 days are kept (today and the 29 days before), older day files removed.
// Files whose names are not a day's are never touched. Synchronous: the writer thread runs it.

#include <filesystem>
#include <string>

namespace pellam::record {

inline constexpr int LogDaysKept = 30;

// $XDG_STATE_HOME/pellam-servo/log, or ~/.local/state/pellam-servo/log when XDG_STATE_HOME is
// unset or not an absolute path (as the base directory rules say). Empty when neither it nor
// HOME gives a place. The arguments are the variables' values (nullptr: unset).
std::filesystem::path logDirectory(const char* xdgStateHome, const char* home);

// The first day kept when today is `today` ("2025-03-01" -> "2025-01-31"); empty for a date
// that is not one.
std::string firstDayKept(const std::string& today);

class DailyLogStore {
public:
    explicit DailyLogStore(std::filesystem::path directory) : directory_(std::move(directory)) {}

    // Appends the text (whole lines) to the day's file, creating the folder and the file
    // (owner-only) as needed. Throws std::runtime_error with the system's reason.
    void append(const std::string& date, const std::string& lines);
    // Removes the day files older than the days kept counted back from `today`.
    void prune(const std::string& today);

    const std::filesystem::path& directory() const { return directory_; }

private:
    std::filesystem::path directory_;
};

} // namespace pellam::record
