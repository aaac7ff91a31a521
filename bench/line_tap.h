#pragma once
// A tap in the line between the program and the drive, to see when a reply's last byte
// reaches the program. The tap opens the drive's device as the program would, and offers a
// pseudo-terminal of its own for the program to open; its thread copies bytes both ways as
// they come and stamps each copy towards the program. The stamp of the last copy before a
// reply's handler runs is when the reply's last byte became readable for the program.
//
// Threads: the constructor and destructor on the owning thread; lastToProgram() from any.

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

namespace pellam::bench {

class LineTap {
public:
    using Clock = std::chrono::steady_clock;

    // Throws std::runtime_error when a device cannot be opened.
    explicit LineTap(const std::string& driveDevice);
    ~LineTap();
    LineTap(const LineTap&) = delete;
    LineTap& operator=(const LineTap&) = delete;

    // The device the program opens in place of the drive's.
    const std::string& devicePath() const { return devicePath_; }
    // When bytes from the drive were last handed to the program.
    Clock::time_point lastToProgram() const {
        return Clock::time_point(Clock::duration(lastToProgram_.load()));
    }

private:
    void run();

    int drive_ = -1;  // the drive's device, opened raw
    int master_ = -1; // our pseudo-terminal; the program opens its slave
    int stop_ = -1;   // eventfd that ends the thread
    std::string devicePath_;
    std::atomic<Clock::rep> lastToProgram_{0};
    std::thread thread_;
};

} // namespace pellam::bench
