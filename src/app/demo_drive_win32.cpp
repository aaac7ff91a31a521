#include "app/demo_drive.h"

#include <stdexcept>

namespace pellam::app {

// The simulated drive serves a pseudo-terminal, which Windows does not have; the demo mode
// says so instead of starting.
std::unique_ptr<DemoDrive> startDemoDrive() {
    throw std::runtime_error(
        "cannot start the simulated drive: it needs a pseudo-terminal, which Windows lacks");
}

} // namespace pellam::app
