#pragma once
// The automatic backups of the drive's parameter set: where they are kept, what each is
// called, when a new one is taken and which are kept. Each backup is an ordinary parameter
// file, in a folder of its own for each device.
//
// A backup is taken only when the set differs from the device's newest backup (the save time
// aside), so reading an unchanged drive again and again adds nothing. The newest backups of
// a device are kept, and its first one always: the set as it was before anyone changed it.
// Two backups in the same second get names of their own; none replaces another.

#include <cstddef>
#include <cstdint>
#include <string>

#include "files/parameter_file.h"

namespace pellam::files {

inline constexpr std::size_t kBackupsKept = 100; // per device, its first one besides

// "$XDG_STATE_HOME/pellam-servo/backups", or "$HOME/.local/state/pellam-servo/backups" when
// XDG_STATE_HOME is unset, empty or not an absolute path (either argument may be null).
// Empty when neither gives a folder.
std::string backupFolder(const char* xdgStateHome, const char* home);

// The folder of one device's backups in `folder`: named by the device's /dev/serial/by-id
// link when it has one (the adapter, whichever ttyUSB number it got), else by its path with
// each "/" as "_" ("dev_ttyUSB0"). Empty when `folder` is.
std::string deviceBackupFolder(const std::string& folder, const std::string& byIdLink,
                               const std::string& devicePath);

// "2026-12-13_011500_v203.par": the save time and the drive version as a number; from the
// second backup of the same second on, "-2", "-3" ... before ".par".
std::string backupFileName(const SaveTime& time, std::int32_t driveVersion, int sequence = 1);

// Writes `content` (bytes as stored) as a new backup in one device's `folder`, creating the
// folders (readable by their owner only), unless it equals the folder's newest backup apart
// from the save-time line; then removes the oldest beyond `keep`, never the folder's first.
// Files that are not named like a backup are left alone. Returns the name written, empty
// when the set was unchanged. Throws form::EInOutError when the folder or the file cannot be
// written.
std::string storeBackup(const std::string& folder, const SaveTime& time, std::int32_t driveVersion,
                        const std::string& content, std::size_t keep = kBackupsKept);
// The path of the newest backup in one device's `folder` taken from a drive of that version;
// empty when there is none.
std::string newestBackup(const std::string& folder, std::int32_t driveVersion);

} // namespace pellam::files
