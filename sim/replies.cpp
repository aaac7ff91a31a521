// Reply layouts.
#include "replies.h"

namespace pellam::sim {
namespace {

// Splits a 32-bit value into signed 16-bit halves by its bits: 0x00012345 gives 0x0001 and 0x2345,
// and -1 gives -1 for both.
std::int16_t highWord(std::int32_t v) {
    return static_cast<std::int16_t>(static_cast<std::uint32_t>(v) >> 16);
}

std::int16_t lowWord(std::int32_t v) {
    return static_cast<std::int16_t>(static_cast<std::uint32_t>(v) & 0xFFFF);
}

} // namespace

// Builds four bytes: code, high byte, low byte, and their sum modulo 256. For example, code 0x80
// with value 0x0102 gives 80 01 02 83.
std::string valueGroup(std::uint8_t code, std::int16_t value) {
    const auto bits = static_cast<std::uint16_t>(value);
    const auto high = static_cast<std::uint8_t>(bits >> 8);
    const auto low = static_cast<std::uint8_t>(bits);
    const auto sum = static_cast<std::uint8_t>(code + high + low);
    return {static_cast<char>(code), static_cast<char>(high), static_cast<char>(low),
            static_cast<char>(sum)};
}

std::string acknowledgement(std::uint8_t code) {
    // Brace initialisation keeps the zero byte, so the reply is two bytes long.
    return {static_cast<char>(code), '\0'};
}

std::string versionReply(std::int16_t version) {
    // Two header bytes are followed by one value group with the same code.
    return "\x4A\x4A" + valueGroup(0x4A, version);
}

std::string parameterBlock(const DriveRegisters& regs) {
    std::string block = "\x49\x49";
    for (int code : DriveRegisters::readAllCodes()) {
        // Adding 128 sets the top bit of each register's code, and the groups follow the order of
        // readAllCodes.
        block += valueGroup(static_cast<std::uint8_t>(code + 128), regs.get(code));
    }
    return block;
}

std::string statusBlock(const StatusValues& s) {
    std::string block;
    block += valueGroup(0x80, s.statusWord);
    block += valueGroup(0xE1, s.busVoltage);
    block += valueGroup(0xE2, s.current);
    block += valueGroup(0xE3, s.temperature);
    block += valueGroup(0xE4, s.speed);
    // This group and 0xEB always carry 0.
    block += valueGroup(0xE5, 0);
    block += valueGroup(0xE6, highWord(s.positionRef));
    block += valueGroup(0xE7, lowWord(s.positionRef));
    block += valueGroup(0xE8, highWord(s.positionFdb));
    block += valueGroup(0xE9, lowWord(s.positionFdb));
    block += valueGroup(0xEA, s.analogInput);
    block += valueGroup(0xEB, 0);
    return block;
}

std::string scopeBlock(const ScopeSamples& samples) {
    std::string block;
    block.reserve(samples.size() * 2);
    // Each sample takes two bytes, low byte first.
    for (std::int16_t v : samples) {
        const auto bits = static_cast<std::uint16_t>(v);
        block.push_back(static_cast<char>(bits & 0xFF));
        block.push_back(static_cast<char>(bits >> 8));
    }
    return block;
}

std::string withBadChecksums(std::string reply, std::size_t firstGroup) {
    // The checksum is byte 3 of every four-byte group counted from firstGroup, and adding 1 wraps
    // from 0xFF to 0x00.
    for (std::size_t k = firstGroup + 3; k < reply.size(); k += 4) {
        reply[k] = static_cast<char>(reply[k] + 1);
    }
    return reply;
}

std::string withFlippedChecksumBit(std::string reply, std::size_t firstGroup, std::uint8_t code) {
    // Only groups whose code byte matches get their checksum's lowest bit flipped, and groups are
    // taken at four-byte steps from firstGroup.
    for (std::size_t k = firstGroup; k + 3 < reply.size(); k += 4) {
        if (static_cast<std::uint8_t>(reply[k]) == code) {
            reply[k + 3] = static_cast<char>(reply[k + 3] ^ 0x01);
        }
    }
    return reply;
}

// Scans the code byte of each four-byte group from firstGroup and stops at the first match.
bool carriesGroup(const std::string& reply, std::size_t firstGroup, std::uint8_t code) {
    for (std::size_t k = firstGroup; k + 3 < reply.size(); k += 4) {
        if (static_cast<std::uint8_t>(reply[k]) == code) {
            return true;
        }
    }
    return false;
}

} // namespace pellam::sim
