// When the sequencer's ticks run on a loop that sleeps through the ticks that only count
// time: a fixed rhythm, the ticks slept through run in order when the loop next looks, and a
// late tick that was not slept through runs once, as a late toolkit timer fires.
#include <gtest/gtest.h>

#include "ui/tick_schedule.h"

namespace pellam::testing {
namespace {

using namespace std::chrono_literals;
using ui::TickSchedule;

// A window whose next `quiet` ticks only count time.
struct Window {
    int quiet = 0;
    int ticks = 0;
    std::function<int()> quietAhead() {
        return [this] { return quiet; };
    }
    std::function<void()> tick() {
        return [this] {
            ++ticks;
            quiet = quiet > 0 ? quiet - 1 : 0;
        };
    }
};

const TickSchedule::Clock::time_point t0{};

TEST(TickSchedule, KeepsItsRhythmAndRunsALateTickOnce) {
    TickSchedule schedule;
    Window window;
    schedule.start(t0, 20ms);
    const auto runAt = [&](std::chrono::milliseconds at) {
        schedule.runDue(t0 + at, window.quietAhead(), window.tick());
        return window.ticks;
    };
    EXPECT_EQ(runAt(19ms), 0);
    EXPECT_EQ(runAt(20ms), 1);
    EXPECT_EQ(runAt(45ms), 2) << "the tick of 40 ms";
    EXPECT_EQ(schedule.wakeAt(0), t0 + 60ms);
    EXPECT_EQ(runAt(130ms), 3) << "three periods late: once";
    EXPECT_EQ(schedule.wakeAt(0), t0 + 150ms) << "the rhythm starts again from the late tick";
}

TEST(TickSchedule, TicksSleptThroughRunInOrderWhenTheLoopNextLooks) {
    TickSchedule schedule;
    Window window;
    window.quiet = 5;
    schedule.start(t0, 20ms);
    EXPECT_EQ(schedule.wakeAt(window.quiet), t0 + 120ms) << "the sixth tick may do more";

    schedule.runDue(t0 + 70ms, window.quietAhead(), window.tick()); // an event at 70 ms
    EXPECT_EQ(window.ticks, 3);
    EXPECT_EQ(schedule.wakeAt(window.quiet), t0 + 120ms);

    // The loop comes late for the sixth tick: the two slept through and the sixth itself run,
    // then the rhythm starts again from then.
    schedule.runDue(t0 + 250ms, window.quietAhead(), window.tick());
    EXPECT_EQ(window.ticks, 6);
    EXPECT_EQ(schedule.wakeAt(window.quiet), t0 + 270ms);
}

TEST(TickSchedule, AStoppedScheduleAndAPeriodOf0NeverTick) {
    TickSchedule schedule;
    Window window;
    schedule.start(t0, 20ms);
    schedule.stop();
    schedule.runDue(t0 + 1s, window.quietAhead(), window.tick());
    schedule.start(t0, 0ms);
    EXPECT_FALSE(schedule.running());
    schedule.runDue(t0 + 1s, window.quietAhead(), window.tick());
    EXPECT_EQ(window.ticks, 0);
}

} // namespace
} // namespace pellam::testing
