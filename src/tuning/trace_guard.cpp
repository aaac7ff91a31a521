#include "tuning/trace_guard.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace pellam::tuning {
namespace {

// A swing counts as grown when it is this much larger than the one before it and not
// lost in the noise (a share of the reference's jump).
constexpr double kGrowthFactor = 1.5;
constexpr double kNoiseShareOfJump = 0.1;
// The current is "at the limit" within this share of it (the drive's limit is in whole
// units, the capture rounds).
constexpr double kLimitTolerance = 0.02;

bool currentLimitHeld(std::span<const std::int32_t> current, std::int32_t limit) {
    if (current.empty() || limit <= 0) {
        return false;
    }
    const double atLimit = limit * (1.0 - kLimitTolerance);
    std::size_t run = 0;
    std::size_t longest = 0;
    for (const std::int32_t sample : current) {
        run = std::abs(double(sample)) >= atLimit ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return longest * 10 > current.size();
}

// The largest |reference - feedback| over [from, to).
double largestError(std::span<const std::int32_t> reference, std::span<const std::int32_t> feedback,
                    std::size_t from, std::size_t to) {
    double largest = 0;
    for (std::size_t i = from; i < to; ++i) {
        largest = std::max(largest, std::abs(double(reference[i]) - double(feedback[i])));
    }
    return largest;
}

bool oscillationGrows(std::span<const std::int32_t> reference,
                      std::span<const std::int32_t> feedback) {
    const std::size_t n = std::min(reference.size(), feedback.size());
    if (n < 8) {
        return false;
    }
    const auto [low, high] = std::minmax_element(reference.begin(), reference.begin() + n);
    const double jump = double(*high) - double(*low);
    if (jump <= 0) {
        return false;
    }
    // The stretches between the reference's edges; in each the swing left in its later half.
    std::vector<std::size_t> bounds{0};
    for (std::size_t i = 1; i < n; ++i) {
        if (2 * std::abs(double(reference[i]) - double(reference[i - 1])) >= jump) {
            bounds.push_back(i);
        }
    }
    bounds.push_back(n);
    std::vector<double> swings;
    for (std::size_t k = 0; k + 1 < bounds.size(); ++k) {
        const std::size_t from = bounds[k];
        const std::size_t to = bounds[k + 1];
        if (to - from >= 8) {
            swings.push_back(largestError(reference, feedback, (from + to) / 2, to));
        }
    }
    const double noise = kNoiseShareOfJump * jump;
    for (std::size_t k = 1; k < swings.size(); ++k) {
        if (swings[k] > noise && swings[k] > kGrowthFactor * swings[k - 1]) {
            return true;
        }
    }
    // Within the last stretch: its last quarter swinging wider than the quarter before.
    const std::size_t from = bounds[bounds.size() - 2];
    const std::size_t length = n - from;
    if (length >= 16) {
        const double third =
            largestError(reference, feedback, from + length / 2, from + 3 * length / 4);
        const double fourth = largestError(reference, feedback, from + 3 * length / 4, n);
        return fourth > noise && fourth > kGrowthFactor * third;
    }
    return false;
}

} // namespace

std::optional<GuardTrip> checkTrace(std::span<const std::int32_t> reference,
                                    std::span<const std::int32_t> feedback,
                                    std::span<const std::int32_t> current,
                                    std::int32_t currentLimit) {
    if (currentLimitHeld(current, currentLimit)) {
        return GuardTrip::CurrentLimitHeld;
    }
    if (oscillationGrows(reference, feedback)) {
        return GuardTrip::GrowingOscillation;
    }
    return std::nullopt;
}

} // namespace pellam::tuning
