// What the receive thread does with the bytes it reads: parity marks, zero bytes, the pause
// that ends a block, and line events from the driver's counters.

#include <gtest/gtest.h>
#include <sys/ioctl.h>

#include <string>
#include <vector>

#include "transport/block_timing.h"
#include "transport/line_events.h"
#include "transport/received_bytes.h"

namespace pellam::transport {
namespace {

// Builds from the string's own length, so zero bytes inside a string made with an explicit length
// are kept.
std::vector<std::uint8_t> bytes(const std::string& s) {
    return {s.begin(), s.end()};
}

// With marks on, the input follows PARMRK: 0xFF 0xFF is a received 0xFF, and 0xFF 0x00 X is a byte
// X that failed the parity check. In the zero-dropping row, \0 a \xFF\0\0 b \0 gives ab because
// the zero inside the mark is first decoded as a bad zero byte and only then dropped.
TEST(TCommReceivedBytes, DecodesParityMarksAndDropsZeroBytes) {
    const ReceiveRules plain{};
    // The rows fill the members in order: marks on, bad bytes replaced, the replacement byte, and
    // zero bytes dropped; plain has all of them off.
    const ReceiveRules marked{true, false, 0, false};
    const ReceiveRules replaced{true, true, '?', false};
    const ReceiveRules noNulls{true, false, 0, true};
    const struct {
        const char* name;
        ReceiveRules rules;
        std::vector<std::string> reads;
        std::string delivered;
    } cases[] = {
        {"unmarked bytes pass as read",
         plain,
         {std::string("a\xFF\xFF\0b", 5)},
         std::string("a\xFF\xFF\0b", 5)},
        {"doubled 0xFF is one",
         marked,
         {"a\xFF\xFF"
          "b"},
         "a\xFF"
         "b"},
        {"bad byte kept", marked, {std::string("a\xFF\0x", 4)}, "ax"},
        {"bad byte replaced", replaced, {std::string("a\xFF\0x\xFF\xFF", 6)}, "a?\xFF"},
        {"mark split between reads",
         replaced,
         {"a\xFF", std::string("\0", 1), "x", "\xFF",
          "\xFF"
          "b"},
         "a?\xFF"
         "b"},
        {"zero bytes dropped after decoding", noNulls, {std::string("\0a\xFF\0\0b\0", 7)}, "ab"},
        {"unmarked zero bytes dropped",
         ReceiveRules{false, false, 0, true},
         {std::string("\0a\0", 3)},
         "a"},
    };
    for (const auto& c : cases) {
        // Each case gets a fresh decoder, since a mark cut between reads is carried from one
        // decode call to the next.
        ReceivedBytesDecoder decoder;
        std::vector<std::uint8_t> out;
        for (const std::string& read : c.reads) {
            const auto raw = bytes(read);
            decoder.decode(raw.data(), raw.size(), c.rules, out);
        }
        EXPECT_EQ(out, bytes(c.delivered)) << c.name;
    }
}

// Marking follows the flags read back from the driver, not the request: with an all-zero termios
// it is off even though ParityCheck is on.
TEST(TCommReceivedBytes, RulesFollowWhatTheDriverTook) {
    LineSettings settings;
    settings.ParityCheck = true;
    settings.ReplaceWhenParityError = true;
    settings.ReplacedChar = '#';
    termios actual{};
    EXPECT_FALSE(receiveRules(settings, actual).marked) << "driver refused PARMRK";
    actual.c_iflag = INPCK | PARMRK;
    const ReceiveRules rules = receiveRules(settings, actual);
    EXPECT_TRUE(rules.marked);
    EXPECT_TRUE(rules.replaceBad);
    EXPECT_EQ(rules.replacement, '#');
    settings.ParityCheck = false;
    EXPECT_FALSE(receiveRules(settings, actual).replaceBad) << "replacement needs checking";
}

// The deadline is the earlier of the last byte plus the interval and the first byte plus the third
// member and the second member times 2048 ms. An interval of 0 sets no pause limit, and 0xFFFFFFFF
// ends the block at the last byte. With the second member at 1, the total comes to 3048, so 1400
// still wins.
TEST(TCommBlockTiming, DeadlineFromTheReadTimeouts) {
    using std::chrono::milliseconds;
    const ReceiveClock::time_point first{milliseconds(1000)};
    const ReceiveClock::time_point last{milliseconds(1300)};
    const struct {
        ReadTimeouts timeouts;
        std::optional<milliseconds> deadline; // since the clock's epoch
    } cases[] = {
        {{100, 0, 0}, milliseconds(1400)},
        {{250, 0, 0}, milliseconds(1550)},
        {{0, 0, 0}, std::nullopt},                // only a full block ends it
        {{0xFFFFFFFF, 0, 0}, milliseconds(1300)}, // whatever has arrived
        {{100, 0, 200}, milliseconds(1200)},      // total, from the first byte
        {{100, 1, 0}, milliseconds(1400)},        // 2048 ms total is later
        {{0, 0, 5000}, milliseconds(6000)},
    };
    for (const auto& c : cases) {
        const auto deadline = blockDeadline(c.timeouts, first, last);
        ASSERT_EQ(deadline.has_value(), c.deadline.has_value()) << c.timeouts.interval;
        if (deadline) {
            EXPECT_EQ(deadline->time_since_epoch(), *c.deadline) << c.timeouts.interval;
        }
    }
}

// A counter that rose between the two snapshots gives its bit. Parity 3 to 4 and overrun 0 to 1
// are line errors, and ring 0 to 2 and carrier detect 1 to 2 are modem events; equal counters give
// none.
TEST(TCommLineEvents, CountersAndLevelsBecomeEvents) {
    LineCounters before;
    before.parity = 3;
    before.carrierDetect = 1;
    LineCounters after = before;
    EXPECT_EQ(compareCounters(before, after), LineEvents{});
    after.parity = 4;
    after.overrun = 1;
    after.ring = 2;
    after.carrierDetect = 2;
    EXPECT_EQ(compareCounters(before, after),
              (LineEvents{line_error::kParity | line_error::kOverrun,
                          modem_event::kRing | modem_event::kCarrierDetect}));

    // The first argument is the earlier level set. A carrier drop gives an event, while ring gives
    // one only when it comes on.
    EXPECT_EQ(compareModemLevels(TIOCM_CD, 0), (LineEvents{0, modem_event::kCarrierDetect}));
    EXPECT_EQ(compareModemLevels(0, TIOCM_RI), (LineEvents{0, modem_event::kRing}));
    EXPECT_EQ(compareModemLevels(TIOCM_RI, 0), LineEvents{}) << "a ring ends: no event";
}

} // namespace
} // namespace pellam::transport
