/*
 * Tests gain design on the simulated drive's scale. designGains must meet the asked overshoot and
 * bandwidth in its own prediction, and again on the synthetic axis, whose model is separate from
 * the design's. The bandwidth allowed by the current loop's lag and the sample delay is checked,
 * along with the stiffness levels below it, the damping-to-overshoot law and the refusals.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <variant>

#include "synthetic_axis.h"
#include "tuning/loop_design.h"

namespace pellam::tuning {
namespace {

using testing::runAxis;
using testing::SyntheticAxis;

// The simulated drive's scale: KpV / 100 and KiV x 100.
constexpr ControllerScale kScale{.kp = 0.01, .ki = 100};

// Overshoot of the first whole upward half-period of a synthetic run, past its final value
// (the mean of the half-period's last quarter), in percent of the change.
double measuredOvershoot(const AxisTrace& t) {
    // The edges index vref. One where vref is negative starts a downward half-period and is passed
    // over.
    const auto edges = referenceEdges(t.vref);
    for (std::size_t e = 0; e + 1 < edges.size(); ++e) {
        if (t.vref[edges[e]] < 0) {
            continue;
        }
        // Starting one sample before the edge keeps the level the speed rose from. The slice ends
        // where the reference turns down again.
        const auto from = edges[e] - 1;
        const auto to = edges[e + 1];
        const std::vector<double> half(t.vfdb.begin() + static_cast<std::ptrdiff_t>(from),
                                       t.vfdb.begin() + static_cast<std::ptrdiff_t>(to));
        return overshootPercent(half);
    }
    ADD_FAILURE() << "no whole upward half-period";
    return 0;
}

TEST(LoopDesign, GivesTheOvershootAskedOnTheAxis) {
    struct Case {
        const char* name;
        Plant plant;
        ResponseAsked asked;
        double amplitude; // small enough to keep the current off its limit
    } cases[] = {
        {"motor alone, medium", {65.536, 2, 8192, 0.25e-3, 80e-6}, {Stiffness::medium}, 300},
        {"load 10x, stiff",
         {65.536 / 11, 2.0 / 11, 8192.0 / 11, 0.25e-3, 80e-6},
         {Stiffness::stiff},
         10},
        {"load 0.2x, soft, high friction",
         {65.536 / 1.2, 8, 20000, 0.25e-3, 80e-6},
         {Stiffness::soft},
         300},
        {"80 Hz with 10 %", {65.536 / 3, 1, 4000, 0.4e-3, 80e-6}, {std::nullopt, 80, 10}, 100},
    };
    for (const auto& c : cases) {
        // A 16 ms half-period is 200 samples of 80 us.
        const StepSetting step{.amplitude = c.amplitude, .halfPeriod = 16e-3, .currentLimit = 7500};
        SCOPED_TRACE(c.name);
        // The design's register gains are turned back into axis gains through kScale (KpV x 0.01,
        // KiV x 100) before the axis runs.
        const auto result = designGains(c.plant, kScale, c.asked, step);
        const auto* d = std::get_if<Design>(&result);
        ASSERT_NE(d, nullptr) << static_cast<int>(std::get<Refusal>(result));
        // Whole register units move the overshoot a little off the one asked.
        EXPECT_NEAR(d->predictedOvershootPercent, c.asked.overshootPercent, 1);
        EXPECT_NEAR(d->bandwidthHz, d->targetBandwidthHz, 0.2 * d->targetBandwidthHz);
        // The gains on an axis stepped apart from the design's own model.
        const auto run = runAxis({.a = c.plant.a,
                                  .b = c.plant.b,
                                  .c = c.plant.c,
                                  .currentLag = c.plant.currentLag,
                                  .kp = d->gains.kpv * kScale.kp,
                                  .ki = d->gains.kiv * kScale.ki,
                                  .amplitude = step.amplitude,
                                  .halfPeriod = step.halfPeriod,
                                  .samplePeriod = c.plant.basePeriod},
                                 700);
        // The 700 samples follow a settle of 1200, so edges fall at 200 (down), 400 (up) and 600.
        // The upward half from 400 to 600 is the one measured.
        EXPECT_NEAR(measuredOvershoot(run), c.asked.overshootPercent, 1.5);
    }
}

TEST(LoopDesign, StiffnessIsAShareOfWhatTheDelaysAllow) {
    const Plant plant{65.536, 2, 8192, 0.25e-3, 80e-6};
    // For this plant the solution is about 414 Hz, with w about 2604 rad/s.
    const double allowed = allowedBandwidthHz(plant);
    // 45 degrees from atan(w x 0.25 ms) + w x 80 us.
    const double w = 2 * std::numbers::pi * allowed;
    EXPECT_NEAR(std::atan(w * 0.25e-3) + w * 80e-6, std::numbers::pi / 4, 1e-6);
    EXPECT_LT(bandwidthFor(Stiffness::soft, plant), bandwidthFor(Stiffness::medium, plant));
    EXPECT_LT(bandwidthFor(Stiffness::medium, plant), bandwidthFor(Stiffness::stiff, plant));
    EXPECT_LT(bandwidthFor(Stiffness::stiff, plant), allowed);
}

TEST(LoopDesign, DampingAsOvershoot) {
    const struct {
        double damping;
        double overshoot;
    } cases[] = {{0, 100}, {0.5, 16.303}, {0.69, 5.004}, {1, 0}, {2, 0}};
    for (const auto& c : cases) {
        // The expected values follow 100 x exp(-pi x damping / sqrt(1 - damping^2)): 0.5 gives
        // 16.303 and 0.69 gives 5.004. Damping 0 gives 100, and 1 or more gives 0.
        EXPECT_NEAR(overshootForDamping(c.damping), c.overshoot, 0.01) << c.damping;
    }
}

TEST(LoopDesign, RefusesWhatCannotBeReached) {
    const Plant plant{65.536, 2, 8192, 0.25e-3, 80e-6};
    const StepSetting step{.amplitude = 300, .halfPeriod = 16e-3, .currentLimit = 7500};
    // a, b and c are a thousandth of the motor's, so the same bandwidth needs gains roughly a
    // thousand times larger.
    const Plant heavy{65.536 / 1000, 0.002, 8.192, 0.25e-3, 80e-6};
    struct Case {
        const char* name;
        Plant plant;
        ResponseAsked asked;
    } cases[] = {
        {"beyond the delays", plant, {std::nullopt, 2 * allowedBandwidthHz(plant), 5}},
        {"KpV beyond its register", heavy, {Stiffness::stiff}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both cases, twice the allowed bandwidth and a stiff design on the heavy plant, are
        // expected to come back as unreachable.
        const auto result = designGains(c.plant, kScale, c.asked, step);
        ASSERT_TRUE(std::holds_alternative<Refusal>(result));
        EXPECT_EQ(std::get<Refusal>(result), Refusal::unreachable);
    }
}

} // namespace
} // namespace pellam::tuning
