#pragma once
// TWriteThread, the transmit thread of TComm on Windows. It takes blocks from its
// first-in-first-out queue and writes each one whole before the next with overlapped writes,
// continuing partial ones (a write time-out may end a write early). It raises
// OnSendDataEmpty once after it starts and then once each time the queue runs dry after
// blocks were written.
//
// Threads: the constructor, start(), join() and post() are called by TComm on the
// user-interface thread; the thread body touches the session, the queue and its own state.

#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <vector>

#include "transport/comm_session_win32.h"
#include "transport/serial_thread_win32.h"
#include "transport/thread_outcome_win32.h"
#include "transport/unique_handle_win32.h"

namespace pellam::transport {

class TWriteThread {
public:
    // Throws std::system_error when the queue's wake-up cannot be created.
    explicit TWriteThread(CommSession& session);
    TWriteThread(const TWriteThread&) = delete;
    TWriteThread& operator=(const TWriteThread&) = delete;

    // Starts the thread; throws std::system_error when it cannot be created.
    void start();
    // Waits for the thread's end. The caller signals the session's close event first.
    void join();
    // Queues a block; false once the thread has ended (its queue takes nothing more).
    bool post(std::vector<std::uint8_t> block);

private:
    void refuseBlocks();
    ThreadOutcome run();
    std::optional<std::vector<std::uint8_t>> take();
    ThreadOutcome waitForWork();
    ThreadOutcome writeBlock(const std::vector<std::uint8_t>& block);

    CommSession& session_;
    UniqueHandle wake_; // auto-reset event, signalled when a block was queued
    std::mutex mutex_;
    std::deque<std::vector<std::uint8_t>> queue_; // guarded by mutex_
    bool accepting_ = true;                       // guarded by mutex_
    SerialThread thread_;                         // last: it joins before the queue goes
};

} // namespace pellam::transport
