// What the chart module offers the program (see gui/chart_module.h): the one symbol it
// exports for the program to look up.
#include <QWidget>
#include <qcustomplot.h>

#include "chart/chart_picture.h"
#include "chart/chart_view.h"
#include "gui/chart_module.h"

namespace pellam::chart {
namespace {

std::unique_ptr<gui::Binder> makeBinder(form::Chart& model, gui::Dispatcher& dispatcher) {
    return std::make_unique<ChartBinder>(model, dispatcher);
}

QByteArray png(QWidget& chart) {
    auto* plot = qobject_cast<QCustomPlot*>(&chart);
    return plot != nullptr ? chartPng(*plot) : QByteArray();
}

QByteArray svg(QWidget& chart) {
    auto* plot = qobject_cast<QCustomPlot*>(&chart);
    return plot != nullptr ? chartSvg(*plot) : QByteArray();
}

constexpr gui::ChartModule kOffer{makeBinder, png, svg};

} // namespace
} // namespace pellam::chart

extern "C" __attribute__((visibility("default"))) const pellam::gui::ChartModule*
pellam_chart_module() {
    return &pellam::chart::kOffer;
}
