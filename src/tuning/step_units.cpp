/*
 * Converts step-test amplitudes between rpm and drive units, where 3000 rpm is 16384.
 */
#include "tuning/step_units.h"

#include <cmath>

namespace pellam::tuning {
namespace {

constexpr double kRegisterPerRpm = 16384.0 / 3000.0;

} // namespace

// Rounds to the nearest unit: 100 rpm gives 546.13, written as 546.
std::int32_t amplitudeRpmToDrive(double rpm) {
    return static_cast<std::int32_t>(std::lround(rpm * kRegisterPerRpm));
}

double amplitudeDriveToRpm(std::int32_t driveUnits) {
    return driveUnits / kRegisterPerRpm;
}

// Rounds the switching time to whole StepTimeUnitUs units.
std::int32_t switchingMsToDrive(double ms) {
    return static_cast<std::int32_t>(std::lround(ms * 1000.0 / StepTimeUnitUs));
}

double switchingDriveToMs(std::int32_t driveUnits) {
    return driveUnits * StepTimeUnitUs / 1000.0;
}

} // namespace pellam::tuning
