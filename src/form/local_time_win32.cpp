/*
 * Uses the Windows runtime's localtime_s, whose arguments run in reverse order.
 */
#include "form/local_time.h"

namespace pellam::form {

std::tm localTime(std::time_t moment) {
    std::tm parts{};
    ::localtime_s(&parts, &moment);
    return parts;
}

} // namespace pellam::form
