/*
 * Works out a capture's sample period as the cycle times the base period, with the base period
 * read from a caption such as "*62.5us", and formats the result as the bottom-axis title.
 */
#include "scope/sample_period_title.h"

#include "form/conversions.h"

namespace pellam::scope {
namespace {

// "*62.5us" -> "62.5": after the first "*" (from the start without one) up to the next "u".
std::string basePeriodText(const std::string& caption) {
    const std::size_t star = caption.find('*');
    const std::size_t from = star == std::string::npos ? 0 : star + 1;
    const std::size_t unit = caption.find('u', from);
    // Without a "u" the rest of the text is kept: "*80" gives "80", and "62.5us" with no star
    // gives "62.5".
    return caption.substr(from, unit == std::string::npos ? std::string::npos : unit - from);
}

} // namespace

std::string samplePeriodTitle(const std::string& basePeriodCaption, const std::string& cycleText) {
    return sampleAxisTitle(samplePeriodUs(basePeriodCaption, cycleText));
}

double samplePeriodUs(const std::string& basePeriodCaption, const std::string& cycleText) {
    // A caption "*62.5us" with cycle text "3" gives 187.5, which sampleAxisTitle turns into
    // "Timer=N*187.5us".
    const double basePeriod = form::StrToFloat(basePeriodText(basePeriodCaption));
    const double cycle = form::StrToFloat(cycleText);
    return cycle * basePeriod;
}

std::string sampleAxisTitle(double microseconds) {
    return "Timer=N*" + form::FloatToStr(microseconds) + "us";
}

} // namespace pellam::scope
