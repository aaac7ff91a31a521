#pragma once
// Where the serial component's threads post their notifications: each posted call is run
// later on the user-interface thread, in posting order. post() may be called from any
// thread and never waits for the user-interface thread.
//
// In the program the shell implements it with queued calls into the Qt event loop; tests
// use ManualNotifySink and drain it themselves.

#include <deque>
#include <functional>
#include <mutex>

namespace pellam::transport {

class NotifySink {
public:
    virtual ~NotifySink() = default;
    // Returns false when the notification could not be posted.
    virtual bool post(std::function<void()> notification) = 0;
    // The same for a notification that only tells how the line is getting on (the transmit
    // queue ran dry): the user-interface thread runs it in order like any other, but may
    // bring the screen up to date with it a little later.
    virtual bool postRoutine(std::function<void()> notification) {
        return post(std::move(notification));
    }
};

// A queue that the owner drains on its own thread.
class ManualNotifySink : public NotifySink {
public:
    bool post(std::function<void()> notification) override {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(notification));
        return true;
    }
    // Runs every notification posted so far; returns how many ran.
    int drain() {
        int count = 0;
        for (;;) {
            std::function<void()> next;
            {
                std::lock_guard lock(mutex_);
                if (queue_.empty()) {
                    return count;
                }
                next = std::move(queue_.front());
                queue_.pop_front();
            }
            next();
            ++count;
        }
    }

private:
    std::mutex mutex_;
    std::deque<std::function<void()>> queue_;
};

} // namespace pellam::transport
