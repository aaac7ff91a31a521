#pragma once
// How long `pellam capture` waits for the scope block: the drive records 251 samples per
// channel, one every cycle x base period (80 us at the longest), before it answers, so at a
// cycle of 7000 the block comes after 140 s. The wait is that recording time on top of the
// longest any other exchange may take; a drive that falls silent still ends it at the
// window's silence limit.

#include <chrono>
#include <cstdint>

#include "cli/drive_session.h"
#include "protocol/reply_decoder.h"
#include "transport/line_timing.h"

namespace pellam::cli {

inline std::chrono::milliseconds captureWaitLimit(int cycle) {
    const auto samplesPerChannel = static_cast<std::int64_t>(protocol::ScopeSampleCount / 2);
    const std::int64_t recordingUs =
        samplesPerChannel * std::max(cycle, 0) * transport::ScopeLongestBasePeriodUs;
    return DriveSession::LongestWait +
           std::chrono::ceil<std::chrono::milliseconds>(std::chrono::microseconds(recordingUs));
}

} // namespace pellam::cli
