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
    const auto length = static_cast<std::uint16_t>(block.size() - 1);
    return post([block = std::move(block), length](CommPort& comm) {
        if (comm.OnReceiveData) {
            comm.OnReceiveData(comm, block.data(), length);
        }
    });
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
