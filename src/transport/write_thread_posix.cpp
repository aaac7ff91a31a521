/*
 * The transmit thread on POSIX. post() appends blocks to a mutex-guarded queue and bumps an
 * eventfd, and run() takes them in order and writes each whole. When the queue runs dry it
 * announces sendDataEmpty once, then polls the close event and the eventfd; when the driver's
 * queue is full it polls the port for POLLOUT. The first outcome other than Continue ends the
 * loop, after which refuseBlocks makes post() return false.
 */
#include "transport/write_thread.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace pellam::transport {

TWriteThread::TWriteThread(CommSession& session)
    : session_(session), wake_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {
    if (!wake_.valid()) {
        throw std::system_error(errno, std::generic_category(), "eventfd");
    }
}

void TWriteThread::start() {
    thread_.start(session_, {.name = "pellam-tx",
                             .prioritySteps = 1,
                             .run = [this] { return run(); },
                             .stopTaking = [this] { refuseBlocks(); },
                             .dropOnEnd = TCOFLUSH});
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
    // Signalled outside the lock. Several posts before one wait add up in the counter, which a
    // single read clears, and run() then takes blocks until the queue is empty.
    eventfd_write(wake_.get(), 1);
    return true;
}

// Once the thread ends its queue takes nothing more, and what it held is dropped.
void TWriteThread::refuseBlocks() {
    std::lock_guard lock(mutex_);
    accepting_ = false;
    queue_.clear();
}
ThreadOutcome TWriteThread::run() {
    // True at the start, so the first empty queue is announced once; it is set again after each
    // written block, so the next dry spell is announced too.
    bool announceEmpty = true;
    for (;;) {
        const std::optional<std::vector<std::uint8_t>> block = take();
        if (!block) {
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
        // Checked before each block, so a close signalled while blocks are still queued stops the
        // thread before it writes another.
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
    pollfd fds[2] = {{session_.closeEvent.get(), POLLIN, 0}, {wake_.get(), POLLIN, 0}};
    if (poll(fds, 2, -1) < 0) {
        // A signal interrupting poll is not an end: Continue sends run() back to take() and a
        // fresh wait.
        return errno == EINTR ? ThreadOutcome::Continue : ThreadOutcome::Failed;
    }
    if (fds[0].revents != 0) {
        return ThreadOutcome::Closing;
    }
    eventfd_t ignored = 0;
    eventfd_read(wake_.get(), &ignored); // re-arms the wake-up; the queue is looked at next
    return ThreadOutcome::Continue;
}

ThreadOutcome TWriteThread::writeBlock(const std::vector<std::uint8_t>& block) {
    std::size_t offset = 0;
    while (offset < block.size()) {
        const ssize_t count =
            write(session_.port.get(), block.data() + offset, block.size() - offset);
        if (count > 0) {
            offset += static_cast<std::size_t>(count);
            continue;
        }
        if (count < 0 && errno == EINTR) {
            continue;
        }
        // A non-blocking descriptor whose output queue is full reports EAGAIN; a count of 0 is
        // handled the same way, by waiting until the port is writable.
        if (count == 0 || errno == EAGAIN) {
            const ThreadOutcome outcome = waitWritable();
            if (outcome != ThreadOutcome::Continue) {
                return outcome;
            }
            continue;
        }
        return outcomeOfError(errno);
    }
    return ThreadOutcome::Continue;
}

// The driver's queue is full: wait until it takes bytes again, or the port closes.
ThreadOutcome TWriteThread::waitWritable() {
    pollfd fds[2] = {{session_.closeEvent.get(), POLLIN, 0}, {session_.port.get(), POLLOUT, 0}};
    if (poll(fds, 2, -1) < 0) {
        return errno == EINTR ? ThreadOutcome::Continue : ThreadOutcome::Failed;
    }
    if (fds[0].revents != 0) {
        return ThreadOutcome::Closing;
    }
    // POLLNVAL means the descriptor is not open, the same case as EBADF in outcomeOfError.
    if ((fds[1].revents & POLLNVAL) != 0) {
        return ThreadOutcome::Silent;
    }
    if ((fds[1].revents & (POLLHUP | POLLERR)) != 0) {
        return ThreadOutcome::Vanished;
    }
    return ThreadOutcome::Continue;
}

} // namespace pellam::transport
