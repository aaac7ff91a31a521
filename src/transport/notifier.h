#pragma once
// How the serial threads tell the user-interface thread what happened: each notification is
// posted to the NotifySink and raises the component's event there, in posting order. A
// notification still queued when the component is destroyed is dropped.
//
// The posting methods may be called from any thread; they never wait for the user-interface
// thread. NotifyTarget is touched on the user-interface thread only.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "transport/comm_port.h"
#include "transport/notify_sink.h"

namespace pellam::transport {

// The component the notifications reach; cleared by its destructor.
struct NotifyTarget {
    CommPort* comm = nullptr;
};

// The most received blocks posted and not yet handled. A device that streams faster than
// the user-interface thread handles blocks would otherwise grow the queue without limit;
// at this many the oldest waiting block is dropped to make room for the new one, and the
// first drop of a session is raised as a line error (line_error::kInputOverflow). The port
// stays open: the device is still there, only faster than its reader.
inline constexpr std::size_t kMaxPendingBlocks = 64;

// The received blocks posted and not yet handled, oldest first; shared with the posted
// calls, which may run after the notifier has gone (a block still queued when the port
// closed). The posted calls run in posting order, so a block still waiting is always the
// oldest when its call runs; a dropped one is no longer there.
class PendingBlocks {
public:
    using Block = std::shared_ptr<std::vector<std::uint8_t>>;
    // Adds a block; true when the oldest had to be dropped for it (its bytes are freed).
    bool add(Block block);
    // Takes the block when its call runs; false when it was dropped.
    bool take(const Block& block);
    // Forgets a block whose call could not be posted.
    void forget(const Block& block);

private:
    std::mutex mutex_;
    std::deque<Block> waiting_; // guarded by mutex_
};

// The notifications of one session of the port; each carries the session's number.
class Notifier {
public:
    Notifier(NotifySink& sink, std::shared_ptr<NotifyTarget> target, CommSessionNumber session);

    // Each returns false when the notification could not be posted.
    // `block` holds the received bytes and one zero byte after them.
    bool receiveData(std::vector<std::uint8_t> block);
    bool receiveError(std::uint32_t flags);
    bool modemStateChange(std::uint32_t bits);
    bool sendDataEmpty();
    // Posts OnRequestHangup, at most once for the life of this notifier (one open port), so
    // that two threads failing together raise it once.
    void requestHangup();

private:
    // Routine: the notification only tells how the line is getting on (NotifySink::postRoutine).
    enum class Urgency { Normal, Routine };
    bool post(std::function<void(CommPort&)> raise, Urgency urgency = Urgency::Normal);

    NotifySink& sink_;
    std::shared_ptr<NotifyTarget> target_;
    const CommSessionNumber session_;
    std::atomic<bool> hangupPosted_{false};
    bool overflowRaised_ = false; // receive thread only
    std::shared_ptr<PendingBlocks> pendingBlocks_ = std::make_shared<PendingBlocks>();
};

} // namespace pellam::transport
