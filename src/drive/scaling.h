#pragma once
// Conversions between what a control shows (engineering units, texts) and what a drive
// register holds. Pure functions; the parameter table says which one each parameter uses.
//
// Arithmetic follows the drive tool's 32-bit integer rules: products wrap at 32 bits
// instead of overflowing, divisions truncate toward zero, and a value sent in a frame is the
// low 16 bits of the result.

#include <cstdint>
#include <string>

namespace pellam::drive {

// The low 16 bits of a value, as the signed 16-bit register holds them.
std::int16_t low16(std::int64_t value);

// a x b on 32 bits, wrapping like the tool's integer arithmetic (never undefined).
std::int32_t mul32(std::int32_t a, std::int32_t b);

// Speed: 16384 register units are 3000 rpm.
std::int32_t rpmToRegister(std::int32_t rpm);          // rpm x 16384 / 3000, truncated
std::int32_t registerToRpmRounded(std::int32_t reg);   // ties to even (Speed_Set, scope)
std::int32_t registerToRpmTruncated(std::int32_t reg); // toward zero (VLimit)

// Percent: register = percent x 25; reading truncates toward zero.
std::int32_t percentToRegister(std::int32_t percent);
std::int32_t registerToPercent(std::int32_t reg);

// Ramps: acceleration in the high byte, deceleration in the low byte, added in 16-bit
// arithmetic, so a deceleration above 255 carries into the acceleration byte.
std::int16_t packRamps(std::int16_t acc, std::int16_t dec);
std::int16_t rampHighByte(std::int16_t reg); // 0..255
std::int16_t rampLowByte(std::int16_t reg);  // 0..255

// Electronic gear: the register read as unsigned 16-bit (0..65535).
std::int32_t gearFromRegister(std::int16_t reg);

// Rated current in tenths of an ampere. Shown with a "." before the last digit
// (15 -> "1.5", 120 -> "12.0", 5 -> ".5").
std::string ratedCurrentText(std::int32_t reg);
// The text the edit must show before it is written: ".0" appended when it has no ".", "0"
// when it ends in one ("2." counts as "2.0").
std::string ratedCurrentEditText(const std::string& text);
// An ampere text with at most one decimal in tenths of an ampere: "2" and "2.0" give 20,
// "2.5" gives 25, ".5" gives 5 (as the drive's own value is shown).
enum class AmpereText {
    Tenths,          // converted
    NotANumber,      // no number, or more than one "."
    TooManyDecimals, // a finer value than the register's tenths ("2.55")
};
AmpereText parseRatedCurrent(const std::string& text, std::int32_t& tenths);

// Encoder offset, degrees to counts: round(lines x 4 / polePairs x degrees / 360), in
// floating point, ties to even. Pole pairs 0 throws EMathError "Floating point division by
// zero", or "Invalid floating point operation" when the line count is 0 too.
std::int64_t encoderDegreesToCounts(std::int32_t lines, std::int32_t polePairs,
                                    std::int32_t degrees);
// Counts to degrees: round(counts x 360 / (lines x 4 / polePairs)); callers convert only
// when counts, lines and pole pairs are all non-zero.
std::int64_t encoderCountsToDegrees(std::int32_t counts, std::int32_t lines,
                                    std::int32_t polePairs);

// Step-test switching time: in control mode 4 the time is speed-scaled first; 16384 is
// added in every mode. The drive reads the frame value as unsigned 16-bit.
std::int32_t stepTimeToRegister(std::int32_t time, int controlMode);
// The time a register value stands for in a control mode: the value read as unsigned 16-bit,
// less 16384, and in control mode 4 the speed scaling undone (the smallest time the write
// turns into that value), so that a time read back is written again as the same frame.
// Below 16384 the drive holds no time the tool wrote: nothing to show.
bool stepTimeFromRegister(std::int32_t reg, int controlMode, std::int32_t& time);

// The drive version as shown: first digit, ".", then the second and third digits
// (202 -> "2.02", 800 -> "8.00", 12345 -> "1.23").
std::string versionText(std::int32_t version);

} // namespace pellam::drive
