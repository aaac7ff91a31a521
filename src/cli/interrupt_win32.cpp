#include "cli/interrupt.h"

#include <windows.h>

#include <atomic>
#include <csignal>

namespace pellam::cli {
namespace {

// Lock-free, so the console's handler thread may set it; 0 while no stop was asked for.
std::atomic<int> gSignal{0};
static_assert(std::atomic<int>::is_always_lock_free);

// Windows has no signals for these: the console calls the handler on a thread of its own.
// Ctrl-C counts as SIGINT; Ctrl-Break, closing the console window, logging off and shutting
// down as SIGTERM. The handler returns at once, so the command ends as on Linux (the
// console gives a closing window a few seconds for it).
BOOL WINAPI onConsoleEvent(DWORD event) {
    requestInterrupt(event == CTRL_C_EVENT ? SIGINT : SIGTERM);
    return TRUE;
}

} // namespace

InterruptGuard::InterruptGuard() {
    clearInterrupt();
    SetConsoleCtrlHandler(onConsoleEvent, TRUE);
}

InterruptGuard::~InterruptGuard() {
    SetConsoleCtrlHandler(onConsoleEvent, FALSE);
}

bool interruptRequested() {
    return gSignal.load() != 0;
}

int interruptSignal() {
    return gSignal.load();
}

ExitCode interruptExitCode() {
    return interruptSignal() == SIGTERM ? ExitCode::Terminated : ExitCode::Interrupted;
}

void requestInterrupt(int signal) {
    int none = 0;
    gSignal.compare_exchange_strong(none, signal); // the first one counts
}

void clearInterrupt() {
    gSignal.store(0);
}

} // namespace pellam::cli
