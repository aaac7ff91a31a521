// The mechanics fit: the checks that the data can carry it, the windowed least squares, and
// the current loop's lag from IqREF and IqFDB.
#include "mechanics_fit.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "least_squares.h"

namespace pellam::tuning {
namespace {

constexpr double kFullSpeed = 16384; // raw speed at 3000 rpm
constexpr double kRatedCurrent = 2500;
constexpr double kMostAtLimit = 0.1;      // share of the window the current may sit at its limit
constexpr int kFewestResponseSamples = 6; // over all edges, until 90 % of each step
constexpr double kLeastRSquared = 0.9;
constexpr int kLongestWindow = 8;
constexpr double kLeastLagFit = 0.5; // below this the current's lag is not reported

// Samples from each edge until the speed has covered 90 % of the step (or the next edge).
std::vector<int> responseLengths(const AxisTrace& t, const std::vector<std::size_t>& edges) {
    std::vector<int> lengths;
    for (std::size_t e = 0; e < edges.size(); ++e) {
        const std::size_t from = edges[e];
        const std::size_t to = e + 1 < edges.size() ? edges[e + 1] : t.vfdb.size();
        const double start = t.vfdb[from - 1];
        const double target = start + 0.9 * (t.vref[from] - start);
        const bool up = t.vref[from] > start;
        std::size_t i = from;
        while (i < to && (up ? t.vfdb[i] < target : t.vfdb[i] > target)) {
            ++i;
        }
        lengths.push_back(static_cast<int>(i - from));
    }
    return lengths;
}

double sign(double v) {
    return v > 0 ? 1 : (v < 0 ? -1 : 0);
}

// The trapezoidal integral of f over samples [from, from + n], times the sample period.
template <typename F> double integral(F f, std::size_t from, int n, double period) {
    double s = (f(from) + f(from + static_cast<std::size_t>(n))) / 2;
    for (int j = 1; j < n; ++j) {
        s += f(from + static_cast<std::size_t>(j));
    }
    return s * period;
}

std::optional<LinearFit> fitWindows(const AxisTrace& t, const std::vector<double>& iq, int m) {
    const std::size_t n = t.vfdb.size();
    if (n <= static_cast<std::size_t>(m)) {
        return std::nullopt;
    }
    std::vector<std::vector<double>> columns(3);
    std::vector<double> y;
    const auto& w = t.vfdb;
    for (std::size_t k = 0; k + static_cast<std::size_t>(m) < n; ++k) {
        y.push_back(w[k + static_cast<std::size_t>(m)] - w[k]);
        columns[0].push_back(integral([&](std::size_t i) { return iq[i]; }, k, m, t.samplePeriod));
        columns[1].push_back(-integral([&](std::size_t i) { return w[i]; }, k, m, t.samplePeriod));
        columns[2].push_back(
            -integral([&](std::size_t i) { return sign(w[i]); }, k, m, t.samplePeriod));
    }
    return fitLeastSquares(columns, y);
}

// IqFDB following IqREF as a first-order lag: the share of the gap closed per sample, tried
// with IqREF of the same sample and of the one after it (a drive may sample either side of
// its current loop's update); the better fit gives the time constant.
std::optional<double> currentLag(const AxisTrace& t) {
    const auto& r = t.iqref;
    const auto& f = t.iqfdb;
    if (r.size() != f.size() || r.size() < 3) {
        return std::nullopt;
    }
    std::optional<LinearFit> best;
    for (std::size_t shift : {0u, 1u}) {
        std::vector<double> gap;
        std::vector<double> change;
        for (std::size_t k = 0; k + 1 < f.size(); ++k) {
            gap.push_back(r[k + shift] - f[k]);
            change.push_back(f[k + 1] - f[k]);
        }
        const auto fit = fitLeastSquares({gap}, change);
        if (fit && (!best || fit->rSquared > best->rSquared)) {
            best = fit;
        }
    }
    if (!best || best->rSquared < kLeastLagFit) {
        return std::nullopt;
    }
    const double share = best->coefficients[0];
    if (!(share > 0)) {
        return std::nullopt;
    }
    return share >= 1 ? 0 : -t.samplePeriod / std::log(1 - share);
}

} // namespace

double Mechanics::ratedAccelerationSeconds() const {
    return a > 0 ? kFullSpeed / (a * kRatedCurrent) : 0;
}

std::variant<Mechanics, Refusal> fitMechanics(const AxisTrace& trace, double currentLimit) {
    const std::size_t n = trace.vfdb.size();
    const bool haveFeedback = trace.iqfdb.size() == n;
    const auto& iq = haveFeedback ? trace.iqfdb : trace.iqref;
    if (n < 3 || trace.vref.size() != n || iq.size() != n || !(trace.samplePeriod > 0)) {
        return Refusal::badInput;
    }
    const auto edges = referenceEdges(trace.vref);
    if (edges.empty()) {
        return Refusal::noEdge;
    }
    const auto& output = trace.iqref.size() == n ? trace.iqref : iq;
    if (shareAtLimit(output, currentLimit) > kMostAtLimit) {
        return Refusal::currentAtLimit;
    }
    auto lengths = responseLengths(trace, edges);
    int total = 0;
    for (int l : lengths) {
        total += l;
    }
    if (total < kFewestResponseSamples) {
        return Refusal::fewSamples;
    }
    // Windows a quarter of the longest response: long enough to average the speed's noise,
    // short enough to follow the edge.
    const int longest = *std::max_element(lengths.begin(), lengths.end());
    const int window = std::clamp(longest / 4, 1, kLongestWindow);
    const auto fit = fitWindows(trace, iq, window);
    if (!fit || fit->rSquared < kLeastRSquared || !(fit->coefficients[0] > 0)) {
        return Refusal::tooNoisy;
    }
    Mechanics m;
    m.a = fit->coefficients[0];
    m.b = fit->coefficients[1];
    m.c = fit->coefficients[2];
    m.rSquared = fit->rSquared;
    m.residualRms = fit->residualRms;
    m.windowSamples = window;
    m.fromCurrentReference = !haveFeedback;
    m.currentLagSeconds = currentLag(trace);
    return m;
}

} // namespace pellam::tuning
