#pragma once
// The bottom-axis title of a capture: the sample period it is taken at, "Timer=N*" then
// cycle x base period in microseconds, then "us" ("Timer=N*80us", "Timer=N*187.5us").

#include <string>

namespace pellam::scope {

// The title for a base-period caption ("*80us", "*62.5us": the number after the first "*"
// up to the following "u") and the sampling cycle's text, both read as decimal numbers.
// Throws EConvertError "'<text>' is not a valid floating point value" when either is not
// one.
std::string samplePeriodTitle(const std::string& basePeriodCaption, const std::string& cycleText);

// The sample period itself in microseconds, read the same way (same error).
double samplePeriodUs(const std::string& basePeriodCaption, const std::string& cycleText);

// The title for a sampling interval: "Timer=N*", the microseconds in the shortest decimal
// form, "us".
std::string sampleAxisTitle(double microseconds);

} // namespace pellam::scope
