#include "scope/step_response.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

namespace pellam::scope {
namespace {

constexpr double kSmallestJumpShare = 0.5; // of the reference's span
constexpr double kFlatTolerance = 0.05;    // of the jump
constexpr std::size_t kFewestSamplesAfter = 8;
constexpr double kRiseLow = 0.1;
constexpr double kRiseHigh = 0.9;
constexpr double kSettleBand = 0.02;

// The channel-list entries of each reference and its feedback.
constexpr std::pair<int, int> kReferenceFeedbackPairs[] = {{2, 3}, {4, 5}, {6, 7}};

struct Stretch {
    std::size_t jump;  // first sample at the new level
    std::size_t end;   // one past the last sample of the stretch
    double before = 0; // reference before the jump
    double after = 0;  // reference after it
};

double at(std::span<const std::int32_t> samples, std::size_t i) {
    return static_cast<double>(samples[i]);
}

bool holdsLevel(std::span<const std::int32_t> samples, std::size_t from, std::size_t to,
                double level, double tolerance) {
    for (std::size_t i = from; i < to; ++i) {
        if (std::abs(at(samples, i) - level) > tolerance) {
            return false;
        }
    }
    return true;
}

// The first jump of the reference that is followed by a flat stretch long enough to judge.
std::optional<Stretch> firstHeldStep(std::span<const std::int32_t> reference) {
    if (reference.size() < 2) {
        return std::nullopt;
    }
    const auto [lowest, highest] = std::minmax_element(reference.begin(), reference.end());
    const double span = static_cast<double>(*highest) - static_cast<double>(*lowest);
    if (span <= 0) {
        return std::nullopt;
    }
    const double smallestJump = span * kSmallestJumpShare;
    std::vector<std::size_t> jumps;
    for (std::size_t i = 1; i < reference.size(); ++i) {
        if (std::abs(at(reference, i) - at(reference, i - 1)) >= smallestJump) {
            jumps.push_back(i);
        }
    }
    for (std::size_t k = 0; k < jumps.size(); ++k) {
        Stretch s{jumps[k], k + 1 < jumps.size() ? jumps[k + 1] : reference.size()};
        s.before = at(reference, s.jump - 1);
        s.after = at(reference, s.jump);
        const double tolerance = std::abs(s.after - s.before) * kFlatTolerance;
        if (s.end - s.jump >= kFewestSamplesAfter &&
            holdsLevel(reference, s.jump, s.end, s.after, tolerance)) {
            return s;
        }
    }
    return std::nullopt;
}

double meanOf(std::span<const std::int32_t> samples, std::size_t from, std::size_t to) {
    double sum = 0;
    for (std::size_t i = from; i < to; ++i) {
        sum += at(samples, i);
    }
    return sum / static_cast<double>(to - from);
}

// The feedback's progress from its start to its final value (0 to 1) at sample i.
class Progress {
public:
    Progress(std::span<const std::int32_t> feedback, double start, double final)
        : feedback_(feedback), start_(start), change_(final - start) {}
    double operator()(std::size_t i) const { return (at(feedback_, i) - start_) / change_; }

    // The time, in samples (fractional), at which the progress first reaches `level` in
    // [from, to), interpolated between the samples around it.
    std::optional<double> firstReaching(double level, std::size_t from, std::size_t to) const {
        for (std::size_t i = from; i < to; ++i) {
            if ((*this)(i) >= level) {
                if (i == from) {
                    return static_cast<double>(i);
                }
                const double a = (*this)(i - 1);
                const double b = (*this)(i);
                return static_cast<double>(i - 1) + (level - a) / (b - a);
            }
        }
        return std::nullopt;
    }

private:
    std::span<const std::int32_t> feedback_;
    double start_;
    double change_;
};

// The time, in samples, after which the progress stays within the band around 1: the
// crossing into the band after the last sample outside it.
std::optional<double> settlingSample(const Progress& progress, std::size_t from, std::size_t to) {
    std::size_t lastOutside = to;
    for (std::size_t i = to; i-- > from;) {
        if (std::abs(progress(i) - 1) > kSettleBand) {
            lastOutside = i;
            break;
        }
    }
    if (lastOutside == to) {
        return static_cast<double>(from);
    }
    if (lastOutside + 1 >= to) {
        return std::nullopt; // still outside at the end of the stretch
    }
    const double a = std::abs(progress(lastOutside) - 1);
    const double b = std::abs(progress(lastOutside + 1) - 1);
    return static_cast<double>(lastOutside) + (a - kSettleBand) / (a - b);
}

} // namespace

std::optional<StepFigures> stepResponseFigures(std::span<const std::int32_t> reference,
                                               std::span<const std::int32_t> feedback,
                                               double samplePeriodUs) {
    if (reference.size() != feedback.size()) {
        return std::nullopt;
    }
    const std::optional<Stretch> step = firstHeldStep(reference);
    if (!step) {
        return std::nullopt;
    }
    const std::size_t tailLength = std::max<std::size_t>(1, (step->end - step->jump) / 4);
    const double final = meanOf(feedback, step->end - tailLength, step->end);
    const double start = at(feedback, step->jump - 1);
    const double jumpTime = static_cast<double>(step->jump); // the first sample at the new level

    StepFigures figures;
    figures.stepSize = step->after - step->before;
    figures.stepTimeUs = jumpTime * samplePeriodUs;
    figures.steadyStateError = step->after - final;
    if (std::abs(final - start) < std::abs(figures.stepSize) * kSettleBand) {
        return figures; // the feedback did not follow: nothing to time
    }
    const Progress progress(feedback, start, final);
    // From the sample before the jump, where the progress is 0 by definition.
    const auto low = progress.firstReaching(kRiseLow, step->jump - 1, step->end);
    const auto high = progress.firstReaching(kRiseHigh, step->jump - 1, step->end);
    if (low && high) {
        figures.riseUs = (*high - *low) * samplePeriodUs;
    }
    double peak = 0;
    for (std::size_t i = step->jump; i < step->end; ++i) {
        peak = std::max(peak, progress(i));
    }
    figures.overshootPercent = std::max(0.0, peak - 1) * 100;
    if (const auto settled = settlingSample(progress, step->jump, step->end)) {
        figures.settleUs = (*settled - jumpTime) * samplePeriodUs;
    }
    return figures;
}

std::optional<int> referenceOfPair(int channel1Index, int channel2Index) {
    for (const auto& [referenceIndex, feedbackIndex] : kReferenceFeedbackPairs) {
        if ((channel1Index == referenceIndex && channel2Index == feedbackIndex) ||
            (channel2Index == referenceIndex && channel1Index == feedbackIndex)) {
            return referenceIndex;
        }
    }
    return std::nullopt;
}

} // namespace pellam::scope
