#pragma once
// The two packed drive words.
//
// Con_word: bits 0-5 the control mode code, 0x40 position ramp on, 0x80 speed ramp on,
// bits 8-15 unused and cleared whenever a mode is set.
// Enb_word: 0x20 external control source (clear: PC), 0x40 pulse direction reversed.
// The status word of the status block: 0x01 running, 0x02..0x40 the six alarms.
// SlopeChanged marks a clicked ramp box with the box's Con_word bit.

#include <cstdint>

namespace pellam::drive {

inline constexpr std::uint16_t ConModeBits = 0x3F; // the control mode code
inline constexpr std::uint16_t ConPositionRamp = 0x40;
inline constexpr std::uint16_t ConSpeedRamp = 0x80;
inline constexpr std::uint16_t EnbExternalSource = 0x20;
inline constexpr std::uint16_t EnbPulseReversed = 0x40;

inline constexpr std::uint16_t StatusRunning = 0x01;
inline constexpr std::uint16_t StatusOvercurrent = 0x02;
inline constexpr std::uint16_t StatusOvervoltage = 0x04;
inline constexpr std::uint16_t StatusEncoderFault = 0x08;
inline constexpr std::uint16_t StatusOvertemperature = 0x10;
inline constexpr std::uint16_t StatusUndervoltage = 0x20;
inline constexpr std::uint16_t StatusOverload = 0x40;
inline constexpr std::uint16_t StatusAlarms = 0x7E;

// Mode 1..7 to its code in bits 0-5 (1 0x00, 2 0x10, 3 0x30, 4 0x04, 5 0x0C, 6 0x01,
// 7 0x03); -1 for any other mode.
int modeCode(int mode);

// Con_word with its mode bits replaced: (word and 0xC0) + the mode's code. A mode outside
// 1..7 leaves the word unchanged.
std::int16_t withMode(std::int16_t conWord, int mode);

// The mode that bits 0-5 of a word select, first rule that applies: bits 0-1 not both clear
// give 7 when both are set, else 6; bits 2-3 likewise 5 or 4; bits 4-5 both set give 3,
// bit 4 alone 2; anything else 1.
int modeFromConWord(std::int32_t conWord);

// What the control-source label shows: "外部控制" / "External" for external control,
// "PC控制" / "PC Control" otherwise.
const char* controlSourceCaption(bool external, bool englishUi);

// The word with one bit set or cleared.
inline std::int16_t withBit(std::int16_t word, std::uint16_t bit, bool on) {
    const auto bits = static_cast<std::uint16_t>(word);
    return static_cast<std::int16_t>(on ? (bits | bit) : (bits & ~bit));
}

} // namespace pellam::drive
