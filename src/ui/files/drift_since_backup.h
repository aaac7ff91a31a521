#pragma once
// What changed on the drive since the last visit: at the first whole read after the port
// opened, the set read is compared with the newest backup of the same device (its by-id link,
// else its path) and the same drive version, before that read is backed up itself. When they
// differ, a notice that leaves the window usable lists each change (caption, then, now, unit)
// with a button that opens the compare window on the backup; TFrmMain::LastVisitDrift keeps
// what was found (pellam diff --last-backup prints it).

#include <string>

namespace pellam::ui {

class TFrmMain;

// `folder`: the device's backup folder. A backup that cannot be read counts as none.
void noteDriftSinceBackup(TFrmMain& w, const std::string& folder);

} // namespace pellam::ui
