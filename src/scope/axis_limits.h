#pragma once
// Fixed limits of a chart value axis from the texts of its "Max" and "Min" edits.

#include <string>

#include "form/chart.h"

namespace pellam::scope {

// Each reads its text as a decimal number (EConvertError "'<text>' is not a valid floating
// point value" otherwise) and sets that limit; the chart refuses an inverted one
// (ChartError). Either failure leaves the limit as it was.
void applyAxisMaximum(form::ChartAxis& axis, const std::string& maximumText);
void applyAxisMinimum(form::ChartAxis& axis, const std::string& minimumText);

// The maximum first, then the minimum; a failure on the maximum leaves the minimum unapplied.
void applyAxisLimits(form::ChartAxis& axis, const std::string& maximumText,
                     const std::string& minimumText);

} // namespace pellam::scope
