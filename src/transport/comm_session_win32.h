#pragma once
// What TComm shares with its two threads while a port is open on Windows: the port's handle,
// the close event, the notifier and the read time-outs the receive thread applies as it
// goes. TComm creates it in OpenPort and destroys it in ClosePort after both threads have
// ended.
//
// The handles are owned here and not closed before the threads end. The atomics are written
// by the user-interface thread (property changes) and read by the receive thread.

#include <atomic>
#include <cstdint>
#include <memory>

#include "transport/block_timing.h"
#include "transport/notifier.h"
#include "transport/unique_handle_win32.h"

namespace pellam::transport {

struct CommSession {
    CommSession(CommSessionNumber sessionNumber, UniqueHandle device, UniqueHandle close,
                NotifySink& sink, std::shared_ptr<NotifyTarget> target)
        : number(sessionNumber), port(std::move(device)), closeEvent(std::move(close)),
          notifier(sink, std::move(target), sessionNumber) {}

    // Any thread. Tells both threads to end; stays signalled (a manual-reset event).
    void signalClose() const;
    // Whether signalClose() has been called; does not wait.
    bool closeSignalled() const;
    // A thread saw the device vanish (adapter pulled): the hang-up is raised once and both
    // threads end, since neither can do anything more with the device.
    void deviceVanished();

    ReadTimeouts readTimeouts() const;
    void setReadTimeouts(const ReadTimeouts& timeouts);

    const CommSessionNumber number;
    const UniqueHandle port;
    const UniqueHandle closeEvent;
    Notifier notifier;

private:
    std::atomic<std::uint32_t> readInterval_{0};
    std::atomic<std::uint32_t> readMultiplier_{0};
    std::atomic<std::uint32_t> readConstant_{0};
};

} // namespace pellam::transport
