/*
 * Implements the UI services that need more than forwarding: the port list, the comparison window,
 * and chart pictures drawn from the live Qt widgets.
 */
#include "app/qt_ui_services.h"

#include <QApplication>
#include <algorithm>

#include "app/compare_window.h"
#include "form/errors.h"
#include "gui/chart_picture.h"

namespace pellam::app {

std::vector<std::string> QtUiServices::serialPorts() {
    std::vector<std::string> ports = listPorts_ ? listPorts_() : std::vector<std::string>{};
    // The extra device is appended last, and only when the lister did not report it already, so a
    // device named on the command line appears once whether or not the system lists it.
    if (!extraPort_.empty() && std::find(ports.begin(), ports.end(), extraPort_) == ports.end()) {
        ports.push_back(extraPort_);
    }
    return ports;
}

void QtUiServices::showComparison(const std::vector<files::ComparisonRow>& rows,
                                  const std::string& fileName, bool english) {
    showCompareWindow(fileDialogs_.parent(), rows, fileName, english, takeFileValue_);
}

std::string QtUiServices::chartPicture(const std::string& chartName, ui::PictureFormat format) {
    if (refreshView_) {
        refreshView_();
    }
    const QString name = QString::fromStdString(chartName);
    for (QWidget* widget : QApplication::allWidgets()) {
        auto* plot = qobject_cast<QCustomPlot*>(widget);
        // Widgets are matched by object name, which the view sets from the control's name.
        if (plot == nullptr || plot->objectName() != name) {
            continue;
        }
        const QByteArray bytes =
            format == ui::PictureFormat::Png ? gui::chartPng(*plot) : gui::chartSvg(*plot);
        // A widget that yields no bytes does not end the search. If no widget of that name yields
        // bytes, an exception with code 100 is thrown.
        if (!bytes.isEmpty()) {
            return bytes.toStdString();
        }
    }
    // The runtime's "I/O error" for a picture that could not be drawn.
    throw form::EInOutError("Cannot draw the chart \"" + chartName + "\"", 100);
}

} // namespace pellam::app
