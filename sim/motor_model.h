#pragma once
// A small model of the drive and its motor, enough for run, set-points, the status block and
// scope traces to move plausibly, and an axis worth tuning. Units are the drive's own: speed
// raw (16384 = 3000 rpm), current in percent x 25 of the rated current, positions in encoder
// counts (4 per line).
//
// The model steps once per base period of the drive (80 us, or 62.5 us from version 8.00),
// the period its loops run at and the scope samples at, so a capture reads the model's own
// states and nothing is interpolated. One step:
//
//   position loop   (modes 1-3) speed reference = KpP / 10 per second x following error
//   speed reference (modes 4-5) the set-point, ramped when the speed ramp bit is on
//   speed loop      (modes 1-5) PI on the speed error with derivative on the feedback:
//                   IqREF = KpV/100 x e + KiV x 100 x integral(e) - KdV/10000 x dVFDB/dt,
//                   limited to ILimit (and the power stage's peak), the integral held while
//                   the output is at the limit; e = VREF - VFDB, the measured speed
//   torque          (modes 6-7) IqREF = the set-point, limited to ILimit
//   current loop    IqFDB follows IqREF with a first-order lag (0.25 ms)
//   motor           dw/dt = a x IqFDB - b x w - c x sign(w), w the motor's speed, with
//                   a = 65.536 / (1 + inertia ratio)       raw/s^2 per current unit
//                   b = 2 / (1 + inertia ratio)            1/s (viscous 20 % of rated torque
//                                                          at 3000 rpm)
//                   c = 8192 / (1 + inertia ratio)         raw/s^2 (5 % of rated torque)
//                   (16384 / 0.1 s at rated current unloaded); the sign builds up linearly
//                   over +-50 raw around standstill
//   two masses      (optional) the load hangs on a spring whose resonance is set in Hz; the
//                   encoder sees the motor's side
//   encoder         VFDB = w, rounded to a speed quantum and with seeded noise when asked
//
// Axis (below) holds the settable quantities; its defaults are the model above, a rigid axis
// with the motor alone. With the default gains (KpV 1000, KiV 50) the speed loop is near a
// second-order system of about 570 rad/s and damping 0.57: a small step (one that leaves the
// current below ILimit) rises in under 2 ms, overshoots by about 30 % and settles within
// some 12 ms. A higher KpV rises faster and overshoots less; a higher KiV or a lower KpV
// overshoots more and rings longer; KdV acts as added inertia (slower, less damped); ILimit
// caps the acceleration, so a large step rises along a ramp.
//
// The step test (armed by writing the step time) makes the set-point alternate between
// +amplitude and -amplitude every switching time while the drive runs: a speed in modes 4
// and 5, a current in modes 6 and 7, a position in modes 1 to 3.
//
// The model reads its set-points, gains and limits from the registers on every step, so a
// written parameter takes effect at once. Not thread-safe: SimulatedDrive guards it.

#include <chrono>
#include <cstdint>
#include <optional>
#include <random>

#include "drive_registers.h"

namespace pellam::sim {

// The live quantities of the status block, already in wire units.
struct StatusValues {
    std::int16_t statusWord = 0;
    std::int16_t busVoltage = 0;  // volts
    std::int16_t current = 0;     // hundredths of an ampere
    std::int16_t temperature = 0; // degrees
    std::int16_t speed = 0;       // raw
    std::int32_t positionRef = 0; // counts
    std::int32_t positionFdb = 0; // counts
    std::int16_t analogInput = 0; // raw
};

// Scope channel codes (the nibbles of command 15).
namespace channel {
inline constexpr int Iu = 0x0;
inline constexpr int Iv = 0x1;
inline constexpr int IqRef = 0x3;
inline constexpr int IqFdb = 0x5;
inline constexpr int PositionRef = 0x8;
inline constexpr int PositionFdb = 0x9;
inline constexpr int SpeedRef = 0xB;
inline constexpr int SpeedFdb = 0xC;
inline constexpr int AnalogInput = 0xE;
} // namespace channel

// The mechanics and the measurement of the simulated axis. Torques are shares of the rated
// torque (the torque of the rated current); the defaults are a rigid axis with the motor alone.
struct Axis {
    double inertiaRatio = 0;        // load inertia over the motor's (0: no load)
    double viscousFriction = 0.2;   // torque at 3000 rpm, share of rated
    double coulombFriction = 0.05;  // share of rated
    double peakCurrent = 0;         // the power stage's limit, share of rated (0: ILimit only)
    double currentLagMs = 0.25;     // time constant of the current loop (0: none)
    double speedQuantum = 0;        // VFDB's resolution in raw units (0: exact)
    double speedNoise = 0;          // standard deviation of VFDB's noise, raw units
    double resonanceHz = 0;         // two-mass resonance (0: rigid); needs an inertia ratio
    double resonanceDamping = 0.05; // damping ratio of the coupling

