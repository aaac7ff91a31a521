#pragma once
// The workbench's checks on a captured trace: when the loop is driven too hard to go on
// (the current reference held at its limit for more than a tenth of the window, or an
// oscillation that grows from one edge of the reference to the next).

#include <cstdint>
#include <optional>
#include <span>

namespace pellam::tuning {

enum class GuardTrip {
    CurrentLimitHeld,   // IqREF at the current limit for more than a tenth of the window
    GrowingOscillation, // the error's swing after each edge larger than after the one before
};

// `currentLimit`: the limit in the current channel's units; `current` may be empty (not
// captured), then only the oscillation is looked at.
std::optional<GuardTrip> checkTrace(std::span<const std::int32_t> reference,
                                    std::span<const std::int32_t> feedback,
                                    std::span<const std::int32_t> current,
                                    std::int32_t currentLimit);

} // namespace pellam::tuning
