// When the sequencer's ticks run on a loop that sleeps through the ticks that only count
// time: a fixed rhythm, the ticks slept through run in order when the loop next looks, and a
// late tick that was not slept through runs once, as a late toolkit timer fires.
#include <gtest/gtest.h>

#include <string>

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

// The status poll's timer rides the ticks: it fires just before the first tick at or after
// its due time, keeps its own rhythm, and wakes the loop no earlier than that tick.
TEST(TickSchedule, ARiderFiresJustBeforeTheFirstTickAtOrAfterItsDueTime) {
    TickSchedule schedule;
    Window window;
    window.quiet = 50;
    std::string order;
    const auto tick = [&] {
        order += 't';
        window.tick()();
    };
    const auto rider = [&] {
        order += 'r';
        window.quiet = 0; // it asks for a poll: the next tick sends
    };
    const auto runAt = [&](std::chrono::milliseconds at) {
        schedule.runDue(t0 + at, window.quietAhead(), tick, rider);
        return order;
    };
    schedule.start(t0, 20ms);
    schedule.startRider(t0, 155ms);
    EXPECT_EQ(schedule.wakeAt(window.quiet), t0 + 160ms);

    EXPECT_EQ(runAt(159ms), "ttttttt");
    EXPECT_EQ(runAt(160ms), "tttttttrt");
    window.quiet = 50;
    EXPECT_EQ(schedule.wakeAt(window.quiet), t0 + 320ms) << "due at 310 ms";
    EXPECT_EQ(schedule.wakeAt(3), t0 + 240ms) << "a tick that may do more comes first";

    // A loop late by more than the rider's period: the late tick runs once, and the rider
    // fires once, before the tick after it; its rhythm starts again from that tick.
    order.clear();
    window.quiet = 0;
    EXPECT_EQ(runAt(700ms), "t");
    EXPECT_EQ(runAt(720ms), "trt");
    window.quiet = 50;
    EXPECT_EQ(schedule.wakeAt(window.quiet), t0 + 880ms) << "due at 875 ms";

    schedule.stopRider();
    EXPECT_EQ(schedule.wakeAt(window.quiet), t0 + 740ms + 50 * 20ms);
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
