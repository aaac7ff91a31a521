#pragma once
// When the receive thread ends a block that is not full, from the read time-outs. Time is
// std::chrono::steady_clock, which is CLOCK_MONOTONIC on Linux: a clock change does not
// stretch or cut a pause. Pure, so the pause rules are checked without a clock.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "transport/line_timing.h"

namespace pellam::transport {

using ReceiveClock = std::chrono::steady_clock;

struct ReadTimeouts {
    std::uint32_t interval =
        ReplyPauseMs;             // ReadIntervalTimeout: longest pause between two bytes, ms
    std::uint32_t multiplier = 0; // ReadTotalTimeoutMultiplier, ms per byte of a full block
    std::uint32_t constant = 0;   // ReadTotalTimeoutConstant, ms
};

// The moment the block is complete although not full, or nothing when only a full block
// ends it. `firstByte` and `lastByte` are the arrival times of the block's first and last
// bytes.
// - interval 0: no pause ends a block.
// - interval 0xFFFFFFFF with both totals 0: the block ends with whatever has arrived.
// - a total time-out (multiplier x 2048 + constant) is counted from the first byte. An
//   empty block never ends, so a quiet line does not stop reception.
std::optional<ReceiveClock::time_point> blockDeadline(const ReadTimeouts& timeouts,
                                                      ReceiveClock::time_point firstByte,
                                                      ReceiveClock::time_point lastByte);

// The receive chunk: no delivered block is longer.
inline constexpr std::size_t kReceiveChunk = ReceiveBlockLimit;

} // namespace pellam::transport
