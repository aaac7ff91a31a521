/*
 * The transmit thread on Windows. post() appends blocks to a mutex-guarded queue and sets an
 * auto-reset event. run() takes them in order and writes each whole with overlapped WriteFile
 * calls. An empty queue is announced once with sendDataEmpty before the thread waits on the close
 * event and the wake-up. A pending write is waited on together with the close event, and the first
 * outcome other than Continue ends the loop.
 */
#include "transport/write_thread_win32.h"

#include <system_error>

#include "transport/overlapped_win32.h"

namespace pellam::transport {

TWriteThread::TWriteThread(CommSession& session)
    : session_(session), wake_(CreateEventW(nullptr, FALSE, FALSE, nullptr)) {
    if (!wake_.valid()) {
        throw std::system_error(static_cast<int>(GetLastError()), std::system_category(),
                                "CreateEvent");
    }
}

void TWriteThread::start() {
    thread_.start(session_, {.name = L"pellam-tx",
                             .prioritySteps = 1,
                             .run = [this] { return run(); },
                             .stopTaking = [this] { refuseBlocks(); },
                             .purgeOnEnd = PURGE_TXABORT | PURGE_TXCLEAR});
}

void TWriteThread::join() {
    thread_.join();
}

bool TWriteThread::post(std::vector<std::uint8_t> block) {
    {
        std::lock_guard lock(mutex_);
        if (!accepting_) {
            return false;
        }
        queue_.push_back(std::move(block));
    }
    SetEvent(wake_.get());
    return true;
}

// Once the thread ends its queue takes nothing more, and what it held is dropped.
void TWriteThread::refuseBlocks() {
    std::lock_guard lock(mutex_);
    accepting_ = false;
    queue_.clear();
}

ThreadOutcome TWriteThread::run() {
    bool announceEmpty = true;
    for (;;) {
        const std::optional<std::vector<std::uint8_t>> block = take();
        if (!block) {
            // A failed announcement ends the thread as a failure, so endThread raises the hang-up.
            if (announceEmpty && !session_.notifier.sendDataEmpty()) {
                return ThreadOutcome::Failed;
            }
            announceEmpty = false;
            const ThreadOutcome outcome = waitForWork();
            if (outcome != ThreadOutcome::Continue) {
                return outcome;
            }
            continue;
        }
        if (session_.closeSignalled()) {
            return ThreadOutcome::Closing;
        }
        const ThreadOutcome outcome = writeBlock(*block);
        if (outcome != ThreadOutcome::Continue) {
            return outcome;
        }
        announceEmpty = true;
    }
}

std::optional<std::vector<std::uint8_t>> TWriteThread::take() {
    std::lock_guard lock(mutex_);
    if (queue_.empty()) {
        return std::nullopt;
    }
    std::vector<std::uint8_t> block = std::move(queue_.front());
    queue_.pop_front();
    return block;
}

ThreadOutcome TWriteThread::waitForWork() {
    const HANDLE handles[2] = {session_.closeEvent.get(), wake_.get()};
    switch (WaitForMultipleObjects(2, handles, FALSE, INFINITE)) {
    case WAIT_OBJECT_0:
        return ThreadOutcome::Closing;
    case WAIT_OBJECT_0 + 1:
        return ThreadOutcome::Continue; // the queue is looked at next
    default:
        // WAIT_FAILED or any other return counts as a failure.
        return ThreadOutcome::Failed;
    }
}

ThreadOutcome TWriteThread::writeBlock(const std::vector<std::uint8_t>& block) {
    // One overlapped operation serves every WriteFile of the block; if it cannot be set up,
    // nothing of the block is written.
    OverlappedOperation write(session_.port.get());
    if (!write.valid()) {
        return ThreadOutcome::Failed;
    }
    std::size_t offset = 0;
    while (offset < block.size()) {
        const auto remaining = static_cast<DWORD>(block.size() - offset);
        if (!WriteFile(session_.port.get(), block.data() + offset, remaining, nullptr,
                       write.next())) {
            const DWORD error = GetLastError();
            // ERROR_IO_PENDING only means the write is under way; any other error is classified by
            // outcomeOfError.
            if (error != ERROR_IO_PENDING) {
                return outcomeOfError(error);
            }
            write.started();
            const HANDLE handles[2] = {session_.closeEvent.get(), write.event()};
            const DWORD woke = WaitForMultipleObjects(2, handles, FALSE, INFINITE);
            if (woke == WAIT_OBJECT_0) {
                return ThreadOutcome::Closing; // the pending write is cancelled on the way out
            }
            if (woke != WAIT_OBJECT_0 + 1) {
                return ThreadOutcome::Failed;
            }
        }
        // Reached both when WriteFile completed at once and after the pending write's event fired;
        // finish() gives the byte count and an error code.
        DWORD written = 0;
        const DWORD error = write.finish(written);
        if (error != 0) {
            return outcomeOfError(error);
        }
        // A partial write, such as 40 of 100 bytes before a time-out, moves offset to 40, and the
        // next pass writes the remaining 60.
        offset += written;
        // A write time-out that passed with nothing written: the line is held (flow
        // control); the next try waits again, unless the port is closing.
        if (written == 0 && session_.closeSignalled()) {
            return ThreadOutcome::Closing;
        }
    }
    return ThreadOutcome::Continue;
}

} // namespace pellam::transport
