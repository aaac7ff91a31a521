#pragma once
// Runs the window model the way the shell does, without Qt: the two model timers fire at
// their intervals while enabled, and the serial component's notifications are delivered on
// this thread in posting order. End-to-end tests and benchmarks use it with the real TComm
// and the simulated drive.

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "form/errors.h"

#include "transport/notify_sink.h"
#include "ui/frm_main.h"

namespace pellam::testing {

class HeadlessLoop {
public:
    using Clock = std::chrono::steady_clock;

    HeadlessLoop(ui::TFrmMain& form, transport::ManualNotifySink& sink) : form_(form), sink_(sink) {}

    // Runs until the predicate holds or the time is up; returns whether the predicate held.
    bool runUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
        const auto end = Clock::now() + limit;
        for (;;) {
            step();
            if (done && done()) {
                return true;
            }
            if (Clock::now() >= end) {
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    void runFor(std::chrono::milliseconds duration) { runUntil(nullptr, duration); }

    // One pass: deliver notifications, then fire each timer that is due.
    void step() {
        report([this] { sink_.drain(); });
        const auto now = Clock::now();
        fire(form_.Timer1, next1_, now, [this] { report([this] { form_.Timer1Timer(); }); });
        fire(form_.Timer2, next2_, now, [this] { report([this] { form_.Timer2Timer(); }); });
    }

private:
    static void fire(const form::Timer& timer, Clock::time_point& next, Clock::time_point now,
                     const std::function<void()>& handler) {
        if (!timer.Enabled) {
            next = {};
            return;
        }
        const auto period = std::chrono::milliseconds(timer.Interval);
        if (next == Clock::time_point{}) {
            next = now + period;
            return;
        }
        if (now >= next) {
            next += period;
            if (next <= now) {
                next = now + period;
            }
            handler();
        }
    }

public:
    // What the top-level error report would have shown, in order.
    std::vector<std::string> errors;

private:
    void report(const std::function<void()>& handler) {
        try {
            handler();
        } catch (const Exception& e) {
            errors.push_back(errorReportText(e.what()));
        }
    }

    ui::TFrmMain& form_;
    transport::ManualNotifySink& sink_;
    Clock::time_point next1_{};
    Clock::time_point next2_{};
};

} // namespace pellam::testing
