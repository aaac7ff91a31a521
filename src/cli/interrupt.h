#pragma once
// Ctrl-C while a command talks to the drive: the handler only notes the request, and the
// command ends at a point where the drive is left consistent (a write stops after the frame
// on the line). A second Ctrl-C while the first is being honoured changes nothing.

namespace pellam::cli {

// Installs the SIGINT handler for as long as the guard lives; the previous one comes back.
class InterruptGuard {
public:
    InterruptGuard();
    ~InterruptGuard();
    InterruptGuard(const InterruptGuard&) = delete;
    InterruptGuard& operator=(const InterruptGuard&) = delete;
};

// Whether Ctrl-C was pressed since the guard was installed (or since requestInterrupt).
bool interruptRequested();
// What the handler does; tests press Ctrl-C through it.
void requestInterrupt();
void clearInterrupt();

} // namespace pellam::cli
