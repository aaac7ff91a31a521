#include "app/qt_ui_services.h"

#include "app/compare_window.h"

#include <algorithm>

namespace pellam::app {

std::vector<std::string> QtUiServices::serialPorts() {
    std::vector<std::string> ports = listPorts_ ? listPorts_() : std::vector<std::string>{};
    if (!extraPort_.empty() && std::find(ports.begin(), ports.end(), extraPort_) == ports.end()) {
        ports.push_back(extraPort_);
    }
    return ports;
}

void QtUiServices::showComparison(const std::vector<files::ComparisonRow>& rows,
                                  const std::string& fileName, bool english) {
    showCompareWindow(fileDialogs_.parent(), rows, fileName, english);
}

} // namespace pellam::app
