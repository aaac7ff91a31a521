#pragma once
// Recognising a received block. The drive answers each request with one burst; the kind of
// reply follows from the block's length and first bytes alone.

#include <cstdint>
#include <span>
#include <string>

namespace pellam::ui {
class TFrmMain;
}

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
void decodeScopeSamples(const std::string& block,
                        std::span<std::int32_t, ScopeSampleCount> samples);

// Handles one received block on the window: counts it, then completes the exchange and
// shows what the reply carries. Comm1ReceiveData hands every block here.
void decodeReply(ui::TFrmMain& form, const std::string& block);

} // namespace pellam::protocol
