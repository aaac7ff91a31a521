#pragma once
// The automatic backups of the drive's parameter set: where they are kept, what each is
// called, and keeping only the newest. Each backup is an ordinary parameter file.

#include <cstddef>
#include <cstdint>
#include <string>

#include "files/parameter_file.h"

namespace pellam::files {

inline constexpr std::size_t kBackupsKept = 100;

// "$XDG_STATE_HOME/pellam-servo/backups", or "$HOME/.local/state/pellam-servo/backups" when
// XDG_STATE_HOME is unset, empty or not an absolute path (either argument may be null).
// Empty when neither gives a folder.
std::string backupFolder(const char* xdgStateHome, const char* home);

// "2026-12-13_011500_v203.par": the save time and the drive version as a number. Names of
// this shape sort by time.
std::string backupFileName(const SaveTime& time, std::int32_t driveVersion);

// Writes `content` (bytes as stored) as `name` in `folder`, creating the folders (readable
// by their owner only) and replacing the file atomically, then removes the oldest backups
// beyond `keep`. Files in the folder that are not named like a backup are left alone.
// Throws form::EInOutError when the folder or the file cannot be written.
void storeBackup(const std::string& folder, const std::string& name, const std::string& content,
                 std::size_t keep = kBackupsKept);

} // namespace pellam::files
