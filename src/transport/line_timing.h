#pragma once
// The timing rules of the line to the drive, each in one place with the reason for its value.
// The window's timers, the sequencer, the reply handling and the serial component's
// receive thread all take their figures from here.

#include <cstddef>
#include <cstdint>

namespace pellam::transport {

// The line's rate: the window opens every port at 57600 bit/s, 8 data bits, no parity, one
// stop bit, the only setting the drive speaks.
inline constexpr std::uint32_t LineBitsPerSecond = 57600;

// The sequencer's tick (Timer1): each tick sends at most one frame, which at 57600 bit/s
// is on the line in under 1 ms, so the drive is never sent more than it can answer.
inline constexpr int SequencerTickMs = 20;

// The status poll (Timer2) while connected: frequent enough for a live display, and not a
// multiple of the tick, so polls do not always meet a request on the same tick.
inline constexpr int StatusPollMs = 155;

// Timer2 before the first connection: its polls go nowhere while the tick is stopped.
inline constexpr int StartUpPollMs = 1000;

// A pending frame goes out again every 16 ticks (320 ms): more than a reply's round trip,
// so a frame is repeated only when its reply is lost.
inline constexpr int ResendEveryTicks = 16;

// 150 ticks (3 s) without a recognised reply: the drive is taken for silent, the pending
// command is dropped and "COM Error" shown. Only the wait after a capture's first start frame
// does not count (the drive is busy recording then); the wait after a start frame sent again
// does, so a capture whose block never comes ends like any other command.
inline constexpr int SilenceLimitTicks = 150;

// The link lamp stays lit through the first 50 silent ticks (1 s): a reply comes well within
// that, so a lamp that goes dark means the drive is late, not that a poll is under way.
inline constexpr int LampSteadyTicks = 50;
// After that it blinks with a period of 20 ticks (400 ms), dark for the ticks above 10 of
// each period: slow enough to be seen as blinking, not flickering.
inline constexpr int LampBlinkPeriodTicks = 20;
inline constexpr int LampLitTicksPerBlink = 10;

// A reply ends at a pause of more than 100 ms: the drive sends each reply as one burst, so
// a shorter pause would split it and a longer one would delay every exchange.
inline constexpr std::uint32_t ReplyPauseMs = 100;

// While a capture runs the pause is 250 ms: the drive may stop between the samples of its
// 1004-byte scope block, which must still arrive as one block.
inline constexpr std::uint32_t CaptureReplyPauseMs = 250;

// The wait after the capture-start frame (the sequencer's captureWaitTicks) lasts until the
// scope block can have arrived whole: the drive's recording (251 samples per channel, one
// every cycle x base period), the block on the line at the port's rate, the capture's end
// pause, and a margin. A start frame re-sent before that makes the drive record again and
// send a second block that runs into the first, so the capture would never complete.
// The base period is taken at its longest (80 us; drives from 8.00 sample every 62.5 us).
inline constexpr std::int64_t ScopeLongestBasePeriodUs = 80;
// The wait is never shorter than 10 ticks (200 ms) per unit of the sampling cycle, the wait
// the drive's users know: a capture never gives up on its block sooner than they expect.
inline constexpr std::int64_t CaptureWaitTicksPerCycle = 10;
// Each byte is 10 bits on the line: a start bit, 8 data bits, one stop bit.
inline constexpr std::int64_t LineBitsPerByte = 10;
// The drive's delay before it answers and the program's before it sees the block.
inline constexpr std::int64_t ScopeAnswerMarginMs = 200;

// After a device went away, the window looks for it every 500 ms (Timer3): soon enough that
// a replugged adapter is back before the person reaches for the port button, and cheap.
inline constexpr int ReconnectLookMs = 500;

// No received block is longer than 2048 bytes, the receive thread's buffer: larger than the
// longest reply (a 1006-byte scope block), so every reply fits one block.
inline constexpr std::size_t ReceiveBlockLimit = 2048;

} // namespace pellam::transport
