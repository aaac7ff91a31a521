// Frame resynchronisation on the receive side.
#include "frame_reader.h"

namespace pellam::sim {

// A gap longer than kStaleAfter since the previous byte drops the partial frame and counts its
// bytes as discarded, so the new byte starts a fresh window.
std::optional<Frame> FrameReader::feed(std::uint8_t byte, Clock::time_point now) {
    if (!pending_.empty() && now - lastByte_ > kStaleAfter) {
        discarded_ += pending_.size();
        pending_.clear();
    }
    lastByte_ = now;
    pending_.push_back(static_cast<char>(byte));
    return take();
}

std::optional<Frame> FrameReader::take() {
    const auto at = [this](std::size_t k) { return static_cast<std::uint8_t>(pending_[k]); };
    while (!pending_.empty()) {
        // The status poll is matched as soon as three bytes are in, before any 4-byte checksum
        // test.
        if (pending_.size() >= 3 && at(0) == 0x80 && at(1) == 0x00 && at(2) == 0x80) {
            pending_.erase(0, 3);
            return Frame{0x80, 0, true};
        }
        if (pending_.size() < 4) {
            return std::nullopt;
        }
        // The checksum is the low 8 bits of the first three bytes' sum; 1A 00 64 needs 7E.
        if (static_cast<std::uint8_t>(at(0) + at(1) + at(2)) == at(3)) {
            // The value is big-endian and read as signed: FF FE gives -2.
            const auto value = static_cast<std::int16_t>(at(1) << 8 | at(2));
            Frame f{at(0), value, false};
            pending_.erase(0, 4);
            return f;
        }
        // A wrong sum drops one byte, and the window is tried again one byte later.
        pending_.erase(0, 1);
        ++discarded_;
    }
    return std::nullopt;
}

} // namespace pellam::sim
