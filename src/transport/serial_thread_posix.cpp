/*
 * Runs one serial thread's life on POSIX: start() moves the plan into a std::jthread whose body
 * names the thread, raises its priority, runs the loop, lets the owner stop taking work, reports
 * the outcome and flushes the port's queue in the plan's direction.
 */
#include "transport/serial_thread.h"

#include <pthread.h>
#include <termios.h>

#include <new>

#include "transport/thread_priority.h"

namespace pellam::transport {

namespace {

void live(CommSession& session, const SerialThreadPlan& plan) {
    pthread_setname_np(pthread_self(), plan.name);
    raiseThreadPriority(plan.prioritySteps);
    ThreadOutcome outcome = ThreadOutcome::Failed;
    try {
        outcome = plan.run();
    } catch (const std::bad_alloc&) {
        // Running out of memory in the loop ends it as a failure, so endThread raises the hang-up
        // instead of the exception escaping the thread.
        outcome = ThreadOutcome::Failed;
    }
    if (plan.stopTaking) {
        plan.stopTaking();
    }
    endThread(session, outcome);
    tcflush(session.port.get(), plan.dropOnEnd);
}

} // namespace

void SerialThread::start(CommSession& session, SerialThreadPlan plan) {
    thread_ = std::jthread([&session, plan = std::move(plan)] { live(session, plan); });
}

void SerialThread::join() {
    if (thread_.joinable()) {
        thread_.join();
    }
}

} // namespace pellam::transport
