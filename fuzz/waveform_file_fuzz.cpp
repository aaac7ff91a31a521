// fuzz_waveform_file: the waveform-file reader on arbitrary file bytes, and the writer and
// reader together on a trace made from the input.
//
// The input is the file's content as stored (GBK). When its length is a whole number of
// samples (a multiple of four bytes), its bytes, read four at a time, also give the samples of
// a trace that is written and read back. Writing and reading a whole 255-line file took half
// of every input's time while its path is the same for all: on one input in about four
// (mutations change the length freely) it still runs millions of times in a long run, and
// the choice rests on the input alone, so a finding replays from it.

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "files/code_page.h"
#include "form/text_lines.h"
#include "fuzz_targets.h"
#include "scope/waveform_file.h"

namespace pellam::fuzz {
namespace {

using scope::kScopeSampleCount;
using scope::kWaveformHeaderLines;
using scope::kWaveformRows;

void require(bool holds, const char* what) {
    if (!holds) {
        throw FuzzFinding(what);
    }
}

void checkReading(const std::string& text) {
    const std::size_t n = splitLines(text).size();
    const scope::WaveformReading reading = scope::readWaveformText(text);
    require(reading.hasHeader == (n > 4), "header read from a file of four lines or fewer");
    if (reading.error) {
        require(reading.error->line >= 2 && static_cast<std::size_t>(reading.error->line) <= n,
                "error outside the file's lines");
        require(!reading.error->message.empty(), "error without a text");
    }
    require(reading.axisTitle.empty() || reading.axisTitle.rfind("Timer=N*", 0) == 0,
            "axis title form");
    // The rows in order; after the last row channel 2's last stored sample again for the two
    // elements the file does not hold.
    const std::size_t stored = std::min(reading.samples.size(), 2 * kWaveformRows);
    for (std::size_t i = 0; i < stored; ++i) {
        const std::size_t row = i / 2;
        const std::size_t element = i % 2 == 0 ? row : kWaveformRows + row;
        require(reading.samples[i].element == element, "sample out of row order");
    }
    const bool allRows = stored == 2 * kWaveformRows;
    require(reading.samples.size() == (allRows ? kScopeSampleCount : stored),
            "the last two elements without every row");
    for (std::size_t i = stored; i < reading.samples.size(); ++i) {
        require(reading.samples[i].element == i &&
                    reading.samples[i].value == reading.samples[stored - 1].value,
                "channel 2's last sample not held");
    }
    if (!reading.error && n > kWaveformHeaderLines && n <= kWaveformHeaderLines + kWaveformRows) {
        require(stored == 2 * (n - kWaveformHeaderLines), "a row was skipped");
    }
    if (n > kWaveformHeaderLines + kWaveformRows) {
        require(reading.samples.empty(), "samples read from a file of 256 lines or more");
    }
}

void checkRoundTrip(const std::uint8_t* data, std::size_t size) {
    scope::WaveformTrace trace;
    trace.softwareVersion = "1.6  ";
    trace.driveVersionText = "2.02";
    trace.driveVersion = size > 0 && data[0] >= 128 ? 800 : 202;
    trace.cycle = std::to_string(size % 1000 + 1);
    trace.channel1Index = size > 1 ? data[1] % 9 : 4;
    trace.channel1Name = "PREF";
    trace.channel2Index = size > 2 ? data[2] % 9 : 5;
    trace.channel2Name = "PFDB";
    for (std::size_t i = 0; i < kScopeSampleCount && i * 4 < size; ++i) {
        std::int32_t value = 0;
        std::memcpy(&value, data + i * 4, std::min<std::size_t>(4, size - i * 4));
        trace.samples[i] = value;
    }
    const std::string text = scope::buildWaveformText(trace);
    require(splitLines(text).size() == 255, "written file is not 255 lines");
    const scope::WaveformReading reading = scope::readWaveformText(text);
    require(!reading.error, "written file does not read back");
    require(reading.cycle == trace.cycle, "cycle changed");
    require(reading.periodLabel == scope::periodText(trace.driveVersion), "period changed");
    require(reading.channel1Index == trace.channel1Index &&
                reading.channel2Index == trace.channel2Index,
            "channel changed");
    require(reading.samples.size() == kScopeSampleCount, "not every row read back");
    for (const scope::WaveformSample& sample : reading.samples) {
        const std::size_t stored = std::min(sample.element, 2 * kWaveformRows - 1);
        require(sample.value == trace.samples[stored], "sample changed");
    }
}

} // namespace

int fuzzWaveformFile(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    checkReading(files::gbkToUtf8(bytes));
    checkReading(bytes); // what a file that is not GBK at all would give
    if (size % 4 == 0) {
        checkRoundTrip(data, size);
    }
    return 0;
}

} // namespace pellam::fuzz
