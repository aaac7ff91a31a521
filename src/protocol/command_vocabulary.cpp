#include "protocol/command_vocabulary.h"

namespace pellam::protocol {
namespace {

// RequestedAction -> pending command, indexed by the request.
constexpr std::array<int, 11> RequestCommands = {
    CmdNone,
    CmdEnableWord,    // RequestControlSource
    CmdRun,           // RequestRun
    CmdStop,          // RequestStop
    CmdPositionClear, // RequestPositionClear
    CmdReset,         // RequestReset
    CmdControlWord,   // RequestControlMode
    CmdPositionSet,   // RequestPositionSet
    CmdSpeedSet,      // RequestSpeedSet
    CmdTorqueSet,     // RequestTorqueSet
    CmdReadAll,       // RequestReadAll
};

struct FixedFrame {
    int command;
    const char* hex;
};

// Commands whose frame never changes. The status poll is the one 3-byte frame; the run,
// stop and capture-start commands all travel under code 0.
constexpr FixedFrame FixedFrames[] = {
    {CmdReadAll, "49 00 00 49"}, {CmdReadVersion, "4a 00 00 4a"},
    {CmdReset, "52 00 00 52"},   {CmdPositionClear, "57 00 00 57"}, // code 87, value 0
    {CmdStatusPoll, "80 00 80"}, {CmdScopeStart, "00 00 10 10"},
    {CmdRun, "00 00 01 01"},     {CmdStop, "00 00 00 00"},
};

} // namespace

int commandForRequest(std::int32_t requestedAction) {
    if (requestedAction < 0 ||
        requestedAction >= static_cast<std::int32_t>(RequestCommands.size())) {
        return CmdNone;
    }
    return RequestCommands[static_cast<std::size_t>(requestedAction)];
}

bool requestPreempts(std::int32_t requestedAction) {
    return commandForRequest(requestedAction) != CmdNone && requestedAction != RequestReadAll;
}

const char* fixedFrameText(int command) {
    for (const FixedFrame& frame : FixedFrames) {
        if (frame.command == command) {
            return frame.hex;
        }
    }
    return nullptr;
}

int scopeChannelValue(int ch1Index, int ch2Index) {
    const auto code = [](int index) {
        const bool inList = index >= 0 && index < static_cast<int>(ScopeChannelCodes.size());
        return inList ? ScopeChannelCodes[static_cast<std::size_t>(index)] : ScopeChannelCodes[0];
    };
    return code(ch1Index) | (code(ch2Index) * 16);
}

} // namespace pellam::protocol