    bool operator==(const Axis&) const = default;
};

// The axis's true plant in the drive's units, as an identification should find it:
// dw/dt = a x Iq - b x w - c x sign(w), w raw speed, Iq in current units.
struct AxisPlant {
    double a = 0; // raw/s^2 per current unit
    double b = 0; // 1/s
    double c = 0; // raw/s^2
};
AxisPlant plantOf(const Axis& axis);

// Why an axis cannot be simulated, or empty when it can.
std::optional<const char*> axisProblem(const Axis& axis);

class MotorModel {
public:
    explicit MotorModel(std::chrono::nanoseconds basePeriod, std::uint32_t seed = 1,
                        const Axis& axis = {});

    void setRunning(bool on) { running_ = on; }
    bool running() const { return running_; }
    void clearPositions();
    void startStepTest() { stepTestStart_ = time_; }
    void stopStepTest() { stepTestStart_.reset(); }

    std::chrono::nanoseconds basePeriod() const { return basePeriod_; }
    // Advances by the given span in whole base periods; what is left of a period is carried
    // to the next call. Only the last minute of a longer span is stepped through: by then
    // every lag has settled.
    void advance(std::chrono::nanoseconds span, const DriveRegisters& regs);
    // Advances by exactly `periods` base periods.
    void advancePeriods(std::int64_t periods, const DriveRegisters& regs);

    // The status quantities now; alarmBits (0x02..0x40) are added to the status word.
    StatusValues status(const DriveRegisters& regs, std::uint16_t alarmBits);

    // One scope signal by its channel code; other codes read 0. Positions are given as their
    // low 16 bits.
    std::int16_t signal(int channelCode, const DriveRegisters& regs);

private:
    void step(const DriveRegisters& regs);
    std::optional<double> stepTestSetPoint(int mode, const DriveRegisters& regs) const;
    double speedLoop(double reference, const DriveRegisters& regs);
    double positionLoop(double target, const DriveRegisters& regs);
    double rampedSpeed(double target, const DriveRegisters& regs);
    double noise(double amplitude);
    void moveMechanics(double driveAccel);
    void measureSpeed();
    double currentLimit(const DriveRegisters& regs) const;

    std::chrono::nanoseconds basePeriod_;
    Axis axis_;
    double dt_;                         // the base period in seconds
    double currentLag_;                 // share of the current error removed per step
    double thermalLag_;                 // likewise for the temperature
    std::chrono::nanoseconds time_{0};  // model time at the last step
    std::chrono::nanoseconds carry_{0}; // time advanced but not yet stepped
    std::optional<std::chrono::nanoseconds> stepTestStart_;

    bool running_ = false;
    double speedRef_ = 0;  // VREF, raw
    double speed_ = 0;     // the motor's speed, raw
    double measured_ = 0;  // VFDB: the speed as the encoder gives it
    double loadSpeed_ = 0; // the load's speed on a two-mass axis
    double twist_ = 0;     // the coupling's twist, raw speed x s
    double lastSpeed_ = 0;
    double speedIntegral_ = 0; // the speed loop's integral part, in current units
    double iqRef_ = 0;         // percent x 25
    double iqFdb_ = 0;
    double posRef_ = 0; // counts
    double posFdb_ = 0;
    double temperature_ = 30;
    double analogIn_ = 2000;
    std::mt19937 rng_;
};

} // namespace pellam::sim
