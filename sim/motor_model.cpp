// The motor model: a ramped speed command, a first-order motor, a position loop and a
// thermal lag.
#include "motor_model.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace pellam::sim {
namespace {

constexpr double kFullSpeed = 16384;                // raw speed at 3000 rpm
constexpr double kRatedIq = 2500;                   // 100 % in register units
constexpr double kMotorTau = 0.02;                  // s, speed follows the command
constexpr double kCurrentTau = 0.002;               // s, current follows its reference
constexpr double kCoastTau = 0.25;                  // s, speed decay with the stage off
constexpr double kThermalTau = 60;                  // s
constexpr double kUnrampedRate = kFullSpeed / 0.05; // raw/s without a ramp
constexpr double kTorqueAccel = kFullSpeed / 0.1;   // raw/s at rated current, unloaded
constexpr double kFriction = 5;                     // 1/s, viscous loss in torque modes
constexpr double kMaxStep = 0.001;                  // s
constexpr double kMaxSpan = 60;                     // s

double lagFactor(double dt, double tau) {
    return 1 - std::exp(-dt / tau);
}

// Counts per second at a raw speed.
double countsPerSecond(double rawSpeed, const DriveRegisters& regs) {
    const double lines = std::max<int>(regs.get(reg::EncPpr), 1);
    return rawSpeed * 3000.0 / kFullSpeed / 60.0 * lines * 4;
}

double speedLimit(const DriveRegisters& regs) {
    return std::max<double>(std::abs(static_cast<double>(regs.get(reg::VLimit))), 1);
}

double clampAbs(double v, double limit) {
    return std::clamp(v, -limit, limit);
}

double moveToward(double from, double to, double maxStep) {
    return from + clampAbs(to - from, maxStep);
}

// Drive mode 1..7 from bits 0-5 of Con_word: the torque bits first, then speed, then position.
int modeOf(std::int16_t conWord) {
    const int m = conWord & 0x3F;
    if (m & 3) {
        return (m & 3) == 3 ? 7 : 6;
    }
    if (m & 12) {
        return (m & 12) == 12 ? 5 : 4;
    }
    if ((m & 48) == 48) {
        return 3;
    }
    return (m & 48) == 16 ? 2 : 1;
}

double gearRatio(const DriveRegisters& regs) {
    const double num = static_cast<std::uint16_t>(regs.get(reg::GearNum));
    const double den = static_cast<std::uint16_t>(regs.get(reg::GearDen));
    return den == 0 ? 1 : num / den;
}

std::int16_t wire(double v) {
    return static_cast<std::int16_t>(std::clamp(std::lround(v), -32768L, 32767L));
}

} // namespace

MotorModel::MotorModel(std::uint32_t seed) : rng_(seed) {}

void MotorModel::clearPositions() {
    posRef_ = 0;
    posFdb_ = 0;
}

double MotorModel::noise(double amplitude) {
    std::uniform_real_distribution<double> d(-amplitude, amplitude);
    return d(rng_);
}

void MotorModel::advance(double seconds, const DriveRegisters& regs) {
    if (seconds <= 0) {
        return;
    }
    // After a minute unobserved every lag has settled; running longer spans step by step
    // would only cost time.
    seconds = std::min(seconds, kMaxSpan);
    const double steps = std::ceil(seconds / kMaxStep);
    const double dt = seconds / steps;
    for (double i = 0; i < steps; ++i) {
        step(dt, regs);
    }
}

void MotorModel::step(double dt, const DriveRegisters& regs) {
    analogIn_ = 2000 + noise(3);
    const double previousSpeed = speed_;
    if (!running_) {
        speedCmd_ = 0;
        iqRef_ = 0;
        speed_ -= speed_ * lagFactor(dt, kCoastTau);
        if (std::abs(speed_) < 0.5) {
            speed_ = 0;
        }
    } else {
        switch (modeOf(regs.get(reg::ConWord))) {
        case 1: // external pulses: none arrive, the reference stands still
            stepPositionMode(dt, posRef_, regs);
            break;
        case 2:
            stepPositionMode(dt, regs.get(reg::PosSet) * gearRatio(regs), regs);
            break;
        case 3:
            stepPositionMode(dt, analogInput() * gearRatio(regs), regs);
            break;
        case 4:
            stepSpeedMode(dt, regs.get(reg::SpeedSet), regs);
            break;
        case 5:
            stepSpeedMode(dt, analogInput(), regs);
            break;
        case 6:
            stepTorqueMode(dt, regs.get(reg::IqSet), regs);
            break;
        default:
            stepTorqueMode(dt, analogInput() * kRatedIq / kFullSpeed, regs);
            break;
        }
    }
    if (running_ && modeOf(regs.get(reg::ConWord)) < 6) {
        // Current: what the acceleration takes plus the friction of a turning shaft.
        const double accel = (speed_ - previousSpeed) / dt;
        const double turning = speed_ == 0 ? 0 : (speed_ > 0 ? 1 : -1);
        const double friction = kRatedIq * (0.05 * turning + 0.15 * speed_ / kFullSpeed);
        const double iq = kRatedIq * accel / kTorqueAccel + friction;
        iqRef_ = clampAbs(iq, std::abs(static_cast<double>(regs.get(reg::ILimit))));
    }
    iqFdb_ += (iqRef_ - iqFdb_) * lagFactor(dt, kCurrentTau);
    posFdb_ += countsPerSecond(speed_, regs) * dt;
    if (!running_) {
        posRef_ = posFdb_; // a disabled drive's reference follows the shaft
    }
    const double load = iqFdb_ / kRatedIq;
    temperature_ += (30 + 20 * load * load - temperature_) * lagFactor(dt, kThermalTau);
}

