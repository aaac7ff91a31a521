#pragma once
// Ctrl-C (SIGINT) or SIGTERM while a command talks to the drive: the handler only notes the
// request, and the command ends at a point where the drive is left consistent (a write stops
// after the frame on the line and names what was written). A second signal while the first
// is being honoured changes nothing. On Windows the console's Ctrl-C stands for SIGINT and
// Ctrl-Break or closing the console for SIGTERM (interrupt_win32.cpp).

#include "cli/exit_code.h"

namespace pellam::cli {

// Installs the SIGINT and SIGTERM handlers for as long as the guard lives; the previous ones
// come back.
class InterruptGuard {
public:
    InterruptGuard();
    ~InterruptGuard();
    InterruptGuard(const InterruptGuard&) = delete;
    InterruptGuard& operator=(const InterruptGuard&) = delete;
};

// Whether a stop was asked for since the guard was installed (or since requestInterrupt).
bool interruptRequested();
// The signal that asked for it (SIGINT or SIGTERM), 0 when none: the exit status is 128 and
// that number, as shells report a program the signal ended.
int interruptSignal();
// How a command that stopped for it ends: Interrupted for SIGINT, Terminated for SIGTERM.
ExitCode interruptExitCode();
// What the handler does; tests send the signal through it.
void requestInterrupt(int signal = 2);
void clearInterrupt();

} // namespace pellam::cli
