// The two cursors on a known trace: the sample each stands on, the values there, the
// differences and their units, and the readout in both languages.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>

#include "scope/trace_cursors.h"

namespace pellam::scope {
namespace {

// Channel 1 a ramp (10 per sample), channel 2 a step from -1000 to 1000 at sample 100.
struct KnownTrace {
    // Filling both arrays in the constructor lets every case work out its expected values from the
    // cursor index alone: channel 1 reads 10 × index, and channel 2 reads -1000 below index 100
    // and 1000 from 100 on.
    KnownTrace() {
        for (std::size_t i = 0; i < PointsPerChannel; ++i) {
            ramp[i] = static_cast<std::int32_t>(10 * i);
            step[i] = i < 100 ? -1000 : 1000;
        }
    }
    std::array<std::int32_t, PointsPerChannel> ramp{};
    std::array<std::int32_t, PointsPerChannel> step{};
};

// Worked case: cursors 37 and 137 at 80 us give ΔCH1 10 × 100 = 1000, ΔCH2 1000 − (−1000) = 2000,
// Δt 100 × 80 = 8000 us and 1/Δt 1e6 / 8000 = 125 Hz. Swapping the cursors flips the signs of the
// deltas, but the frequency stays 125 Hz. Requests of −20 and 400 are held to 0 and 250, so Δt is
// 250 × 80 = 20000 us and 1/Δt is 50 Hz.
TEST(TraceCursors, ReadsTheValuesAndDifferencesAtBothCursors) {
    const KnownTrace trace;
    const struct {
        std::array<int, 2> at;
        double periodUs;
        std::array<int, 2> samples; // where the cursors stand
        std::int64_t deltaCh1;
        std::int64_t deltaCh2;
        double deltaUs;
        // Empty where no frequency is expected: for Δt 0, and for a period that is zero, NaN,
        // negative or infinite. In those period cases the expected time delta is also 0, while the
        // sample and value deltas are still computed.
        std::optional<double> hz;
    } cases[] = {
        {{37, 137}, 80, {37, 137}, 1000, 2000, 8000, 125},
        {{137, 37}, 80, {137, 37}, -1000, -2000, -8000, 125}, // second before first: Δ < 0
        {{0, 250}, 187.5, {0, 250}, 2500, 2000, 46875, 1e6 / 46875},
        {{-20, 400}, 80, {0, 250}, 2500, 2000, 20000, 50}, // kept within the trace
        {{99, 100}, 62.5, {99, 100}, 10, 2000, 62.5, 16000},
        {{42, 42}, 80, {42, 42}, 0, 0, 0, std::nullopt},             // Δt 0
        {{10, 20}, 0, {10, 20}, 100, 0, 0, std::nullopt},            // no period
        {{10, 20}, std::nan(""), {10, 20}, 100, 0, 0, std::nullopt}, // not a number
        {{10, 20}, -80, {10, 20}, 100, 0, 0, std::nullopt},          // negative
        {{10, 20}, std::numeric_limits<double>::infinity(), {10, 20}, 100, 0, 0, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at[0] << ", " << c.at[1] << " at " << c.periodUs);
        const CursorReading r = readCursors(trace.ramp, trace.step, c.at, c.periodUs);
        EXPECT_EQ(r.cursors[0].index, c.samples[0]);
        EXPECT_EQ(r.cursors[1].index, c.samples[1]);
        EXPECT_EQ(r.cursors[0].channel1, 10 * c.samples[0]);
        EXPECT_EQ(r.cursors[1].channel2, c.samples[1] < 100 ? -1000 : 1000);
        EXPECT_EQ(r.deltaSamples, c.samples[1] - c.samples[0]);
        EXPECT_EQ(r.deltaChannel1, c.deltaCh1);
        EXPECT_EQ(r.deltaChannel2, c.deltaCh2);
        EXPECT_DOUBLE_EQ(r.deltaUs, c.deltaUs);
        // A fatal assertion here means the optional is dereferenced only when both sides hold a
        // value.
        ASSERT_EQ(r.frequencyHz.has_value(), c.hz.has_value());
        if (c.hz) {
            EXPECT_DOUBLE_EQ(*r.frequencyHz, *c.hz);
        }
    }
}

// The differences of samples at the ends of the 32-bit range do not overflow.
TEST(TraceCursors, DifferencesOfExtremeSamplesKeepTheirSign) {
    std::array<std::int32_t, PointsPerChannel> ch{};
    ch[0] = std::numeric_limits<std::int32_t>::min();
    ch[1] = std::numeric_limits<std::int32_t>::max();
    // Both channels are the same array. Cursors on samples 0 and 1 give 2147483647 − (−2147483648)
    // = 4294967295, which lies outside the 32-bit range, so the expected delta is a 64-bit
    // constant.
    const CursorReading r = readCursors(ch, ch, {0, 1}, 80);
    EXPECT_EQ(r.deltaChannel1, 4294967295LL);
}

// cursorSample rounds to the nearest index with a half going up (12.5 → 13). It holds places below
// 0 at 0 and places past the last sample at 250, and it maps NaN to 0.
TEST(TraceCursors, PlacesACursorOnTheNearestSampleOfTheTrace) {
    const struct {
        double place;
        int sample;
    } cases[] = {{0, 0},       {12.4, 12}, {12.5, 13},        {-3, 0},
                 {249.6, 250}, {1e9, 250}, {std::nan(""), 0}, {-1e300, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(cursorSample(c.place), c.sample) << c.place;
    }
}

// The ms flag adds each cursor's time and Δt in milliseconds, english picks the captions and
// separators, and the two units apply to CH1 and CH2, with an empty unit adding nothing. Cursor 37
// at 80 us is 2960 us, shown as 2.96 ms; Δt of 10 samples is 0.8 ms, and 1e6 / 800 = 1250 Hz. A Δt
// of 249 × 187.5 us gives 21.419, shown as 21.42; 3 × 80 us gives 4166.7, shown as 4167; a zero Δt
// shows a dash.
TEST(TraceCursors, TheReadoutShowsTimesInMsOnlyWithTheMillisecondAxis) {
    const KnownTrace trace;
    const struct {
        std::array<int, 2> at;
        double periodUs;
        CursorUnits units;
        bool ms;
        bool english;
        const char* text;
    } cases[] = {
        {{37, 47},
         80,
         {"", "rpm"},
         true,
         true,
         "C1 #37 (2.96 ms): CH1 370, CH2 -1000 rpm   C2 #47 (3.76 ms): CH1 470, CH2 -1000 rpm\n"
         "Δt 10 (0.8 ms)   ΔCH1 100   ΔCH2 0 rpm   1/Δt 1250 Hz"},
        {{37, 47},
         80,
         {"", "rpm"},
         false,
         false,
         "光标1 #37：CH1 370，CH2 -1000 rpm   光标2 #47：CH1 470，CH2 -1000 rpm\n"
         "Δt 10   ΔCH1 100   ΔCH2 0 rpm   1/Δt 1250 Hz"},
        {{250, 1},
         187.5,
         {"rpm", "rpm"},
         true,
         true,
         "C1 #250 (46.875 ms): CH1 2500 rpm, CH2 1000 rpm   C2 #1 (0.1875 ms): CH1 10 rpm, CH2 "
         "-1000 rpm\nΔt -249 (-46.6875 ms)   ΔCH1 -2490 rpm   ΔCH2 -2000 rpm   1/Δt 21.42 Hz"},
        {{5, 5},
         80,
         {"", ""},
         true,
         true,
         "C1 #5 (0.4 ms): CH1 50, CH2 -1000   C2 #5 (0.4 ms): CH1 50, CH2 -1000\n"
         "Δt 0 (0 ms)   ΔCH1 0   ΔCH2 0   1/Δt —"},
        {{0, 3},
         80,
         {"", ""},
         false,
         true,
         "C1 #0: CH1 0, CH2 -1000   C2 #3: CH1 30, CH2 -1000\n"
         "Δt 3   ΔCH1 30   ΔCH2 0   1/Δt 4167 Hz"},
        {{0, 250},
         2'621'360,
         {"", ""},
         false,
         true, // the longest cycle, 32767 x 80 us
         "C1 #0: CH1 0, CH2 -1000   C2 #250: CH1 2500, CH2 1000\n"
         "Δt 250   ΔCH1 2500   ΔCH2 2000   1/Δt 0.001526 Hz"},
    };
    // The text is formatted from the reading, so cursor clamping and the deltas come from
    // readCursors as tested above.
    for (const auto& c : cases) {
        const CursorReading r = readCursors(trace.ramp, trace.step, c.at, c.periodUs);
        EXPECT_EQ(cursorReadoutText(r, c.units, c.ms, c.english), c.text);
    }
}

} // namespace
} // namespace pellam::scope
