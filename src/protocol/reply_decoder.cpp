/*
 * Sorts one received block by its length and leading bytes, takes the 502 signed samples out of a
 * scope block, and parses the value group of a version reply from the block's hex text. Callers
 * classify a block with classifyReply first; decodeScopeSamples reads by index without checking
 * the length, so it needs a block already classed as a scope block.
 */
#include "protocol/reply_decoder.h"

#include "protocol/command_vocabulary.h"

namespace pellam::protocol {
namespace {

// 502 samples of 2 bytes each; the longer layout adds two leading bytes.
constexpr std::size_t ScopeBlockBytes = 1004;
constexpr std::size_t ScopeBlockWithLeadBytes = 1006;
std::uint8_t byteAt(const std::string& block, std::size_t i) {
    return static_cast<std::uint8_t>(block[i]);
}

bool startsWith(const std::string& block, std::uint8_t first, std::uint8_t second) {
    return block.size() > 2 && byteAt(block, 0) == first && byteAt(block, 1) == second;
}

} // namespace

ReplyKind classifyReply(const std::string& block, std::int32_t activeCommand) {
    const std::size_t length = block.size();
    if (length == 2) {
        const int first = byteAt(block, 0);
        // A two-byte block with first byte 0 is an acknowledgement whatever command is pending.
        return first == activeCommand || first == 0 ? ReplyKind::Acknowledgement : ReplyKind::None;
    }
    // Scope samples can begin with any bytes, so a block of scope length is never taken for
    // a status or parameter block.
    if (length == ScopeBlockBytes || length == ScopeBlockWithLeadBytes) {
        return ReplyKind::ScopeBlock;
    }
    // Two leading bytes, then whole 4-byte groups: a 10-byte block holds two groups.
    if (startsWith(block, CmdReadAll, CmdReadAll) && (length - 2) % 4 == 0) {
        return ReplyKind::ParameterBlock;
    }
    if (startsWith(block, CmdReadVersion, CmdReadVersion) && length == 6) {
        return ReplyKind::VersionReply;
    }
    if (length > 2 && byteAt(block, 0) == CmdStatusPoll && length % 4 == 0) {
        return ReplyKind::StatusBlock;
    }
    return ReplyKind::None;
}

void decodeScopeSamples(const std::string& block,
                        std::span<std::int32_t, ScopeSampleCount> samples) {
    const std::size_t lead = block.size() == ScopeBlockWithLeadBytes ? 2 : 0;
    for (std::size_t j = 0; j < ScopeSampleCount; ++j) {
        const auto low = byteAt(block, lead + 2 * j);
        const auto high = byteAt(block, lead + 2 * j + 1);
        // Low byte first: low 2C, high 01 gives 300; low 00, high 80 gives -32768.
        samples[j] = static_cast<std::int16_t>(static_cast<std::uint16_t>(high * 256 + low));
    }
}

ValueGroup versionGroup(const std::string& hex) {
    // Offset 6 skips the hex text of the two leading bytes and their blanks ("xx xx ").
    return ParseValueGroup(hex.substr(6, ValueGroupChars));
}

} // namespace pellam::protocol
