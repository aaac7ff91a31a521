#pragma once
// The chart of the oscilloscope as the program sees it: a title, a bottom axis with a
// settable title, a left and a right value axis (each automatic or with fixed limits) and
// two line series whose points are added once and then only get new y values.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "form/controls.h"

namespace pellam::form {

struct ChartPoint {
    double Y = 0;
    std::string Label;
    TColor Color = clDefault;
};

// A range of a value axis.
struct ValueSpan {
    double Minimum = 0;
    double Maximum = 0;
    bool operator==(const ValueSpan&) const = default;
};

struct ChartSeries {
    std::string Title;
    TColor Color = clDefault;
    bool OnRightAxis = false;
    std::vector<ChartPoint> Points; // x of point i is i
};

// A vertical axis. Setting a maximum below the minimum (or a minimum above the maximum) is
// refused with the chart's error and leaves the limit as it was.
class ChartAxis {
public:
    bool Automatic = true;
    double maximum() const { return maximum_; }
    double minimum() const { return minimum_; }
    void setMaximum(double value); // throws ChartError "Axis Maximum Value must be >= Minimum"
    void setMinimum(double value); // throws ChartError "Axis Minimum Value must be <= Maximum"

private:
    double maximum_ = 0;
    double minimum_ = 0;
};

// An entry of the chart's context menu: a plain command, a check mark that shows a state
// (the command toggles it), or a command given the sample under the place where the menu
// was opened.
struct ChartMenuEntry {
    std::string Caption;
    std::function<void()> OnClick;
    std::optional<bool> Checked;
    std::function<void(int sample)> OnClickAtSample;
};

// Two vertical lines on the trace, each standing on a sample (0 to 250), drawn while
// Visible. Dragging one reports the sample it was dropped on through OnMoved.
struct ChartCursors {
    bool Visible = false;
    std::array<int, 2> Samples{50, 150};
    std::function<void(int cursor, int sample)> OnMoved;
};

class Chart : public Control {
public:
    Chart(Form* owner, std::string name);
    std::string Title;
    std::string BottomAxisTitle;
    ChartAxis LeftAxis;
    ChartAxis RightAxis;
    // While set, the two value axes show one scale: an automatic axis shows this range in
    // place of fitting its own data (an axis with fixed limits keeps them). None: each
    // automatic axis fits its own series.
    std::optional<ValueSpan> SharedScale;
    ChartSeries Series1; // CH1, left axis
    ChartSeries Series2; // CH2, right axis
    // A kept trace drawn faded behind the two series on the same axes; no points while
    // there is none.
    ChartSeries ReferenceSeries1;
    ChartSeries ReferenceSeries2;
    std::vector<ChartMenuEntry> Menu;
    // Bumped to bring the view back to the whole trace (0 to 250, fixed axes to their
    // limits) after the user zoomed or panned it.
    std::uint64_t ViewResets = 0;
    // A small panel of figures drawn over the plot's top left corner, one line each; none
    // while empty.
    std::string Notes;
    ChartCursors Cursors;
    // What the cursors read, drawn under the title; no line while empty.
    std::string CursorReadout;
    // Above 0, the time of one sample: the bottom axis is labelled in milliseconds under
    // MillisecondAxisTitle in place of BottomAxisTitle. Its points stay at x = 0 to 250.
    double MillisecondsPerSample = 0;
    std::string MillisecondAxisTitle;
    // Bumped whenever point values change, so the view redraws only after a plot.
    std::uint64_t Revision = 0;
};

} // namespace pellam::form
