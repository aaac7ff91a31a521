#pragma once
// Two cursors on the trace: the sample each one stands on, its time, both channels' values
// there, and the differences between them (second cursor minus first) with the frequency
// whose period is the time between them; and the readout of it all in either language:
//
//   C1 #37 (2.96 ms): CH1 1000 rpm, CH2 1200 rpm   C2 #47 (3.76 ms): CH1 1000 rpm, ...
//   Δt 10 (0.8 ms)   ΔCH1 0 rpm   ΔCH2 -200 rpm   1/Δt 1250 Hz

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "scope/scope_trace.h"

namespace pellam::scope {

// The sample a cursor stands on for a place on the time axis (in samples): the nearest one,
// kept within the trace (0 to 250).
int cursorSample(double place);

struct CursorPoint {
    int index = 0;     // the sample
    double timeUs = 0; // index x sample period
    std::int32_t channel1 = 0;
    std::int32_t channel2 = 0;
};

struct CursorReading {
    std::array<CursorPoint, 2> cursors;
    int deltaSamples = 0;
    double deltaUs = 0;
    std::int64_t deltaChannel1 = 0;
    std::int64_t deltaChannel2 = 0;
    // 1 / |Δt|; none when Δt is 0 (both cursors on one sample, or no usable period).
    std::optional<double> frequencyHz;
};

// The reading of both cursors (sample indexes, kept within the trace) on the two channels.
// A sample period that is not a positive number counts as 0: every time is 0.
CursorReading readCursors(std::span<const std::int32_t, PointsPerChannel> channel1,
                          std::span<const std::int32_t, PointsPerChannel> channel2,
                          std::array<int, 2> sampleIndexes, double samplePeriodUs);

// The units the channels' values are shown in: "rpm" for a speed channel, "" for the
// drive's own units.
struct CursorUnits {
    std::string_view channel1;
    std::string_view channel2;
};

// Two lines: each cursor's sample (and its time in ms when `inMilliseconds`) with both
// channels' values, then the differences; "—" for 1/Δt when Δt is 0.
std::string cursorReadoutText(const CursorReading& reading, CursorUnits units, bool inMilliseconds,
                              bool english);

} // namespace pellam::scope
