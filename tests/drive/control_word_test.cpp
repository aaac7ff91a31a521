/*
 * Checks the conversion between the mode numbers 1 to 7 and the mode bits of the control word in
 * both directions. It also checks that withMode replaces only those bits, keeps the ramp bits
 * 0xC0, and leaves the word as it is for modes outside 1 to 7.
 */
#include <gtest/gtest.h>

#include "drive/control_word.h"

namespace pellam::drive {
namespace {

TEST(ControlWord, ModeCodesBothWays) {
    for (int mode = 1; mode <= 7; ++mode) {
        EXPECT_EQ(modeFromConWord(modeCode(mode)), mode) << mode;
        EXPECT_EQ(modeFromConWord(modeCode(mode) | 0xC0), mode) << mode;
    }
    const struct {
        int word;
        int mode;
    } reads[] = {{0x20, 1}, {0x02, 6}, {0x08, 4},   {0x3C, 5},
                 {0x13, 7}, {0xCC, 5}, {0x0050, 2}, {0x0083, 7}};
    for (const auto& r : reads) {
        EXPECT_EQ(modeFromConWord(r.word), r.mode) << r.word;
    }
}

TEST(ControlWord, SettingAModeKeepsOnlyTheRampBits) {
    EXPECT_EQ(withMode(static_cast<std::int16_t>(0xC0), 4), 0xC4);
    EXPECT_EQ(withMode(static_cast<std::int16_t>(0xC0), 1), 0xC0);
    EXPECT_EQ(withMode(0, 5), 0x0C);
    // 0x7F13 & 0xC0 is 0, so only mode 2's 0x10 remains.
    EXPECT_EQ(withMode(static_cast<std::int16_t>(0x7F13), 2), 0x10);
    EXPECT_EQ(withMode(0x13, 0), 0x13);
    EXPECT_EQ(withMode(0x13, 8), 0x13);
}

} // namespace
} // namespace pellam::drive
