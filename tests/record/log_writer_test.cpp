/*
 * Checks the queued writer: each line goes, with a newline added, to its day's file, and a line on
 * a new day prunes days older than the thirty kept. The destructor writes what is still queued.
 * takeFailure reports a failed write once, and later lines are still tried.
 */
#include <gtest/gtest.h>
#include <string>

#include "record/log_writer.h"
#include "support/temp_dir.h"

namespace pellam::testing {
namespace {

TEST(LogWriter, WritesQueuedLinesToTheirDaysAndPrunesOnANewDay) {
    TempDir state;
    const auto dir = state.path() / "log";
    // 2024-12-01 is older than the first day kept for 2025-01-02, 2024-12-04, so it is pruned.
    record::DailyLogStore(dir).append("2024-12-01", "old\n");
    {
        record::LogWriter writer{record::DailyLogStore(dir)};
        writer.write("2025-01-01", "one");
        writer.write("2025-01-01", "two");
        writer.drain();
        writer.write("2025-01-02", "three");
        EXPECT_FALSE(writer.takeFailure());
    } // the destructor writes what is still queued
    EXPECT_EQ(readBytes((dir / "2025-01-01.log").string()), "one\ntwo\n");
    EXPECT_EQ(readBytes((dir / "2025-01-02.log").string()), "three\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "2024-12-01.log"));
}

TEST(LogWriter, AFailureIsReportedOnceAndLaterLinesAreStillTried) {
    TempDir state;
    writeBytes(state.file("log"), "in the way");
    record::LogWriter writer{record::DailyLogStore(state.path() / "log")};
    writer.write("2025-01-01", "lost");
    writer.drain();
    EXPECT_TRUE(writer.takeFailure());
    // Taking the failure clears it.
    EXPECT_FALSE(writer.takeFailure());
    // With the blocking file gone, the next drain can create the folder.
    std::filesystem::remove(state.file("log"));
    writer.write("2025-01-01", "kept");
    writer.drain();
    EXPECT_EQ(readBytes(state.file("log/2025-01-01.log")), "kept\n");
    EXPECT_FALSE(writer.takeFailure());
}

} // namespace
} // namespace pellam::testing
