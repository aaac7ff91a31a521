#pragma once
// Same-unit channels share a scale: when both channels of the chart show speeds (VREF and
// VFDB, in rpm) or both show q-axis currents (IqREF and IqFDB), the two value axes show one
// range, so that a feedback that equals its reference is drawn on top of it. Two axes that
// fit their data apart draw such a pair apart (VFDB 30 rpm under VREF with no error at all).

#include <optional>

#include "form/chart.h"

namespace pellam::scope {

// Whether two channel-list entries show the same quantity in the same unit.
bool channelsShareUnit(int channel1Index, int channel2Index);

// The one range both value axes show, or none when each keeps its own:
// - both axes automatic: the span of every point of the two series and the reference
//   series, with the room above and below an automatic axis leaves (a flat trace gets ±1);
// - one axis fixed: its limits, which the automatic one then shows too;
// - both fixed, or nothing to plot yet: none (each axis shows its own limits).
// `share`: the person wants one scale and the channels share a unit.
std::optional<form::ValueSpan> sharedScale(bool share, const form::Chart& chart);

} // namespace pellam::scope
