/*
 * Checks the day files of the log. The folder comes from an absolute state home or falls back to
 * the home folder. The first day kept is thirty days back, today included. Appends go to
 * date-named files readable only by their owner. Pruning removes only older date files, and an
 * append that cannot make its folder throws with a message naming the log.
 */
#include <gtest/gtest.h>
#include <set>
#include <string>

#include "record/log_store.h"
#include "support/temp_dir.h"

namespace pellam::testing {
namespace {

// Lists names directly in the folder, not in its subfolders.
std::set<std::string> namesIn(const std::filesystem::path& dir) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

TEST(LogStore, FolderFollowsTheStateHome) {
    const struct {
        const char* state;
        const char* home;
        const char* folder;
    } cases[] = {
        {"/x/state", "/home/u", "/x/state/pellam-servo/log"},
        {nullptr, "/home/u", "/home/u/.local/state/pellam-servo/log"},
        {"", "/home/u", "/home/u/.local/state/pellam-servo/log"},
        {"relative/state", "/home/u", "/home/u/.local/state/pellam-servo/log"},
        {nullptr, nullptr, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(record::logDirectory(c.state, c.home).string(), c.folder);
    }
}

TEST(LogStore, FirstDayKeptCountsThirtyDaysAcrossMonthsAndYears) {
    const struct {
        const char* today;
        const char* first;
    } cases[] = {
        {"2025-03-30", "2025-03-01"}, {"2025-03-01", "2025-01-31"}, {"2024-03-01", "2024-02-01"},
        {"2025-01-10", "2024-12-12"}, {"not a date", ""},           {"2025-02-30", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(record::firstDayKept(c.today), c.first) << c.today;
    }
}

TEST(LogStore, AppendsToTheDaysFileAndRotatesOutOldDays) {
    TempDir state;
    // The state home is absolute, so the home argument is never used.
    const auto dir = record::logDirectory(state.path().c_str(), "/nonexistent");
    record::DailyLogStore store(dir);
    store.append("2025-01-01", "a\n");
    store.append("2025-01-01", "b\n");
    store.append("2025-01-30", "c\n");
    store.append("2025-01-31", "d\n");
    std::filesystem::create_directories(dir / "keep-me");
    writeBytes((dir / "notes.txt").string(), "mine");
    EXPECT_EQ(readBytes((dir / "2025-01-01.log").string()), "a\nb\n");
    EXPECT_EQ(std::filesystem::status(dir / "2025-01-01.log").permissions() &
                  std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

    // The first day kept for 01-30 is 01-01, so nothing goes; for 01-31 it is 01-02, so only 01-01
    // goes. Other entries stay either way.
    store.prune("2025-01-30"); // keeps 2025-01-01 .. 2025-01-30 (and a later day)
    EXPECT_EQ(namesIn(dir), (std::set<std::string>{"2025-01-01.log", "2025-01-30.log",
                                                   "2025-01-31.log", "keep-me", "notes.txt"}));
    store.prune("2025-01-31");
    EXPECT_EQ(namesIn(dir),
              (std::set<std::string>{"2025-01-30.log", "2025-01-31.log", "keep-me", "notes.txt"}));
}

TEST(LogStore, AppendThatCannotWriteSaysWhy) {
    TempDir state;
    // A file at the folder's path makes creating the folder fail.
    writeBytes(state.file("log"), "a file where the folder should be");
    record::DailyLogStore store(state.path() / "log");
    try {
        store.append("2025-01-01", "a\n");
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("log"), std::string::npos) << e.what();
    }
}

} // namespace
} // namespace pellam::testing
