/*
 * Turns two cursor places on the trace into a reading and its two-line readout. cursorSample snaps
 * a place on the time axis to a sample index. readCursors takes both channels' values at the two
 * samples and works out the differences and the frequency. cursorReadoutText formats that reading,
 * using helpers that drop trailing zeros from the numbers.
 */
#include "scope/trace_cursors.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "form/texts.h"

namespace pellam::scope {
namespace {

// 251 points per channel make 250 the last index.
constexpr int kLastSample = static_cast<int>(PointsPerChannel) - 1;
constexpr double kMicrosecondsPerMs = 1000;
constexpr double kMicrosecondsPerSecond = 1'000'000;
// Digits a frequency keeps: enough to tell 1250 Hz from 1251 Hz.
constexpr int kFrequencyDigits = 4;
// A millisecond time keeps 0.1 µs: every sample period is a multiple of 0.5 µs.
constexpr int kMillisecondDecimals = 4;

// A number with `decimals` places, trailing zeros (and a trailing point) dropped.
std::string trimmed(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    std::string out(text);
    // Zeros are stripped only after a decimal point, so "1600" keeps its zeros; with 4 decimals
    // 0.8 prints "0.8000" and ends as "0.8".
    if (out.find('.') != std::string::npos) {
        out.erase(out.find_last_not_of('0') + 1);
        if (out.back() == '.') {
            out.pop_back();
        }
    }
    // A tiny negative value prints as "-0.0000" and trims to "-0", shown as "0".
    return out == "-0" ? "0" : out;
}

std::string milliseconds(double us) {
    return trimmed(us / kMicrosecondsPerMs, kMillisecondDecimals) + " ms";
}

// Four significant digits, never an exponent: 12500, 337.8, 0.003815.
std::string hertz(double hz) {
    // The magnitude sets the decimals: 1250 Hz has magnitude 3 and gets 0 decimals; 337.8 Hz has
    // magnitude 2 and gets 1.
    const int magnitude = static_cast<int>(std::floor(std::log10(hz)));
    return trimmed(hz, std::max(0, kFrequencyDigits - 1 - magnitude)) + " Hz";
}

std::string withUnit(std::int64_t value, std::string_view unit) {
    std::string out = std::to_string(value);
    if (!unit.empty()) {
        out += ' ';
        out += unit;
    }
    return out;
}

std::string cursorLine(const form::TextPair& name, const CursorPoint& at, CursorUnits units,
                       bool ms, bool english) {
    namespace t = form::texts;
    std::string line = std::string(name.in(english)) + " #" + std::to_string(at.index);
    if (ms) {
        line += " (" + milliseconds(at.timeUs) + ")";
    }
    return line + t::CursorValuesFollow.in(english) + "CH1 " +
           withUnit(at.channel1, units.channel1) + t::CursorValueSeparator.in(english) + "CH2 " +
           withUnit(at.channel2, units.channel2);
}

} // namespace

int cursorSample(double place) {
    // Any NaN comparison is false, so this test also catches a place that is not a number.
    if (!(place > 0)) { // below the trace, or not a number
        return 0;
    }
    // Places at or past the end are taken before lround, so a huge place never converts to an
    // out-of-range int; 249.6 rounds to 250 and 0.4 to 0.
    return place >= kLastSample ? kLastSample : static_cast<int>(std::lround(place));
}

CursorReading readCursors(std::span<const std::int32_t, PointsPerChannel> channel1,
                          std::span<const std::int32_t, PointsPerChannel> channel2,
                          std::array<int, 2> sampleIndexes, double samplePeriodUs) {
    const double period =
        std::isfinite(samplePeriodUs) && samplePeriodUs > 0 ? samplePeriodUs : 0.0;
    CursorReading r;
    for (std::size_t k = 0; k < 2; ++k) {
        // The clamp keeps the span reads in bounds whatever indexes the caller passes.
        const int index = std::clamp(sampleIndexes[k], 0, kLastSample);
        const auto at = static_cast<std::size_t>(index);
        r.cursors[k] = {index, index * period, channel1[at], channel2[at]};
    }
    r.deltaSamples = r.cursors[1].index - r.cursors[0].index;
    r.deltaUs = r.deltaSamples * period;
    // Widened to 64 bits so that the difference of two extreme 32-bit samples cannot overflow.
    r.deltaChannel1 = std::int64_t{r.cursors[1].channel1} - r.cursors[0].channel1;
    r.deltaChannel2 = std::int64_t{r.cursors[1].channel2} - r.cursors[0].channel2;
    if (r.deltaUs != 0) {
        // The absolute value gives a positive frequency for either cursor order: 10 samples at 80
        // µs make 800 µs, and 1'000'000 / 800 gives 1250 Hz.
        r.frequencyHz = kMicrosecondsPerSecond / std::abs(r.deltaUs);
    }
    return r;
}

std::string cursorReadoutText(const CursorReading& reading, CursorUnits units, bool inMilliseconds,
                              bool english) {
    namespace t = form::texts;
    std::string text =
        cursorLine(t::CursorFirst, reading.cursors[0], units, inMilliseconds, english) + "   " +
        cursorLine(t::CursorSecond, reading.cursors[1], units, inMilliseconds, english) + "\n";
    text += "Δt " + std::to_string(reading.deltaSamples);
    if (inMilliseconds) {
        text += " (" + milliseconds(reading.deltaUs) + ")";
    }
    text += "   ΔCH1 " + withUnit(reading.deltaChannel1, units.channel1);
    text += "   ΔCH2 " + withUnit(reading.deltaChannel2, units.channel2);
    text += "   1/Δt " + (reading.frequencyHz ? hertz(*reading.frequencyHz) : std::string("—"));
    return text;
}

} // namespace pellam::scope
