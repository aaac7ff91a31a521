/*
 * Notes a Ctrl-C (SIGINT) in a lock-free flag that the rest of the program polls through
 * interruptRequested. The guard clears the flag and installs the handler, and its destructor puts
 * back the action that was there before.
 */
#include "cli/interrupt.h"

#include <atomic>
#include <csignal>

namespace pellam::cli {
namespace {

// Lock-free, so the signal handler may set it.
std::atomic<bool> gInterrupted{false};
static_assert(std::atomic<bool>::is_always_lock_free);

// Filled by the guard's sigaction call so that the destructor can restore the earlier SIGINT
// action.
struct sigaction gPrevious {};

extern "C" void onInterrupt(int /*signal*/) {
    gInterrupted.store(true);
}

} // namespace

InterruptGuard::InterruptGuard() {
    clearInterrupt();
    struct sigaction action {};
    action.sa_handler = onInterrupt;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, &gPrevious);
}

InterruptGuard::~InterruptGuard() {
    sigaction(SIGINT, &gPrevious, nullptr);
}

bool interruptRequested() {
    return gInterrupted.load();
}

void requestInterrupt() {
    gInterrupted.store(true);
}

void clearInterrupt() {
    gInterrupted.store(false);
}

} // namespace pellam::cli
