#pragma once
// The local calendar time of a moment, thread-safe (localtime_r on Linux, localtime_s on
// Windows); all fields 0 when the system cannot tell it.

#include <ctime>

namespace pellam::form {

std::tm localTime(std::time_t moment);

} // namespace pellam::form
