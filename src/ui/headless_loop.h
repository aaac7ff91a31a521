#pragma once
// Runs the window model the way the shell does, without Qt: the three model timers fire at
// their intervals while enabled, and the serial component's notifications are delivered on
// this thread in posting order. End-to-end tests and benchmarks use it with the real TComm
// and the simulated drive; the command-line program runs on it.
//
// Between passes the loop sleeps. Given a plain ManualNotifySink it cannot be woken, so it
// looks again after 1 ms; given a WakingNotifySink it sleeps until the next timer is due or
// a notification arrives, as an event loop does (what a CPU-time measurement needs). Either
// way it looks at the predicate of runUntil at least every kMaxIdle, so a predicate may also
// watch state that another thread changes.
//
// A timer fires its first time one interval after the loop first sees it enabled; a change
// of its interval while enabled restarts it, as a running toolkit timer does. Each pass
// delivers what has arrived before any timer fires, and a timer that fell behind fires once:
// the rule of the ticks that the program's clock states (app/model_clock.h).

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "form/errors.h"

#include "transport/notify_sink.h"
#include "transport/waking_notify_sink.h"
#include "ui/frm_main.h"

namespace pellam::ui {

class HeadlessLoop {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::milliseconds kMaxIdle{50};

    HeadlessLoop(TFrmMain& form, transport::ManualNotifySink& sink) : form_(form), sink_(sink) {}
    HeadlessLoop(TFrmMain& form, transport::WakingNotifySink& sink)
        : form_(form), sink_(sink), waking_(&sink) {}

    // Runs until the predicate holds or the time is up; returns whether the predicate held.
    bool runUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
        const auto end = Clock::now() + limit;
        for (;;) {
            step();
            if (done && done()) {
                return true;
            }
            const auto now = Clock::now();
            if (now >= end) {
                return false;
            }
            idle(std::min(end, nextDue(now)));
        }
    }
    void runFor(std::chrono::milliseconds duration) { runUntil(nullptr, duration); }

    // One pass: deliver notifications, then fire each timer that is due.
    void step() {
        report([this] { sink_.drain(); });
        fire(form_.Timer1, timer1_, [this] {
            ++timer1Ticks_;
            report([this] { form_.Timer1Timer(); });
        });
        fire(form_.Timer2, timer2_, [this] { report([this] { form_.Timer2Timer(); }); });
        fire(form_.Timer3, timer3_, [this] { report([this] { form_.Timer3Timer(); }); });
    }

    // How often Timer1 has fired: the program's own clock, by which a test can judge a rule
    // in ticks however late a busy machine runs the loop.
    long timer1Ticks() const { return timer1Ticks_; }

    // What the top-level error report would have shown, in order.
    std::vector<std::string> errors;

private:
    struct Schedule {
        Clock::time_point next{}; // unset while the timer is disabled
        int interval = 0;
    };

    static void fire(const form::Timer& timer, Schedule& schedule,
                     const std::function<void()>& handler) {
        const auto now = Clock::now();
        if (!timer.Enabled) {
            schedule.next = {};
            return;
        }
        const auto period = std::chrono::milliseconds(timer.Interval);
        if (schedule.next == Clock::time_point{} || schedule.interval != timer.Interval) {
            schedule.next = now + period;
            schedule.interval = timer.Interval;
            return;
        }
        if (now >= schedule.next) {
            // A late pass fires once and keeps the rhythm, as a toolkit timer does.
            schedule.next += period;
            if (schedule.next <= now) {
                schedule.next = now + period;
            }
            handler();
        }
    }

    Clock::time_point nextDue(Clock::time_point now) const {
        auto due = now + kMaxIdle;
        for (const Schedule* s : {&timer1_, &timer2_, &timer3_}) {
            if (s->next != Clock::time_point{}) {
                due = std::min(due, s->next);
            }
        }
        return due;
    }

    void idle(Clock::time_point until) {
        if (waking_ != nullptr) {
            waking_->waitForPost(until);
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    void report(const std::function<void()>& handler) {
        try {
            handler();
        } catch (const form::Exception& e) {
            errors.push_back(form::errorReportText(e.what()));
        }
    }

    TFrmMain& form_;
    transport::ManualNotifySink& sink_;
    transport::WakingNotifySink* waking_ = nullptr;
    Schedule timer1_;
    Schedule timer2_;
    Schedule timer3_;
    long timer1Ticks_ = 0;
};

} // namespace pellam::ui
