#pragma once
// The step test's two values in the units a person thinks in, and in the drive's: the
// amplitude in rpm against speed register units (16384 = 3000 rpm), the switching time in
// milliseconds against the drive's 80 us units.

#include <cstdint>

namespace pellam::tuning {

inline constexpr double StepTimeUnitUs = 80;

// rpm to the amplitude register: rpm x 16384 / 3000, rounded to the nearest unit.
std::int32_t amplitudeRpmToDrive(double rpm);
// The amplitude register to rpm (for showing beside the drive's value).
double amplitudeDriveToRpm(std::int32_t driveUnits);
// Milliseconds to 80 us units, rounded to the nearest unit.
std::int32_t switchingMsToDrive(double ms);
// 80 us units to milliseconds.
double switchingDriveToMs(std::int32_t driveUnits);

} // namespace pellam::tuning
