#pragma once
// The step-response figures as one line of the panel over the chart, in either language:
// "Trace  step 2000 rpm  rise 1.60 ms  overshoot 12.3 %  settling 8.00 ms  error 3 rpm".

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "scope/step_response.h"

namespace pellam::scope {

// `heading` names the trace ("Trace", "Ref."); `unit` is the channels' unit, "" for the
// drive's own units.
std::string stepFiguresLine(std::string_view heading, const StepFigures& figures,
                            std::string_view unit, bool english);

// The line for a whole trace (channel 1 in the first half of the samples, channel 2 in the
// second) whose channels are a reference and its feedback and whose reference holds a
// step; nothing otherwise.
std::optional<std::string> traceFiguresLine(std::string_view heading,
                                            std::span<const std::int32_t> samples,
                                            int channel1Index, int channel2Index,
                                            double samplePeriodUs, bool english);

} // namespace pellam::scope
