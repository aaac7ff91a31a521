#pragma once
// The oscilloscope trace as CSV, for a spreadsheet or a script, the one form both the window's
// "导出 CSV…" and `pellam capture -o FILE.csv` write: a header naming the time column and each
// channel (by its place, so that two channels of the same signal stay apart) with its unit,
// then one row per sample, every line ended by a line feed.
//
//   time (us),CH1 VREF (rpm),CH2 VFDB (rpm)
//   0,-1000,-1000
//   800,1000,-950
//   ...

#include <cstdint>
#include <span>
#include <string>

#include "scope/scope_trace.h"

namespace pellam::scope {

struct CsvChannel {
    std::string name; // the channel list's entry ("VREF")
    std::string unit; // "rpm", or the drive's own units
    std::span<const std::int32_t, PointsPerChannel> samples;
};

// All 251 samples of both channels; row k is taken at k times the sample period.
std::string buildTraceCsv(const CsvChannel& channel1, const CsvChannel& channel2,
                          double samplePeriodUs);

// The unit of a channel-list entry's samples as plotted.
std::string channelUnit(int listIndex);

} // namespace pellam::scope
