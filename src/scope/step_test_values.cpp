#include "scope/step_test_values.h"

namespace pellam::scope {
namespace {

constexpr std::int32_t kLargestAmplitude = 32767;
constexpr std::int64_t kTimeOffset = 16384;       // added to every switching time
constexpr std::int64_t kLargestTimeValue = 65535; // the drive reads the frame value unsigned
constexpr int kDigitalSpeedMode = 4;              // the time is scaled like a speed

} // namespace

bool stepAmplitudeFits(std::int32_t amplitude) {
    return amplitude >= -kLargestAmplitude && amplitude <= kLargestAmplitude;
}

bool stepTimeFits(std::int32_t time, int controlMode) {
    if (time < 0) {
        return false;
    }
    const std::int64_t scaled =
        controlMode == kDigitalSpeedMode ? std::int64_t{time} * 16384 / 3000 : std::int64_t{time};
    return scaled + kTimeOffset <= kLargestTimeValue;
}

} // namespace pellam::scope
