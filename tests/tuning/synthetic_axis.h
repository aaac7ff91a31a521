#pragma once
// A speed loop on an axis with known mechanics and gains, for the tuning tests: the plant
// dw/dt = a x Iq - b x w - c x sign(w) stepped finely between samples, a first-order current
// loop, and a PI law computed once per sample from the speed measured at the sample before,
// under a square-wave reference. Written apart from the code under test, so that a fault in
// its model does not cancel out.

#include <algorithm>
#include <cmath>
#include <random>

#include "tuning/axis_trace.h"

namespace pellam::tuning::testing {

struct SyntheticAxis {
    double a = 65.536, b = 2, c = 8192; // raw/s^2 per current unit, 1/s, raw/s^2
    double currentLag = 0.25e-3;        // s
    double kp = 10, ki = 5000;          // current units per raw, per raw x s
    double amplitude = 200;             // raw
    double halfPeriod = 8e-3;           // s
    double samplePeriod = 80e-6;        // s
    double currentLimit = 7500;
    double speedNoise = 0;   // standard deviation, raw
    double currentNoise = 0; // standard deviation, current units
    unsigned seed = 1;
};

inline AxisTrace runAxis(const SyntheticAxis& s, int samples = 251) {
    constexpr int kSubsteps = 16;
    const double h = s.samplePeriod / kSubsteps;
    const double lag = 1 - std::exp(-h / s.currentLag);
    std::mt19937 rng(s.seed);
    std::normal_distribution<double> speedNoise(0, s.speedNoise > 0 ? s.speedNoise : 1);
    std::normal_distribution<double> currentNoise(0, s.currentNoise > 0 ? s.currentNoise : 1);
    double w = 0, iq = 0, integral = 0, iqRef = 0, measured = 0;
    AxisTrace t;
    t.samplePeriod = s.samplePeriod;
    // Three whole periods first, so the window sees the loop's periodic state.
    const long settle = std::lround(6 * s.halfPeriod / s.samplePeriod);
    for (long k = 0; k < settle + samples; ++k) {
        const double time = static_cast<double>(k) * s.samplePeriod;
        const double ref = static_cast<long>(std::floor(time / s.halfPeriod)) % 2 == 0
                               ? s.amplitude
                               : -s.amplitude;
        const double error = ref - measured;
        const double unlimited = s.kp * error + integral + s.ki * error * s.samplePeriod;
        if (std::abs(unlimited) < s.currentLimit || (unlimited > 0) != (error > 0)) {
            integral += s.ki * error * s.samplePeriod;
        }
        iqRef = std::clamp(s.kp * error + integral, -s.currentLimit, s.currentLimit);
        for (int j = 0; j < kSubsteps; ++j) {
            iq += (iqRef - iq) * lag;
            const double dry = std::clamp(w / 5, -1.0, 1.0);
            w += (s.a * iq - s.b * w - s.c * dry) * h;
        }
        measured = w + (s.speedNoise > 0 ? speedNoise(rng) : 0);
        if (k >= settle) {
            t.vref.push_back(ref);
            t.vfdb.push_back(measured);
            t.iqref.push_back(iqRef);
            t.iqfdb.push_back(iq + (s.currentNoise > 0 ? currentNoise(rng) : 0));
        }
    }
    return t;
}

} // namespace pellam::tuning::testing
