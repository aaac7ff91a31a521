#pragma once
// The command vocabulary: which command a button request stands for, the frames that are
// sent as fixed bytes and the oscilloscope channel codes. Parameter commands take their
// value through the parameter table (ui/ builds their frames from the controls).

#include <array>
#include <cstdint>

namespace pellam::protocol {

// Pending-command codes that are not parameter writes.
inline constexpr int CmdReadAll = 73;
inline constexpr int CmdReadVersion = 74;
inline constexpr int CmdStatusPoll = 128;
inline constexpr int CmdScopeStart = 253;

// RequestedAction 1..10 to the command it queues; 0 for any other request.
int commandForRequest(std::int32_t requestedAction);

// The hex text of a command sent as fixed bytes ("49 00 00 49"); nullptr when the command's
// value comes from the parameter table.
const char* fixedFrameText(int command);

// Signal codes of the oscilloscope channel lists, by item index. Channel 1 goes in bits 0-3
// of the channel frame, channel 2 in bits 4-7.
inline constexpr std::array<int, 9> ScopeChannelCodes = {0x0, 0x1, 0x3, 0x5, 0x8,
                                                         0x9, 0xB, 0xC, 0xE};
// The list entries of the two speed signals, VREF and VFDB, whose samples are plotted in rpm.
inline constexpr int ScopeSpeedReferenceIndex = 6;
inline constexpr int ScopeSpeedFeedbackIndex = 7;
// The channel frame's value for two list indices. An index outside the lists (nothing
// selected) counts as the first entry.
int scopeChannelValue(int ch1Index, int ch2Index);

} // namespace pellam::protocol
