#include "scope/waveform_file.h"

#include <algorithm>

#include "form/conversions.h"
#include "form/errors.h"
#include "form/text_lines.h"
#include "scope/sample_period_title.h"

namespace pellam::scope {
namespace {

constexpr std::size_t kFieldWidth = 6;
constexpr std::size_t kMostLinesWithSamples = 255;

std::string padded(std::int32_t value) {
    std::string text = std::to_string(value);
    if (text.size() < kFieldWidth) {
        text.append(kFieldWidth - text.size(), ' ');
    }
    return text;
}

// The text strictly between the first `open` and the first `close` of a line. A missing
// `open` counts as sitting before the line's start; a missing `close`, or one that comes
// before `open`, leaves nothing between them.
std::string between(const std::string& line, char open, char close) {
    const std::size_t openAt = line.find(open);
    const std::size_t closeAt = line.find(close);
    const std::size_t start = openAt == std::string::npos ? 0 : openAt + 1;
    if (closeAt == std::string::npos || closeAt < start) {
        return {};
    }
    return line.substr(start, closeAt - start);
}

// Converts one value; a failure is recorded in the reading (line numbered from 1) and ends
// it.
template <typename Convert, typename Value>
bool convert(WaveformReading& reading, std::size_t lineIndex, const std::string& text,
             Convert conversion, Value& value) {
    try {
        value = conversion(text);
        return true;
    } catch (const form::EConvertError& e) {
        reading.error = files::ReadError{static_cast<int>(lineIndex + 1), e.what()};
        return false;
    }
}

bool readHeader(WaveformReading& reading, const std::vector<std::string>& lines) {
    const std::string& period = lines[1];
    reading.hasHeader = true;
    reading.cycle = between(period, ':', '*');
    const std::string microseconds = between(period, '*', 'u');
    reading.periodLabel = "*" + microseconds + "us";
    double periodValue = 0;
    double cycleValue = 0;
    if (!convert(reading, 1, microseconds, form::StrToFloat, periodValue) ||
        !convert(reading, 1, reading.cycle, form::StrToFloat, cycleValue)) {
        return false;
    }
    reading.axisTitle = sampleAxisTitle(periodValue * cycleValue);
    int channel = 0;
    if (!convert(reading, 2, between(lines[2], ':', '.'), form::StrToInt, channel)) {
        return false;
    }
    reading.channel1Index = channel;
    if (!convert(reading, 3, between(lines[3], ':', '.'), form::StrToInt, channel)) {
        return false;
    }
    reading.channel2Index = channel;
    return true;
}

// Row k: element k before the first ",", element 250 + k after it. A row without "," has
// an empty first value, which does not convert.
bool readRow(WaveformReading& reading, const std::string& row, std::size_t k) {
    const std::size_t lineIndex = kWaveformHeaderLines + k;
    const std::size_t comma = row.find(',');
    const std::string first = comma == std::string::npos ? std::string() : row.substr(0, comma);
    const std::string second = comma == std::string::npos ? row : row.substr(comma + 1);
    std::int32_t value = 0;
    if (!convert(reading, lineIndex, form::trimRight(first), form::StrToInt, value)) {
        return false;
    }
    reading.samples.push_back({k, value});
    if (!convert(reading, lineIndex, form::trimRight(second), form::StrToInt, value)) {
        return false;
    }
    reading.samples.push_back({kWaveformRows + k, value});
    return true;
}

// Channel 2's last two samples are not in the file: once its last stored sample has been
// read, the trace holds it there instead of keeping the previous trace's two points, which
// would look like a jump at the right edge.
void holdChannel2End(WaveformReading& reading) {
    constexpr std::size_t lastStored = 2 * kWaveformRows - 1;
    const auto last = std::find_if(reading.samples.begin(), reading.samples.end(),
                                   [](const WaveformSample& s) { return s.element == lastStored; });
    if (last == reading.samples.end()) {
        return;
    }
    const std::int32_t value = last->value;
    for (std::size_t element = lastStored + 1; element < kScopeSampleCount; ++element) {
        reading.samples.push_back({element, value});
    }
}

} // namespace

std::string periodText(std::int32_t driveVersion) {
    return driveVersion >= 800 ? "*62.5us" : "*80us";
}

std::string buildWaveformText(const WaveformTrace& trace) {
    std::string text;
    text.reserve(kWaveformHeaderLines * 40 + kWaveformRows * 15);
    const auto line = [&text](const std::string& content) { text += content + "\r\n"; };
    line("Soft version:" + trace.softwareVersion + "/Driver Firmware:" + trace.driveVersionText);
    line("Sampling period:" + trace.cycle + periodText(trace.driveVersion));
    line("CH1:" + std::to_string(trace.channel1Index) + "." + trace.channel1Name);
    line("CH2:" + std::to_string(trace.channel2Index) + "." + trace.channel2Name);
    line("CH1   ,CH2   ");
    for (std::size_t k = 0; k < kWaveformRows; ++k) {
        line(padded(trace.samples[k]) + "," + padded(trace.samples[kWaveformRows + k]));
    }
    return text;
}

WaveformReading readWaveformText(std::string_view text) {
    WaveformReading reading;
    const std::vector<std::string> lines = splitLines(text);
    const std::size_t n = lines.size();
    if (n <= 4) {
        return reading;
    }
    if (!readHeader(reading, lines) || n <= kWaveformHeaderLines || n > kMostLinesWithSamples) {
        return reading;
    }
    for (std::size_t k = 0; k + kWaveformHeaderLines < n; ++k) {
        if (!readRow(reading, lines[kWaveformHeaderLines + k], k)) {
            return reading;
        }
    }
    holdChannel2End(reading);
    return reading;
}

} // namespace pellam::scope
