#pragma once
// The simulated drive's sense of time. Everything the drive does in time goes by this clock:
// the motor model's time, the recording time of a scope capture, the pace of bytes on a paced
// line, the pause inside a split reply, and the stamps on the frames it receives and the
// replies it writes.
//
// SteadyDriveClock is real time (the default, for the program's demo and end-to-end tests
// against the tool's real timers). ManualDriveClock is time a test moves by hand, so that a
// test which judges timing reads exact stamps instead of racing the machine's load:
//
//   auto clock = std::make_shared<pellam::sim::ManualDriveClock>();
//   pellam::sim::SimulatedDrive drive({.clock = clock});
//   ... clock->waitUntilAsleep();         // the drive has done what it does now
//   ... clock->advance(300ms);            // the motor turns for 300 ms of drive time
//   ... clock->advanceToNextDeadline();   // the drive's next wait ends now (returns when)
//
// Only the drive's thread sleeps on a clock; any thread may read now(). A clock serves one
// drive at a time.

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <poll.h>
#include <span>

namespace pellam::sim {

// Drive time: nanoseconds since the clock's own zero.
using DriveTime = std::chrono::nanoseconds;

class DriveClock {
public:
    virtual ~DriveClock() = default;
    virtual DriveTime now() const = 0;
    // Sleeps until `deadline` (never, when it is empty) or until one of `fds` reports an
    // event, whichever comes first. Returns true when the deadline has come; false when an
    // event ended the sleep (its revents are set).
    virtual bool sleepUntil(std::optional<DriveTime> deadline, std::span<pollfd> fds) = 0;
};

class SteadyDriveClock final : public DriveClock {
public:
    DriveTime now() const override;
    bool sleepUntil(std::optional<DriveTime> deadline, std::span<pollfd> fds) override;
};

// Time stands still until a test moves it. A sleep toward a deadline ends only when the test
// has moved the time there (or an event comes first).
class ManualDriveClock final : public DriveClock {
public:
    explicit ManualDriveClock(DriveTime start = DriveTime::zero());
    ~ManualDriveClock() override;
    ManualDriveClock(const ManualDriveClock&) = delete;
    ManualDriveClock& operator=(const ManualDriveClock&) = delete;

    DriveTime now() const override;
    bool sleepUntil(std::optional<DriveTime> deadline, std::span<pollfd> fds) override;

    // Moves the time on by `step` and wakes the drive.
    void advance(std::chrono::nanoseconds step);
    // Waits (at most `timeout` of real time) until the drive sleeps: it has done everything
    // it does at the present time. False on time-out.
    bool waitUntilAsleep(std::chrono::milliseconds timeout = std::chrono::seconds(5)) const;
    // Waits (at most `timeout` of real time) until the drive sleeps again. When it sleeps
    // toward a deadline, moves the time to that deadline, wakes it and returns the deadline;
    // returns nothing when it sleeps without one (it waits only for the line) or when the
    // timeout passed first.
    std::optional<DriveTime>
    advanceToNextDeadline(std::chrono::milliseconds timeout = std::chrono::seconds(5));

private:
    void wakeSleeper(); // with mutex_ held

    mutable std::mutex mutex_;
    mutable std::condition_variable sleeping_;
    DriveTime now_;
    bool asleep_ = false; // the drive's thread is inside sleepUntil and not yet woken
    std::optional<DriveTime> deadline_;
    int wakeFd_ = -1; // an eventfd the sleeper polls beside its own descriptors
};

} // namespace pellam::sim
