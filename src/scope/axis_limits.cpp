/*
 * Sets a chart axis's fixed limits from edit texts: each text is converted with form::StrToFloat
 * and the number is handed to the matching axis setter.
 */
#include "scope/axis_limits.h"

#include "form/conversions.h"

namespace pellam::scope {

void applyAxisMaximum(form::ChartAxis& axis, const std::string& maximumText) {
    axis.setMaximum(form::StrToFloat(maximumText));
}

void applyAxisMinimum(form::ChartAxis& axis, const std::string& minimumText) {
    axis.setMinimum(form::StrToFloat(minimumText));
}

void applyAxisLimits(form::ChartAxis& axis, const std::string& maximumText,
                     const std::string& minimumText) {
    applyAxisMaximum(axis, maximumText);
    applyAxisMinimum(axis, minimumText);
}

} // namespace pellam::scope
