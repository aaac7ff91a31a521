/*
 * Decides when a receive block that is not full ends: the earlier of the pause deadline after the
 * last byte and the total deadline after the first byte, or none when neither is set.
 */
#include "transport/block_timing.h"

namespace pellam::transport {

std::optional<ReceiveClock::time_point> blockDeadline(const ReadTimeouts& timeouts,
                                                      ReceiveClock::time_point firstByte,
                                                      ReceiveClock::time_point lastByte) {
    using Ms = std::chrono::milliseconds;
    const bool hasTotal = timeouts.multiplier != 0 || timeouts.constant != 0;
    if (timeouts.interval == 0xFFFFFFFFu && !hasTotal) {
        return lastByte;
    }
    std::optional<ReceiveClock::time_point> deadline;
    if (timeouts.interval != 0) {
        deadline = lastByte + Ms(timeouts.interval);
    }
    if (hasTotal) {
        // Widened to 64 bits so the product cannot wrap; multiplier 2 and constant 100 give 2 ×
        // kReceiveChunk + 100 ms.
        const auto total = Ms(static_cast<Ms::rep>(
            std::uint64_t{timeouts.multiplier} * kReceiveChunk + std::uint64_t{timeouts.constant}));
        const auto end = firstByte + total;
        if (!deadline || end < *deadline) {
            deadline = end;
        }
    }
    return deadline;
}

} // namespace pellam::transport
