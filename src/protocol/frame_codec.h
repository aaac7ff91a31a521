#pragma once
// The 4-byte command frame (code, value high, value low, checksum) and the hex text form of
// received blocks. Pure functions: no serial line, no window, no shared state.
//
// Frames and blocks are byte strings held in std::string (8-bit, may contain zero bytes).

#include <cstdint>
#include <string>

namespace pellam::protocol {

// code, high, low, (code + high + low) mod 256; the value in two's complement, high first.
std::string BuildCommandFrame(std::uint8_t code, std::int16_t value);

// Hexadecimal digit pairs with any separators ("49 00 00 49", "4a 00 00 4a") to bytes.
std::string HexTextToBytes(const std::string& text);

// Two upper-case hex digits per byte, one blank between bytes: "0A FF 00".
std::string BytesToHexText(const std::string& bytes);

// One value group at the start of an 11-character run of hex text ("9A 01 2C C7").
struct ValueGroup {
    std::int16_t value = 0;
    std::uint16_t ok = 0; // 1: checksum correct; 0: wrong (value is then 0)
};
ValueGroup ParseValueGroup(const std::string& text);

// Every occurrence of pattern removed from text, letter case ignored (ASCII letters).
std::string RemoveSubstring(const std::string& pattern, const std::string& text);

} // namespace pellam::protocol
