#pragma once
// The scale of the drive's speed-loop gains. KpV and KiV are register values whose meaning in
// current per speed error is not documented; this learns it from a capture of the loop at
// work, taking the loop's output IqREF as
//
//     IqREF[k] = kp x KpV x e[k] + ki x KiV x S[k] + i0 (- kd x KdV x dVFDB/dt)
//
// with e[k] = VREF[k - r] - VFDB[k - f] (raw speed), S the running integral of e (raw x s),
// i0 the integral's value before the window, and r, f delays of 0 to 2 samples (the pair
// that fits best: a drive computes its output from the speed it measured a period before).
// The derivative term is fitted only when KdV is above 0.
//
// The loop fits a PI form when the fit's residual is at most 5 % of IqREF's spread (root mean
// squares); otherwise it refuses (Refusal::notPiForm) and nothing should be proposed. It needs
// an edge of the reference, KpV and KiV above 0, and the current off its limit for at least
// nine tenths of the window. Best taken at cycle 1, where the running sum is the drive's
// integral.

#include <variant>

#include "axis_trace.h"
#include "refusal.h"

namespace pellam::tuning {

// The speed loop's gains in register units, as written to the drive (64, 65, 66).
struct RegisterGains {
    int kpv = 0;
    int kiv = 0;
    int kdv = 0;
};

struct ControllerScale {
    double kp = 0;            // current units per raw speed, per unit of KpV
    double ki = 0;            // current units per raw speed x second, per unit of KiV
    double kd = 0;            // current units per raw/s, per unit of KdV (0 when KdV was 0)
    int delaySamples = 0;     // of the feedback, f above
    double residualShare = 0; // residual rms over IqREF's rms spread
};

inline constexpr double kPiResidualShare = 0.05;

std::variant<ControllerScale, Refusal>
learnControllerScale(const AxisTrace& trace, const RegisterGains& gains, double currentLimit);

} // namespace pellam::tuning
