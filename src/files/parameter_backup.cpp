#include "files/parameter_backup.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <regex>
#include <system_error>
#include <vector>

#include "files/atomic_save.h"
#include "form/errors.h"

namespace pellam::files {
namespace {

namespace fs = std::filesystem;

bool isAbsolutePath(const char* path) {
    return path != nullptr && path[0] == '/';
}

bool isBackupName(const std::string& name) {
    static const std::regex shape(R"(\d{4}-\d{2}-\d{2}_\d{6}_v\d+\.par)");
    return std::regex_match(name, shape);
}

void createFolder(const std::string& folder) {
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) {
        throw form::EInOutError("Cannot create folder \"" + folder + "\". " + error.message(),
                                error.value());
    }
    // Parameter sets are the owner's business; a folder made earlier keeps its mode.
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace, error);
}

// Oldest first: the names start with the save time.
void removeOldest(const std::string& folder, std::size_t keep) {
    std::vector<std::string> names;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (isBackupName(name) && entry.is_regular_file(error)) {
            names.push_back(name);
        }
    }
    if (names.size() <= keep) {
        return;
    }
    std::sort(names.begin(), names.end());
    for (std::size_t i = 0; i < names.size() - keep; ++i) {
        fs::remove(fs::path(folder) / names[i], error); // one left over is retried next time
    }
}

} // namespace

std::string backupFolder(const char* xdgStateHome, const char* home) {
    if (isAbsolutePath(xdgStateHome)) {
        return std::string(xdgStateHome) + "/pellam-servo/backups";
    }
    if (home == nullptr || home[0] == '\0') {
        return {};
    }
    return std::string(home) + "/.local/state/pellam-servo/backups";
}

std::string backupFileName(const SaveTime& time, std::int32_t driveVersion) {
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d_%02d%02d%02d_v%d.par", time.year, time.month,
                  time.day, time.hour, time.minute, time.second, static_cast<int>(driveVersion));
    return text;
}

void storeBackup(const std::string& folder, const std::string& name, const std::string& content,
                 std::size_t keep) {
    if (folder.empty()) {
        throw form::EInOutError("No folder for backups: neither XDG_STATE_HOME nor HOME is set.",
                                0);
    }
    createFolder(folder);
    saveFileAtomically(folder + "/" + name, content);
    removeOldest(folder, keep);
}

} // namespace pellam::files
