/*
 * Windows side of the session: SetEvent signals the close event, a zero-time wait tests it, and
 * the read time-outs pass through three atomics, each field stored and loaded on its own.
 */
#include "transport/comm_session_win32.h"

namespace pellam::transport {

void CommSession::signalClose() const {
    SetEvent(closeEvent.get());
}

bool CommSession::closeSignalled() const {
    return WaitForSingleObject(closeEvent.get(), 0) == WAIT_OBJECT_0;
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
