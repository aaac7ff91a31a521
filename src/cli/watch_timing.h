#pragma once
// How often `pellam watch` can show a fresh line. Each line needs a status block the drive
// sent after the line before: a status exchange is the poll frame and the drive's block on
// the line, the pause that ends the block, and up to one sequencer tick before the poll
// frame goes out. A shorter interval could only repeat a reading, so it is refused.

#include "transport/line_timing.h"

namespace pellam::cli {

// The status poll "80 00 80" is three bytes; the drive answers with twelve value groups of
// four bytes (codes 80 and E1 to EB).
inline constexpr int StatusPollBytes = 3;
inline constexpr int StatusBlockBytes = 12 * 4;

// The microseconds one status exchange takes at the least.
inline constexpr int StatusExchangeUs =
    (StatusPollBytes + StatusBlockBytes) * static_cast<int>(transport::LineBitsPerByte) *
        1'000'000 / static_cast<int>(transport::LineBitsPerSecond) +
    static_cast<int>(transport::ReplyPauseMs) * 1000 + transport::SequencerTickMs * 1000;

// The shortest interval watch accepts, in whole milliseconds (129).
inline constexpr int ShortestWatchIntervalMs = (StatusExchangeUs + 999) / 1000;

// Without --interval a line follows each of the window's own status polls.
inline constexpr int DefaultWatchIntervalMs = transport::StatusPollMs;

static_assert(ShortestWatchIntervalMs <= DefaultWatchIntervalMs,
              "the window's own poll must be one the line can answer");

} // namespace pellam::cli
