#include "transport/read_thread.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <vector>

#include "transport/line_events.h"
#include "transport/thread_outcome.h"

namespace pellam::transport {

namespace {

// Reads in a row before the close event is looked at again, so a line that never pauses
// cannot keep the thread from ending.
constexpr int kReadsPerWakeUp = 8;

class Receiver {
public:
    explicit Receiver(CommSession& session) : session_(session), monitor_(session.port.get()) {
        block_.reserve(kReceiveChunk + 1);
    }

    ThreadOutcome run() {
        for (;;) {
            int timeoutMs = -1;
            if (!block_.empty()) {
                if (const auto deadline = currentDeadline()) {
                    const auto now = ReceiveClock::now();
                    if (now >= *deadline) {
                        if (!deliver()) {
                            return ThreadOutcome::Failed;
                        }
                        continue;
                    }
                    timeoutMs = millisecondsUntil(*deadline, now);
                }
            }
            pollfd fds[2] = {{session_.closeEvent.get(), POLLIN, 0},
                             {session_.port.get(), POLLIN, 0}};
            if (poll(fds, 2, timeoutMs) < 0) {
                if (errno == EINTR) {
                    continue;
                }
                return ThreadOutcome::Failed;
            }
            if (fds[0].revents != 0) {
                return ThreadOutcome::Closing;
            }
            if ((fds[1].revents & POLLNVAL) != 0) {
                return ThreadOutcome::Silent;
            }
            if (fds[1].revents == 0) {
                continue; // the pause: the deadline is judged at the top
            }
            const ThreadOutcome outcome = takeBytes(fds[1].revents);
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
    std::optional<ReceiveClock::time_point> currentDeadline() const {
        return blockDeadline(session_.readTimeouts(), firstByte_, lastByte_);
    }

    static int millisecondsUntil(ReceiveClock::time_point deadline, ReceiveClock::time_point now) {
        const auto ms = std::chrono::ceil<std::chrono::milliseconds>(deadline - now).count();
        return ms > INT_MAX ? INT_MAX : static_cast<int>(ms);
    }

    ThreadOutcome takeBytes(short revents) {
        // The bytes now waiting came after the pause if the deadline has passed meanwhile
        // (the thread may have been slow to wake): the block before them is complete.
        if (!block_.empty()) {
            const auto deadline = currentDeadline();
            if (deadline && ReceiveClock::now() >= *deadline && !deliver()) {
                return ThreadOutcome::Failed;
            }
        }
        bool empty = false;
        const ThreadOutcome outcome = drain(empty);
        if (outcome != ThreadOutcome::Continue) {
            return outcome;
        }
        // Hung up or failed without a read telling so: stop polling, or poll() returns at
        // once for ever.
        if (empty && (revents & (POLLHUP | POLLERR)) != 0) {
            return ThreadOutcome::Vanished;
        }
        return reportLineEvents() ? ThreadOutcome::Continue : ThreadOutcome::Failed;
    }

    // Reads until the driver has nothing more (`empty`) or for a while at most.
    ThreadOutcome drain(bool& empty) {
        std::uint8_t raw[kReceiveChunk];
        for (int reads = 0; reads < kReadsPerWakeUp; ++reads) {
            const ssize_t count = read(session_.port.get(), raw, sizeof raw);
            if (count > 0) {
                if (!append(raw, static_cast<std::size_t>(count))) {
                    return ThreadOutcome::Failed;
                }
                continue;
            }
            if (count == 0) {
                return ThreadOutcome::Vanished; // VMIN 1: zero bytes means hung up
            }
            if (errno == EAGAIN) {
                empty = true;
                break;
            }
            if (errno == EINTR) {
                continue;
            }
            return outcomeOfError(errno);
        }
        return ThreadOutcome::Continue;
    }

    bool append(const std::uint8_t* raw, std::size_t count) {
        const auto now = ReceiveClock::now();
        lastByte_ = now;
        decoded_.clear();
        decoder_.decode(raw, count, session_.receiveRules.load(), decoded_);
        for (const std::uint8_t byte : decoded_) {
            if (block_.empty()) {
                firstByte_ = now;
            }
            block_.push_back(byte);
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

    bool reportLineEvents() {
        const LineEvents events = monitor_.check();
        if (events.errors != 0 && !session_.notifier.receiveError(events.errors)) {
            return false;
        }
        return events.modem == 0 || session_.notifier.modemStateChange(events.modem);
    }

    CommSession& session_;
    LineMonitor monitor_;
    ReceivedBytesDecoder decoder_;
    std::vector<std::uint8_t> block_;
    std::vector<std::uint8_t> decoded_;
    ReceiveClock::time_point firstByte_;
    ReceiveClock::time_point lastByte_;
};

} // namespace

TReadThread::TReadThread(CommSession& session) : session_(session) {}

void TReadThread::start() {
    thread_.start(session_, {.name = "pellam-rx",
                             .prioritySteps = 2,
                             .run = [this] { return Receiver(session_).run(); },
                             .stopTaking = {},
                             .dropOnEnd = TCIFLUSH});
}

void TReadThread::join() {
    thread_.join();
}

} // namespace pellam::transport
