/*
 * Checks the alarm history's entry rules: a raise while the same name is still on adds nothing, a
 * clear of a name never raised changes nothing, and a raise after clearing opens a new entry. A
 * history with a bound drops its oldest entries, and durations turn into text at three scales.
 */
#include <gtest/gtest.h>

#include "record/alarm_history.h"

namespace pellam::testing {
namespace {

using namespace std::chrono_literals;
using record::Clock;

TEST(AlarmHistory, KeepsRaisedAndClearedWithTheirDuration) {
    const Clock::time_point t0{};
    record::AlarmHistory history;
    history.raise("过压", t0);
    // The five calls give three entries: 过压 cleared at 65 s, 过流 still on, then 过压 again.
    history.raise("过压", t0 + 1s); // still on: not a second entry
    history.raise("过流", t0 + 2s);
    history.clear("过压", t0 + 65s);
    history.clear("过载", t0 + 66s); // never raised
    history.raise("过压", t0 + 70s); // raised again after clearing: a new entry

    const auto& e = history.entries();
    ASSERT_EQ(e.size(), 3u);
    EXPECT_EQ(e[0].name, "过压");
    EXPECT_EQ(e[0].cleared, t0 + 65s);
    // A cleared entry runs from its raise to its clear, 0 s to 65 s, whatever time is passed as
    // now.
    EXPECT_EQ(record::alarmDuration(e[0], t0 + 100s), 65s);
    EXPECT_EQ(e[1].name, "过流");
    EXPECT_FALSE(e[1].cleared);
    EXPECT_EQ(record::alarmDuration(e[1], t0 + 100s), 98s); // still on: counted to now
    EXPECT_TRUE(history.isOn("过压"));
    EXPECT_FALSE(history.isOn("过载"));
}

TEST(AlarmHistory, HoldsOnlyTheNewestEntries) {
    // Bound of two: after a, b and c only b and c remain.
    record::AlarmHistory history(2);
    for (const char* name : {"a", "b", "c"}) {
        history.raise(name, Clock::time_point{});
    }
    ASSERT_EQ(history.entries().size(), 2u);
    EXPECT_EQ(history.entries().front().name, "b");
}

TEST(AlarmHistory, DurationText) {
    const struct {
        std::chrono::milliseconds d;
        const char* text;
    } cases[] = {
        {0ms, "0.0 s"}, {3450ms, "3.4 s"}, {125s, "2 min 05 s"}, {3723s, "1 h 02 min 03 s"}};
    for (const auto& c : cases) {
        EXPECT_EQ(record::durationText(c.d), c.text);
    }
}

} // namespace
} // namespace pellam::testing
