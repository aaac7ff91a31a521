#include "gui/chart_cursor_lines.h"

#include <algorithm>
#include <cmath>

#include "gui/look.h"

namespace pellam::gui {
namespace {

constexpr double kLastSample = 250;
// How far from a line, in pixels, a press still takes hold of it.
constexpr double kReachPixels = 5;
const std::array<QColor, 2> kCursorColors{QColor(0, 0, 200), QColor(160, 0, 160)};

// A point whose x is a plot coordinate and whose y is a share of the plot's height.
void placeOnTime(QCPItemPosition* position, double x, double heightShare) {
    position->setTypeX(QCPItemPosition::ptPlotCoords);
    position->setTypeY(QCPItemPosition::ptAxisRectRatio);
    position->setCoords(x, heightShare);
}

} // namespace

ChartCursorLines::ChartCursorLines(QCustomPlot& plot) : plot_(plot) {
    for (std::size_t k = 0; k < 2; ++k) {
        auto* line = new QCPItemStraightLine(&plot);
        line->setPen(QPen(kCursorColors[k], 1, Qt::DashLine));
        line->setSelectable(false);
        line->setVisible(false);
        lines_[k] = line;
        auto* number = new QCPItemText(&plot);
        number->setText(QString::number(k + 1));
        number->setColor(kCursorColors[k]);
        number->setFont(windowFont());
        number->setPositionAlignment(Qt::AlignLeft | Qt::AlignBottom);
        number->setPadding(QMargins(3, 0, 0, 1));
        number->setSelectable(false);
        number->setVisible(false);
        numbers_[k] = number;
    }
}

bool ChartCursorLines::show(bool visible, const std::array<int, 2>& samples) {
    if (visible == visible_ && (!visible || samples == samples_)) {
        return false;
    }
    for (std::size_t k = 0; k < 2; ++k) {
        const double x = samples[k];
        placeOnTime(lines_[k]->point1, x, 0);
        placeOnTime(lines_[k]->point2, x, 1);
        placeOnTime(numbers_[k]->position, x, 1); // at the foot, clear of the figures
        lines_[k]->setVisible(visible);
        numbers_[k]->setVisible(visible);
    }
    visible_ = visible;
    samples_ = samples;
    return true;
}

std::optional<int> ChartCursorLines::lineNear(const QPointF& at) const {
    // A line on the plot's edge is within reach from just outside it too.
    const QRectF plot =
        QRectF(plot_.axisRect()->rect()).adjusted(-kReachPixels, 0, kReachPixels, 0);
    if (!visible_ || !plot.contains(at)) {
        return std::nullopt;
    }
    std::optional<int> nearest;
    double nearestDistance = kReachPixels;
    for (int k = 0; k < 2; ++k) {
        const double x = plot_.xAxis->coordToPixel(samples_[static_cast<std::size_t>(k)]);
        const double distance = std::abs(x - at.x());
        if (distance <= nearestDistance) {
            nearest = k;
            nearestDistance = distance;
        }
    }
    return nearest;
}

int ChartCursorLines::sampleAt(double pixelX) const {
    const double place = plot_.xAxis->pixelToCoord(pixelX);
    if (!(place > 0)) {
        return 0;
    }
    return static_cast<int>(std::lround(std::min(place, kLastSample)));
}

} // namespace pellam::gui
