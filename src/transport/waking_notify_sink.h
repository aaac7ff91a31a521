#pragma once
// A ManualNotifySink that its owner can sleep on: waitForPost() returns as soon as a
// notification has been posted (or was already waiting) or at the given time. HeadlessLoop
// uses it to sleep until the next timer is due or the serial threads have news, instead of
// waking every millisecond.
//
// post() may be called from any thread; drain() and waitForPost() on the owner's thread.

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>

#include "transport/notify_sink.h"

namespace pellam::transport {

class WakingNotifySink : public ManualNotifySink {
public:
    bool post(std::function<void()> notification) override {
        const bool posted = ManualNotifySink::post(std::move(notification));
        {
            std::lock_guard lock(mutex_);
            pending_ = true;
        }
        posted_.notify_one();
        return posted;
    }

    // Sleeps until something was posted since the last wait, or until `until`.
    void waitForPost(std::chrono::steady_clock::time_point until) {
        std::unique_lock lock(mutex_);
        posted_.wait_until(lock, until, [this] { return pending_; });
        pending_ = false;
    }

private:
    std::mutex mutex_;
    std::condition_variable posted_;
    bool pending_ = false;
};

} // namespace pellam::transport