void MotorModel::stepSpeedMode(double dt, double target, const DriveRegisters& regs) {
    target = clampAbs(target, speedLimit(regs));
    double rate = kUnrampedRate;
    if (regs.get(reg::ConWord) & 0x80) {
        // Ramp on: acceleration (high byte) or deceleration (low byte) in 10 ms per full speed.
        const auto ramps = static_cast<std::uint16_t>(regs.get(reg::SpdRamps));
        const bool speedingUp = std::abs(target) > std::abs(speedCmd_);
        const int units = std::max(1, speedingUp ? ramps >> 8 : ramps & 0xFF);
        rate = kFullSpeed / (units * 0.01);
    }
    speedCmd_ = moveToward(speedCmd_, target, rate * dt);
    speed_ += (speedCmd_ - speed_) * lagFactor(dt, kMotorTau);
    posRef_ += countsPerSecond(speedCmd_, regs) * dt;
}

void MotorModel::stepPositionMode(double dt, double target, const DriveRegisters& regs) {
    // The reference travels to the target at the speed limit; the loop gain KpP / 10 per
    // second turns the following error into a speed command.
    const double vmax = countsPerSecond(speedLimit(regs), regs);
    posRef_ = moveToward(posRef_, target, vmax * dt);
    const double gain = std::max<int>(regs.get(reg::KpP), 0) / 10.0;
    const double wanted = gain * (posRef_ - posFdb_) / countsPerSecond(1, regs);
    speedCmd_ = moveToward(speedCmd_, clampAbs(wanted, speedLimit(regs)), kUnrampedRate * dt);
    speed_ += (speedCmd_ - speed_) * lagFactor(dt, kMotorTau);
}

void MotorModel::stepTorqueMode(double dt, double iqTarget, const DriveRegisters& regs) {
    iqRef_ = clampAbs(iqTarget, std::abs(static_cast<double>(regs.get(reg::ILimit))));
    const double accel = iqFdb_ / kRatedIq * kTorqueAccel - kFriction * speed_;
    speed_ = clampAbs(speed_ + accel * dt, speedLimit(regs));
    speedCmd_ = speed_;
    posRef_ = posFdb_;
}

StatusValues MotorModel::status(const DriveRegisters& regs, std::uint16_t alarmBits) {
    StatusValues s;
    s.statusWord = static_cast<std::int16_t>((running_ ? 1 : 0) | (alarmBits & 0x7E));
    const double nominal = regs.get(reg::RatedVoltage) == 1 ? 540 : 310;
    s.busVoltage = wire(nominal + noise(2));
    const double amps = std::abs(iqFdb_) / kRatedIq * regs.get(reg::RatedCurrent) / 10.0;
    s.current = wire(amps * 100);
    s.temperature = wire(temperature_);
    s.speed = wire(speed_ + (running_ ? noise(2) : 0));
    s.positionRef = static_cast<std::int32_t>(std::llround(posRef_));
    s.positionFdb = static_cast<std::int32_t>(std::llround(posFdb_));
    s.analogInput = wire(analogIn_);
    return s;
}

std::int16_t MotorModel::signal(int channelCode, const DriveRegisters& regs) {
    const double lines = std::max<int>(regs.get(reg::EncPpr), 1);
    const double theta = posFdb_ / (lines * 4) * regs.get(reg::EncPoles) * 2 * std::numbers::pi;
    const auto low16 = [](double counts) {
        return static_cast<std::int16_t>(static_cast<std::uint16_t>(std::llround(counts)));
    };
    switch (channelCode) {
    case 0x0:
        return wire(-iqFdb_ * std::sin(theta) + noise(4));
    case 0x1:
        return wire(-iqFdb_ * std::sin(theta - 2 * std::numbers::pi / 3) + noise(4));
    case 0x3:
        return wire(iqRef_);
    case 0x5:
        return wire(iqFdb_ + noise(4));
    case 0x8:
        return low16(posRef_);
    case 0x9:
        return low16(posFdb_);
    case 0xB:
        return wire(speedCmd_);
    case 0xC:
        return wire(speed_);
    case 0xE:
        return wire(analogIn_);
    default:
        return 0;
    }
}

} // namespace pellam::sim
