/*
 * Uses the reentrant localtime_r, which writes into the caller's zeroed struct.
 */
#include "form/local_time.h"

namespace pellam::form {

std::tm localTime(std::time_t moment) {
    std::tm parts{};
    ::localtime_r(&moment, &parts);
    return parts;
}

} // namespace pellam::form
