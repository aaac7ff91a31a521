// The real and the hand-moved drive clock.
#include "drive_clock.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <sys/eventfd.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace pellam::sim {
namespace {

// True when poll set revents on any of the caller's own descriptors. ManualDriveClock tests the
// caller's entries without its eventfd, so a bare wake-up counts as no event.
bool anyEvent(std::span<const pollfd> fds) {
    return std::any_of(fds.begin(), fds.end(), [](const pollfd& p) { return p.revents != 0; });
}

} // namespace

// ---- real time ----------------------------------------------------------------------

DriveTime SteadyDriveClock::now() const {
    // The zero of drive time is steady_clock's epoch, and the count is cast to nanoseconds, so two
    // stamps differ by exact elapsed real time.
    return std::chrono::duration_cast<DriveTime>(
        std::chrono::steady_clock::now().time_since_epoch());
}

// Each turn recomputes the time left. A ppoll that times out returns 0, and the next turn finds
// the deadline passed, so true comes only from the deadline test. An EINTR interruption also just
// goes round again.
bool SteadyDriveClock::sleepUntil(std::optional<DriveTime> deadline, std::span<pollfd> fds) {
    for (;;) {
        timespec timeout{};
        const timespec* limit = nullptr;
        if (deadline) {
            const auto left = *deadline - now();
            if (left <= DriveTime::zero()) {
                return true;
            }
            // Splits the time left into whole seconds and the remaining nanoseconds for timespec;
            // 1.25 s left gives {1, 250000000}. Taking the floor keeps the nanosecond part between
            // 0 and 999999999.
            const auto secs = std::chrono::floor<std::chrono::seconds>(left);
            timeout = {static_cast<time_t>(secs.count()), static_cast<long>((left - secs).count())};
            limit = &timeout;
        }
        // A null limit makes ppoll wait with no timeout, for a sleep without a deadline.
        const int n = ::ppoll(fds.data(), fds.size(), limit, nullptr);
        if (n > 0 || (n < 0 && errno != EINTR)) {
            return false;
        }
    }
}

// ---- time moved by hand -------------------------------------------------------------

ManualDriveClock::ManualDriveClock(DriveTime start) : now_(start) {
    // Non-blocking, so the draining read after each poll returns at once when nothing was written.
    wakeFd_ = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (wakeFd_ < 0) {
        throw std::system_error(errno, std::generic_category(), "eventfd");
    }
}

ManualDriveClock::~ManualDriveClock() {
    ::close(wakeFd_);
}

DriveTime ManualDriveClock::now() const {
    std::lock_guard lock(mutex_);
    return now_;
}

bool ManualDriveClock::sleepUntil(std::optional<DriveTime> deadline, std::span<pollfd> fds) {
    // A copy, so the eventfd can be polled beside the caller's descriptors without changing the
    // caller's span.
    std::vector<pollfd> all(fds.begin(), fds.end());
    all.push_back({wakeFd_, POLLIN, 0});
    for (;;) {
        {
            std::lock_guard lock(mutex_);
            // Checked under the lock, so advance cannot move the time between this test and
            // marking the thread asleep.
            if (deadline && now_ >= *deadline) {
                return true;
            }
            // Publishing asleep_ and deadline_ before notifying lets waitUntilAsleep and
            // advanceToNextDeadline see this sleep. An empty deadline makes advanceToNextDeadline
            // return nothing.
            asleep_ = true;
            deadline_ = deadline;
            sleeping_.notify_all();
        }
        // Cleared each turn, so results left from the previous poll are not copied back as new
        // events.
        for (auto& p : all) {
            p.revents = 0;
        }
        // No timeout: only a descriptor event or wakeSleeper's write ends the wait. Drive time
        // never passes on its own here.
        const int n = ::poll(all.data(), all.size(), -1);
        {
            // Awake before anything the wake-up leads to becomes visible to a test.
            std::lock_guard lock(mutex_);
            asleep_ = false;
            std::uint64_t count = 0;
            // Reading the eventfd resets its counter to zero, so the next poll blocks until a new
            // write.
            [[maybe_unused]] auto r = ::read(wakeFd_, &count, sizeof count);
        }
        if (n < 0 && errno != EINTR) {
            return false;
        }
        // Copies back only the caller's entries and leaves out the trailing eventfd. A wake by the
        // eventfd alone leaves them without revents, and the loop rechecks the deadline.
        std::copy_n(all.begin(), fds.size(), fds.begin());
        if (anyEvent(fds)) {
            return false;
        }
    }
}

// A negative step counts as zero, so time never runs backwards. Even a zero step wakes the
// sleeper, which rechecks and sleeps again if its deadline is still ahead.
void ManualDriveClock::advance(std::chrono::nanoseconds step) {
    std::lock_guard lock(mutex_);
    now_ += std::max(step, std::chrono::nanoseconds::zero());
    wakeSleeper();
}

bool ManualDriveClock::waitUntilAsleep(std::chrono::milliseconds timeout) const {
    std::unique_lock lock(mutex_);
    // The predicate form returns at once when the thread is already asleep and ignores spurious
    // wake-ups.
    return sleeping_.wait_for(lock, timeout, [this] { return asleep_; });
}

std::optional<DriveTime>
ManualDriveClock::advanceToNextDeadline(std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    if (!sleeping_.wait_for(lock, timeout, [this] { return asleep_; }) || !deadline_) {
        return std::nullopt;
    }
    // The max keeps now_ from moving backwards.
    now_ = std::max(now_, *deadline_);
    wakeSleeper();
    return now_;
}

// Clearing asleep_ here, under the lock, makes a waitUntilAsleep called right after wait for the
// next sleep instead of seeing this one. The write makes the eventfd readable, which ends the
// poll.
void ManualDriveClock::wakeSleeper() {
    asleep_ = false;
    const std::uint64_t one = 1;
    [[maybe_unused]] auto r = ::write(wakeFd_, &one, sizeof one);
}

} // namespace pellam::sim
