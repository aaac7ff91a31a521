#pragma once
// The oscilloscope chart lives in a module of its own, libpellam-chart.so, loaded when the
// first chart is made (the oscilloscope page, made just after the window's first paint).
// The chart library (QCustomPlot, with the Qt PrintSupport it links) and Qt Svg (the chart's
// SVG pictures) come with the module, so they are not loaded and relocated before the
// window is first painted. A program that links the module (the tests, the benchmarks)
// finds it already loaded.
//
// User-interface thread only.

#include <QByteArray>
#include <memory>
#include <string>

#include "form/chart.h"
#include "gui/binder.h"
#include "gui/dispatcher.h"

class QWidget;

namespace pellam::gui {

// What the module offers.
struct ChartModule {
    // The binder of a chart control, with its widget.
    std::unique_ptr<Binder> (*makeBinder)(form::Chart& model, Dispatcher& dispatcher);
    // A picture of a chart widget as the bytes of a PNG or an SVG file; empty when the widget
    // is not a chart or the picture cannot be made.
    QByteArray (*png)(QWidget& chart);
    QByteArray (*svg)(QWidget& chart);
};

// The function the module exports that returns its offer.
inline constexpr const char* kChartModuleEntry = "pellam_chart_module";
// Where an installed program finds the module, from its own folder (bin/ to lib/pellam-servo/).
inline constexpr const char* kChartModulePath = "../lib/pellam-servo/libpellam-chart.so";

// The module, loaded on first use from beside the program; nullptr when it cannot be
// loaded, with the reason in `error` (always the same reason after a first failure).
const ChartModule* chartModule(std::string* error = nullptr);

} // namespace pellam::gui
