/*
 * Lists a device folder's backups by parsing file names, skipping anything not named like one, and
 * orders them by save stamp and then by sequence. storeBackup creates the folder and compares the
 * content with the newest listed backup, with each text's third line dropped. It writes a new file
 * only when they differ, then prunes so that the first backup and the newest ones survive.
 * newestBackup walks the same ordered list from its end.
 */
#include "files/parameter_backup.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <system_error>
#include <tuple>
#include <vector>

#include "files/atomic_save.h"
#include "form/errors.h"

namespace pellam::files {
namespace {

namespace fs = std::filesystem;

// A backup larger than this is no parameter file: it never counts as the same set.
constexpr std::uintmax_t kLargestBackupBytes = 64 * 1024;

// Only a path starting with "/" counts, so a relative XDG_STATE_HOME falls back to HOME.
bool isAbsolutePath(const char* path) {
    return path != nullptr && path[0] == '/';
}

// A backup's name, and where it stands in time: its save time, then its sequence number.
struct BackupName {
    std::string name;
    std::string stamp; // "2026-12-13_011500"
    int sequence = 1;
    long long version = 0; // the drive version in the name
    bool operator<(const BackupName& other) const {
        // The stamp is zero-padded and of fixed width, so string order is time order. The sequence
        // compares as a number, so "-10" follows "-9".
        return std::tie(stamp, sequence, name) < std::tie(other.stamp, other.sequence, other.name);
    }
};

std::optional<BackupName> parseBackupName(const std::string& name) {
    // Group 1 is the stamp, group 2 the version and group 3 the optional sequence; a missing
    // sequence means 1. The digit limits keep stoi and stoll in range.
    static const std::regex shape(R"((\d{4}-\d{2}-\d{2}_\d{6})_v(\d{1,10})(?:-(\d{1,6}))?\.par)");
    std::smatch match;
    if (!std::regex_match(name, match, shape)) {
        return std::nullopt;
    }
    return BackupName{name, match[1].str(), match[3].matched ? std::stoi(match[3].str()) : 1,
                      std::stoll(match[2].str())};
}

// The folder's backups, oldest first.
std::vector<BackupName> backupsIn(const std::string& folder) {
    std::vector<BackupName> backups;
    std::error_code error;
    // With an error_code, a missing or unreadable folder ends the loop at once and gives an empty
    // list.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
        const auto name = parseBackupName(entry.path().filename().string());
        // An entry named like a backup but not a regular file, such as a folder, is skipped.
        if (name && entry.is_regular_file(error)) {
            backups.push_back(*name);
        }
    }
    std::sort(backups.begin(), backups.end());
    return backups;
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

// The text without its third line, the save time.
std::string withoutSaveTime(const std::string& text) {
    std::size_t start = 0;
    // The loop skips the first two lines, leaving start at the beginning of the third line, or
    // npos when the text has fewer than two line feeds; "A\nB\nC\nD" becomes "A\nB\nD".
    for (int line = 1; line < 3 && start != std::string::npos; ++line) {
        start = text.find('\n', start);
        start = start == std::string::npos ? start : start + 1;
    }
    if (start == std::string::npos) {
        return text;
    }
    const std::size_t end = text.find('\n', start);
    return text.substr(0, start) + (end == std::string::npos ? "" : text.substr(end + 1));
}

bool holdsTheSameSet(const fs::path& file, const std::string& content) {
    std::error_code error;
    // A file whose size cannot be read, or that exceeds the limit, never matches, so a new backup
    // is written.
    if (fs::file_size(file, error) > kLargestBackupBytes || error) {
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    const std::string stored{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return in.good() || in.eof() ? withoutSaveTime(stored) == withoutSaveTime(content) : false;
}

// The next sequence number for a backup saved in this second.
int nextSequence(const std::vector<BackupName>& backups, const std::string& stamp) {
    int sequence = 1;
    for (const BackupName& backup : backups) {
        if (backup.stamp == stamp) {
            // Backups of any version with this stamp count: existing sequences 1 and 2 give 3.
            sequence = std::max(sequence, backup.sequence + 1);
        }
    }
    return sequence;
}

// Oldest first; the first one stays.
void removeOldest(const std::string& folder, std::size_t keep) {
    const std::vector<BackupName> backups = backupsIn(folder);
    // When there are at most keep + 1 backups, the first one plus the keep newest already fit.
    if (backups.size() <= keep + 1) {
        return;
    }
    std::error_code error;
    // Removes indices 1 to size - keep - 1: with 103 backups and keep 100, indices 1 and 2 go,
    // leaving the first one and the 100 newest.
    for (std::size_t i = 1; i < backups.size() - keep; ++i) {
        fs::remove(fs::path(folder) / backups[i].name, error); // one left over: next time
    }
}

std::string stampOf(const SaveTime& time) {
    // The first 17 characters are the date, the underscore and the six-digit time; the version
    // comes after them.
    return backupFileName(time, 0).substr(0, 17); // "2026-12-13_011500"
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

std::string deviceBackupFolder(const std::string& folder, const std::string& byIdLink,
                               const std::string& devicePath) {
    if (folder.empty()) {
        return {};
    }
    std::string name = fs::path(byIdLink).filename().string();
    if (byIdLink.empty() || name.empty()) {
        name = devicePath;
        // Leading slashes are stripped before the remaining ones become underscores; a path made
        // only of slashes becomes empty.
        name.erase(0, name.find_first_not_of('/'));
        std::replace(name.begin(), name.end(), '/', '_');
    }
    // These names would make the joined path the backups folder itself or its parent.
    if (name.empty() || name == "." || name == "..") {
        name = "unknown-device";
    }
    return folder + "/" + name;
}

std::string backupFileName(const SaveTime& time, std::int32_t driveVersion, int sequence) {
    char text[80];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d_%02d%02d%02d_v%d", time.year, time.month,
                  time.day, time.hour, time.minute, time.second, static_cast<int>(driveVersion));
    return std::string(text) + (sequence > 1 ? "-" + std::to_string(sequence) : "") + ".par";
}

std::string storeBackup(const std::string& folder, const SaveTime& time, std::int32_t driveVersion,
                        const std::string& content, std::size_t keep) {
    if (folder.empty()) {
        throw form::EInOutError("No folder for backups: neither XDG_STATE_HOME nor HOME is set.",
                                0);
    }
    createFolder(folder);
    const std::vector<BackupName> backups = backupsIn(folder);
    // back() is the newest by the sort. Only it is compared, so a set equal to an older backup is
    // still stored.
    if (!backups.empty() && holdsTheSameSet(fs::path(folder) / backups.back().name, content)) {
        return {};
    }
    const std::string name =
        backupFileName(time, driveVersion, nextSequence(backups, stampOf(time)));
    saveFileAtomically(folder + "/" + name, content);
    // Pruning runs after the write, so the new backup counts among those kept.
    removeOldest(folder, keep);
    return name;
}

std::string newestBackup(const std::string& folder, std::int32_t driveVersion) {
    if (folder.empty()) {
        return {};
    }
    const std::vector<BackupName> backups = backupsIn(folder);
    for (auto backup = backups.rbegin(); backup != backups.rend(); ++backup) {
        if (backup->version == driveVersion) {
            return folder + "/" + backup->name;
        }
    }
    return {};
}

} // namespace pellam::files
