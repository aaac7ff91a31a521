/*
 * Passes events from the port's threads to the component through the sink. Each posted call looks
 * up target->comm when it runs and does nothing if the pointer is null. Received blocks wait in a
 * bounded PendingBlocks queue that they share with their posted calls. When the queue is full the
 * oldest block is dropped and its call finds nothing to deliver, and the first such drop is
 * reported as an input overflow.
 */
#include "transport/notifier.h"

#include <algorithm>
#include <new>
#include <utility>

#include "transport/line_events.h"

namespace pellam::transport {

Notifier::Notifier(NotifySink& sink, std::shared_ptr<NotifyTarget> target,
                   CommSessionNumber session)
    : sink_(sink), target_(std::move(target)), session_(session) {}

bool Notifier::post(std::function<void(CommPort&)> raise, Urgency urgency) {
    try {
        // The call holds its own shared pointer to the target, so it stays valid even if it runs
        // after the component has gone.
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

bool PendingBlocks::add(Block block) {
    std::lock_guard lock(mutex_);
    const bool full = waiting_.size() >= kMaxPendingBlocks;
    if (full) {
        // Swapping with an empty vector frees the dropped block's bytes now, although its posted
        // call still holds the shared pointer.
        std::vector<std::uint8_t>().swap(*waiting_.front());
        waiting_.pop_front();
    }
    waiting_.push_back(std::move(block));
    // True tells the caller that a block was dropped.
    return full;
}

// Only the front block is taken. A dropped block's call, run later, finds a newer block in front
// and returns false.
bool PendingBlocks::take(const Block& block) {
    std::lock_guard lock(mutex_);
    if (waiting_.empty() || waiting_.front() != block) {
        return false;
    }
    waiting_.pop_front();
    return true;
}

void PendingBlocks::forget(const Block& block) {
    std::lock_guard lock(mutex_);
    // Removes a block whose call could not be posted, so it does not take a place until it is
    // pushed out.
    std::erase(waiting_, block);
}

bool Notifier::receiveData(std::vector<std::uint8_t> block) {
    bool posted = false;
    try {
        // The handler is given one byte fewer than the vector holds.
        const auto length = static_cast<std::uint16_t>(block.size() - 1);
        auto shared = std::make_shared<std::vector<std::uint8_t>>(std::move(block));
        const bool dropped = pendingBlocks_->add(shared);
        // The block is handled when its call runs, whether or not a component is still there.
        posted = sink_.post(
            [target = target_, pending = pendingBlocks_, session = session_, shared, length] {
                if (!pending->take(shared)) {
                    return; // dropped to make room for newer blocks
                }
                if (CommPort* comm = target->comm; comm != nullptr && comm->OnReceiveData) {
                    comm->OnReceiveData(*comm, session, shared->data(), length);
                }
            });
        if (!posted) {
            pendingBlocks_->forget(shared);
        }
        // An overflow is reported only for a posted block and only once, since overflowRaised_ is
        // never cleared here.
        if (posted && dropped && !overflowRaised_) {
            overflowRaised_ = true;
            receiveError(line_error::kInputOverflow);
        }
    } catch (const std::bad_alloc&) {
        // An allocation failure counts as not delivered.
        posted = false;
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
    // exchange lets exactly one caller, even across threads, post the hangup; later calls return
    // at once.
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
