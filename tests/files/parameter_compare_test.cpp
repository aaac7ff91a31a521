// The comparison of the shown set with the drive's and a file's.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/parameter_compare.h"

namespace pellam::testing {
namespace {

using files::ComparisonRow;
using Opt = std::optional<std::string>;

TEST(ParameterCompare, MarksEachKeyWhoseDriveOrFileValueDiffers) {
    const std::vector<files::ShownParameter> shown = {
        {"KpP", "KpP", "", "100"},   {"VLimit", "VLimit", "rpm", "3000"}, {"KiV", "KiV", "", "7"},
        {"T_Re", "T_Re", "%", "50"}, {"Con_word", "控制模式", "", "3"},   {"KiIq", "KiIq", "", "2"},
    };
    const files::ValuesByKey drive = {
        {"KpP", "100"}, {"VLimit", "2500"}, {"KiV", "7"}, {"T_Re", "50"}, {"Con_word", "3"}};
    const files::ValuesByKey file = {
        {"KpP", "100"}, {"VLimit", "3000"}, {"KiV", " 7"}, {"Con_word", "35"}};
    struct Expected {
        Opt drive;
        Opt file;
        bool differs;
    };
    const Expected expected[] = {
        {"100", "100", false},               // the same everywhere
        {"2500", "3000", true},              // the drive differs
        {"7", " 7", true},                   // the file's text differs, a blank included
        {"50", std::nullopt, false},         // the file lacks the key: no difference
        {"3", "35", true},                   // a word from a file
        {std::nullopt, std::nullopt, false}, // nothing to compare with
    };
    const std::vector<ComparisonRow> rows = files::compareParameters(shown, drive, file);
    ASSERT_EQ(rows.size(), shown.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(rows[i].key);
        EXPECT_EQ(rows[i].key, shown[i].key); // in the order shown
        EXPECT_EQ(rows[i].caption, shown[i].caption);
        EXPECT_EQ(rows[i].unit, shown[i].unit);
        EXPECT_EQ(rows[i].shown, shown[i].shown);
        EXPECT_EQ(rows[i].drive, expected[i].drive);
        EXPECT_EQ(rows[i].file, expected[i].file);
        EXPECT_EQ(rows[i].differs, expected[i].differs);
    }
}

TEST(ParameterCompare, WithoutDriveOrFileNothingDiffers) {
    const auto rows = files::compareParameters({{"KpP", "KpP", "", "1"}}, {}, {});
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_FALSE(rows[0].differs);
}

} // namespace
} // namespace pellam::testing
