/*
 * Tests fitMechanics on synthetic-axis traces. The fitted a must match the axis within each case's
 * share, with R squared above 0.9. c and the current lag are also checked when IqFDB is present.
 * Traces the fit cannot use must return the expected Refusal, and ratedAccelerationSeconds is
 * checked on two values of a.
 */
#include <gtest/gtest.h>

#include <variant>

#include "synthetic_axis.h"
#include "tuning/mechanics_fit.h"

namespace pellam::tuning {
namespace {

using testing::runAxis;
using testing::SyntheticAxis;

TEST(MechanicsFit, FindsTheAxisItWasGiven) {
    struct Case {
        const char* name;
        SyntheticAxis axis;
        bool currentReference; // IqREF only, no IqFDB
        double tolerance;      // share, for a
    } cases[] = {
        {"motor alone", {}, false, 0.03},
        {"load 5x",
         {.a = 65.536 / 6, .b = 2.0 / 6, .c = 8192.0 / 6, .kp = 60, .ki = 30000, .amplitude = 50},
         false,
         0.03},
        {"load 0.2x, high friction",
         {.a = 65.536 / 1.2, .b = 8, .c = 0.15 * 163840 / 1.2, .kp = 12, .ki = 6000},
         false,
         0.03},
        {"noisy speed and current",
         {.amplitude = 400, .speedNoise = 3, .currentNoise = 4},
         false,
         0.06},
        {"from IqREF", {}, true, 0.06},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto trace = runAxis(c.axis);
        if (c.currentReference) {
            // An empty iqfdb leaves only IqREF, and the result must then report
            // fromCurrentReference.
            trace.iqfdb.clear();
        }
        const auto result = fitMechanics(trace, c.axis.currentLimit);
        const auto* m = std::get_if<Mechanics>(&result);
        ASSERT_NE(m, nullptr) << static_cast<int>(std::get<Refusal>(result));
        EXPECT_NEAR(m->a, c.axis.a, c.tolerance * c.axis.a);
        EXPECT_GT(m->rSquared, 0.9);
        EXPECT_EQ(m->fromCurrentReference, c.currentReference);
        if (!c.currentReference) { // IqREF leads the torque by the current loop's lag
            // c and the lag get 25 %, wider than the tolerance on a.
            EXPECT_NEAR(m->c, c.axis.c, 0.25 * c.axis.c);
            ASSERT_TRUE(m->currentLagSeconds.has_value());
            EXPECT_NEAR(*m->currentLagSeconds, c.axis.currentLag, 0.25 * c.axis.currentLag);
        }
    }
}

TEST(MechanicsFit, TheInertiaInTheDrivesUnits) {
    // Rated current (2500) at 65.536 raw/s^2 per unit: 3000 rpm (16384) in 0.1 s.
    EXPECT_NEAR(Mechanics{.a = 65.536}.ratedAccelerationSeconds(), 0.1, 1e-12);
    // A sixth of the acceleration, as with a load five times the motor's inertia, takes six times
    // as long: 0.6 s.
    EXPECT_NEAR(Mechanics{.a = 65.536 / 6}.ratedAccelerationSeconds(), 0.6, 1e-12);
}

TEST(MechanicsFit, RefusesWhatTheDataCannotCarry) {
    const auto flat = [] {
        auto t = runAxis({});
        std::fill(t.vref.begin(), t.vref.end(), 200.0);
        return t;
    }();
    // The window starts at an edge, which does not count; the next one is three samples
    // before its end.
    const auto lateEdge = runAxis({.halfPeriod = 10e-3}, 128);
    const auto uneven = [] {
        auto t = runAxis({});
        // vfdb ends one sample shorter than the other channels.
        t.vfdb.pop_back();
        return t;
    }();
    struct Case {
        const char* name;
        AxisTrace trace;
        double currentLimit;
        Refusal expected;
    } cases[] = {
        {"flat reference", flat, 7500, Refusal::noEdge},
        {"edge at the end", lateEdge, 7500, Refusal::fewSamples},
        {"current at its limit", runAxis({.amplitude = 3000, .currentLimit = 2000}), 2000,
         Refusal::currentAtLimit},
        {"noise over the response", runAxis({.amplitude = 200, .speedNoise = 50}), 7500,
         Refusal::tooNoisy},
        {"channels of different lengths", uneven, 7500, Refusal::badInput},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // At amplitude 3000 even kp 10 asks far more than the 2000 limit, so the current is
        // clamped. Speed noise of 50 is a quarter of the 200 amplitude.
        const auto result = fitMechanics(c.trace, c.currentLimit);
        ASSERT_TRUE(std::holds_alternative<Refusal>(result));
        EXPECT_EQ(std::get<Refusal>(result), c.expected);
    }
}

} // namespace
} // namespace pellam::tuning
