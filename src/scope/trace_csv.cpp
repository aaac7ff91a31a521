#include "scope/trace_csv.h"

#include <cstdio>

namespace pellam::scope {
namespace {

// A plain line feed: spreadsheets take it as well as CR LF, and line-based tools (cut, awk,
// a script's split) then see no carriage return stuck to the last column.
constexpr const char* kLineEnd = "\n";

// A header field, quoted when it holds a comma, a quote or a line break.
std::string field(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos) {
        return text;
    }
    std::string quoted = "\"";
    for (const char c : text) {
        quoted += c;
        if (c == '"') {
            quoted += '"';
        }
    }
    return quoted + "\"";
}

std::string heading(const char* channel, const CsvChannel& c) {
    return field(std::string(channel) + " " + c.name + " (" + c.unit + ")");
}

// The time in microseconds in its shortest exact form ("187.5", "1600").
std::string microseconds(double us) {
    char text[32];
    std::snprintf(text, sizeof text, "%.10g", us);
    return text;
}

} // namespace

std::string buildTraceCsv(const CsvChannel& channel1, const CsvChannel& channel2,
                          double samplePeriodUs) {
    std::string csv =
        "time (us)," + heading("CH1", channel1) + "," + heading("CH2", channel2) + kLineEnd;
    for (std::size_t k = 0; k < PointsPerChannel; ++k) {
        csv += microseconds(static_cast<double>(k) * samplePeriodUs) + "," +
               std::to_string(channel1.samples[k]) + "," + std::to_string(channel2.samples[k]) +
               kLineEnd;
    }
    return csv;
}

std::string channelUnit(int listIndex) {
    return isSpeedChannel(listIndex) ? "rpm" : "drive units";
}

} // namespace pellam::scope
