#pragma once
// Step-response figures of a captured loop: where the reference signal jumps and holds, how
// its feedback follows. Pure arithmetic on the two channels' samples.

#include <cstdint>
#include <optional>
#include <span>

namespace pellam::scope {

struct StepFigures {
    double stepSize = 0;            // the reference's jump, in the channel's units
    double stepTimeUs = 0;          // the first sample at the new level, from the first sample
    std::optional<double> riseUs;   // 10 % to 90 % of the feedback's own change
    double overshootPercent = 0;    // past the final value, in % of the feedback's change
    std::optional<double> settleUs; // from the jump until it stays within 2 % of its change
    double steadyStateError = 0;    // reference after the jump less the feedback's final value
};

// The figures of the first step the reference holds: a jump of at least half the
// reference's span, the reference flat (within 5 % of the jump) from the sample before it
// to the next jump or the end, and at least 8 samples after it. The feedback's final value
// is the mean of the last quarter of that stretch. No figures when the reference holds no
// such step; no rise or settling time when the feedback does not get there.
std::optional<StepFigures> stepResponseFigures(std::span<const std::int32_t> reference,
                                               std::span<const std::int32_t> feedback,
                                               double samplePeriodUs);

// Whether two channel-list entries are a reference signal and its own feedback (IqREF and
// IqFDB, PREF and PFDB, VREF and VFDB), in either order; the reference's entry, if so.
std::optional<int> referenceOfPair(int channel1Index, int channel2Index);

} // namespace pellam::scope
