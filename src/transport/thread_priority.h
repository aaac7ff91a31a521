#pragma once
// Raises the calling thread's scheduling priority by `steps` nice levels (on Windows by
// `steps` priority steps), so the serial threads take bytes from the driver promptly while
// the user-interface thread is busy. An unprivileged process may not raise it; that failure
// is ignored.

namespace pellam::transport {

void raiseThreadPriority(int steps);

} // namespace pellam::transport
