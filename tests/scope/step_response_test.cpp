// Step-response figures against sampled second-order responses whose figures follow from
// the closed-form response, a noisy one, the drive's square-wave step test, and traces
// that hold no step.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <random>
#include <vector>

#include "scope/step_response.h"

namespace pellam::scope {
namespace {

constexpr std::size_t kSamples = 251;
constexpr double kPeriodUs = 800;
constexpr std::size_t kJump = 20;
constexpr double kFrom = -1000;
constexpr double kTo = 1000;
constexpr double kOmega = 0.15; // natural frequency, radians per sample

// The unit-step response of a second-order loop at time t (samples).
double unitStep(double damping, double t) {
    const double decay = std::exp(-damping * kOmega * t);
    if (damping >= 1) {
        return 1 - (1 + kOmega * t) * decay;
    }
    const double root = std::sqrt(1 - damping * damping);
    const double wd = kOmega * root;
    return 1 - decay * (std::cos(wd * t) + damping / root * std::sin(wd * t));
}

// First time the response reaches `level`, by bisection before its peak.
double firstReaching(double damping, double level) {
    double lo = 0;
    double hi =
        damping < 1 ? std::numbers::pi / (kOmega * std::sqrt(1 - damping * damping)) : 200.0;
    for (int i = 0; i < 100; ++i) {
        const double mid = (lo + hi) / 2;
        (unitStep(damping, mid) < level ? lo : hi) = mid;
    }
    return lo;
}

// Last time the response is 2 % away from 1, scanned back finely from far out.
double settlingTime(double damping) {
    for (double t = 230; t > 0; t -= 1e-3) {
        if (std::abs(unitStep(damping, t) - 1) > 0.02) {
            return t;
        }
    }
    return 0;
}

double overshootPercent(double damping) {
    return damping < 1
               ? 100 * std::exp(-std::numbers::pi * damping / std::sqrt(1 - damping * damping))
               : 0;
}

struct Trace {
    std::vector<std::int32_t> reference;
    std::vector<std::int32_t> feedback;
};

// A step from kFrom to kTo at kJump; the feedback follows with `gain` of the step and
// uniform noise of `noise` times the step's size.
Trace sampledStep(double damping, double gain = 1, double noise = 0) {
    std::mt19937 random(7);
    std::uniform_real_distribution<double> spread(-noise, noise);
    Trace trace;
    for (std::size_t i = 0; i < kSamples; ++i) {
        const bool after = i >= kJump;
        const double progress =
            after ? gain * unitStep(damping, static_cast<double>(i - kJump)) : 0;
        trace.reference.push_back(static_cast<std::int32_t>(after ? kTo : kFrom));
        const double value = kFrom + (kTo - kFrom) * (progress + spread(random));
        trace.feedback.push_back(static_cast<std::int32_t>(std::lround(value)));
    }
    return trace;
}

std::optional<StepFigures> figuresOf(const Trace& t) {
    return stepResponseFigures(t.reference, t.feedback, kPeriodUs);
}

struct Damped {
    double damping;
    double noise;
    double timeTolerance;      // samples
    double overshootTolerance; // percentage points
};

class SecondOrder : public ::testing::TestWithParam<Damped> {};

TEST_P(SecondOrder, FiguresMatchTheClosedFormResponse) {
    const Damped c = GetParam();
    const auto figures = figuresOf(sampledStep(c.damping, 1, c.noise));
    ASSERT_TRUE(figures);
    EXPECT_EQ(figures->stepSize, kTo - kFrom);
    EXPECT_EQ(figures->stepTimeUs, kJump * kPeriodUs);
    const double rise = firstReaching(c.damping, 0.9) - firstReaching(c.damping, 0.1);
    ASSERT_TRUE(figures->riseUs);
    EXPECT_NEAR(*figures->riseUs / kPeriodUs, rise, c.timeTolerance);
    EXPECT_NEAR(figures->overshootPercent, overshootPercent(c.damping), c.overshootTolerance);
    ASSERT_TRUE(figures->settleUs);
    EXPECT_NEAR(*figures->settleUs / kPeriodUs, settlingTime(c.damping), c.timeTolerance);
    EXPECT_NEAR(figures->steadyStateError, 0, 2 + c.noise * (kTo - kFrom));
}

INSTANTIATE_TEST_SUITE_P(Damping, SecondOrder,
                         ::testing::Values(Damped{0.3, 0, 0.25, 0.3}, Damped{0.5, 0, 0.25, 0.3},
                                           Damped{0.7, 0, 0.25, 0.3}, Damped{1.0, 0, 0.25, 0.3},
                                           Damped{0.5, 0.005, 1.5, 1.2}));

TEST(StepResponse, AFeedbackShortOfTheStepGivesItsSteadyStateError) {
    const auto figures = figuresOf(sampledStep(0.7, 0.95));
    ASSERT_TRUE(figures);
    EXPECT_NEAR(figures->steadyStateError, 0.05 * (kTo - kFrom), 2);
    // Rise and overshoot are measured against the feedback's own final value.
    EXPECT_NEAR(figures->overshootPercent, overshootPercent(0.7), 0.3);
}

TEST(StepResponse, AStepDownGivesANegativeSizeAndTheSameTimes) {
    Trace up = sampledStep(0.5);
    Trace down = up;
    for (auto& v : down.reference)
        v = -v;
    for (auto& v : down.feedback)
        v = -v;
    const auto a = figuresOf(up);
    const auto b = figuresOf(down);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(b->stepSize, -(kTo - kFrom));
    EXPECT_DOUBLE_EQ(*a->riseUs, *b->riseUs);
    EXPECT_DOUBLE_EQ(*a->settleUs, *b->settleUs);
    EXPECT_DOUBLE_EQ(a->overshootPercent, b->overshootPercent);
}

// The drive's step test switches between +A and -A; the first whole level is measured and
// a response that has not settled before the next switch has no settling time.
TEST(StepResponse, TheSquareWaveOfTheStepTestIsMeasuredOnItsFirstWholeLevel) {
    Trace t;
    for (std::size_t i = 0; i < kSamples; ++i) {
        const bool high = (i + 25) / 30 % 2 == 1; // switches at 5, 35, 65, ...
        t.reference.push_back(high ? 500 : -500);
        t.feedback.push_back(i < 5 ? -500 : 0); // a feedback stuck half-way
    }
    const auto figures = stepResponseFigures(t.reference, t.feedback, kPeriodUs);
    ASSERT_TRUE(figures);
    EXPECT_EQ(figures->stepSize, 1000);
    EXPECT_EQ(figures->stepTimeUs, 5 * kPeriodUs);
    EXPECT_EQ(figures->steadyStateError, 500);

    Trace slow = sampledStep(0.3);
    for (std::size_t i = 60; i < kSamples; ++i) {
        slow.reference[i] = static_cast<std::int32_t>(kFrom); // next switch before it settles
    }
    const auto unsettled = figuresOf(slow);
    ASSERT_TRUE(unsettled);
    EXPECT_FALSE(unsettled->settleUs);
}

TEST(StepResponse, AFeedbackThatDoesNotMoveHasNoTimes) {
    Trace t = sampledStep(0.7);
    std::fill(t.feedback.begin(), t.feedback.end(), static_cast<std::int32_t>(kFrom));
    const auto figures = figuresOf(t);
    ASSERT_TRUE(figures);
    EXPECT_FALSE(figures->riseUs);
    EXPECT_FALSE(figures->settleUs);
    EXPECT_EQ(figures->overshootPercent, 0);
    EXPECT_EQ(figures->steadyStateError, kTo - kFrom);
}

TEST(StepResponse, TracesWithoutAHeldStepHaveNoFigures) {
    const Trace step = sampledStep(0.7);
    std::vector<std::int32_t> flat(kSamples, 300);
    std::vector<std::int32_t> ramp;
    std::vector<std::int32_t> lateJump(kSamples, 0);
    std::vector<std::int32_t> jumpThenDrift(kSamples, 0);
    std::vector<std::int32_t> sine;
    for (std::size_t i = 0; i < kSamples; ++i) {
        ramp.push_back(static_cast<std::int32_t>(i * 10));
        sine.push_back(
            static_cast<std::int32_t>(std::lround(1000 * std::sin(0.3 * static_cast<double>(i)))));
        lateJump[i] = i >= kSamples - 5 ? 1000 : 0;
        jumpThenDrift[i] = i >= 20 ? 1000 + static_cast<std::int32_t>(i * 5) : 0;
    }
    for (const auto& reference : {flat, ramp, lateJump, jumpThenDrift, sine}) {
        EXPECT_FALSE(stepResponseFigures(reference, step.feedback, kPeriodUs));
    }
    EXPECT_FALSE(stepResponseFigures({}, {}, kPeriodUs));
    EXPECT_FALSE(
        stepResponseFigures(step.reference, std::span(step.feedback).first(100), kPeriodUs));
}

TEST(StepResponse, OnlyAReferenceWithItsOwnFeedbackIsAPair) {
    EXPECT_EQ(referenceOfPair(6, 7), 6); // VREF, VFDB
    EXPECT_EQ(referenceOfPair(7, 6), 6);
    EXPECT_EQ(referenceOfPair(4, 5), 4); // PREF, PFDB
    EXPECT_EQ(referenceOfPair(3, 2), 2); // IqFDB, IqREF
    EXPECT_FALSE(referenceOfPair(6, 5)); // VREF, PFDB
    EXPECT_FALSE(referenceOfPair(6, 6));
    EXPECT_FALSE(referenceOfPair(0, 1));
    EXPECT_FALSE(referenceOfPair(8, 8));
}

} // namespace
} // namespace pellam::scope
