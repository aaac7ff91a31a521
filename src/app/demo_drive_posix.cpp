#include "app/demo_drive.h"

#include <system_error>

#include "simulated_drive.h"

namespace pellam::app {

namespace {

// Paced at 57600 bit/s, so the demo shows the conversation at the drive's real speed.
class SimulatedDemoDrive : public DemoDrive {
public:
    SimulatedDemoDrive() : drive_(sim::SimulatedDrive::Options{.paced = true}) { drive_.start(); }
    std::string devicePath() const override { return drive_.devicePath(); }

private:
    sim::SimulatedDrive drive_;
};

} // namespace

std::unique_ptr<DemoDrive> startDemoDrive() {
    try {
        return std::make_unique<SimulatedDemoDrive>();
    } catch (const std::system_error& e) {
        throw std::runtime_error(std::string("cannot start the simulated drive: ") + e.what());
    }
}

} // namespace pellam::app
