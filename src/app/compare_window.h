#pragma once
// The compare window: a table of every parameter with the value the main window shows, the
// drive's last reported value and a file's value, differing rows highlighted. It only shows;
// it sends and applies nothing, and it does not block the main window.

#include <QWidget>
#include <string>
#include <vector>

#include "files/parameter_compare.h"

namespace pellam::app {

// Opens a new compare window over `parent` (deleted when closed) and returns it.
QWidget* showCompareWindow(QWidget* parent, const std::vector<files::ComparisonRow>& rows,
                           const std::string& fileName, bool english);

} // namespace pellam::app
