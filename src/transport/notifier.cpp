#include "transport/notifier.h"

#include <new>
#include <utility>

namespace pellam::transport {

Notifier::Notifier(NotifySink& sink, std::shared_ptr<NotifyTarget> target,
                   CommSessionNumber session)
    : sink_(sink), target_(std::move(target)), session_(session) {}

bool Notifier::post(std::function<void(CommPort&)> raise, Urgency urgency) {
    try {
        std::function<void()> call = [target = target_, raise = std::move(raise)] {
            if (target->comm != nullptr) {
                raise(*target->comm);
            }
        };
        return urgency == Urgency::Routine ? sink_.postRoutine(std::move(call))
                                           : sink_.post(std::move(call));
    } catch (const std::bad_alloc&) {
        return false;
    }
}

bool Notifier::receiveData(std::vector<std::uint8_t> block) {
    // Only the receive thread posts blocks, so counting first and checking after is exact.
    if (pendingBlocks_->fetch_add(1) >= kMaxPendingBlocks) {
        pendingBlocks_->fetch_sub(1);
        return false;
    }
    const auto length = static_cast<std::uint16_t>(block.size() - 1);
    bool posted = false;
    try {
        // Counted as handled when the call runs, whether or not a component is still there.
        posted = sink_.post([target = target_, pending = pendingBlocks_, session = session_,
                             block = std::move(block), length] {
            pending->fetch_sub(1);
            if (CommPort* comm = target->comm; comm != nullptr && comm->OnReceiveData) {
                comm->OnReceiveData(*comm, session, block.data(), length);
            }
        });
    } catch (const std::bad_alloc&) {
        posted = false;
    }
    if (!posted) {
        pendingBlocks_->fetch_sub(1);
    }
    return posted;
}

bool Notifier::receiveError(std::uint32_t flags) {
    return post([flags, session = session_](CommPort& comm) {
        if (comm.OnReceiveError) {
            comm.OnReceiveError(comm, session, flags);
        }
    });
}

bool Notifier::modemStateChange(std::uint32_t bits) {
    return post([bits, session = session_](CommPort& comm) {
        if (comm.OnModemStateChange) {
            comm.OnModemStateChange(comm, session, bits);
        }
    });
}

bool Notifier::sendDataEmpty() {
    return post(
        [session = session_](CommPort& comm) {
            if (comm.OnSendDataEmpty) {
                comm.OnSendDataEmpty(comm, session);
            }
        },
        Urgency::Routine);
}

void Notifier::requestHangup() {
    if (hangupPosted_.exchange(true)) {
        return;
    }
    post([session = session_](CommPort& comm) {
        if (comm.OnRequestHangup) {
            comm.OnRequestHangup(comm, session);
        }
    });
}

} // namespace pellam::transport
