#pragma once
// TReadThread, the receive thread of TComm. It takes bytes from the device as they arrive and
// posts them in blocks: a block ends after ReadIntervalTimeout ms without a byte, or when it
// holds 2048 bytes. It also reports line errors and ring / carrier changes (line_events.h)
// and a vanished device (the hang-up, once; then both threads end). At most
// kMaxPendingBlocks blocks wait for the user-interface thread (notifier.h): beyond them
// the oldest is dropped; a block that cannot be posted at all ends the thread with the
// hang-up.
//
// Threads: the constructor, start() and join() are called by TComm on the user-interface
// thread; the thread body touches nothing but the session and its own state.

#include "transport/comm_session.h"
#include "transport/serial_thread.h"

namespace pellam::transport {

class TReadThread {
public:
    explicit TReadThread(CommSession& session);
    TReadThread(const TReadThread&) = delete;
    TReadThread& operator=(const TReadThread&) = delete;

    // Starts the thread; throws std::system_error when it cannot be created.
    void start();
    // Waits for the thread's end. The caller signals the session's close event first.
    void join();

private:
    CommSession& session_;
    SerialThread thread_;
};

} // namespace pellam::transport
