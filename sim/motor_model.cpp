// The motor model: position, speed and current loops over a motor with friction and an
// optional load on a spring, stepped at the drive's base period.
#include "motor_model.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace pellam::sim {
namespace {

constexpr double kFullSpeed = 16384;              // raw speed at 3000 rpm
constexpr double kRatedIq = 2500;                 // 100 % in register units
constexpr double kTorqueAccel = kFullSpeed / 0.1; // raw/s^2 at rated current, unloaded
constexpr double kAccelPerIq = kTorqueAccel / kRatedIq;
constexpr double kDryFrictionBand = 50; // raw speed over which dry friction builds up
constexpr double kThermalTau = 60;      // s
// A resonance above this is beyond what the model's step resolves.
constexpr double kHighestResonanceHz = 2000;
constexpr double kMaxRawSpeed = 32767;
constexpr std::chrono::minutes kMaxSpan{1};
// The step test counts its switching time in units of 80 us whatever the base period.
constexpr std::chrono::microseconds kStepTimeUnit{80};
constexpr std::int32_t kStepTimeOffset = 16384;

// Register scalings of the speed loop's gains.
constexpr double kKpVScale = 1.0 / 100;   // current units per raw speed unit
constexpr double kKiVScale = 100;         // current units per raw speed unit and second
constexpr double kKdVScale = 1.0 / 10000; // current units per raw/s

double clampAbs(double v, double limit) {
    return std::clamp(v, -limit, limit);
}

double moveToward(double from, double to, double maxStep) {
    return from + clampAbs(to - from, maxStep);
}

// Counts per second at a raw speed.
double countsPerSecond(double rawSpeed, const DriveRegisters& regs) {
    const double lines = std::max<int>(regs.get(reg::EncPpr), 1);
    return rawSpeed * 3000.0 / kFullSpeed / 60.0 * lines * 4;
}

double speedLimit(const DriveRegisters& regs) {
    return std::max<double>(std::abs(static_cast<double>(regs.get(reg::VLimit))), 1);
}

double gain(const DriveRegisters& regs, int code, double scale) {
    return std::max<int>(regs.get(code), 0) * scale;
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

// Share of the remaining error a first-order lag of `tau` seconds removes in `dt`.
double lagShare(double dt, double tau) {
    return tau > 0 ? 1 - std::exp(-dt / tau) : 1;
}

bool twoMass(const Axis& axis) {
    return axis.resonanceHz > 0 && axis.inertiaRatio > 0;
}

} // namespace

AxisPlant plantOf(const Axis& axis) {
    const double inertia = 1 + axis.inertiaRatio;
    return {kAccelPerIq / inertia, axis.viscousFriction * kTorqueAccel / kFullSpeed / inertia,
            axis.coulombFriction * kTorqueAccel / inertia};
}

std::optional<const char*> axisProblem(const Axis& axis) {
    const double values[] = {axis.inertiaRatio, axis.viscousFriction, axis.coulombFriction,
                             axis.peakCurrent,  axis.currentLagMs,    axis.speedQuantum,
                             axis.speedNoise,   axis.resonanceHz,     axis.resonanceDamping};
    for (double v : values) {
        if (!std::isfinite(v) || v < 0) {
            return "the axis's quantities are numbers of at least 0";
        }
    }
    if (axis.resonanceHz > 0 && axis.inertiaRatio == 0) {
        return "a resonance needs a load: give an inertia ratio above 0";
    }
    if (axis.resonanceHz > kHighestResonanceHz) {
        return "the resonance is at most 2000 Hz";
    }
    return std::nullopt;
}

MotorModel::MotorModel(std::chrono::nanoseconds basePeriod, std::uint32_t seed, const Axis& axis)
    : basePeriod_(std::max(basePeriod, std::chrono::nanoseconds(1))), axis_(axis),
      dt_(std::chrono::duration<double>(basePeriod_).count()),
      currentLag_(lagShare(dt_, axis.currentLagMs / 1000)), thermalLag_(lagShare(dt_, kThermalTau)),
      rng_(seed) {}

double MotorModel::currentLimit(const DriveRegisters& regs) const {
    const double limit = std::abs(static_cast<double>(regs.get(reg::ILimit)));
    return axis_.peakCurrent > 0 ? std::min(limit, axis_.peakCurrent * kRatedIq) : limit;
}

void MotorModel::clearPositions() {
    posRef_ = 0;
    posFdb_ = 0;
}

double MotorModel::noise(double amplitude) {
    std::uniform_real_distribution<double> d(-amplitude, amplitude);
    return d(rng_);
}

void MotorModel::advance(std::chrono::nanoseconds span, const DriveRegisters& regs) {
    if (span <= std::chrono::nanoseconds::zero()) {
        return;
    }
    span += carry_;
    if (span > kMaxSpan) {
        time_ += span - kMaxSpan; // unobserved and settled: only the clock moves
        span = kMaxSpan;
    }
    carry_ = span % basePeriod_;
    advancePeriods(span / basePeriod_, regs);
}

void MotorModel::advancePeriods(std::int64_t periods, const DriveRegisters& regs) {
    for (std::int64_t i = 0; i < periods; ++i) {
        step(regs);
        time_ += basePeriod_;
    }
}

void MotorModel::step(const DriveRegisters& regs) {
    analogIn_ = 2000 + noise(3);
    const int mode = modeOf(regs.get(reg::ConWord));
    if (!running_) {
        speedRef_ = 0;
        iqRef_ = 0;
        speedIntegral_ = 0;
    } else {
        const auto stepped = stepTestSetPoint(mode, regs);
        switch (mode) {
        case 1: // external pulses: none arrive, the reference stands still
            speedRef_ = positionLoop(stepped.value_or(posRef_), regs);
            break;
        case 2:
            speedRef_ =
                positionLoop(stepped.value_or(regs.get(reg::PosSet) * gearRatio(regs)), regs);
            break;
        case 3:
            speedRef_ = positionLoop(stepped.value_or(analogIn_ * gearRatio(regs)), regs);
            break;
        case 4:
            speedRef_ = rampedSpeed(stepped.value_or(regs.get(reg::SpeedSet)), regs);
            break;
        case 5:
            speedRef_ = rampedSpeed(stepped.value_or(analogIn_), regs);
            break;
        case 6:
            iqRef_ = clampAbs(stepped.value_or(regs.get(reg::IqSet)), currentLimit(regs));
            break;
        default:
            iqRef_ =
                clampAbs(stepped.value_or(analogIn_ * kRatedIq / kFullSpeed), currentLimit(regs));
            break;
        }
        if (mode <= 5) {
            iqRef_ = speedLoop(speedRef_, regs);
        }
    }
    iqFdb_ += (iqRef_ - iqFdb_) * currentLag_;
    moveMechanics(kAccelPerIq * iqFdb_);
    if (running_ && mode >= 6) {
        speed_ = clampAbs(speed_, speedLimit(regs)); // a torque drive still caps the speed
        speedRef_ = speed_;
    }
    measureSpeed();
    posFdb_ += countsPerSecond(speed_, regs) * dt_;
    if (!running_ || mode >= 6) {
        posRef_ = posFdb_; // without a position or speed loop the reference follows the shaft
    } else if (mode >= 4) {
        posRef_ += countsPerSecond(speedRef_, regs) * dt_;
    }
    const double load = iqFdb_ / kRatedIq;
    temperature_ += (30 + 20 * load * load - temperature_) * thermalLag_;
}

std::optional<double> MotorModel::stepTestSetPoint(int mode, const DriveRegisters& regs) const {
    if (!stepTestStart_) {
        return std::nullopt;
    }
    // The tool sends the time in 80 us units plus 16384; in digital speed mode it scales the
    // units like a speed first (x 16384 / 3000), which the drive takes back.
    double units = static_cast<std::uint16_t>(regs.get(reg::StepTime)) - kStepTimeOffset;
    if (mode == 4) {
        units = units * 3000 / kFullSpeed;
    }
    const auto ticks = std::llround(units);
    if (ticks <= 0) {
        return std::nullopt;
    }
    const auto halfPeriod =
        ticks * std::chrono::duration_cast<std::chrono::nanoseconds>(kStepTimeUnit);
    const auto switches = (time_ - *stepTestStart_) / halfPeriod;
    const double amplitude = regs.get(reg::StepAmplitude);
    return switches % 2 == 0 ? amplitude : -amplitude;
}

// One step of the mechanics under the motor's torque, given as the acceleration it would
// give the motor alone. Friction acts on the motor's side; on a two-mass axis the coupling's
// spring and damper carry the torque to the load (the speeds first, then the twist).
void MotorModel::moveMechanics(double driveAccel) {
    const double ratio = axis_.inertiaRatio;
    const double viscous = axis_.viscousFriction * kTorqueAccel / kFullSpeed;
    const double dry = axis_.coulombFriction * kTorqueAccel;
    const double friction =
        viscous * speed_ + dry * std::clamp(speed_ / kDryFrictionBand, -1.0, 1.0);
    if (!twoMass(axis_)) {
        speed_ = clampAbs(speed_ + (driveAccel - friction) / (1 + ratio) * dt_, kMaxRawSpeed);
        loadSpeed_ = speed_;
        return;
    }
    // Motor inertia 1, load inertia `ratio`: the resonance w_r^2 = k (1 + ratio) / ratio.
    const double wr = 2 * std::numbers::pi * axis_.resonanceHz;
    const double share = ratio / (1 + ratio);
    const double stiffness = wr * wr * share;
    const double damping = 2 * axis_.resonanceDamping * wr * share;
    const double spring = stiffness * twist_ + damping * (speed_ - loadSpeed_);
    speed_ = clampAbs(speed_ + (driveAccel - friction - spring) * dt_, kMaxRawSpeed);
    loadSpeed_ += spring / ratio * dt_;
    twist_ += (speed_ - loadSpeed_) * dt_;
}

// The encoder's speed: the motor's, with noise and rounded to the quantum when asked. The
// noise draws from the generator only when there is noise, so a quiet axis keeps the other
// signals' noise as it was.
void MotorModel::measureSpeed() {
    measured_ = speed_;
    if (axis_.speedNoise > 0) {
        std::normal_distribution<double> d(0, axis_.speedNoise);
        measured_ += d(rng_);
    }
    if (axis_.speedQuantum > 0) {
        measured_ = axis_.speedQuantum * std::round(measured_ / axis_.speedQuantum);
    }
}

double MotorModel::rampedSpeed(double target, const DriveRegisters& regs) {
    target = clampAbs(target, speedLimit(regs));
    if (!(regs.get(reg::ConWord) & 0x80)) {
        return target;
    }
    // Ramp on: acceleration (high byte) or deceleration (low byte) in 10 ms per full speed.
    const auto ramps = static_cast<std::uint16_t>(regs.get(reg::SpdRamps));
    const bool speedingUp = std::abs(target) > std::abs(speedRef_);
    const int units = std::max(1, speedingUp ? ramps >> 8 : ramps & 0xFF);
    return moveToward(speedRef_, target, kFullSpeed / (units * 0.01) * dt_);
}

double MotorModel::positionLoop(double target, const DriveRegisters& regs) {
    // The reference travels to the target at the speed limit; the loop gain KpP / 10 per
    // second turns the following error into a speed reference.
    posRef_ = moveToward(posRef_, target, countsPerSecond(speedLimit(regs), regs) * dt_);
    const double kp = gain(regs, reg::KpP, 0.1);
    return clampAbs(kp * (posRef_ - posFdb_) / countsPerSecond(1, regs), speedLimit(regs));
}

double MotorModel::speedLoop(double reference, const DriveRegisters& regs) {
    const double limit = currentLimit(regs);
    const double error = reference - measured_;
    const double proportional = gain(regs, reg::KpV, kKpVScale) * error;
    const double derivative = -gain(regs, reg::KdV, kKdVScale) * (measured_ - lastSpeed_) / dt_;
    lastSpeed_ = measured_;
    const double increment = gain(regs, reg::KiV, kKiVScale) * error * dt_;
    const double unlimited = proportional + speedIntegral_ + increment + derivative;
    // Hold the integral while the output is at the limit and the error pushes it further.
    if (std::abs(unlimited) < limit || (unlimited > 0) != (error > 0)) {
        speedIntegral_ = clampAbs(speedIntegral_ + increment, limit);
    }
    return clampAbs(proportional + speedIntegral_ + derivative, limit);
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
    case channel::Iu:
        return wire(-iqFdb_ * std::sin(theta) + noise(4));
    case channel::Iv:
        return wire(-iqFdb_ * std::sin(theta - 2 * std::numbers::pi / 3) + noise(4));
    case channel::IqRef:
        return wire(iqRef_);
    case channel::IqFdb:
        return wire(iqFdb_ + noise(4));
    case channel::PositionRef:
        return low16(posRef_);
    case channel::PositionFdb:
        return low16(posFdb_);
    case channel::SpeedRef:
        return wire(speedRef_);
    case channel::SpeedFdb:
        return wire(measured_);
    case channel::AnalogInput:
        return wire(analogIn_);
    default:
        return 0;
    }
}

} // namespace pellam::sim
