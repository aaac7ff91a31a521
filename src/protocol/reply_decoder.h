#pragma once
// Recognising a received block. The drive answers each request with one burst; the kind of
// reply follows from the block's length and first bytes alone. Pure: what a reply does to
// the window is the window's reply handling (receive_data.cpp).

#include <cstdint>
#include <span>
#include <string>

#include "protocol/frame_codec.h"

namespace pellam::protocol {

enum class ReplyKind {
    None,            // counted, otherwise ignored
    Acknowledgement, // 2 bytes, the first the pending command or 0
    ScopeBlock,      // 1004 bytes, or 1006 with two leading bytes: 502 samples, low byte first
    ParameterBlock,  // 49 49, then value groups
    VersionReply,    // 4A 4A and one value group
    StatusBlock,     // value groups, the first with code 80
};

// The kind of one block while activeCommand is pending. A block of scope length is a scope
// block and nothing else, whatever its first bytes look like.
ReplyKind classifyReply(const std::string& block, std::int32_t activeCommand);

// The 502 samples of a scope block (signed 16-bit, low byte first); the block must be one.
inline constexpr std::size_t ScopeSampleCount = 502;
// The longer of the two scope block layouts: two leading bytes, then the samples.
inline constexpr std::size_t ScopeBlockLongestBytes = 2 + 2 * ScopeSampleCount;
void decodeScopeSamples(const std::string& block,
                        std::span<std::int32_t, ScopeSampleCount> samples);

// One value group in hex text: "9A 01 2C C7".
inline constexpr std::size_t ValueGroupChars = 11;

// Calls visit(code, group) for each value group of a block from a byte offset on: the
// group's code byte and its parsed value. Groups sit every 4 bytes, in the block's hex text
// every 12 characters.
template <typename Visit>
void forEachValueGroup(const std::string& block, const std::string& hex, std::size_t from,
                       Visit visit) {
    for (std::size_t offset = from; offset < block.size(); offset += 4) {
        visit(static_cast<std::uint8_t>(block[offset]),
              ParseValueGroup(hex.substr(3 * offset, ValueGroupChars)));
    }
}

// The value group of a version reply, from the reply's hex text; its check is not tested,
// so a damaged group reads as version 0.
ValueGroup versionGroup(const std::string& hex);

} // namespace pellam::protocol
