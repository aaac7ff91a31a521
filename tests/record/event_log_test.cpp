/*
 * Checks a log that keeps three events: older ones leave memory, but every recorded event still
 * reaches the sink and the listener once and in order. The recorded count goes on counting past
 * the bound.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "record/event_log.h"

namespace pellam::testing {
namespace {

using record::EventKind;

// A sink that prefixes each line with its date and never reports a failure.
struct ListSink : record::LineSink {
    void write(const std::string& date, const std::string& line) override {
        lines.push_back(date + "|" + line);
    }
    std::optional<std::string> takeFailure() override { return std::nullopt; }
    std::vector<std::string> lines;
};

TEST(EventLog, KeepsTheNewestEventsAndWritesEachOnce) {
    record::EventLog log(3);
    ListSink sink;
    log.setSink(&sink);
    std::vector<std::string> heard;
    log.setListener([&heard](const record::Event& e) { heard.push_back(e.text); });
    for (const char* text : {"a", "b", "c", "d", "e"}) {
        log.record(EventKind::Run, text);
    }
    ASSERT_EQ(log.events().size(), 3u);
    EXPECT_EQ(log.events().front().text, "c");
    EXPECT_EQ(log.events().back().text, "e");
    EXPECT_EQ(log.recordedCount(), 5u);
    EXPECT_EQ(sink.lines.size(), 5u);
    EXPECT_EQ(heard, (std::vector<std::string>{"a", "b", "c", "d", "e"}));
}

} // namespace
} // namespace pellam::testing
