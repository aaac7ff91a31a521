#include "tuning/edge_alignment.h"

#include <algorithm>
#include <cstdlib>

namespace pellam::tuning {

std::optional<std::size_t> referenceEdge(std::span<const std::int32_t> reference) {
    if (reference.size() < 2) {
        return std::nullopt;
    }
    const auto [low, high] = std::minmax_element(reference.begin(), reference.end());
    const std::int64_t span = std::int64_t{*high} - *low;
    if (span == 0) {
        return std::nullopt;
    }
    // The first sample that differs from the one before by at least half the span: a
    // ramped reference crosses its middle there as the drive's own edge does.
    for (std::size_t i = 1; i < reference.size(); ++i) {
        if (2 * std::llabs(std::int64_t{reference[i]} - reference[i - 1]) >= span) {
            return i;
        }
    }
    // A ramp with no single large jump: the first sample past the middle, in the ramp's
    // direction.
    const std::int64_t middle = (std::int64_t{*high} + *low) / 2;
    const bool rising = reference.front() <= middle;
    for (std::size_t i = 1; i < reference.size(); ++i) {
        if (rising ? reference[i] > middle : reference[i] < middle) {
            return i;
        }
    }
    return std::nullopt;
}

std::optional<std::size_t> alignmentEdge(std::span<const std::int32_t> reference) {
    const auto first = referenceEdge(reference);
    if (!first || *first >= AlignedEdgeSample) {
        return first;
    }
    // Too early to show the level before it: the next jump as large, when the window holds
    // enough after it (a step test alternates, so the next edge is as large as the first).
    const auto [low, high] = std::minmax_element(reference.begin(), reference.end());
    const std::int64_t span = std::int64_t{*high} - *low;
    for (std::size_t i = *first + 1; i < reference.size(); ++i) {
        if (2 * std::llabs(std::int64_t{reference[i]} - reference[i - 1]) >= span) {
            if (i >= AlignedEdgeSample && i + AlignedSamplesAfter <= reference.size()) {
                return i;
            }
            break;
        }
    }
    return first;
}

std::vector<std::int32_t> shiftToEdge(std::span<const std::int32_t> samples, std::size_t edge) {
    std::vector<std::int32_t> shifted(samples.size());
    if (samples.empty()) {
        return shifted;
    }
    const std::ptrdiff_t offset =
        static_cast<std::ptrdiff_t>(edge) - static_cast<std::ptrdiff_t>(AlignedEdgeSample);
    const std::ptrdiff_t last = static_cast<std::ptrdiff_t>(samples.size()) - 1;
    for (std::size_t i = 0; i < shifted.size(); ++i) {
        const std::ptrdiff_t from =
            std::clamp<std::ptrdiff_t>(static_cast<std::ptrdiff_t>(i) + offset, 0, last);
        shifted[i] = samples[static_cast<std::size_t>(from)];
    }
    return shifted;
}

} // namespace pellam::tuning
