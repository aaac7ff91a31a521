// Learning the gains' scale: a least-squares fit of IqREF to the speed error, its running
// integral and a constant, for each candidate delay.
#include "controller_scale.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>

#include "least_squares.h"

namespace pellam::tuning {
namespace {

// At most 10 % of the IqREF samples may sit at the current limit before the trace is refused.
constexpr double kMostAtLimit = 0.1;
// Delays of 0, 1 and 2 samples are tried for both the reference and the feedback, nine fits in
// all.
constexpr std::size_t kLongestDelay = 2;
constexpr double kAtLimit = 0.99; // share of the limit that counts as at it

struct Delays {
    std::size_t reference = 0;
    std::size_t feedback = 0;
};

struct DelayedFit {
    LinearFit fit;
    Delays delays;
};

// Samples where the output sits at its limit are left out, and the running integral does not
// grow over them: the drive holds its integral there.
std::optional<LinearFit> fitWithDelays(const AxisTrace& t, Delays d, bool derivative,
                                       double currentLimit) {
    const std::size_t n = t.vref.size();
    // One past the larger delay, so k - delay and j - 1 never go below zero; with delays 2 and 1,
    // first is 3.
    const std::size_t first = std::max(d.reference, d.feedback) + 1;
    const auto atLimit = [&](std::size_t k) {
        return currentLimit > 0 && std::abs(t.iqref[k]) >= kAtLimit * currentLimit;
    };
    std::vector<double> error(n);
    std::vector<double> running(n);
    double sum = 0;
    for (std::size_t k = first; k < n; ++k) {
        error[k] = t.vref[k - d.reference] - t.vfdb[k - d.feedback];
        if (!atLimit(k)) {
            sum += error[k] * t.samplePeriod;
        }
        running[k] = sum;
    }
    // Columns: the error (proportional), its running integral, a constant 1 for an offset and,
    // when a derivative gain is set, the negated feedback slope.
    std::vector<std::vector<double>> columns(derivative ? 4 : 3);
    std::vector<double> y;
    for (std::size_t k = first; k < n; ++k) {
        if (atLimit(k)) {
            continue;
        }
        const std::size_t j = k - d.feedback;
        y.push_back(t.iqref[k]);
        columns[0].push_back(error[k]);
        columns[1].push_back(running[k]);
        columns[2].push_back(1);
        if (derivative) {
            // The derivative term is taken on the measurement, not on the error, using the
            // feedback delay: -(vfdb[j] - vfdb[j-1]) / period.
            columns[3].push_back(-(t.vfdb[j] - t.vfdb[j - 1]) / t.samplePeriod);
        }
    }
    return fitLeastSquares(columns, y);
}

double spreadRms(const std::vector<double>& v) {
    double mean = 0;
    for (double x : v) {
        mean += x;
    }
    // Callers pass a non-empty vector; learnControllerScale has already required at least 10
    // samples.
    mean /= static_cast<double>(v.size());
    double s = 0;
    for (double x : v) {
        s += (x - mean) * (x - mean);
    }
    return std::sqrt(s / static_cast<double>(v.size()));
}

} // namespace

std::variant<ControllerScale, Refusal>
learnControllerScale(const AxisTrace& trace, const RegisterGains& gains, double currentLimit) {
    const std::size_t n = trace.vref.size();
    // At least 10 samples (longest delay plus 8), with all three signals the same length.
    if (n < kLongestDelay + 8 || trace.vfdb.size() != n || trace.iqref.size() != n ||
        !(trace.samplePeriod > 0)) {
        return Refusal::badInput;
    }
    if (gains.kpv <= 0 || gains.kiv <= 0) {
        return Refusal::gainZero;
    }
    if (referenceEdges(trace.vref).empty()) {
        return Refusal::noEdge;
    }
    if (shareAtLimit(trace.iqref, currentLimit) > kMostAtLimit) {
        return Refusal::currentAtLimit;
    }
    const bool derivative = gains.kdv > 0;
    std::optional<DelayedFit> best;
    for (std::size_t r = 0; r <= kLongestDelay; ++r) {
        for (std::size_t f = 0; f <= kLongestDelay; ++f) {
            const auto fit = fitWithDelays(trace, {r, f}, derivative, currentLimit);
            // The smallest residual RMS wins; on a tie the pair found first in
            // reference-then-feedback order is kept.
            if (fit && (!best || fit->residualRms < best->fit.residualRms)) {
                best = DelayedFit{*fit, {r, f}};
            }
        }
    }
    const double spread = spreadRms(trace.iqref);
    if (!best || !(spread > 0)) {
        return Refusal::notPiForm;
    }
    ControllerScale s;
    // The residual as a share of IqREF's spread, such as 50 against 500 giving 0.1, is compared
    // with kPiResidualShare below.
    s.residualShare = best->fit.residualRms / spread;
    s.delaySamples = static_cast<int>(best->delays.feedback);
    const auto& c = best->fit.coefficients;
    // The coefficients are in IqREF per speed unit; dividing by the register gains gives the scale
    // of one gain unit, so c[0] 0.8 with kpv 400 gives kp 0.002.
    s.kp = c[0] / gains.kpv;
    s.ki = c[1] / gains.kiv;
    s.kd = derivative ? c[3] / gains.kdv : 0;
    if (s.residualShare > kPiResidualShare || !(s.kp > 0) || !(s.ki > 0)) {
        return Refusal::notPiForm;
    }
    return s;
}

} // namespace pellam::tuning
