#pragma once
// A captured trace as CSV: a header naming the time column and both channels with their
// units, then one row per sample, the time in microseconds from the capture's start.

#include <cstdint>
#include <span>
#include <string>

namespace pellam::cli {

struct CsvChannel {
    std::string name; // the entry of the window's channel list: "VFDB"
    std::string unit; // "rpm" for a speed channel, "" for the drive's raw units
    std::span<const std::int32_t> samples;
};

// "time_us,PREF,VFDB (rpm)" and the rows, each ended by a newline. The two channels have the
// same number of samples.
std::string waveformCsv(double samplePeriodUs, const CsvChannel& first, const CsvChannel& second);

} // namespace pellam::cli
