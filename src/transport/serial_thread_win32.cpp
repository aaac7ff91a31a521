/*
 * Runs one serial thread's life on Windows: start() moves the plan into a std::jthread whose body
 * names the thread, raises its priority and runs the loop. It then lets the owner stop taking
 * blocks, has endThread act on the outcome and purges the driver in the plan's direction.
 */
#include "transport/serial_thread_win32.h"

#include <new>

#include "transport/thread_priority.h"

namespace pellam::transport {

namespace {

// SetThreadDescription came with Windows 10 (1607); looked up, so that older systems and
// Wine versions without it simply leave the thread unnamed.
void nameThread(const wchar_t* name) {
    using Describe = HRESULT(WINAPI*)(HANDLE, PCWSTR);
    const HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
    if (kernel == nullptr) {
        return;
    }
    const auto describe = reinterpret_cast<Describe>(
        reinterpret_cast<void*>(GetProcAddress(kernel, "SetThreadDescription")));
    if (describe != nullptr) {
        describe(GetCurrentThread(), name);
    }
}

void live(CommSession& session, const SerialThreadPlan& plan) {
    nameThread(plan.name);
    raiseThreadPriority(plan.prioritySteps);
    ThreadOutcome outcome = ThreadOutcome::Failed;
    try {
        outcome = plan.run();
    } catch (const std::bad_alloc&) {
        outcome = ThreadOutcome::Failed;
    }
    if (plan.stopTaking) {
        plan.stopTaking();
    }
    endThread(session, outcome);
    // The purge comes after endThread, so the hang-up or the vanished device is reported before
    // the driver drops this direction's pending work.
    PurgeComm(session.port.get(), plan.purgeOnEnd);
}

} // namespace

void SerialThread::start(CommSession& session, SerialThreadPlan plan) {
    // The plan is moved into the lambda, so its function objects live as long as the thread; the
    // session is captured by reference and must outlive the join.
    thread_ = std::jthread([&session, plan = std::move(plan)] { live(session, plan); });
}

void SerialThread::join() {
    if (thread_.joinable()) {
        thread_.join();
    }
}

} // namespace pellam::transport
