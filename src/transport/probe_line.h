#pragma once
// A serial device opened by the connection check on its own, without the serial component:
// each step of the check asks the system one question through this class. The answers come
// the POSIX way on Linux (probe_line_posix.cpp) and the Win32 way on Windows
// (probe_line_win32.cpp); what the check makes of them is the same on both.

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "form/errors.h"
#include "transport/device_lock.h"

namespace pellam::transport {

// A program that has the device: its process id and name ("?" when the system hides it).
struct DeviceHolder {
    long long pid = 0;
    std::string name;
};

// Why the device is not this program's alone: the lock file another program left, or the
// programs that have the device open (none named when the system does not say).
struct HoldRefusal {
    std::optional<LockRefusal> lockFile;
    std::vector<DeviceHolder> holders;
};

// The bytes that came back after a frame, up to a pause after the last byte, and when the
// last byte came (the time it was sent when none came).
struct HeardBytes {
    std::string bytes;
    std::chrono::steady_clock::time_point lastByte;
};

class ProbeLine {
public:
    enum class Opened { Yes, Busy, Refused };

    ProbeLine();
    ~ProbeLine();
    ProbeLine(const ProbeLine&) = delete;
    ProbeLine& operator=(const ProbeLine&) = delete;

    static bool deviceExists(const std::string& device);
    // The program with this process id, as the holder of a lock file.
    static DeviceHolder holder(long long pid);

    // Opens the device. Busy: another program has it under an exclusive mark, and `holders`
    // says who when the system does. Refused: the system's error is in `error`.
    Opened open(const std::string& device, int& error);
    std::vector<DeviceHolder> holders() const;
    // Takes the opened device for this program alone, as the serial component would.
    std::optional<HoldRefusal> holdAlone(const std::string& lockDirectory);
    // Sets the program's line: 57600 bit/s, 8 data bits, no parity, one stop bit, no flow
    // control. The system's reason when it refuses; otherwise `notKept` names what of it the
    // device did not keep ("" when it kept all).
    std::optional<form::ErrorDetail> setProgramLine(std::string& notKept);
    void send(const std::string& frame); // a frame that does not go out is heard as silence
    // Waits up to `firstByteWithin` after `sent` for the first byte, then reads until the line
    // pauses for `pause`.
    HeardBytes listen(std::chrono::steady_clock::time_point sent,
                      std::chrono::steady_clock::duration firstByteWithin,
                      std::chrono::steady_clock::duration pause);

private:
    struct Device;
    std::unique_ptr<Device> device_;
    std::string name_;
};

} // namespace pellam::transport
