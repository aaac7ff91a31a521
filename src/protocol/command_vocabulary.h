#pragma once
// The command vocabulary: which command a button request stands for, the frames that are
// sent as fixed bytes and the oscilloscope channel codes. Parameter commands take their
// value through the parameter table (ui/ builds their frames from the controls).

#include <array>
#include <cstdint>

namespace pellam::protocol {

// Pending-command codes that are not parameter writes. A reply block begins with the code
// of the request it answers (parameter block 49 49, version reply 4A 4A, status block 80).
inline constexpr int CmdReadAll = 73;
inline constexpr int CmdReadVersion = 74;
inline constexpr int CmdReset = 82;
inline constexpr int CmdPositionClear = 87;
inline constexpr int CmdStatusPoll = 128;
inline constexpr int CmdScopeStart = 253;
inline constexpr int CmdRun = 254;
inline constexpr int CmdStop = 255;
// No command: a stage that queues nothing, or nothing pending.
inline constexpr int CmdNone = 0;
// Parameter writes, each under its register's write code (the parameter table maps the code
// to the controls and held values it carries). Button requests queue the first five too.
inline constexpr int CmdEnableWord = 1;
inline constexpr int CmdControlWord = 2;
inline constexpr int CmdPositionSet = 5;
inline constexpr int CmdSpeedSet = 6;
inline constexpr int CmdTorqueSet = 8;
inline constexpr int CmdPositionRamps = 9;           // PosAcc x 256 + PosDec
inline constexpr int CmdSpeedRamps = 10;             // SpdAcc x 256 + SpdDec
inline constexpr int CmdSpeedGroupCurrentLimit = 18; // ILimit
inline constexpr int CmdKpIqCopy = 19;               // the second copy of KpIq
inline constexpr int CmdKiIqCopy = 20;               // the second copy of KiIq
inline constexpr int CmdIqLimitCopy = 21;            // the second copy of IqLimit
inline constexpr int CmdKpIq = 22;
inline constexpr int CmdKiIq = 23;
inline constexpr int CmdIqLimit = 24;
inline constexpr int CmdKpP = 26;
inline constexpr int CmdKdP = 27;
inline constexpr int CmdKfP = 28;
inline constexpr int CmdVLimit = 29;
inline constexpr int CmdEncPpr = 32;
inline constexpr int CmdEncOffset = 33;
inline constexpr int CmdEncPoles = 34;
inline constexpr int CmdTorqueReached = 35; // T_Re
inline constexpr int CmdEncoderType = 36;   // EncoderN
inline constexpr int CmdOverload = 48;
inline constexpr int CmdGearNumerator = 49;
inline constexpr int CmdGearDenominator = 50;
inline constexpr int CmdPulseInputMode = 51; // Pos_Mode
inline constexpr int CmdKpV = 64;
inline constexpr int CmdKiV = 65;
inline constexpr int CmdKdV = 66;
inline constexpr int CmdPositionComplete = 80;
inline constexpr int CmdAnalogTrimPositive = 83; // AI_repairP
inline constexpr int CmdAnalogTrimNegative = 84; // AI_repairN
inline constexpr int CmdRatedCurrent = 85;
inline constexpr int CmdAnalogDeadBand = 86; // AI_dead
// The oscilloscope capture's and the step test's set-up frames.
inline constexpr int CmdScopeCycle = 14;
inline constexpr int CmdScopeChannels = 15;
inline constexpr int CmdStepAmplitude = 16;
inline constexpr int CmdStepTime = 17;

// The button requests (RequestedAction), taken by the sequencer when nothing is pending.
inline constexpr int RequestControlSource = 1;
inline constexpr int RequestRun = 2;
inline constexpr int RequestStop = 3;
inline constexpr int RequestPositionClear = 4;
inline constexpr int RequestReset = 5;
inline constexpr int RequestControlMode = 6;
inline constexpr int RequestPositionSet = 7;
inline constexpr int RequestSpeedSet = 8;
inline constexpr int RequestTorqueSet = 9;
inline constexpr int RequestReadAll = 10;

// Codes of the value groups of a status block.
inline constexpr int StatusWordCode = 0x80;
inline constexpr int StatusBusVoltage = 0xE1;
inline constexpr int StatusOutputCurrent = 0xE2;
inline constexpr int StatusTemperature = 0xE3;
inline constexpr int StatusMotorSpeed = 0xE4;
inline constexpr int StatusPositionReferenceHigh = 0xE6;
inline constexpr int StatusPositionReferenceLow = 0xE7;
inline constexpr int StatusPositionFeedbackHigh = 0xE8;
inline constexpr int StatusPositionFeedbackLow = 0xE9;
inline constexpr int StatusAnalogInput = 0xEA;

// RequestedAction 1..10 to the command it queues; 0 for any other request.
int commandForRequest(std::int32_t requestedAction);

// Whether a request is a command to the drive that goes ahead of any set-up or write under
// way: every button request but reading all parameters, which waits its turn.
bool requestPreempts(std::int32_t requestedAction);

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
