/*
 * Turns two captured channels into CSV text: a header built from each channel's name and unit,
 * then one row per sample index, with the time being the sample period times that index.
 */
#include "cli/waveform_csv.h"

#include <cstdio>

namespace pellam::cli {
namespace {

std::string columnName(const CsvChannel& channel) {
    return channel.unit.empty() ? channel.name : channel.name + " (" + channel.unit + ")";
}

} // namespace

std::string waveformCsv(double samplePeriodUs, const CsvChannel& first, const CsvChannel& second) {
    std::string text = "time_us," + columnName(first) + "," + columnName(second) + "\n";
    // Rows stop at the shorter channel, so with 3 and 5 samples only three rows are written and
    // the longer channel's extra samples are dropped.
    for (std::size_t i = 0; i < first.samples.size() && i < second.samples.size(); ++i) {
        char time[32];
        std::snprintf(time, sizeof time, "%g", samplePeriodUs * static_cast<double>(i));
        text += std::string(time) + "," + std::to_string(first.samples[i]) + "," +
                std::to_string(second.samples[i]) + "\n";
    }
    return text;
}

} // namespace pellam::cli
