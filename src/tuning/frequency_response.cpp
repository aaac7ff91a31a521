// The square wave's harmonics: the plan that fits whole periods in the window, the Fourier
// coefficients at the odd harmonics, and the figures of the response.
#include "frequency_response.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdio>
#include <numbers>

namespace pellam::tuning {
namespace {

// The planner tries windows from this length down to kFewestSamples; measureResponse takes
// whatever window it is given.
constexpr int kMostSamples = 251;
constexpr int kFewestSamples = 200; // a shorter window wastes the capture
constexpr int kLargestCycle = 255;
constexpr double kSwitchingUnit = 80e-6; // the step test counts in 80 us whatever the base
// Upper bound on the whole switching count a plan may use.
constexpr int kLargestSwitchingUnits = 49151;
constexpr double kWeakestHarmonic = 0.02;
// One over the square root of two; decibels turns it into about -3.01 dB, the bandwidth threshold.
constexpr double kHalfPower = 0.70710678118654752;

// A direct DFT sum at a single bin over the first windowSamples values, so bin k is k cycles per
// window; it is unnormalised, which cancels in the output/input ratio. The caller must ensure x
// holds windowSamples values.
std::complex<double> coefficient(const std::vector<double>& x, int windowSamples, int bin) {
    std::complex<double> sum = 0;
    for (int n = 0; n < windowSamples; ++n) {
        const double angle = -2 * std::numbers::pi * bin * n / windowSamples;
        sum += x[static_cast<std::size_t>(n)] * std::polar(1.0, angle);
    }
    return sum;
}

// An amplitude ratio, hence 20 log10; a gain of 0 gives minus infinity.
double decibels(double gain) {
    return 20 * std::log10(gain);
}

// Phases in degrees made continuous: each within 180 degrees of the one before.
void unwrap(std::vector<ResponsePoint>& points) {
    // The first point keeps the phase std::arg gave it; for example 170 followed by -170 turns the
    // second into 190.
    for (std::size_t i = 1; i < points.size(); ++i) {
        while (points[i].phaseDeg - points[i - 1].phaseDeg > 180) {
            points[i].phaseDeg -= 360;
        }
        while (points[i].phaseDeg - points[i - 1].phaseDeg < -180) {
            points[i].phaseDeg += 360;
        }
    }
}

// Six significant digits, so 0.000123456789 is written as 0.000123457.
std::string number(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", v);
    return text;
}

} // namespace

std::variant<ExcitationPlan, Refusal> planExcitation(double lowestHz, double basePeriod) {
    // Written as !(x > 0) so that NaN is refused along with zero and negatives.
    if (!(lowestHz > 0) || !(basePeriod > 0)) {
        return Refusal::badInput;
    }
    // A period of 2 x switching time must equal windowSamples x cycle x basePeriod / periods;
    // the slowest cycle whose window covers one period of lowestHz first.
    for (int cycle = 1; cycle <= kLargestCycle; ++cycle) {
        // With basePeriod 80e-6 and lowestHz 10, cycle 5 is the first whose 251 samples (0.1004 s)
        // span 0.1 s. Then 251 samples give 627.5 units, which is skipped, and 250 give 625 units:
        // a plan of cycle 5, 625 units, 250 samples, one period, 10 Hz.
        if (kMostSamples * cycle * basePeriod < 1 / lowestHz) {
            continue;
        }
        // Fewer periods and longer windows are tried first, and the first match is returned.
        for (int periods = 1; periods <= 4; ++periods) {
            for (int samples = kMostSamples; samples >= kFewestSamples; --samples) {
                const double period = samples * cycle * basePeriod / periods;
                const double units = period / 2 / kSwitchingUnit;
                const auto whole = std::lround(units);
                // The tolerances only absorb rounding: units within 1e-6 of a whole number, and a
                // fundamental above lowestHz by at most a relative 1e-9.
                if (std::abs(units - static_cast<double>(whole)) > 1e-6 || whole < 1 ||
                    whole > kLargestSwitchingUnits || 1 / period > lowestHz * (1 + 1e-9)) {
                    continue;
                }
                return ExcitationPlan{cycle, static_cast<int>(whole), samples, periods, 1 / period};
            }
        }
    }
    return Refusal::noWholePeriods;
}

std::vector<ResponsePoint> measureResponse(const std::vector<double>& vref,
                                           const std::vector<double>& vfdb, double samplePeriod,
                                           int windowSamples, int periods) {
    std::vector<ResponsePoint> points;
    if (windowSamples < 4 || periods < 1 || !(samplePeriod > 0) ||
        vref.size() < static_cast<std::size_t>(windowSamples) ||
        vfdb.size() < static_cast<std::size_t>(windowSamples)) {
        return points;
    }
    // The window holds `periods` periods, so the fundamental sits at bin `periods`; a flat
    // reference gives zero there and an empty result.
    const double fundamental = std::abs(coefficient(vref, windowSamples, periods));
    if (!(fundamental > 0)) {
        return points;
    }
    const double resolution = 1 / (windowSamples * samplePeriod);
    // Bins periods, 3 x periods, 5 x periods and so on, kept below Nyquist: with 250 samples and
    // one period these are bins 1, 3, ..., 123.
    for (int bin = periods; 2 * bin < windowSamples; bin += 2 * periods) {
        const auto input = coefficient(vref, windowSamples, bin);
        if (std::abs(input) < kWeakestHarmonic * fundamental) {
            continue;
        }
        // The complex ratio of output to input gives the gain as its magnitude and the phase as
        // its angle.
        const auto ratio = coefficient(vfdb, windowSamples, bin) / input;
        points.push_back({bin * resolution, decibels(std::abs(ratio)),
                          std::arg(ratio) * 180 / std::numbers::pi});
    }
    unwrap(points);
    return points;
}

std::vector<ResponsePoint> modelResponse(const Plant& plant, const LoopGains& gains,
                                         const std::vector<double>& hz) {
    std::vector<ResponsePoint> points;
    for (double f : hz) {
        // The model is unwrapped just like the measurement, so the two phase curves can be
        // compared.
        const auto t = closedLoopAt(plant, gains, f);
        points.push_back({f, decibels(std::abs(t)), std::arg(t) * 180 / std::numbers::pi});
    }
    unwrap(points);
    return points;
}

// Only the first downward crossing counts, and the points must rise in frequency. With -2 dB at
// 100 Hz and -4 dB at 200 Hz, share = 0.505 and the result is 100 x 2^0.505, about 142 Hz.
std::optional<double> bandwidthHz(const std::vector<ResponsePoint>& points) {
    const double limit = decibels(kHalfPower);
    for (std::size_t i = 1; i < points.size(); ++i) {
        const auto& p = points[i - 1];
        const auto& q = points[i];
        if (p.gainDb >= limit && q.gainDb < limit) {
            const double share = (p.gainDb - limit) / (p.gainDb - q.gainDb);
            return p.hz * std::pow(q.hz / p.hz, share);
        }
    }
    return std::nullopt;
}

double peakingDb(const std::vector<ResponsePoint>& points) {
    // Starting at 0 keeps gains below 0 dB from lowering the result.
    double peak = 0;
    for (const auto& p : points) {
        peak = std::max(peak, p.gainDb);
    }
    return peak;
}

std::string responseCsv(const std::vector<ResponsePoint>& measured,
                        const std::vector<ResponsePoint>& model) {
    std::string out = "frequency (Hz),gain (dB),phase (deg),model gain (dB),model phase (deg)\n";
    // Rows are paired by index, not by frequency, so the model must be evaluated at the measured
    // frequencies.
    for (std::size_t i = 0; i < measured.size(); ++i) {
        const auto& p = measured[i];
        out += number(p.hz) + "," + number(p.gainDb) + "," + number(p.phaseDeg) + ",";
        if (i < model.size()) {
            out += number(model[i].gainDb) + "," + number(model[i].phaseDeg);
        } else {
            // The line already ends in a comma, so this one comma leaves both model columns empty.
            out += ",";
        }
        out += "\n";
    }
    return out;
}

} // namespace pellam::tuning
