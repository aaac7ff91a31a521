/*
 * Always throws, so demo mode reports that this build cannot simulate a drive.
 */
#include "app/demo_drive.h"

#include <stdexcept>

namespace pellam::app {

std::unique_ptr<DemoDrive> startDemoDrive() {
    throw std::runtime_error("this build has no simulated drive");
}

} // namespace pellam::app
