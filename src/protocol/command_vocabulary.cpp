#include "protocol/command_vocabulary.h"

namespace pellam::protocol {
namespace {

// RequestedAction -> pending command, indexed by the request.
constexpr std::array<int, 11> kRequestCommands = {
    0,
    1,   // control source (enable word)
    254, // run
    255, // stop
    87,  // position clear
    82,  // reset
    2,   // control mode (control word)
    5,   // position set-point
    6,   // speed set-point
    8,   // current set-point
    73,  // read all parameters
};

struct FixedFrame {
    int command;
    const char* hex;
};

// Commands whose frame never changes. The status poll is the one 3-byte frame; the run,
// stop and capture-start commands all travel under code 0.
constexpr FixedFrame kFixedFrames[] = {
    {73, "49 00 00 49"},  // read all parameters
    {74, "4a 00 00 4a"},  // read drive version
    {82, "52 00 00 52"},  // reset
    {87, "57 00 00 57"},  // position clear (code 87, value 0)
    {128, "80 00 80"},    // status poll
    {253, "00 00 10 10"}, // start oscilloscope capture
    {254, "00 00 01 01"}, // run
    {255, "00 00 00 00"}, // stop
};

} // namespace

int commandForRequest(std::int32_t requestedAction) {
    if (requestedAction < 0 ||
        requestedAction >= static_cast<std::int32_t>(kRequestCommands.size())) {
        return 0;
    }
    return kRequestCommands[static_cast<std::size_t>(requestedAction)];
}

const char* fixedFrameText(int command) {
    for (const FixedFrame& frame : kFixedFrames) {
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
