#pragma once
// The figures of one apply-and-measure: the step figures of the oscilloscope (rise time,
// overshoot, settling time, steady-state error) plus the integral of the absolute error
// after the jump, and the differences between two measurements figure by figure.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "scope/step_response.h"

namespace pellam::tuning {

struct MeasuredFigures {
    scope::StepFigures step;
    double iae = 0; // integral of |reference - feedback| from the jump to the end, unit x ms
    bool operator==(const MeasuredFigures& o) const;
};

// The figures of an aligned trace (reference, feedback, same length); nothing when the
// reference holds no step.
std::optional<MeasuredFigures> measure(std::span<const std::int32_t> reference,
                                       std::span<const std::int32_t> feedback,
                                       double samplePeriodUs);

// One figure of two measurements: its key ("rise_ms", "overshoot_pct", "settle_ms",
// "error", "iae"), the two values (absent when a measurement lacks it) and b - a.
struct FigureDifference {
    std::string key;
    std::optional<double> a;
    std::optional<double> b;
    std::optional<double> difference;
};
std::vector<FigureDifference> compareFigures(const MeasuredFigures& a, const MeasuredFigures& b);

} // namespace pellam::tuning
