#pragma once
// The simulated drive as a child process (the pellam-sim executable), so that the CPU time
// this process uses is the program's alone. The constructor starts it and reads the device
// it serves; the destructor ends it with SIGTERM and collects it.

#include <string>
#include <sys/types.h>
#include <vector>

namespace pellam::bench {

class SimProcess {
public:
    // Throws std::runtime_error when the executable cannot be started or names no device.
    SimProcess(const std::string& executable, const std::vector<std::string>& arguments);
    ~SimProcess();
    SimProcess(const SimProcess&) = delete;
    SimProcess& operator=(const SimProcess&) = delete;

    const std::string& devicePath() const { return devicePath_; }

private:
    pid_t pid_ = -1;
    std::string devicePath_;
};

} // namespace pellam::bench
