/*
 * Checks the one-line form of an event: a local stamp to the millisecond, a kind word, then the
 * text, with newlines and carriage returns in the text turned into spaces. Parsing such a line
 * gives back its time and kind, and formatting the result gives the same line again. Each kind's
 * word must be unique and free of spaces. Malformed lines are rejected. The display form names
 * kinds in Chinese, or in English matches the file line.
 */
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>
#include <set>

#include "record/event_line.h"

namespace pellam::testing {
namespace {

using namespace std::chrono;
using record::EventKind;

// Local time is UTC in these tests, so the stamps below are exact.
class EventLine : public ::testing::Test {
protected:
    // TZ is saved and set to UTC so that local stamps equal the instants built by at(); tzset
    // makes the C library read TZ again.
    void SetUp() override {
        const char* tz = std::getenv("TZ");
        saved_ = tz ? std::optional<std::string>(tz) : std::nullopt;
        ::setenv("TZ", "UTC", 1);
        ::tzset();
    }
    void TearDown() override {
        if (saved_) {
            ::setenv("TZ", saved_->c_str(), 1);
        } else {
            ::unsetenv("TZ");
        }
        ::tzset();
    }
    // Month and day are unsigned because chrono's month and day take unsigned values.
    static record::Clock::time_point at(int y, unsigned m, unsigned d, int h, int min, int s,
                                        int ms) {
        return sys_days{year{y} / month{m} / day{d}} + hours{h} + minutes{min} + seconds{s} +
               milliseconds{ms};
    }

private:
    // Empty means TZ was unset, so TearDown unsets it rather than setting an empty value.
    std::optional<std::string> saved_;
};

TEST_F(EventLine, FormatsOneEventALine) {
    const struct {
        record::Event event;
        const char* line;
    } cases[] = {
        {{at(2025, 3, 1, 14, 3, 22, 123), EventKind::PortOpened, "/dev/ttyUSB0"},
         "2025-03-01 14:03:22.123 port-opened /dev/ttyUSB0"},
        {{at(2025, 12, 31, 23, 59, 59, 999), EventKind::ParameterWritten,
          "KpV 100 -> 120 confirmed"},
         "2025-12-31 23:59:59.999 parameter-written KpV 100 -> 120 confirmed"},
        {{at(2025, 1, 2, 0, 0, 0, 5), EventKind::Run, ""}, "2025-01-02 00:00:00.005 run"},
        // A text can never start a line of its own.
        {{at(2025, 1, 2, 0, 0, 0, 0), EventKind::FileSaved, "/tmp/a\nb\r.par"},
         "2025-01-02 00:00:00.000 file-saved /tmp/a b .par"},
        {{at(2025, 1, 2, 0, 0, 0, 0), EventKind::AlarmRaised, "过压"},
         "2025-01-02 00:00:00.000 alarm-raised 过压"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(record::formatLine(c.event), c.line);
        // The parsed event is checked by its time, its kind and its reformatted line, not by its
        // text, since the newline case alters the text.
        const auto back = record::parseLine(c.line);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->time, c.event.time);
        EXPECT_EQ(back->kind, c.event.kind);
        EXPECT_EQ(record::formatLine(*back), c.line);
    }
    EXPECT_EQ(record::localDate(at(2025, 3, 1, 23, 59, 59, 999)), "2025-03-01");
}

TEST_F(EventLine, EveryKindHasItsOwnWord) {
    for (const EventKind kind : record::allEventKinds()) {
        const auto word = record::kindWord(kind);
        EXPECT_EQ(record::kindFromWord(word), kind) << word;
        // A space would end the kind field of a line, so no word may hold one.
        EXPECT_EQ(word.find(' '), std::string_view::npos) << word;
    }
}

TEST_F(EventLine, RejectsLinesThatAreNoEvent) {
    // Rejected: empty, a stamp with no kind, an unknown kind, a stamp without seconds, and no
    // stamp at all.
    for (const char* line :
         {"", "2025-03-01 14:03:22.123", "2025-03-01 14:03:22.123 no-such-kind x",
          "2025-03-01 14:03 run", "garbage"}) {
        EXPECT_FALSE(record::parseLine(line)) << line;
    }
}

// The log window names each kind in the window's language; its English name is the word
// the day files are read back by, so the two tables cannot part.
TEST_F(EventLine, EachKindHasItsNameInBothLanguagesTheEnglishOneItsWord) {
    std::set<std::string_view> chinese;
    for (const EventKind kind : record::allEventKinds()) {
        EXPECT_EQ(record::kindName(kind, true), record::kindWord(kind));
        // Inserting into a set fails on a duplicate, so each Chinese name must be distinct.
        EXPECT_TRUE(chinese.insert(record::kindName(kind, false)).second)
            << record::kindName(kind, false);
    }
    const record::Event event{at(2025, 1, 2, 0, 0, 0, 5), EventKind::AlarmRaised, "过压/OverV"};
    EXPECT_EQ(record::displayLine(event, false), "2025-01-02 00:00:00.005 报警出现 过压/OverV");
    EXPECT_EQ(record::displayLine(event, true), record::formatLine(event));
}

} // namespace
} // namespace pellam::testing
