#pragma once
// What TComm shares with its two threads while a port is open: the device and its lock
// file, the close event, the notifier and the settings the receive thread reads as it goes. TComm
// creates it in OpenPort and destroys it in ClosePort after both threads have ended.
//
// The descriptors are owned here and not closed before the threads end. The atomics are
// written by the user-interface thread (property changes) and read by the receive thread.

#include <atomic>
#include <cstdint>
#include <memory>

#include "transport/block_timing.h"
#include "transport/device_lock.h"
#include "transport/notifier.h"
#include "transport/received_bytes.h"
#include "transport/unique_fd.h"

namespace pellam::transport {

struct CommSession {
    CommSession(CommSessionNumber sessionNumber, DeviceLock deviceLock, UniqueFd device,
                UniqueFd close, NotifySink& sink, std::shared_ptr<NotifyTarget> target)
        : number(sessionNumber), lock(std::move(deviceLock)), port(std::move(device)),
          closeEvent(std::move(close)), notifier(sink, std::move(target), sessionNumber) {}
    // Clears the exclusive mark: on a pseudo-terminal it outlives our descriptor, and
    // without clearing it an unprivileged user could not open the same device again (after
    // a close, or after an open that failed once the session existed).
    ~CommSession();

    // Makes the kernel refuse further opens of the device (TIOCEXCL).
    void markExclusive() const;

    // Any thread. Tells both threads to end; stays signalled (the eventfd is never read).
    void signalClose() const;
    // Whether signalClose() has been called; does not wait.
    bool closeSignalled() const;
    // A thread saw the device vanish (adapter pulled): the hang-up is raised once and both
    // threads end, since neither can do anything more with the device.
    void deviceVanished();

    ReadTimeouts readTimeouts() const;
    void setReadTimeouts(const ReadTimeouts& timeouts);

    const CommSessionNumber number;
    // Declared before the device, so the lock file goes only after the device is closed.
    DeviceLock lock;
    const UniqueFd port;
    const UniqueFd closeEvent;
    Notifier notifier;
    std::atomic<ReceiveRules> receiveRules{ReceiveRules{}};

private:
    std::atomic<std::uint32_t> readInterval_{0};
    std::atomic<std::uint32_t> readMultiplier_{0};
    std::atomic<std::uint32_t> readConstant_{0};
};

} // namespace pellam::transport
