#include "tuning/trace_guard.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>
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
// A stretch judged on its own (one edge in the window) is this long at least.
constexpr std::size_t kShortestStretchAlone = 64;
// A stretch between two edges shorter than this is not judged (an edge at the window's end).
constexpr std::size_t kShortestStretch = 8;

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
    // The stretches that start at an edge of the reference (the one before the first edge
    // started out of sight), each judged over the same samples after its edge: the later
    // half of the shortest, so a settled tail is never weighed against a transient.
    std::vector<std::size_t> edges;
    for (std::size_t i = 1; i < n; ++i) {
        if (2 * std::abs(double(reference[i]) - double(reference[i - 1])) >= jump) {
            edges.push_back(i);
        }
    }
    edges.push_back(n);
    // Each stretch from an edge to the next (or the end), when long enough to judge.
    std::vector<std::pair<std::size_t, std::size_t>> stretches;
    for (std::size_t k = 0; k + 1 < edges.size(); ++k) {
        if (edges[k + 1] - edges[k] >= kShortestStretch) {
            stretches.emplace_back(edges[k], edges[k + 1]);
        }
    }
    const double noise = kNoiseShareOfJump * jump;
    if (stretches.size() >= 2) {
        std::size_t shortest = n;
        for (const auto& [from, to] : stretches) {
            shortest = std::min(shortest, to - from);
        }
        double before = -1;
        for (const auto& [from, to] : stretches) {
            const double swing =
                largestError(reference, feedback, from + shortest / 2, from + shortest);
            if (before >= 0 && swing > noise && swing > kGrowthFactor * before) {
                return true;
            }
            before = swing;
        }
        return false;
    }
    if (stretches.empty() || stretches[0].second - stretches[0].first < kShortestStretchAlone) {
        return false;
    }
    // One stretch only: its last quarter swinging wider than its second. Quarters a quarter
    // apart, and a long stretch, so that one ring's peak and zero do not pass for growth.
    const auto [from, to] = stretches[0];
    const std::size_t length = to - from;
    const double second = largestError(reference, feedback, from + length / 4, from + length / 2);
    const double fourth = largestError(reference, feedback, from + 3 * length / 4, to);
    return fourth > noise && fourth > kGrowthFactor * second;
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
