#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "drive/alarm_guide.h"
#include "drive/alarm_notice.h"
#include "drive/control_word.h"

namespace pellam::testing {
namespace {

// Every alarm bit of the status word has its entry, and no entry names a bit twice.
TEST(AlarmGuide, EveryAlarmBitHasOneEntry) {
    std::uint16_t covered = 0;
    for (const drive::AlarmGuide& alarm : drive::alarmGuides()) {
        EXPECT_EQ(covered & alarm.bit, 0) << alarm.key;
        covered = static_cast<std::uint16_t>(covered | alarm.bit);
        EXPECT_EQ(drive::alarmGuide(alarm.bit), &alarm);
    }
    EXPECT_EQ(covered, drive::StatusAlarms);
    EXPECT_EQ(drive::alarmGuide(drive::StatusRunning), nullptr);
    EXPECT_EQ(drive::alarmNotice(drive::StatusRunning).english, "Drive alarm: ?");
    EXPECT_TRUE(drive::alarmFullEntry(drive::StatusRunning).empty());
}

// The full entry lists the causes and every check in order, numbered.
TEST(AlarmGuide, FullEntryListsCausesAndChecksInOrder) {
    const std::string entry = drive::alarmFullEntry(drive::StatusEncoderFault).english;
    const char* const inOrder[] = {
        "Drive alarm: encoder fault\nThe encoder's signals are missing or inconsistent.",
        "Likely causes:\n1. Encoder cable loose",
        "Checks, in order:\n1. Check the encoder plug",
        "\n4. Route the encoder cable",
    };
    std::size_t at = 0;
    for (const char* part : inOrder) {
        const std::size_t found = entry.find(part, at);
        ASSERT_NE(found, std::string::npos) << part << "\nin\n" << entry;
        at = found;
    }
}

// The README's alarm table is the guide's, in both languages: neither can change alone.
TEST(AlarmGuide, ReadmeHoldsTheGuideInBothLanguages) {
    std::ifstream file(PELLAM_README);
    ASSERT_TRUE(file) << PELLAM_README;
    std::stringstream readme;
    readme << file.rdbuf();
    for (const bool english : {true, false}) {
        const std::string table = drive::alarmGuideTable(english);
        EXPECT_NE(readme.str().find(table), std::string::npos)
            << "the README's table differs from the guide; it should read:\n"
            << table;
    }
}

} // namespace
} // namespace pellam::testing
