#pragma once
// The life of a serial thread on Windows, shared by the receive and the transmit thread: a
// thread of its own, named so that a debugger shows it, above the user-interface thread's
// priority (the receive thread at the highest of the normal class, the transmit thread one
// step above normal); its loop, where running out of memory counts as a failure; then its
// end: the owner stops taking work, the outcome raises the hang-up where it calls for one
// (endThread), and the driver aborts what is pending in the thread's direction and drops
// what its queue still holds (PurgeComm), since the port is closing or failed.
//
// start() and join() are called by TComm on the user-interface thread; the caller signals the
// session's close event before join(). The destructor joins.

#include <functional>
#include <thread>

#include "transport/comm_session_win32.h"
#include "transport/thread_outcome_win32.h"

namespace pellam::transport {

struct SerialThreadPlan {
    const wchar_t* name;
    int prioritySteps; // steps above the user-interface thread's priority
    std::function<ThreadOutcome()> run;
    std::function<void()> stopTaking; // may be empty
    DWORD purgeOnEnd;                 // PURGE_RXABORT | PURGE_RXCLEAR, or the same for TX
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
