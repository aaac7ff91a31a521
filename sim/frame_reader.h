#pragma once
// Cuts the byte stream from the tool into frames: 4-byte command frames (code, value high,
// value low, checksum) and the 3-byte status poll 80 00 80.
//
// The reader stays in step with a noisy line the way a drive's receiver does: a window whose
// checksum is wrong loses its first byte and is tried again one byte later, and a partial
// frame is dropped when the line has been quiet for longer than a frame takes to arrive.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace pellam::sim {

struct Frame {
    std::uint8_t code = 0;
    std::int16_t value = 0;
    bool statusPoll = false;
};

class FrameReader {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::milliseconds kStaleAfter{50};

    // Takes one byte received at `now`; returns the frame it completes, if any.
    std::optional<Frame> feed(std::uint8_t byte, Clock::time_point now);

    // Bytes thrown away while resynchronising.
    std::size_t discarded() const { return discarded_; }

private:
    std::optional<Frame> take();

    std::string pending_;
    Clock::time_point lastByte_{};
    std::size_t discarded_ = 0;
};

} // namespace pellam::sim
