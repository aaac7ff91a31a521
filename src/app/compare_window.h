#pragma once
// The compare window: a table of every parameter with the value the main window shows, the
// drive's last reported value and a file's value, differing rows highlighted, with a switch
// to list the differing rows only. Each row whose file value differs from the shown one has
// "采用文件值", which hands the key and the file's value to `takeFileValue` (the main window
// fills the control, tinted as unsent). It sends nothing, and it does not block the main
// window.

#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "files/parameter_compare.h"

namespace pellam::app {

// Opens a new compare window over `parent` (deleted when closed) and returns it.
using TakeFileValue = std::function<void(const std::string& key, const std::string& value)>;
QWidget* showCompareWindow(QWidget* parent, const std::vector<files::ComparisonRow>& rows,
                           const std::string& fileName, bool english,
                           TakeFileValue takeFileValue = {});

} // namespace pellam::app
