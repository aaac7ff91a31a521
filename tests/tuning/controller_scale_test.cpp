/*
 * Checks learnControllerScale against synthetic-axis traces whose PI law and gains are known. For
 * each good case the learned scale must equal the axis gain divided by the register gain, with a
 * small residual and one sample of delay. Traces that break the fit's conditions must come back as
 * the expected Refusal.
 */
#include <gtest/gtest.h>

#include <variant>

#include "synthetic_axis.h"
#include "tuning/controller_scale.h"

namespace pellam::tuning {
namespace {

using testing::runAxis;
using testing::SyntheticAxis;

TEST(ControllerScale, LearnsTheGainsScaleFromTheLoopsOutput) {
    struct Case {
        const char* name;
        SyntheticAxis axis;
        RegisterGains gains;
        double tolerance; // share
    } cases[] = {
        // The simulated drive's scale: KpV / 100 and KiV x 100.
        {"defaults", {.kp = 10, .ki = 5000}, {1000, 50, 0}, 0.02},
        {"stiff", {.kp = 20, .ki = 2000, .amplitude = 150}, {2000, 20, 0}, 0.02},
        // Another drive's scale: KpV / 8 and KiV x 3.
        {"other scale", {.kp = 50, .ki = 3000, .amplitude = 50}, {400, 1000, 0}, 0.02},
        // Briefly at the limit, where the drive holds its integral.
        {"touching the limit", {.kp = 20, .ki = 2000, .amplitude = 200}, {2000, 20, 0}, 0.03},
        {"noisy speed",
         {.kp = 10, .ki = 5000, .amplitude = 300, .speedNoise = 3},
         {1000, 50, 0},
         0.05},
    };
    // The step's first error is about twice the amplitude. In "touching the limit", kp 20 x 400 =
    // 8000 is over the 7500 limit, while in "stiff" 20 x 300 = 6000 stays under it. The limited
    // case is given the wider tolerance.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto result = learnControllerScale(runAxis(c.axis), c.gains, c.axis.currentLimit);
        const auto* s = std::get_if<ControllerScale>(&result);
        ASSERT_NE(s, nullptr) << static_cast<int>(std::get<Refusal>(result));
        // For "defaults", kp 10 / KpV 1000 = 0.01 and ki 5000 / KiV 50 = 100. For "other scale",
        // 50 / 400 = 0.125 and 3000 / 1000 = 3.
        const double kp = c.axis.kp / c.gains.kpv;
        const double ki = c.axis.ki / c.gains.kiv;
        EXPECT_NEAR(s->kp, kp, c.tolerance * kp);
        EXPECT_NEAR(s->ki, ki, c.tolerance * ki);
        EXPECT_LE(s->residualShare, kPiResidualShare);
        EXPECT_EQ(s->delaySamples, 1); // the synthetic loop acts on the sample before
    }
}

TEST(ControllerScale, RefusesALoopThatIsNotPi) {
    // A loop whose output grows with the square of the error fits no PI law.
    auto squared = runAxis({});
    // IqREF is recomputed with a square law on the same error the synthetic PI uses, reference
    // minus the speed of the sample before. vref and vfdb stay as simulated.
    for (std::size_t k = 1; k < squared.iqref.size(); ++k) {
        const double e = squared.vref[k] - squared.vfdb[k - 1];
        squared.iqref[k] = 0.05 * e * std::abs(e);
    }
    const auto flat = [] {
        auto t = runAxis({});
        std::fill(t.vref.begin(), t.vref.end(), 200.0);
        return t;
    }();
    struct Case {
        const char* name;
        AxisTrace trace;
        RegisterGains gains;
        double currentLimit;
        Refusal expected;
    } cases[] = {
        {"squared error", squared, {1000, 50, 0}, 7500, Refusal::notPiForm},
        {"KiV 0", runAxis({}), {1000, 0, 0}, 7500, Refusal::gainZero},
        {"no edge", flat, {1000, 50, 0}, 7500, Refusal::noEdge},
        {"current at its limit",
         runAxis({.amplitude = 3000, .currentLimit = 2000}),
         {1000, 50, 0},
         2000,
         Refusal::currentAtLimit},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto result = learnControllerScale(c.trace, c.gains, c.currentLimit);
        ASSERT_TRUE(std::holds_alternative<Refusal>(result));
        EXPECT_EQ(std::get<Refusal>(result), c.expected);
    }
}

} // namespace
} // namespace pellam::tuning
