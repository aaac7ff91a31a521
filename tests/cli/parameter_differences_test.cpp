// Comparing two parameter sets by key: a value is the same when it reaches the drive as the
// same value (the write converts whole numbers, the drive shows scaled values back rounded),
// and a key one side lacks is missing, never a value.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/capture_wait.h"
#include "cli/messages.h"
#include "cli/parameter_differences.h"

namespace pellam::cli {
namespace {

TEST(ParameterDifferences, TextsThatReachTheDriveAsTheSameValueAreTheSame) {
    const struct {
        const char* key;
        const char* drive; // as the drive showed it
        const char* file;  // as a file says it
        bool same;
    } cases[] = {
        {"KpP", "16", "0x10", true}, // the write takes hexadecimal
        {"KpP", "16", "$10", true},
        {"KpP", "5", "+5", true},
        {"KpP", "120", "  120", true}, // leading blanks, as a file keeps them
        {"KpP", "16", "17", false},
        {"KpP", "16", "16x", false}, // no number: the texts decide
        {"RatedCurrent", "1.5", "1.5", true},
        {"RatedCurrent", "2.0", "2", true},     // the write sends 20 tenths for both
        {"RatedCurrent", "1.5", "1.50", false}, // finer than tenths: refused, not the same
        {"RatedCurrent", "1.5", "1.6", false},
        {"VLimit", "1233", "1234", true}, // 1234 rpm is held as 6739 and shows as 1233
        {"VLimit", "1234", "1234", true},
        {"VLimit", "1232", "1234", false},
        {"Speed_Set", "1234", "1234", true},
        {"ILimit", "150", "150", true},
        {"KpP", "40000", "40000", true}, // out of range, but the same text
        {"KpP", "-0", "0", true},
    };
    for (const auto& c : cases) {
        const auto differences =
            compareParameters({{c.key, c.drive}}, Side::Drive, {{c.key, c.file}}, Side::File);
        EXPECT_EQ(differences.empty(), c.same) << c.key << ": " << c.drive << " / " << c.file;
    }
    // Two files: both are taken as the drive will show them.
    EXPECT_TRUE(
        compareParameters({{"KpP", "0x10"}}, Side::File, {{"KpP", "16"}}, Side::File).empty());
}

TEST(ParameterDifferences, AKeyOneSideLacksIsShownAsMissing) {
    const auto differences = compareParameters({{"KpP", "100"}, {"KdP", "0"}}, Side::Drive,
                                               {{"KpP", "100"}}, Side::File);
    ASSERT_EQ(differences.size(), 1u);
    EXPECT_EQ(differencesText(differences, "drive", "half.par"),
              "KdP (KdP): drive 0, half.par (missing)\n");
    EXPECT_EQ(
        differencesJson(differences, "drive", "file"),
        "[{\"key\":\"KdP\",\"caption\":\"KdP\",\"unit\":\"\",\"drive\":\"0\",\"file\":null}]");
    EXPECT_EQ(withoutKeys({{"KpP", "1"}, {"KdP", "2"}, {"KfP", "3"}}, {"KdP"}).size(), 2u);
}

TEST(Messages, FillReplacesEachMarkWithItsValueOnce) {
    EXPECT_EQ(fill("{2} of {1}, {2}", {"a", "b"}), "b of a, b");
    EXPECT_EQ(fill("{1} and {3}", {"x"}), "x and {3}"); // no value: the mark stays
    EXPECT_EQ(fill("{1}", {"{1}"}), "{1}");             // a value is not filled in again
    EXPECT_EQ(say(false, form::texts::CliVerifyPassed), "校验通过");
    EXPECT_EQ(wordList({}, true), "none");
}

// The wait for a capture covers the drive's recording at every cycle: at 7000 the block
// comes after 140 s, beyond the wait of any other exchange.
TEST(CaptureWait, CoversTheRecordingAtEveryCycle) {
    using std::chrono::milliseconds;
    for (const int cycle : {1, 1000, 7000, 32767}) {
        const milliseconds recording(251LL * cycle * 80 / 1000);
        EXPECT_GE(captureWaitLimit(cycle), DriveSession::LongestWait + recording) << cycle;
    }
    EXPECT_GT(captureWaitLimit(7000), milliseconds(140'560));
}

} // namespace
} // namespace pellam::cli
