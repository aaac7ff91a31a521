/*
 * Pins the drive's unit conversions with worked values: speed between rpm and its register,
 * percent, packed ramp bytes, gear and 16-bit narrowing, rated current as text in tenths of an
 * ampere, encoder offset, step time and the version text. Each case calls one conversion directly,
 * with no port or window, so a failing expectation points at a single formula. Where a conversion
 * loses precision, the expected values fix the direction it rounds.
 */
#include <gtest/gtest.h>

#include "drive/scaling.h"
#include "form/errors.h"

namespace pellam::drive {
namespace {

// Writing scales by 16384/3000 and truncates toward zero: 5000 rpm gives 27306.67, stored as
// 27306, and −1000 gives −5461.
TEST(Scaling, SpeedWritesTruncatedAndReadsRoundedOrTruncated) {
    const struct {
        std::int32_t rpm;
        std::int32_t reg;
    } writes[] = {{3000, 16384}, {5000, 27306},   {1000, 5461}, {-1000, -5461},
                  {5500, 30037}, {-5500, -30037}, {0, 0}};
    for (const auto& w : writes) {
        EXPECT_EQ(rpmToRegister(w.rpm), w.reg) << w.rpm;
    }
    // VLimit reads truncated, Speed_Set rounded with ties to even.
    EXPECT_EQ(registerToRpmTruncated(16384), 3000);
    // 27306 × 3000 ÷ 16384 is 4999.9, so a written 5000 rpm reads back as 4999 truncated but 5000
    // rounded.
    EXPECT_EQ(registerToRpmTruncated(27306), 4999);
    EXPECT_EQ(registerToRpmTruncated(8000), 1464);
    EXPECT_EQ(registerToRpmRounded(27306), 5000);
    EXPECT_EQ(registerToRpmRounded(-5461), -1000);
    EXPECT_EQ(registerToRpmRounded(1024), 188); // 187.5
    EXPECT_EQ(registerToRpmRounded(3072), 562); // 562.5
    EXPECT_EQ(registerToRpmRounded(-1024), -188);
    // The product wraps at 32 bits like the tool's integer arithmetic, without overflow.
    EXPECT_EQ(rpmToRegister(200000), -339389);
}

TEST(Scaling, PercentRampsAndGear) {
    EXPECT_EQ(percentToRegister(300), 7500);
    EXPECT_EQ(registerToPercent(7500), 300);
    EXPECT_EQ(registerToPercent(7499), 299);
    EXPECT_EQ(registerToPercent(-7499), -299);

    // The acceleration is taken times 256 and the deceleration added, so 1 and 300 give 256 + 300
    // = 556, whose bytes are 2 and 44.
    EXPECT_EQ(packRamps(10, 20), 0x0A14);
    EXPECT_EQ(packRamps(1, 300), 556); // the deceleration carries into the high byte
    EXPECT_EQ(rampHighByte(556), 2);
    EXPECT_EQ(rampLowByte(556), 44);
    EXPECT_EQ(rampHighByte(-1), 255);

    // The gear reads a signed 16-bit register as unsigned, so −1 becomes 65535; low16 keeps only
    // the low 16 bits, so 40000 becomes 0x9C40.
    EXPECT_EQ(gearFromRegister(-1), 65535);
    EXPECT_EQ(gearFromRegister(static_cast<std::int16_t>(0x8000)), 32768);
    EXPECT_EQ(low16(40000), static_cast<std::int16_t>(0x9C40));
}

TEST(Scaling, RatedCurrentText) {
    EXPECT_EQ(ratedCurrentText(15), "1.5");
    EXPECT_EQ(ratedCurrentText(120), "12.0");
    // Below one ampere the text has no leading zero.
    EXPECT_EQ(ratedCurrentText(5), ".5");

    EXPECT_EQ(ratedCurrentEditText("2"), "2.0");
    EXPECT_EQ(ratedCurrentEditText("2.5"), "2.5");
    EXPECT_EQ(ratedCurrentEditText("2."), "2.0");
}

// An ampere text means tenths of an ampere: one decimal at most.
TEST(Scaling, RatedCurrentTextsInTenthsOfAnAmpere) {
    using enum AmpereText;
    const struct {
        const char* text;
        AmpereText result;
        std::int32_t tenths;
    } cases[] = {
        {"2", Tenths, 20},
        {"2.0", Tenths, 20},
        {"2.5", Tenths, 25},
        {"2.", Tenths, 20},
        {".5", Tenths, 5},
        {" 12.3", Tenths, 123},
        {"2.55", TooManyDecimals, 0},
        {"2.50", TooManyDecimals, 0},
        {"1.2.3", NotANumber, 0},
        {"", NotANumber, 0},
        {".", NotANumber, 0},
        {"x.0", NotANumber, 0},
        {"2 .5", NotANumber, 0},
        {"2.5 ", NotANumber, 0},
    };
    // A leading space is accepted but a trailing one is not, and a second decimal is refused even
    // when it is zero; tenths is checked only for accepted texts.
    for (const auto& c : cases) {
        std::int32_t tenths = 0;
        EXPECT_EQ(parseRatedCurrent(c.text, tenths), c.result) << c.text;
        if (c.result == Tenths) {
            EXPECT_EQ(tenths, c.tenths) << c.text;
        }
    }
}

TEST(Scaling, EncoderOffsetBothWays) {
    // These values fit lines × degrees ÷ (second argument × 90), rounded half to even: 2500 × 90 ÷
    // 360 = 625, 45 ÷ 90 = 0.5 → 0, 135 ÷ 90 = 1.5 → 2.
    EXPECT_EQ(encoderDegreesToCounts(2500, 4, 90), 625);
    EXPECT_EQ(encoderCountsToDegrees(625, 2500, 4), 90);
    EXPECT_EQ(encoderDegreesToCounts(45, 1, 1), 0); // 0.5
    EXPECT_EQ(encoderDegreesToCounts(45, 1, 3), 2); // 1.5
    EXPECT_EQ(encoderDegreesToCounts(2500, 3, 90), 833);

    const auto message = [](std::int32_t lines) {
        try {
            encoderDegreesToCounts(lines, 0, 90);
        } catch (const form::EMathError& e) {
            return std::string(e.what());
        }
        return std::string("no error");
    };
    // With a zero second argument, a nonzero numerator reads as division by zero and 0/0 as an
    // invalid operation.
    EXPECT_EQ(message(2500), "Floating point division by zero");
    EXPECT_EQ(message(0), "Invalid floating point operation");
}

TEST(Scaling, StepTimeAndVersionText) {
    // Mode 4 adds 16384 to the time scaled by 16384/3000 and truncated (300 → 1638.4 → 18022);
    // modes 1 and 7 add the time unscaled (300 → 16684).
    EXPECT_EQ(stepTimeToRegister(300, 4), 18022);
    EXPECT_EQ(stepTimeToRegister(300, 1), 16684);
    EXPECT_EQ(stepTimeToRegister(3000, 4), 32768);
    EXPECT_EQ(stepTimeToRegister(10, 4), 16438);
    EXPECT_EQ(stepTimeToRegister(10, 7), 16394);
    // Read back: unsigned, less 16384, the mode-4 scaling undone; below 16384 nothing.
    const struct {
        std::int32_t reg;
        int mode;
        std::int32_t time;
    } reads[] = {{16394, 1, 10},  {16384, 1, 0},  {-1, 2, 49151},    {-32768, 1, 16384},
                 {18022, 4, 300}, {16438, 4, 10}, {-32768, 4, 3000}, {16385, 4, 1}};
    // −1 reads as 65535, less 16384, giving 49151; in mode 4, 16385 reads back as 1, not 0.
    for (const auto& r : reads) {
        std::int32_t time = -1;
        EXPECT_TRUE(stepTimeFromRegister(r.reg, r.mode, time)) << r.reg;
        EXPECT_EQ(time, r.time) << r.reg << " mode " << r.mode;
    }
    std::int32_t time = -1;
    // Below 16384 the read fails and leaves the output as it was, which the −1 start value checks.
    EXPECT_FALSE(stepTimeFromRegister(16383, 1, time));
    EXPECT_FALSE(stepTimeFromRegister(0, 4, time));
    EXPECT_EQ(time, -1);

    // The text is the first digit, a point, then the next two digits: 12345 keeps only 1.23, and 5
    // gives "5." with nothing after the point.
    EXPECT_EQ(versionText(202), "2.02");
    EXPECT_EQ(versionText(800), "8.00");
    EXPECT_EQ(versionText(12345), "1.23");
    EXPECT_EQ(versionText(5), "5.");
}

} // namespace
} // namespace pellam::drive
