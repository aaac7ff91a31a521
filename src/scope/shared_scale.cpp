#include "scope/shared_scale.h"

#include <algorithm>
#include <utility>

namespace pellam::scope {
namespace {

// The reference and feedback entries of each quantity that has both in the lists: the
// q-axis current (IqREF, IqFDB) and the speed (VREF, VFDB).
constexpr std::pair<int, int> kSameUnitEntries[] = {{2, 3}, {6, 7}};

// The share of the data's span an automatic axis leaves above and below it, so that a flat
// top or bottom is not drawn on the plot's edge.
constexpr double kHeadroom = 0.05;

int unitOf(int listIndex) {
    for (std::size_t unit = 0; unit < std::size(kSameUnitEntries); ++unit) {
        const auto [reference, feedback] = kSameUnitEntries[unit];
        if (listIndex == reference || listIndex == feedback) {
            return static_cast<int>(unit);
        }
    }
    return -1;
}

std::optional<form::ValueSpan> spanOfPoints(const form::Chart& chart) {
    std::optional<form::ValueSpan> span;
    for (const form::ChartSeries* series :
         {&chart.Series1, &chart.Series2, &chart.ReferenceSeries1, &chart.ReferenceSeries2}) {
        for (const form::ChartPoint& point : series->Points) {
            if (!span) {
                span = form::ValueSpan{point.Y, point.Y};
            }
            span->Minimum = std::min(span->Minimum, point.Y);
            span->Maximum = std::max(span->Maximum, point.Y);
        }
    }
    return span;
}

} // namespace

bool channelsShareUnit(int channel1Index, int channel2Index) {
    const int unit = unitOf(channel1Index);
    return unit >= 0 && unit == unitOf(channel2Index);
}

std::optional<form::ValueSpan> sharedScale(bool share, const form::Chart& chart) {
    if (!share || (!chart.LeftAxis.Automatic && !chart.RightAxis.Automatic)) {
        return std::nullopt;
    }
    const form::ChartAxis* fixed = !chart.LeftAxis.Automatic    ? &chart.LeftAxis
                                   : !chart.RightAxis.Automatic ? &chart.RightAxis
                                                                : nullptr;
    if (fixed != nullptr) {
        return form::ValueSpan{fixed->minimum(), fixed->maximum()};
    }
    std::optional<form::ValueSpan> span = spanOfPoints(chart);
    if (!span) {
        return std::nullopt;
    }
    const double room = (span->Maximum - span->Minimum) * kHeadroom;
    if (room > 0) {
        return form::ValueSpan{span->Minimum - room, span->Maximum + room};
    }
    return form::ValueSpan{span->Minimum - 1, span->Maximum + 1};
}

} // namespace pellam::scope
