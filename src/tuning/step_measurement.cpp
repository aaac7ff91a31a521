/*
 * Adds the integral of absolute error after the jump to the scope's step figures, and compares two
 * measurements figure by figure. compareFigures walks a fixed table of five keyed extractors,
 * which turn microsecond figures into milliseconds and leave a figure absent when a measurement
 * lacks it.
 */
#include "tuning/step_measurement.h"

#include <cmath>
#include <cstdlib>

namespace pellam::tuning {
namespace {

std::optional<double> usToMs(const std::optional<double>& us) {
    if (!us) {
        return std::nullopt;
    }
    return *us / 1000.0;
}

// The figures two measurements are compared by, each with the key it is named by.
struct FigureKey {
    const char* key;
    std::optional<double> (*of)(const MeasuredFigures&);
};

// The order here is the order of the rows compareFigures returns.
constexpr FigureKey kFigureKeys[] = {
    {"rise_ms", [](const MeasuredFigures& f) { return usToMs(f.step.riseUs); }},
    {"overshoot_pct",
     [](const MeasuredFigures& f) { return std::optional<double>(f.step.overshootPercent); }},
    {"settle_ms", [](const MeasuredFigures& f) { return usToMs(f.step.settleUs); }},
    {"error",
     [](const MeasuredFigures& f) { return std::optional<double>(f.step.steadyStateError); }},
    {"iae", [](const MeasuredFigures& f) { return std::optional<double>(f.iae); }},
};

} // namespace

// Exact comparison of every field, the optional times included, so two measurements differing only
// by rounding are unequal.
bool MeasuredFigures::operator==(const MeasuredFigures& o) const {
    return step.stepSize == o.step.stepSize && step.stepTimeUs == o.step.stepTimeUs &&
           step.riseUs == o.step.riseUs && step.overshootPercent == o.step.overshootPercent &&
           step.settleUs == o.step.settleUs && step.steadyStateError == o.step.steadyStateError &&
           iae == o.iae;
}

std::optional<MeasuredFigures> measure(std::span<const std::int32_t> reference,
                                       std::span<const std::int32_t> feedback,
                                       double samplePeriodUs) {
    const auto step = scope::stepResponseFigures(reference, feedback, samplePeriodUs);
    // A non-positive period is rejected before it is used as a divisor for the jump's index.
    if (!step || samplePeriodUs <= 0) {
        return std::nullopt;
    }
    MeasuredFigures figures{*step, 0};
    // The sample index of the jump: a step at 1500 us with a 100 us period starts the sum at
    // sample 15.
    const auto jump = static_cast<std::size_t>(std::lround(step->stepTimeUs / samplePeriodUs));
    const double periodMs = samplePeriodUs / 1000.0;
    // Bounded by both spans, so unequal lengths stop at the shorter one; a jump past the end
    // leaves iae at 0.
    for (std::size_t i = jump; i < reference.size() && i < feedback.size(); ++i) {
        // A rectangle sum: an error of 10 units held for 20 samples of 0.1 ms adds 20 unit x ms.
        figures.iae += std::abs(double(reference[i]) - double(feedback[i])) * periodMs;
    }
    return figures;
}

std::vector<FigureDifference> compareFigures(const MeasuredFigures& a, const MeasuredFigures& b) {
    std::vector<FigureDifference> rows;
    for (const FigureKey& figure : kFigureKeys) {
        FigureDifference row{figure.key, figure.of(a), figure.of(b), std::nullopt};
        if (row.a && row.b) {
            // Left absent unless both figures exist.
            row.difference = *row.b - *row.a;
        }
        rows.push_back(row);
    }
    return rows;
}

} // namespace pellam::tuning
