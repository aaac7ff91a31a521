#include "transport/read_thread_win32.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "transport/line_events.h"
#include "transport/overlapped_win32.h"
#include "transport/thread_outcome_win32.h"

namespace pellam::transport {

namespace {

// Reads in a row before the close event is looked at again, so a line that never pauses
// cannot keep the thread from ending.
constexpr int kReadsPerWakeUp = 8;

// Line errors, ring and carrier-detect changes are reported.
constexpr DWORD kLineEvents = EV_ERR | EV_RING | EV_RLSD;

// Whether this port's line events can be waited for: where the port can tell its modem
// lines. One that cannot (Wine's COM port on a pseudo-terminal, which has no modem lines or
// error counters) fails every comm-event wait, and has no such events to report; its line
// errors are still read by every ClearCommError.
bool canWatchLineEvents(HANDLE port) {
    DWORD modemStatus = 0;
    return GetCommModemStatus(port, &modemStatus) != 0;
}

// The thread waits for received bytes with an overlapped read of one byte, which the driver
// completes when a byte arrives (the port has no read time-outs: comm_win32.cpp), then takes
// what else the driver holds at once (ClearCommError tells how much). The pause that ends a
// block is judged here, from the read time-outs (block_timing.h), as on Linux.
class Receiver {
public:
    explicit Receiver(CommSession& session)
        : session_(session), port_(session.port.get()), read_(port_), wait_(port_) {
        block_.reserve(kReceiveChunk + 1);
    }
    // A comm-event wait still pending is ended by clearing the mask; the operations cancel
    // and wait for what is pending when they go.
    ~Receiver() {
        if (wait_.pending()) {
            SetCommMask(port_, 0);
        }
    }
    Receiver(const Receiver&) = delete;
    Receiver& operator=(const Receiver&) = delete;

    ThreadOutcome run() {
        if (!read_.valid() || !wait_.valid()) {
            return ThreadOutcome::Failed;
        }
        watchLineEvents_ = canWatchLineEvents(port_);
        if (watchLineEvents_ && !SetCommMask(port_, kLineEvents)) {
            return outcomeOfError(GetLastError());
        }
        for (;;) {
            const ThreadOutcome outcome = step();
            if (outcome != ThreadOutcome::Continue) {
                // Bytes that arrived before the device vanished are still delivered.
                if (outcome == ThreadOutcome::Vanished && !block_.empty() && !deliver()) {
                    return ThreadOutcome::Failed;
                }
                return outcome;
            }
        }
    }

private:
    // One turn: end a block whose pause has passed, make sure the read and the comm-event
    // wait are armed, then sleep until one of them completes, the close event or the pause.
    ThreadOutcome step() {
        if (session_.closeSignalled()) {
            return ThreadOutcome::Closing;
        }
        // The bytes now waiting came after the pause if the deadline has passed meanwhile
        // (the thread may have been slow to wake): the block before them is complete.
        if (pauseEnded() && !deliver()) {
            return ThreadOutcome::Failed;
        }
        if (!read_.pending()) {
            return armRead();
        }
        if (watchLineEvents_ && !wait_.pending()) {
            return armWait();
        }
        return sleep();
    }

    std::optional<ReceiveClock::time_point> currentDeadline() const {
        if (block_.empty()) {
            return std::nullopt;
        }
        return blockDeadline(session_.readTimeouts(), firstByte_, lastByte_);
    }

    bool pauseEnded() const {
        const auto deadline = currentDeadline();
        return deadline && ReceiveClock::now() >= *deadline;
    }

    // The read of the next byte; when one is there already it completes at once.
    ThreadOutcome armRead() {
        if (ReadFile(port_, raw_.data(), 1, nullptr, read_.next())) {
            return readCompleted();
        }
        const DWORD error = GetLastError();
        if (error != ERROR_IO_PENDING) {
            return outcomeOfError(error);
        }
        read_.started();
        return ThreadOutcome::Continue;
    }

    // The byte read, then whatever else the driver holds. A read that completes empty was
    // aborted: the thread ends without a word.
    ThreadOutcome readCompleted() {
        DWORD count = 0;
        const DWORD error = read_.finish(count);
        if (error != 0) {
            return outcomeOfError(error);
        }
        if (count == 0) {
            return ThreadOutcome::Silent;
        }
        if (!append(count)) {
            return ThreadOutcome::Failed;
        }
        return drain();
    }

    // Reads what the driver holds, or for a while at most.
    ThreadOutcome drain() {
        for (int reads = 0; reads < kReadsPerWakeUp; ++reads) {
            DWORD errors = 0;
            COMSTAT status{};
            if (!ClearCommError(port_, &errors, &status)) {
                return outcomeOfError(GetLastError());
            }
            if (errors != 0 && !session_.notifier.receiveError(errors)) {
                return ThreadOutcome::Failed;
            }
            if (status.cbInQue == 0) {
                return ThreadOutcome::Continue;
            }
            DWORD count = 0;
            const DWORD wanted = std::min<DWORD>(status.cbInQue, static_cast<DWORD>(raw_.size()));
            const ThreadOutcome outcome = readHeld(wanted, count);
            if (outcome != ThreadOutcome::Continue) {
                return outcome;
            }
            if (!append(count)) {
                return ThreadOutcome::Failed;
            }
        }
        return ThreadOutcome::Continue;
    }

