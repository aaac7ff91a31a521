#pragma once
// The life of a serial thread, shared by the receive and the transmit thread: a thread of its
// own, named so that it shows in top -H and in /proc/<pid>/task, a few nice levels above the
// user-interface thread; its loop, where running out of memory counts as a failure; then its
// end: the owner stops taking work, the outcome raises the hang-up where it calls for one
// (endThread), and what the driver still holds in the thread's direction is dropped, since
// the port is closing or failed (this also keeps close() from waiting for output to drain,
// up to 30 s on a line held by flow control).
//
// start() and join() are called by TComm on the user-interface thread; the caller signals the
// session's close event before join(). The destructor joins.

#include <functional>
#include <thread>

#include "transport/comm_session.h"
#include "transport/thread_outcome.h"

namespace pellam::transport {

struct SerialThreadPlan {
    const char* name;  // at most 15 characters
    int prioritySteps; // nice levels above the user-interface thread
    std::function<ThreadOutcome()> run;
    std::function<void()> stopTaking; // may be empty
    int dropOnEnd;                    // TCIFLUSH or TCOFLUSH
};

class SerialThread {
public:
    // Throws std::system_error when the thread cannot be created.
    void start(CommSession& session, SerialThreadPlan plan);
    void join();

private:
    std::jthread thread_;
};

} // namespace pellam::transport
