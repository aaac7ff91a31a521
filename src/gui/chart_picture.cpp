/*
 * Renders a plot into an in-memory PNG or SVG file at the plot widget's current size, writing
 * through a QBuffer into a QByteArray; an empty array means the image could not be saved or the
 * SVG painter could not start.
 */
#include "gui/chart_picture.h"

#include <QBuffer>
#include <QPixmap>
#include <QSvgGenerator>

namespace pellam::gui {

QByteArray chartPng(QCustomPlot& plot) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!plot.toPixmap(plot.width(), plot.height()).save(&buffer, "PNG")) {
        return {};
    }
    return bytes;
}

QByteArray chartSvg(QCustomPlot& plot) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(plot.size());
    // A view box equal to the size makes one SVG unit one pixel of the plot.
    svg.setViewBox(QRect(QPoint(0, 0), plot.size()));
    svg.setTitle(QStringLiteral("Oscilloscope"));
    QCPPainter painter;
    if (!painter.begin(&svg)) {
        return {};
    }
    plot.toPainter(&painter, plot.width(), plot.height());
    painter.end();
    return bytes;
}

} // namespace pellam::gui
