#pragma once
// TReadThread, the receive thread of TComm on Windows. It takes bytes from the driver as they
// arrive and posts them in blocks: a block ends after ReadIntervalTimeout ms without a byte,
// or when it holds 2048 bytes; the pause is judged by the thread itself from the read
// time-outs (block_timing.h), exactly as on Linux. It waits with an overlapped read of one
// byte, the comm events line error, ring and carrier-detect change (WaitCommEvent,
// overlapped, where the port can tell its modem lines) and the close event together, then
// reads what else the driver holds (ClearCommError tells how much). It reports line errors
// and ring / carrier changes, and a vanished device (the hang-up, once; then both threads
// end). At most kMaxPendingBlocks blocks wait for the user-interface thread (notifier.h).
//
// Threads: the constructor, start() and join() are called by TComm on the user-interface
// thread; the thread body touches nothing but the session and its own state.

#include "transport/comm_session_win32.h"
#include "transport/serial_thread_win32.h"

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
