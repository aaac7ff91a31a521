#pragma once
// The oscilloscope trace: the samples of the last capture (or loaded waveform file), channel
// 1 in elements 0 to 250 and channel 2 in elements 251 to 501.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "protocol/reply_decoder.h"

namespace pellam::scope {

// Samples per channel, and points per chart series.
inline constexpr std::size_t PointsPerChannel = 251;

// A trace kept to compare the next captures with.
struct ReferenceTrace {
    std::array<std::int32_t, protocol::ScopeSampleCount> samples{};
    int channel1Index = -1;
    int channel2Index = -1;
    double samplePeriodUs = 80;
};

struct ScopeTrace {
    std::array<std::int32_t, protocol::ScopeSampleCount> ScopeSamples{};
    // The time between two samples of the trace (the base period times the cycle): a
    // loaded file's at once, a capture's when its block arrives, so that a capture that
    // never answers leaves the trace on the chart with its own period.
    double SamplePeriodUs = 80;
    // The period of the capture under way, taken when it was started; the chart's title
    // shows it once the block is in.
    std::optional<double> CapturePeriodUs;
    std::optional<ReferenceTrace> Reference;

    std::span<std::int32_t, PointsPerChannel> channel1() {
        return std::span(ScopeSamples).first<PointsPerChannel>();
    }
    std::span<std::int32_t, PointsPerChannel> channel2() {
        return std::span(ScopeSamples).last<PointsPerChannel>();
    }
};

// Whether the entry of a channel list is a speed signal (VREF or VFDB), plotted in rpm.
bool isSpeedChannel(int listIndex);

// A speed channel's samples from register units to rpm (16384 = 3000 rpm, rounded).
void samplesToRpm(std::span<std::int32_t> samples);

} // namespace pellam::scope
