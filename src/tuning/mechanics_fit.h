#pragma once
// The axis's mechanics from a step-test capture: a least-squares fit of
//
//     dw/dt = a x Iq - b x w - c x sign(w)
//
// to the measured speed w (VFDB, raw) with the current Iq (IqFDB, or IqREF when the capture
// lacks IqFDB), in the drive's units. The fit compares the speed's change over short windows
// with the integrals of the three terms over the same windows, which averages the speed's
// noise over the window instead of differentiating it.
//
// It refuses, with the reason (refusal.h), when the data cannot carry it: no edge of the
// reference, too few samples in the response after the edges, the current at its limit for
// more than a tenth of the window (the current then hardly varies, and a and c cannot be told
// apart), or too much noise (the fit explains less than 90 % of the speed's changes).

#include <optional>
#include <variant>

#include "axis_trace.h"
#include "refusal.h"

namespace pellam::tuning {

struct Mechanics {
    double a = 0;           // raw/s^2 per current unit: the torque constant over the inertia
    double b = 0;           // 1/s: viscous friction over the inertia
    double c = 0;           // raw/s^2: Coulomb friction over the inertia
    double rSquared = 0;    // share of the speed's changes the fit explains
    double residualRms = 0; // raw speed, over one fitting window
    int windowSamples = 0;  // samples per fitting window
    bool fromCurrentReference = false; // IqREF stood in for IqFDB
    // The current loop's time constant, when the capture holds both IqREF and IqFDB.
    std::optional<double> currentLagSeconds{};

    // The inertia in the drive's units: the time the rated current (2500) takes to bring the
    // axis from standstill to 3000 rpm (16384) without friction.
    double ratedAccelerationSeconds() const;
};

// `currentLimit` is ILimit in current units (0: unknown, not checked).
std::variant<Mechanics, Refusal> fitMechanics(const AxisTrace& trace, double currentLimit);

} // namespace pellam::tuning
