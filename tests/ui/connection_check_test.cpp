/*
 * Checks two things about the connection check. The open-failure text mentions the dialout group
 * for a permission error (EACCES) but not for ENXIO. The README section on a drive that does not
 * answer must contain the English name of every check step. For each of the three things heard on
 * the line, that section must also contain its description and each likely cause the check gives
 * for it.
 */
#include <cerrno>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "ui/connection_check.h"

namespace pellam::testing {
namespace {

TEST(ConnectionCheck, APermissionErrorGivesTheDialoutHint) {
    EXPECT_NE(ui::openFailure(EACCES).english.find("dialout"), std::string::npos);
    EXPECT_EQ(ui::openFailure(ENXIO).english.find("dialout"), std::string::npos);
}

// The README's "When the drive does not answer" names the check's own steps and causes, so
// it cannot drift from what the check says.
TEST(ConnectionCheck, ReadmeNamesTheStepsAndTheCauses) {
    std::ifstream file(PELLAM_README);
    ASSERT_TRUE(file) << PELLAM_README;
    std::stringstream content;
    content << file.rdbuf();
    const std::string readme = content.str();
    const auto section = readme.find("### When the drive does not answer");
    ASSERT_NE(section, std::string::npos);
    // The section runs from its heading to the next second-level heading. If none follows, find
    // gives npos, and substr stops at the end of the file.
    const std::string text = readme.substr(section, readme.find("\n## ", section) - section);
    // Steps are reached by casting each integer from 0 up to StatusPolls, which covers every step
    // only while the enumerators run from 0 without gaps and StatusPolls is the last.
    for (int step = 0; step <= static_cast<int>(ui::CheckStep::StatusPolls); ++step) {
        const char* name = ui::checkStepName(static_cast<ui::CheckStep>(step)).english;
        EXPECT_NE(text.find(name), std::string::npos) << name;
    }
    for (const ui::LineHeard heard :
         {ui::LineHeard::OwnFrames, ui::LineHeard::Nothing, ui::LineHeard::Unformed}) {
        EXPECT_NE(text.find(ui::lineHeardText(heard)->english), std::string::npos)
            << ui::lineHeardText(heard)->english;
        for (const form::TextPair* cause : ui::likelyCauses(heard)) {
            EXPECT_NE(text.find(cause->english), std::string::npos) << cause->english;
        }
    }
}

} // namespace
} // namespace pellam::testing