    // A read of bytes the driver already holds, which completes at once; it is waited for
    // together with the close event all the same.
    ThreadOutcome readHeld(DWORD wanted, DWORD& count) {
        if (!ReadFile(port_, raw_.data(), wanted, nullptr, read_.next())) {
            const DWORD error = GetLastError();
            if (error != ERROR_IO_PENDING) {
                return outcomeOfError(error);
            }
            read_.started();
            const HANDLE handles[2] = {session_.closeEvent.get(), read_.event()};
            const DWORD woke = WaitForMultipleObjects(2, handles, FALSE, INFINITE);
            if (woke == WAIT_OBJECT_0) {
                return ThreadOutcome::Closing;
            }
            if (woke != WAIT_OBJECT_0 + 1) {
                return ThreadOutcome::Failed;
            }
        }
        const DWORD error = read_.finish(count);
        return error == 0 ? ThreadOutcome::Continue : outcomeOfError(error);
    }

    ThreadOutcome armWait() {
        eventMask_ = 0;
        if (WaitCommEvent(port_, &eventMask_, wait_.next())) {
            DWORD ignored = 0;
            static_cast<void>(wait_.finish(ignored));
            return handleEvents(eventMask_);
        }
        const DWORD error = GetLastError();
        if (error != ERROR_IO_PENDING) {
            return outcomeOfError(error);
        }
        wait_.started();
        return ThreadOutcome::Continue;
    }

    // When several are signalled together, the close event wins, then the comm event, then
    // the read.
    ThreadOutcome sleep() {
        DWORD timeout = INFINITE;
        if (const auto deadline = currentDeadline()) {
            const auto now = ReceiveClock::now();
            if (now >= *deadline) {
                return ThreadOutcome::Continue; // the block is ended at the top
            }
            const auto ms = std::chrono::ceil<std::chrono::milliseconds>(*deadline - now).count();
            timeout = static_cast<DWORD>(std::min<long long>(ms, INFINITE - 1));
        }
        HANDLE handles[3] = {session_.closeEvent.get(), nullptr, read_.event()};
        DWORD count = 2;
        if (wait_.pending()) {
            handles[1] = wait_.event();
            count = 3;
        } else {
            handles[1] = read_.event();
        }
        const DWORD woke = WaitForMultipleObjects(count, handles, FALSE, timeout);
        if (woke == WAIT_OBJECT_0) {
            return ThreadOutcome::Closing;
        }
        if (woke == WAIT_TIMEOUT) {
            return ThreadOutcome::Continue;
        }
        if (woke >= WAIT_OBJECT_0 + count) {
            return ThreadOutcome::Failed;
        }
        if (handles[woke - WAIT_OBJECT_0] == wait_.event()) {
            DWORD ignored = 0;
            const DWORD error = wait_.finish(ignored);
            return error == 0 ? handleEvents(eventMask_) : outcomeOfError(error);
        }
        return readCompleted();
    }

    // The events a completed wait reported.
    ThreadOutcome handleEvents(DWORD mask) {
        if ((mask & EV_ERR) != 0) {
            DWORD errors = 0;
            COMSTAT status{};
            if (!ClearCommError(port_, &errors, &status)) {
                return outcomeOfError(GetLastError());
            }
            if (errors != 0 && !session_.notifier.receiveError(errors)) {
                return ThreadOutcome::Failed;
            }
        }
        const std::uint32_t modem = ((mask & EV_RLSD) != 0 ? modem_event::kCarrierDetect : 0) |
                                    ((mask & EV_RING) != 0 ? modem_event::kRing : 0);
        if (modem != 0 && !session_.notifier.modemStateChange(modem)) {
            return ThreadOutcome::Failed;
        }
        // A wait that ends without any of the watched events: the driver gave up on the
        // device (a USB adapter pulled out).
        return (mask & kLineEvents) != 0 ? ThreadOutcome::Continue : ThreadOutcome::Vanished;
    }

    bool append(DWORD count) {
        const auto now = ReceiveClock::now();
        lastByte_ = now;
        for (DWORD i = 0; i < count; ++i) {
            if (block_.empty()) {
                firstByte_ = now;
            }
            block_.push_back(raw_[i]);
            if (block_.size() == kReceiveChunk && !deliver()) {
                return false;
            }
        }
        return true;
    }

    // Posts the block with a zero byte after it.
    bool deliver() {
        std::vector<std::uint8_t> out = std::move(block_);
        block_ = {};
        block_.reserve(kReceiveChunk + 1);
        out.push_back(0);
        return session_.notifier.receiveData(std::move(out));
    }

    CommSession& session_;
    const HANDLE port_;
    bool watchLineEvents_ = false;
    std::vector<std::uint8_t> block_;
    ReceiveClock::time_point firstByte_;
    ReceiveClock::time_point lastByte_;
    // Written by the system while an operation is pending: declared before the operations,
    // which wait for their end when they go.
    std::array<std::uint8_t, kReceiveChunk> raw_{};
    DWORD eventMask_ = 0;
    OverlappedOperation read_;
    OverlappedOperation wait_;
};

} // namespace

TReadThread::TReadThread(CommSession& session) : session_(session) {}

void TReadThread::start() {
    thread_.start(session_, {.name = L"pellam-rx",
                             .prioritySteps = 2,
                             .run = [this] { return Receiver(session_).run(); },
                             .stopTaking = {},
                             .purgeOnEnd = PURGE_RXABORT | PURGE_RXCLEAR});
}

void TReadThread::join() {
    thread_.join();
}

} // namespace pellam::transport
