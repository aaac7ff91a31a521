// OSCShow: plots ScopeSamples. Channel 1 (samples 0..250) goes to Series1 on the left axis,
// channel 2 (251..501) to Series2 on the right axis; an axis set to fixed limits takes them
// from its two edits again, maximum first.

#include <cstddef>
#include <span>
#include <string>

#include "scope/axis_limits.h"
#include "ui/frm_main.h"

namespace pellam::ui {
namespace {

using scope::PointsPerChannel;

void plotChannel(form::ChartSeries& series,
                 std::span<const std::int32_t, PointsPerChannel> samples) {
    // The points are created at start-up; should any be missing they are added here, so a
    // plot always shows the whole channel.
    while (series.Points.size() < PointsPerChannel) {
        const std::size_t i = series.Points.size();
        series.Points.push_back(form::ChartPoint{0, std::to_string(i), series.Color});
    }
    for (std::size_t i = 0; i < PointsPerChannel; ++i) {
        series.Points[i].Y = static_cast<double>(samples[i]);
    }
}

} // namespace

void TFrmMain::OSCShow() {
    plotChannel(Chart1.Series1, Scope.channel1());
    plotChannel(Chart1.Series2, Scope.channel2());
    ++Chart1.Revision;
    showStepFigures();
    showCursorsAndTimeAxis();
    // Before the limits, whose edits may refuse their text, and again after them.
    showSharedScale();
    if (CH1_FixedRadioButton.checked()) {
        scope::applyAxisLimits(Chart1.LeftAxis, CH1_MaximamEdit.Text, CH1_MinimamEdit.Text);
    }
    if (CH2_FixedRadioButton.checked()) {
        scope::applyAxisLimits(Chart1.RightAxis, CH2_MaximamEdit.Text, CH2_MinimamEdit.Text);
    }
    showSharedScale();
}

} // namespace pellam::ui
