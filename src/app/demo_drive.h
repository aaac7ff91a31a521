#pragma once
// The simulated drive the demo mode runs inside the program, on a pseudo-terminal whose
// device the port list then offers.

#include <memory>
#include <string>

namespace pellam::app {

class DemoDrive {
public:
    virtual ~DemoDrive() = default;
    virtual std::string devicePath() const = 0;
};

// Starts the simulated drive; throws std::runtime_error when it cannot.
std::unique_ptr<DemoDrive> startDemoDrive();

} // namespace pellam::app
