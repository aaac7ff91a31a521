// The gain design: a bisection on the integral gain for the overshoot inside a few
// corrections of the proportional gain for the bandwidth.
#include "loop_design.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace pellam::tuning {
namespace {

constexpr int kLargestRegister = 32767;
constexpr int kBandwidthRounds = 12;
constexpr double kBandwidthTolerance = 0.01;
constexpr double kBandwidthMiss = 0.2; // farther from the target than this: unreachable
constexpr int kBisections = 30;
constexpr double kSlowestCorner = 0.01;

// Shares of the allowed bandwidth.
constexpr struct {
    Stiffness stiffness;
    double share;
} kStiffnessShares[] = {
    {Stiffness::soft, 0.15},
    {Stiffness::medium, 0.3},
    {Stiffness::stiff, 0.5},
};

double predictedOvershoot(const Plant& plant, const LoopGains& gains, const StepSetting& step) {
    return overshootPercent(
        predictStep(plant, gains, step.amplitude, step.currentLimit, step.halfPeriod));
}

// The integral gain giving the overshoot asked at this proportional gain, its corner ki / kp
// between a hundredth of the bandwidth and the bandwidth (more integral gain overshoots
// more). Nothing when even the least overshoots more: kp is too stiff for the loop's delays.
std::optional<double> integralFor(const Plant& plant, double kp, double overshoot,
                                  const StepSetting& step, double bandwidthRad) {
    double low = kp * bandwidthRad * kSlowestCorner;
    double high = kp * bandwidthRad;
    if (predictedOvershoot(plant, {kp, low}, step) > overshoot) {
        return std::nullopt;
    }
    if (predictedOvershoot(plant, {kp, high}, step) < overshoot) {
        return high;
    }
    for (int i = 0; i < kBisections; ++i) {
        const double mid = std::sqrt(low * high);
        (predictedOvershoot(plant, {kp, mid}, step) < overshoot ? low : high) = mid;
    }
    return std::sqrt(low * high);
}

} // namespace

double overshootForDamping(double damping) {
    if (damping >= 1) {
        return 0;
    }
    damping = std::max(damping, 0.0);
    return 100 * std::exp(-std::numbers::pi * damping / std::sqrt(1 - damping * damping));
}

double allowedBandwidthHz(const Plant& plant) {
    // The phase atan(w tau) + w T grows with w: bisect for 45 degrees.
    const auto phase = [&](double w) {
        return std::atan(w * plant.currentLag) + w * plant.basePeriod;
    };
    double low = 0;
    double high = 1;
    while (phase(high) < std::numbers::pi / 4) {
        high *= 2;
    }
    for (int i = 0; i < 60; ++i) {
        const double mid = (low + high) / 2;
        (phase(mid) < std::numbers::pi / 4 ? low : high) = mid;
    }
    return low / (2 * std::numbers::pi);
}

double bandwidthFor(Stiffness stiffness, const Plant& plant) {
    for (const auto& s : kStiffnessShares) {
        if (s.stiffness == stiffness) {
            return s.share * allowedBandwidthHz(plant);
        }
    }
    return 0;
}

std::variant<Design, Refusal> designGains(const Plant& plant, const ControllerScale& scale,
                                          const ResponseAsked& asked, const StepSetting& step) {
    if (!(plant.a > 0) || !(plant.basePeriod > 0) || !(scale.kp > 0) || !(scale.ki > 0) ||
        !(step.amplitude > 0) || !(step.halfPeriod > 0)) {
        return Refusal::badInput;
    }
    const double target =
        asked.stiffness ? bandwidthFor(*asked.stiffness, plant) : asked.bandwidthHz;
    if (!(target > 0) || target > allowedBandwidthHz(plant)) {
        return Refusal::unreachable;
    }
    const double targetRad = 2 * std::numbers::pi * target;
    double kp = targetRad / plant.a; // a proportional loop's bandwidth on an inertia
    std::optional<LoopGains> found;
    for (int round = 0; round < kBandwidthRounds; ++round) {
        const auto ki = integralFor(plant, kp, asked.overshootPercent, step, targetRad);
        if (!ki) {
            kp *= 0.8; // overshoots without integral gain: too stiff for the delays
            continue;
        }
        found = LoopGains{kp, *ki};
        const double bandwidth = closedLoopBandwidthHz(plant, *found);
        if (!(bandwidth > 0) || std::abs(bandwidth / target - 1) < kBandwidthTolerance) {
            break;
        }
        kp *= target / bandwidth;
    }
    if (!found) {
        return Refusal::unreachable;
    }
    Design d;
    d.gains.kpv = static_cast<int>(std::lround(found->kp / scale.kp));
    d.gains.kiv = static_cast<int>(std::lround(found->ki / scale.ki));
    if (d.gains.kpv < 1 || d.gains.kpv > kLargestRegister || d.gains.kiv < 1 ||
        d.gains.kiv > kLargestRegister) {
        return Refusal::unreachable;
    }
    // Predict with the gains as the registers will hold them.
    const LoopGains written{d.gains.kpv * scale.kp, d.gains.kiv * scale.ki};
    d.targetBandwidthHz = target;
    d.bandwidthHz = closedLoopBandwidthHz(plant, written);
    d.predictedStep =
        predictStep(plant, written, step.amplitude, step.currentLimit, step.halfPeriod);
    d.predictedOvershootPercent = overshootPercent(d.predictedStep);
    if (std::abs(d.bandwidthHz / target - 1) > kBandwidthMiss) {
        return Refusal::unreachable;
    }
    return d;
}

} // namespace pellam::tuning
