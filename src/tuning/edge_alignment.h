#pragma once
// Where the reference channel jumps in a captured trace, and two traces moved so that their
// jumps fall on the same sample, as a triggered scope would show them.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace pellam::tuning {

// The sample index of the first clear jump of the reference (a change between two samples
// of at least half the reference's span); nothing when the reference is flat.
std::optional<std::size_t> referenceEdge(std::span<const std::int32_t> reference);

// The sample the workbench puts every edge on: a tenth of the window in, so the level
// before the jump shows.
inline constexpr std::size_t AlignedEdgeSample = 25;

// The edge the workbench aligns on: the first jump with at least AlignedEdgeSample samples
// of the window before it and `AlignedSamplesAfter` after it, else the first jump at all.
inline constexpr std::size_t AlignedSamplesAfter = 8;
std::optional<std::size_t> alignmentEdge(std::span<const std::int32_t> reference);

// A channel shifted so that sample `edge` lands on `AlignedEdgeSample`; the samples shifted
// in at either end repeat the nearest captured one. Same length as the input.
std::vector<std::int32_t> shiftToEdge(std::span<const std::int32_t> samples, std::size_t edge);

} // namespace pellam::tuning
