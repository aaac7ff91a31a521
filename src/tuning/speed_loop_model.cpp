// Stepping the identified loop in time, and its transfer function in frequency.
#include "speed_loop_model.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace pellam::tuning {
namespace {

constexpr double kHalfPower = 0.70710678118654752; // -3 dB
constexpr int kScanPointsPerDecade = 200;
constexpr int kPeriodsToRepeat = 4; // square-wave periods stepped before the one returned

// Coulomb friction's sign, built up over the speed that friction alone changes in one step,
// so that the model rests at standstill instead of chattering around it.
double frictionSign(double w, double band) {
    return band > 0 ? std::clamp(w / band, -1.0, 1.0) : (w > 0 ? 1 : (w < 0 ? -1 : 0));
}

} // namespace

std::vector<double> predictStep(const Plant& plant, const LoopGains& gains, double amplitude,
                                double currentLimit, double halfPeriod) {
    const double dt = plant.basePeriod;
    const double lag = plant.currentLag > 0 ? 1 - std::exp(-dt / plant.currentLag) : 1;
    const double band = plant.c * dt;
    const double limit = currentLimit > 0 ? currentLimit : HUGE_VAL;
    // Start steady at -amplitude (the current holding friction, the integral carrying it),
    // then run whole periods of the square wave until the loop repeats itself: a slow
    // integral never reaches that steady value while the test switches.
    double w = -amplitude;
    double iq = plant.a > 0 ? -(plant.b * amplitude + plant.c) / plant.a : 0;
    iq = std::clamp(iq, -limit, limit);
    double integral = iq;
    const auto steps = static_cast<long>(std::lround(halfPeriod / dt));
    std::vector<double> out;
    for (int half = 0; half < 2 * kPeriodsToRepeat; ++half) {
        const double reference = half % 2 == 0 ? amplitude : -amplitude;
        const bool last = half == 2 * kPeriodsToRepeat - 2;
        if (last) {
            out.assign(1, w);
        }
        for (long k = 0; k < steps; ++k) {
            const double error = reference - w;
            const double increment = gains.ki * error * dt;
            const double unlimited = gains.kp * error + integral + increment;
            if (std::abs(unlimited) < limit || (unlimited > 0) != (error > 0)) {
                integral = std::clamp(integral + increment, -limit, limit);
            }
            const double iqRef = std::clamp(gains.kp * error + integral, -limit, limit);
            iq += (iqRef - iq) * lag;
            w += (plant.a * iq - plant.b * w - plant.c * frictionSign(w, band)) * dt;
            if (last) {
                out.push_back(w);
            }
        }
    }
    return out;
}

double overshootPercent(const std::vector<double>& response) {
    if (response.size() < 8) {
        return 0;
    }
    const std::size_t quarter = response.size() / 4;
    double final = 0;
    for (std::size_t i = response.size() - quarter; i < response.size(); ++i) {
        final += response[i];
    }
    final /= static_cast<double>(quarter);
    const double change = final - response.front();
    if (change == 0) {
        return 0;
    }
    double peak = 0;
    for (double v : response) {
        peak = std::max(peak, (v - final) / change);
    }
    return 100 * peak;
}

std::complex<double> closedLoopAt(const Plant& plant, const LoopGains& gains, double hz) {
    using namespace std::complex_literals;
    const std::complex<double> s = 2 * std::numbers::pi * hz * 1i;
    const auto controller = gains.kp + gains.ki / s;
    const auto process =
        plant.a / (s + plant.b) / (1.0 + s * plant.currentLag) * std::exp(-s * plant.basePeriod);
    const auto open = controller * process;
    return open / (1.0 + open);
}

double closedLoopBandwidthHz(const Plant& plant, const LoopGains& gains) {
    const double highest = 0.25 / plant.basePeriod;
    const double step = std::pow(10.0, 1.0 / kScanPointsPerDecade);
    double previousHz = 0.1;
    double previousGain = std::abs(closedLoopAt(plant, gains, previousHz));
    for (double hz = previousHz * step; hz <= highest; hz *= step) {
        const double gain = std::abs(closedLoopAt(plant, gains, hz));
        if (gain < kHalfPower && previousGain >= kHalfPower) {
            // Between the two points, on a log frequency scale.
            const double share = (previousGain - kHalfPower) / (previousGain - gain);
            return previousHz * std::pow(hz / previousHz, share);
        }
        previousHz = hz;
        previousGain = gain;
    }
    return 0;
}

} // namespace pellam::tuning
