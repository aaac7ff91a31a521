#pragma once
// How the serial threads tell the user-interface thread what happened: each notification is
// posted to the NotifySink and raises the component's event there, in posting order. A
// notification still queued when the component is destroyed is dropped.
//
// The posting methods may be called from any thread; they never wait for the user-interface
// thread. NotifyTarget is touched on the user-interface thread only.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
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
// at this many the next post counts as failed (the hang-up, and the receive thread ends).
inline constexpr int kMaxPendingBlocks = 64;

// The notifications of one session of the port; each carries the session's number.
class Notifier {
public:
    Notifier(NotifySink& sink, std::shared_ptr<NotifyTarget> target, CommSessionNumber session);

    // Each returns false when the notification could not be posted.
    // `block` holds the received bytes and one zero byte after them; false also when
    // kMaxPendingBlocks are waiting to be handled.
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
    // Blocks posted and not yet handled; shared with the posted calls, which may run after
    // this notifier has gone (a block still queued when the port closed).
    std::shared_ptr<std::atomic<int>> pendingBlocks_ = std::make_shared<std::atomic<int>>(0);
};

} // namespace pellam::transport
