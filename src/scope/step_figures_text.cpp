/*
 * Turns step-response figures into one line for the panel over the chart. stepFiguresLine appends
 * each figure's name and value to the heading, two blanks apart. traceFiguresLine splits a trace's
 * samples into its two channels and checks that they are a reference and its feedback. It then
 * passes them to stepResponseFigures reference first and yields nothing when either the check or
 * the figures fail. Times are shown in milliseconds, and a time the feedback never reached is
 * shown as the not-reached text.
 */
#include "scope/step_figures_text.h"

#include <cstdio>
#include <optional>

#include "form/texts.h"
#include "scope/scope_trace.h"

namespace pellam::scope {
namespace {

constexpr double kMicrosecondsPerMs = 1000;

std::string number(const char* format, double value) {
    char text[48];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

std::string withUnit(std::string value, std::string_view unit) {
    if (!unit.empty()) {
        value += ' ';
        value += unit;
    }
    return value;
}

// Times arrive in µs and show with two decimals in ms: a rise of 1600 µs reads "1.60 ms".
std::string duration(const std::optional<double>& us, bool english) {
    return us ? number("%.2f ms", *us / kMicrosecondsPerMs)
              : std::string(form::texts::StepNotReached.in(english));
}

} // namespace

std::string stepFiguresLine(std::string_view heading, const StepFigures& figures,
                            std::string_view unit, bool english) {
    namespace t = form::texts;
    std::string line(heading);
    const auto add = [&](const form::TextPair& name, const std::string& value) {
        line += "  ";
        line += name.in(english);
        line += ' ';
        line += value;
    };
    add(t::StepSize, withUnit(number("%.0f", figures.stepSize), unit));
    add(t::StepRise, duration(figures.riseUs, english));
    add(t::StepOvershoot, number("%.1f %%", figures.overshootPercent));
    add(t::StepSettling, duration(figures.settleUs, english));
    add(t::StepError, withUnit(number("%.0f", figures.steadyStateError), unit));
    return line;
}

std::optional<std::string> traceFiguresLine(std::string_view heading,
                                            std::span<const std::int32_t> samples,
                                            int channel1Index, int channel2Index,
                                            double samplePeriodUs, bool english) {
    const std::optional<int> reference = referenceOfPair(channel1Index, channel2Index);
    if (!reference) {
        return std::nullopt;
    }
    // With an odd sample count the middle sample falls into neither half.
    const std::size_t half = samples.size() / 2;
    auto channel1 = samples.first(half);
    auto channel2 = samples.last(half);
    // stepResponseFigures takes the reference first, so the halves are swapped when channel 2
    // holds the reference.
    const bool referenceFirst = *reference == channel1Index;
    const std::optional<StepFigures> figures = stepResponseFigures(
        referenceFirst ? channel1 : channel2, referenceFirst ? channel2 : channel1, samplePeriodUs);
    if (!figures) {
        return std::nullopt;
    }
    // Only a speed reference gets "rpm"; otherwise the values stand bare in the drive's units.
    return stepFiguresLine(heading, *figures, isSpeedChannel(*reference) ? "rpm" : "", english);
}

} // namespace pellam::scope
