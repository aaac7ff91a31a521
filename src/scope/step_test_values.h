#pragma once
// Whether the step test's two numbers reach the drive as typed. The amplitude travels as a
// signed 16-bit value; the switching time as 16384 plus the time (in digital speed mode
// scaled like a speed first), which the drive reads as an unsigned 16-bit value. A number
// outside these would be cut to 16 bits and reach the drive as another value: an amplitude
// of 40000 would become -25536, a set-point of the opposite sign.

#include <cstdint>

namespace pellam::scope {

// -32767 to 32767, the range of the other signed set-points.
bool stepAmplitudeFits(std::int32_t amplitude);

// 0 up to the time whose frame value is 65535: 49151, or 8999 in control mode 4.
bool stepTimeFits(std::int32_t time, int controlMode);

} // namespace pellam::scope
