#pragma once
// A small model of the drive and its motor, enough for run, set-points, the status block and
// scope traces to move plausibly. Units are the drive's own: speed raw (16384 = 3000 rpm),
// current in percent x 25 of the rated current, positions in encoder counts (4 per line).
//
// The model reads its set-points and limits from the registers on every step, so a written
// parameter takes effect at once. Not thread-safe: SimulatedDrive guards it. Copyable, so a
// capture can run a copy ahead of the live model.

#include <cstdint>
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

class MotorModel {
public:
    explicit MotorModel(std::uint32_t seed = 1);

    void setRunning(bool on) { running_ = on; }
    bool running() const { return running_; }
    void clearPositions();

    // Advances the model by the given time (at most a minute), in steps of at most 1 ms.
    void advance(double seconds, const DriveRegisters& regs);

    // The status quantities now; alarmBits (0x02..0x40) are added to the status word.
    StatusValues status(const DriveRegisters& regs, std::uint16_t alarmBits);

    // One scope signal by its channel code (0x0 Iu, 0x1 Iv, 0x3 IqREF, 0x5 IqFDB, 0x8 PREF,
    // 0x9 PFDB, 0xB VREF, 0xC VFDB, 0xE analog input); other codes read 0. Positions are
    // given as their low 16 bits.
    std::int16_t signal(int channelCode, const DriveRegisters& regs);

private:
    void step(double dt, const DriveRegisters& regs);
    void stepSpeedMode(double dt, double target, const DriveRegisters& regs);
    void stepPositionMode(double dt, double target, const DriveRegisters& regs);
    void stepTorqueMode(double dt, double iqTarget, const DriveRegisters& regs);
    double analogInput() const { return analogIn_; }
    double noise(double amplitude);

    bool running_ = false;
    double speedCmd_ = 0; // VREF, raw
    double speed_ = 0;    // VFDB, raw
    double iqRef_ = 0;    // percent x 25
    double iqFdb_ = 0;
    double posRef_ = 0; // counts
    double posFdb_ = 0;
    double temperature_ = 30;
    double analogIn_ = 2000;
    std::mt19937 rng_;
};

} // namespace pellam::sim
