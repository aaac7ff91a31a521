/*
 * Linux side of the session: the exclusive mark is set and cleared with TIOCEXCL and TIOCNXCL,
 * ignoring failures, and the close event is an eventfd written but never read, so it stays
 * readable.
 */
#include "transport/comm_session.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/ioctl.h>

namespace pellam::transport {

CommSession::~CommSession() {
    static_cast<void>(ioctl(port.get(), TIOCNXCL));
}

void CommSession::markExclusive() const {
    static_cast<void>(ioctl(port.get(), TIOCEXCL));
}

void CommSession::signalClose() const {
    eventfd_write(closeEvent.get(), 1);
}

bool CommSession::closeSignalled() const {
    // A zero time-out makes poll a check, not a wait.
    pollfd fd{closeEvent.get(), POLLIN, 0};
    return poll(&fd, 1, 0) > 0;
}

void CommSession::deviceVanished() {
    notifier.requestHangup();
    signalClose();
}

ReadTimeouts CommSession::readTimeouts() const {
    return {readInterval_.load(), readMultiplier_.load(), readConstant_.load()};
}

void CommSession::setReadTimeouts(const ReadTimeouts& timeouts) {
    readInterval_.store(timeouts.interval);
    readMultiplier_.store(timeouts.multiplier);
    readConstant_.store(timeouts.constant);
}

} // namespace pellam::transport
