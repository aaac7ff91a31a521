#pragma once
// How a serial thread's loop ended on Windows, and what that means for the user-interface
// thread.

#include <windows.h>

#include "transport/comm_session_win32.h"

namespace pellam::transport {

enum class ThreadOutcome {
    Continue, // not ended
    Closing,  // the close event: ClosePort is under way
    Silent,   // the handle is no longer valid: end without a word
    Vanished, // the device is gone (adapter pulled)
    Failed,   // any other failure
};

// The system error of a failed call on the port. A USB serial adapter pulled out makes the
// driver fail every call with one of the "device gone" errors (which one depends on the
// driver), and abort what was pending; an invalid handle means the port was closed under
// the thread.
inline ThreadOutcome outcomeOfError(DWORD error) {
    switch (error) {
    case ERROR_INVALID_HANDLE:
        return ThreadOutcome::Silent;
    case ERROR_ACCESS_DENIED:
    case ERROR_BAD_COMMAND:
    case ERROR_DEVICE_NOT_CONNECTED:
    case ERROR_DEVICE_REMOVED:
    case ERROR_FILE_NOT_FOUND:
    case ERROR_GEN_FAILURE:
    case ERROR_NOT_READY:
    case ERROR_DEV_NOT_EXIST:
    case ERROR_OPERATION_ABORTED:
        return ThreadOutcome::Vanished;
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
