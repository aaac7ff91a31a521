#pragma once
// A picture of a chart as the view draws it, as the bytes of a PNG or an SVG file.

#include <QByteArray>
#include <qcustomplot.h>

namespace pellam::gui {

// Empty when the picture could not be made.
QByteArray chartPng(QCustomPlot& plot);
QByteArray chartSvg(QCustomPlot& plot);

} // namespace pellam::gui
