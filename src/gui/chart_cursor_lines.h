#pragma once
// The two cursors drawn on the chart: a dashed vertical line over the whole plot for each,
// its number at the foot, standing on a sample of the time axis. Which line a mouse press
// takes hold of, and the sample under a pixel column, for dragging them.

#include <array>
#include <optional>
#include <qcustomplot.h>

namespace pellam::gui {

class ChartCursorLines {
public:
    explicit ChartCursorLines(QCustomPlot& plot);

    // Shows both lines at their samples, or hides them. Returns whether anything changed.
    bool show(bool visible, const std::array<int, 2>& samples);
    // The cursor whose line is within reach of a point inside the plot; none while hidden.
    std::optional<int> lineNear(const QPointF& at) const;
    // The sample nearest to a pixel column of the time axis, kept within the trace.
    int sampleAt(double pixelX) const;

    QCPItemStraightLine* line(int cursor) const { return lines_[static_cast<std::size_t>(cursor)]; }

private:
    QCustomPlot& plot_;
    std::array<QCPItemStraightLine*, 2> lines_{};
    std::array<QCPItemText*, 2> numbers_{};
    bool visible_ = false;
    std::array<int, 2> samples_{-1, -1};
};

} // namespace pellam::gui
