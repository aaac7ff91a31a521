#pragma once
// The identified speed loop as a model to predict with: the plant dw/dt = a x Iq - b x w -
// c x sign(w) behind a first-order current loop, under a PI law on the speed error as the
// drive computes it once per base period (from the speed measured in the period before).
// Units: speeds raw, currents in register units, times in seconds, gains in current units
// per raw speed (kp) and per raw speed x second (ki).

#include <complex>
#include <vector>

namespace pellam::tuning {

struct Plant {
    double a = 0;          // raw/s^2 per current unit
    double b = 0;          // 1/s
    double c = 0;          // raw/s^2
    double currentLag = 0; // s, the current loop's time constant
    double basePeriod = 0; // s, the period the drive's loops run at
};

struct LoopGains {
    double kp = 0;
    double ki = 0;
};

// The speed over one upward half-period of the step test (from -amplitude to +amplitude)
// once the test has run for a few periods, one value per base period; element 0 is the last
// sample before the edge. The loop's output
// is limited to currentLimit (0: no limit) and its integral held there, as the drive does.
std::vector<double> predictStep(const Plant& plant, const LoopGains& gains, double amplitude,
                                double currentLimit, double halfPeriod);

// Overshoot of a step response in percent of its change, past the final value (the mean of
// its last quarter), as the step figures measure it; 0 when it does not pass it.
double overshootPercent(const std::vector<double>& response);

// The closed loop's response VFDB / VREF at a frequency (Hz), linear: friction b only.
std::complex<double> closedLoopAt(const Plant& plant, const LoopGains& gains, double hz);

// The closed loop's -3 dB frequency (Hz), scanning up to a quarter of the base rate; 0 when
// the gain stays above -3 dB that far.
double closedLoopBandwidthHz(const Plant& plant, const LoopGains& gains);

} // namespace pellam::tuning
