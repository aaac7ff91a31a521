/*
 * Records the first SIGINT or SIGTERM in a lock-free integer that commands poll through
 * interruptRequested. The guard clears it, installs one handler for both signals and keeps the
 * previous actions, which its destructor restores. interruptExitCode then derives the exit status
 * from the signal that was kept.
 */
#include "cli/interrupt.h"

#include <atomic>
#include <csignal>

namespace pellam::cli {
namespace {

// Lock-free, so the signal handler may set it; 0 while no stop was asked for.
std::atomic<int> gSignal{0};
static_assert(std::atomic<int>::is_always_lock_free);

struct sigaction gPreviousInterrupt {};
struct sigaction gPreviousTerminate {};

extern "C" void onStopSignal(int signal) {
    int none = 0;
    // The exchange only succeeds while gSignal is 0, so a SIGTERM after a SIGINT changes nothing
    // and the exit stays Interrupted (130).
    gSignal.compare_exchange_strong(none, signal); // the first one counts
}

} // namespace

InterruptGuard::InterruptGuard() {
    clearInterrupt();
    struct sigaction action {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, &gPreviousInterrupt);
    sigaction(SIGTERM, &action, &gPreviousTerminate);
}

InterruptGuard::~InterruptGuard() {
    sigaction(SIGINT, &gPreviousInterrupt, nullptr);
    sigaction(SIGTERM, &gPreviousTerminate, nullptr);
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
    onStopSignal(signal);
}

void clearInterrupt() {
    gSignal.store(0);
}

} // namespace pellam::cli
