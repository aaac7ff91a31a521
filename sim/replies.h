#pragma once
// The byte layout of everything the drive sends: value groups (code, value high, value low,
// checksum), the acknowledgement, the version reply, the parameter block, the status block
// and the scope block. Pure functions.

#include <array>
#include <cstdint>
#include <string>

#include "drive_registers.h"
#include "motor_model.h"

namespace pellam::sim {

inline constexpr int kScopeSamplesPerChannel = 251;
using ScopeSamples = std::array<std::int16_t, 2 * kScopeSamplesPerChannel>;

// code, high, low, (code + high + low) mod 256.
std::string valueGroup(std::uint8_t code, std::int16_t value);

// Two bytes: the acknowledged code and 00.
std::string acknowledgement(std::uint8_t code);

// 4A 4A, then the group 4A carrying the version (203 for 2.03).
std::string versionReply(std::int16_t version);

// 49 49, then one group per parameter under its write code + 128.
std::string parameterBlock(const DriveRegisters& regs);

// Groups 80 (status word), E1 ... EB in that order.
std::string statusBlock(const StatusValues& s);

// 502 samples, low byte first: channel 1's 251 samples, then channel 2's.
std::string scopeBlock(const ScopeSamples& samples);

// The same bytes with the checksum byte of every value group starting at firstGroup
// (byte offset) made wrong.
std::string withBadChecksums(std::string reply, std::size_t firstGroup);

// The same bytes with the lowest bit of one checksum flipped: that of the value group whose
// code is `code`, among those starting at firstGroup (as a single bit error on the line).
std::string withFlippedChecksumBit(std::string reply, std::size_t firstGroup, std::uint8_t code);
// Whether the reply has a value group with that code among those starting at firstGroup.
bool carriesGroup(const std::string& reply, std::size_t firstGroup, std::uint8_t code);

} // namespace pellam::sim
