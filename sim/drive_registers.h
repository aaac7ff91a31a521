#pragma once
// The drive's parameter registers: one signed 16-bit register per write code, the defaults a
// freshly powered drive holds, and the order in which a read-all reports them.
//
// A register is addressed by its write code (1 = enable word, 26 = KpP, ...); the read-all
// block reports it under write code + 128. Not thread-safe: SimulatedDrive guards it.

#include <array>
#include <cstdint>
#include <optional>
#include <span>

namespace pellam::sim {

// Write codes with a meaning the model reads.
namespace reg {
inline constexpr int EnbWord = 1;
inline constexpr int ConWord = 2;
inline constexpr int PosSet = 5;
inline constexpr int SpeedSet = 6;
inline constexpr int IqSet = 8;
inline constexpr int PosRamps = 9;
inline constexpr int SpdRamps = 10;
inline constexpr int ScopeCycle = 14;
inline constexpr int ScopeChannels = 15;
inline constexpr int StepAmplitude = 16;
inline constexpr int StepTime = 17; // switching time in 80 us units + 16384
inline constexpr int ILimit = 18;
inline constexpr int KpP = 26;
inline constexpr int VLimit = 29;
inline constexpr int EncPpr = 32;
inline constexpr int EncPoles = 34;
inline constexpr int GearNum = 49;
inline constexpr int GearDen = 50;
inline constexpr int KpV = 64;
inline constexpr int KiV = 65;
inline constexpr int KdV = 66;
inline constexpr int RatedVoltage = 81; // read-only: reported as 209, never written
inline constexpr int RatedCurrent = 85;
} // namespace reg

class DriveRegisters {
public:
    DriveRegisters(); // the power-on defaults

    // True for the codes a parameter command may write (1, 2, 5, 6, 8, 9, 10, 14..24, 26..29,
    // 32..36, 48..51, 64..66, 80, 83..86).
    static bool isWritable(int code);

    // Write codes reported by a read-all, in the order of the block.
    static std::span<const int> readAllCodes();

    std::int16_t get(int code) const;
    // Stores a value; returns false (and stores nothing) for a code without a register.
    bool set(int code, std::int16_t value);

private:
    std::array<std::optional<std::int16_t>, 128> values_{};
};

} // namespace pellam::sim
