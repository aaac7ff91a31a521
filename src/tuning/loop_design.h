#pragma once
// Speed-loop gains for the response asked: "soft", "medium" or "stiff" (a share of the
// bandwidth the base period and the current loop allow), or a bandwidth in Hz; with an
// overshoot (5 % unless asked otherwise, or one given as a damping ratio). The gains come in
// the drive's register units through the learned scale; the predicted step beside them.
//
// The design steps the identified loop (speed_loop_model.h) through the step test's own
// half-period: the integral gain is the one whose predicted overshoot is the one asked, and
// the proportional gain is adjusted until the linear closed loop's -3 dB frequency is the
// bandwidth asked. It refuses (Refusal::unreachable) when no such gains exist or they do not
// fit the registers (1 to 32767).

#include <optional>
#include <variant>
#include <vector>

#include "controller_scale.h"
#include "refusal.h"
#include "speed_loop_model.h"

namespace pellam::tuning {

enum class Stiffness { soft, medium, stiff };

struct ResponseAsked {
    std::optional<Stiffness> stiffness{}; // taken when set
    double bandwidthHz = 0;               // otherwise this
    double overshootPercent = 5;
};

// The step test the prediction runs, as it will run on the drive.
struct StepSetting {
    double amplitude = 0;    // raw speed
    double halfPeriod = 0;   // s, the switching time
    double currentLimit = 0; // ILimit, current units (0: none)
};

struct Design {
    RegisterGains gains{}; // KpV, KiV; KdV 0
    double targetBandwidthHz = 0;
    double bandwidthHz = 0;               // the model's -3 dB frequency with these gains
    double predictedOvershootPercent = 0; // as the step figures measure it
    std::vector<double> predictedStep{};  // one value per base period (speed_loop_model.h)
};

// The overshoot of a second-order step with this damping ratio, in percent (0 from 1 on).
double overshootForDamping(double damping);

// The highest bandwidth the loop's delays allow: where the current loop's lag and one base
// period of delay turn the phase by 45 degrees.
double allowedBandwidthHz(const Plant& plant);

// The bandwidth a stiffness asks for.
double bandwidthFor(Stiffness stiffness, const Plant& plant);

std::variant<Design, Refusal> designGains(const Plant& plant, const ControllerScale& scale,
                                          const ResponseAsked& asked, const StepSetting& step);

} // namespace pellam::tuning
