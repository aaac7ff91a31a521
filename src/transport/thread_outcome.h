#pragma once
// How a serial thread's loop ended, and what that means for the user-interface thread.

#include <cerrno>

#include "transport/comm_session.h"

namespace pellam::transport {

enum class ThreadOutcome {
    Continue, // not ended
    Closing,  // the close event: ClosePort is under way
    Silent,   // the descriptor is no longer valid: end without a word
    Vanished, // the device is gone (adapter pulled)
    Failed,   // any other failure
};

// EIO, ENXIO, ENODEV: the device is gone. EBADF: the descriptor is invalid.
inline ThreadOutcome outcomeOfError(int error) {
    switch (error) {
    case EIO:
    case ENXIO:
    case ENODEV:
        return ThreadOutcome::Vanished;
    case EBADF:
        return ThreadOutcome::Silent;
    default:
        return ThreadOutcome::Failed;
    }
}

// Raises the hang-up for a failure (once per open port); a vanished device also ends the
// other thread.
inline void endThread(CommSession& session, ThreadOutcome outcome) {
    if (outcome == ThreadOutcome::Vanished) {
        session.deviceVanished();
    } else if (outcome == ThreadOutcome::Failed) {
        session.notifier.requestHangup();
    }
}

} // namespace pellam::transport
