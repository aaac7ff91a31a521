#pragma once
// Where the tuning history of the connected drive is kept and how the window model loads and
// saves it: beside the drive's parameter backups (the device's folder, named by its by-id
// link), one file per drive version, so a history follows the drive it was measured on.

#include <cstddef>
#include <string>

namespace pellam::ui {

class TFrmMain;

inline constexpr std::size_t kTuningRowsKept = 200; // the oldest beyond go when saving

// "tuning-history_v203.txt" in a device's backup folder; empty when the folder is.
std::string tuningHistoryPath(const std::string& deviceFolder, int driveVersion);

// Writes the workbench's history to its drive's file (not a file that was refused on
// loading); a failure is said in the status line.
void saveTuningHistory(TFrmMain& form);

} // namespace pellam::ui
