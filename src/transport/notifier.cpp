#include "transport/notifier.h"

#include <new>
#include <utility>

namespace pellam::transport {

Notifier::Notifier(NotifySink& sink, std::shared_ptr<NotifyTarget> target)
    : sink_(sink), target_(std::move(target)) {}

bool Notifier::post(std::function<void(CommPort&)> raise) {
    try {
        return sink_.post([target = target_, raise = std::move(raise)] {
            if (target->comm != nullptr) {
                raise(*target->comm);
            }
        });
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
        posted = sink_.post(
            [target = target_, pending = pendingBlocks_, block = std::move(block), length] {
                pending->fetch_sub(1);
                if (CommPort* comm = target->comm; comm != nullptr && comm->OnReceiveData) {
                    comm->OnReceiveData(*comm, block.data(), length);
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
    return post([flags](CommPort& comm) {
        if (comm.OnReceiveError) {
            comm.OnReceiveError(comm, flags);
        }
    });
}

bool Notifier::modemStateChange(std::uint32_t bits) {
    return post([bits](CommPort& comm) {
        if (comm.OnModemStateChange) {
            comm.OnModemStateChange(comm, bits);
        }
    });
}

bool Notifier::sendDataEmpty() {
    return post([](CommPort& comm) {
        if (comm.OnSendDataEmpty) {
            comm.OnSendDataEmpty(comm);
        }
    });
}

void Notifier::requestHangup() {
    if (hangupPosted_.exchange(true)) {
        return;
    }
    post([](CommPort& comm) {
        if (comm.OnRequestHangup) {
            comm.OnRequestHangup(comm);
        }
    });
}

} // namespace pellam::transport
