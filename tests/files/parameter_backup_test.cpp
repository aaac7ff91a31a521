// The backup folder, the backup names, and keeping only the newest backups.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "files/parameter_backup.h"
#include "form/errors.h"
#include "support/temp_dir.h"

namespace pellam::testing {
namespace {

namespace fs = std::filesystem;

TEST(ParameterBackup, FolderFollowsXdgStateHomeOrFallsBackToHome) {
    struct Case {
        const char* xdg;
        const char* home;
        std::string folder;
    };
    const Case cases[] = {
        {"/var/state", "/home/a", "/var/state/pellam-servo/backups"},
        {nullptr, "/home/a", "/home/a/.local/state/pellam-servo/backups"},
        {"", "/home/a", "/home/a/.local/state/pellam-servo/backups"},
        {"relative/state", "/home/a", "/home/a/.local/state/pellam-servo/backups"},
        {nullptr, nullptr, ""},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(files::backupFolder(c.xdg, c.home), c.folder)
            << (c.xdg ? c.xdg : "(unset)") << " / " << (c.home ? c.home : "(unset)");
    }
}

TEST(ParameterBackup, NameCarriesDateTimeAndDriveVersion) {
    EXPECT_EQ(files::backupFileName({2026, 12, 13, 1, 15, 0}, 203), "2026-12-13_011500_v203.par");
    EXPECT_EQ(files::backupFileName({2027, 1, 2, 23, 59, 58}, 0), "2027-01-02_235958_v0.par");
}

std::vector<std::string> namesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

TEST(ParameterBackup, StoresInNewFoldersAndKeepsOnlyTheNewest) {
    TempDir dir;
    const fs::path folder = dir.path() / "state" / "pellam-servo" / "backups";
    for (int second = 0; second < 5; ++second) {
        files::storeBackup(folder.string(), files::backupFileName({2026, 1, 1, 0, 0, second}, 203),
                           "set " + std::to_string(second), 3);
    }
    std::ofstream(folder / "notes.txt") << "mine"; // not a backup: never removed
    files::storeBackup(folder.string(), files::backupFileName({2026, 1, 1, 0, 0, 9}, 203), "last",
                       3);
    EXPECT_EQ(namesIn(folder),
              (std::vector<std::string>{"2026-01-01_000003_v203.par", "2026-01-01_000004_v203.par",
                                        "2026-01-01_000009_v203.par", "notes.txt"}));
    std::ifstream in(folder / "2026-01-01_000009_v203.par");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "last");
    EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all, fs::perms::owner_all);
}

TEST(ParameterBackup, AFolderThatCannotBeMadeThrows) {
    TempDir dir;
    std::ofstream(dir.path() / "file") << "in the way";
    EXPECT_THROW(files::storeBackup((dir.path() / "file" / "backups").string(), "a.par", "x"),
                 form::EInOutError);
    EXPECT_THROW(files::storeBackup("", "a.par", "x"), form::EInOutError);
}

} // namespace
} // namespace pellam::testing
