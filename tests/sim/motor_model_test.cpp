#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "drive_registers.h"
#include "motor_model.h"

namespace pellam::sim {
namespace {

using namespace std::chrono_literals;

constexpr double kDt = 80e-6;

// VFDB, one sample per base period, under a constant current set-point (torque mode 6).
std::vector<double> torqueRun(const Axis& axis, std::int16_t current, int periods,
                              std::uint32_t seed = 1) {
    MotorModel model(80us, seed, axis);
    DriveRegisters regs;
    regs.set(reg::ConWord, 0x0001); // mode 6: current set-point from the PC
    regs.set(reg::IqSet, current);
    model.setRunning(true);
    std::vector<double> speeds;
    for (int i = 0; i < periods; ++i) {
        model.advancePeriods(1, regs);
        speeds.push_back(model.signal(channel::SpeedFdb, regs));
    }
    return speeds;
}

// The documented a, b and c are what the motor does: the acceleration between 5 and 10 ms of
// a current step, less friction at the speed half-way, over the current.
TEST(MotorModel, TheAxisMovesAsItsTrueValuesSay) {
    const struct {
        const char* name;
        Axis axis;
        double a; // raw/s^2 per current unit, as documented
    } cases[] = {
        {"defaults", {}, 65.536},
        {"load 5x", {.inertiaRatio = 5}, 65.536 / 6},
        {"load 0.2x, more friction",
         {.inertiaRatio = 0.2, .viscousFriction = 0.5, .coulombFriction = 0.1},
         65.536 / 1.2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const AxisPlant plant = plantOf(c.axis);
        EXPECT_NEAR(plant.a, c.a, 1e-9);
        const double current = 1000;
        const auto w = torqueRun(c.axis, static_cast<std::int16_t>(current), 126);
        const double slope = (w[124] - w[62]) / (62 * kDt);
        const double middle = w[93];
        const double a = (slope + plant.b * middle + plant.c) / current;
        EXPECT_NEAR(a, c.a, 0.02 * c.a);
    }
}

TEST(MotorModel, SpeedNoiseAndQuantumAreSeededAndRepeatable) {
    const Axis noisy{.speedQuantum = 4, .speedNoise = 3};
    const auto first = torqueRun(noisy, 300, 200, 7);
    EXPECT_EQ(first, torqueRun(noisy, 300, 200, 7));
    EXPECT_NE(first, torqueRun(noisy, 300, 200, 8));
    for (double v : first) {
        EXPECT_EQ(static_cast<long>(v) % 4, 0) << v;
    }
    // Without noise the speed is smooth: it never falls while the current accelerates it.
    const auto quiet = torqueRun({}, 300, 200);
    for (std::size_t i = 1; i < quiet.size(); ++i) {
        EXPECT_GE(quiet[i], quiet[i - 1]);
    }
}

TEST(MotorModel, ALoadOnASpringRingsAtItsResonance) {
    // Motor and load alike (ratio 1) at 200 Hz, little damping: after a current step the
    // motor's speed swings around the rigid ramp with a 5 ms period.
    const auto w =
        torqueRun({.inertiaRatio = 1, .resonanceHz = 200, .resonanceDamping = 0.01}, 1000, 250);
    const auto rigid = torqueRun({.inertiaRatio = 1}, 1000, 250);
    std::vector<int> upCrossings;
    for (std::size_t i = 1; i < w.size(); ++i) {
        if (w[i - 1] - rigid[i - 1] < 0 && w[i] - rigid[i] >= 0) {
            upCrossings.push_back(static_cast<int>(i));
        }
    }
    ASSERT_GE(upCrossings.size(), 3u);
    const double period = (upCrossings.back() - upCrossings.front()) * kDt /
                          static_cast<double>(upCrossings.size() - 1);
    EXPECT_NEAR(period, 1.0 / 200, 0.1 / 200);
}

TEST(MotorModel, RefusesAnAxisItCannotSimulate) {
    EXPECT_FALSE(axisProblem({}).has_value());
    EXPECT_FALSE(axisProblem({.inertiaRatio = 2, .resonanceHz = 300}).has_value());
    EXPECT_TRUE(axisProblem({.resonanceHz = 300}).has_value()) << "a resonance needs a load";
    EXPECT_TRUE(axisProblem({.coulombFriction = -0.1}).has_value());
    EXPECT_TRUE(axisProblem({.inertiaRatio = 1, .resonanceHz = 5000}).has_value());
}

} // namespace
} // namespace pellam::sim
