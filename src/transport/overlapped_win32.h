#pragma once
// One overlapped operation on a port at a time (a read, a write or a comm-event wait), with
// the manual-reset event that signals its completion. While an operation is pending the
// system still writes into the OVERLAPPED and the caller's buffer, so the destructor cancels
// it and waits for its end: the owner's buffers must be declared before this object.
// Used by one thread only.

#include <windows.h>

#include "transport/unique_handle_win32.h"

namespace pellam::transport {

class OverlappedOperation {
public:
    explicit OverlappedOperation(HANDLE port) : port_(port), event_(manualResetEvent()) {}
    ~OverlappedOperation() { cancel(); }
    OverlappedOperation(const OverlappedOperation&) = delete;
    OverlappedOperation& operator=(const OverlappedOperation&) = delete;

    // False when the event could not be created.
    bool valid() const { return event_.valid(); }
    HANDLE event() const { return event_.get(); }
    bool pending() const { return pending_; }

    // A fresh OVERLAPPED for the next call; its event unsignalled.
    OVERLAPPED* next() {
        ResetEvent(event_.get());
        overlapped_ = OVERLAPPED{};
        overlapped_.hEvent = event_.get();
        return &overlapped_;
    }
    // The call answered ERROR_IO_PENDING.
    void started() { pending_ = true; }

    // The byte count of the operation, which has completed (its event is signalled, or the
    // call returned success at once): 0 on success, else the system error.
    DWORD finish(DWORD& count) {
        pending_ = false;
        count = 0;
        return GetOverlappedResult(port_, &overlapped_, &count, FALSE) ? 0 : GetLastError();
    }

    // Ends a pending operation: cancelled, and waited for.
    void cancel() {
        if (!pending_) {
            return;
        }
        CancelIoEx(port_, &overlapped_);
        DWORD ignored = 0;
        GetOverlappedResult(port_, &overlapped_, &ignored, TRUE);
        pending_ = false;
    }

private:
    HANDLE port_;
    UniqueHandle event_;
    OVERLAPPED overlapped_{};
    bool pending_ = false;
};

} // namespace pellam::transport
