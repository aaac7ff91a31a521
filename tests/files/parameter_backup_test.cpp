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

// backupFolder takes the XDG state folder only when it is set, non-empty and absolute; otherwise
// it falls back to HOME's .local/state, and with no usable value from either it yields an empty
// string.
TEST(ParameterBackup, FolderFollowsXdgStateHomeOrFallsBackToHome) {
    struct Case {
        const char* xdg;
        const char* home;
        std::string folder;
    };
    // For example, "relative/state" is passed over like an unset value, so HOME "/home/a" gives
    // "/home/a/.local/state/pellam-servo/backups"; empty strings in both fields give "".
    const Case cases[] = {
        {"/var/state", "/home/a", "/var/state/pellam-servo/backups"},
        {nullptr, "/home/a", "/home/a/.local/state/pellam-servo/backups"},
        {"", "/home/a", "/home/a/.local/state/pellam-servo/backups"},
        {"relative/state", "/home/a", "/home/a/.local/state/pellam-servo/backups"},
        {nullptr, nullptr, ""},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        // A null pointer is printed as "(unset)", so a failing case names the pair that was tried.
        EXPECT_EQ(files::backupFolder(c.xdg, c.home), c.folder)
            << (c.xdg ? c.xdg : "(unset)") << " / " << (c.home ? c.home : "(unset)");
    }
}

// The name is the date with dashes, the time as six digits, then "_v" and the drive's version
// number, so version 0 gives "_v0".
TEST(ParameterBackup, NameCarriesDateTimeDriveVersionAndASecondsSequence) {
    EXPECT_EQ(files::backupFileName({2026, 12, 13, 1, 15, 0}, 203), "2026-12-13_011500_v203.par");
    EXPECT_EQ(files::backupFileName({2027, 1, 2, 23, 59, 58}, 0), "2027-01-02_235958_v0.par");
    // A third argument of 2 adds "-2" before ".par"; without it the name has no sequence part.
    EXPECT_EQ(files::backupFileName({2027, 1, 2, 23, 59, 58}, 203, 2),
              "2027-01-02_235958_v203-2.par");
}

// One folder per device: the adapter by its by-id link (whatever ttyUSB number it got), any
// other device by its path.
TEST(ParameterBackup, EachDeviceHasAFolderOfItsOwn) {
    // A non-empty by-id link gives its last path part. Otherwise the device path drops its leading
    // slash and turns each other slash into an underscore. An empty path or "/.." gives
    // "unknown-device".
    const struct {
        const char* byId;
        const char* path;
        const char* folder;
    } cases[] = {
        {"/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0", "/dev/ttyUSB1",
         "/b/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0"},
        {"", "/dev/ttyUSB0", "/b/dev_ttyUSB0"},
        {"", "/dev/pts/3", "/b/dev_pts_3"},
        {"", "", "/b/unknown-device"},
        {"", "/..", "/b/unknown-device"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(files::deviceBackupFolder("/b", c.byId, c.path), c.folder) << c.path;
    }
    // With an empty base folder the result is empty, whatever the device.
    EXPECT_EQ(files::deviceBackupFolder("", "", "/dev/ttyS0"), "");
}

// The names are sorted, so the comparisons below do not depend on the order of the directory
// listing.
std::vector<std::string> namesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// The file is read in binary mode so that its "\r\n" line ends come back unchanged.
std::string textOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// A parameter file's text whose third line is the save time.
std::string setText(const std::string& value, int second) {
    // The second is appended after a literal "0", so only 0 to 9 keep the time well formed.
    return "Soft version:1.6\r\nDrive version:2.03\r\nSave time:2026-01-01 00:00:0" +
           std::to_string(second) + "\r\nKpP          =" + value + "\r\n";
}

TEST(ParameterBackup, ANewBackupOnlyWhenTheSetDiffersFromTheNewest) {
    TempDir dir;
    const fs::path folder = dir.path() / "state" / "pellam-servo" / "backups" / "dev_ttyUSB0";
    // storeBackup returns the new file's name, or "" when it stores nothing.
    const auto store = [&](const std::string& value, int second) {
        return files::storeBackup(folder.string(), {2026, 1, 1, 0, 0, second}, 203,
                                  setText(value, second));
    };
    EXPECT_EQ(store("100", 1), "2026-01-01_000001_v203.par");
    // These two texts differ only in their save-time line, and no backup is made.
    EXPECT_EQ(store("100", 2), "") << "the same set, read again";
    EXPECT_EQ(store("200", 3), "2026-01-01_000003_v203.par");
    // The new set is compared only with the newest backup, so going back to an older value stores
    // again.
    EXPECT_EQ(store("100", 4), "2026-01-01_000004_v203.par") << "back to an older set";
    EXPECT_EQ(namesIn(folder).size(), 3u);
    // Only the last folder's own permissions are checked: owner read, write and search, nothing
    // for others.
    EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all, fs::perms::owner_all);
}

TEST(ParameterBackup, TwoBackupsInOneSecondKeepBothAndTheLaterCountsAsNewest) {
    TempDir dir;
    const fs::path folder = dir.path() / "dev";
    const auto store = [&](const std::string& value) {
        return files::storeBackup(folder.string(), {2026, 1, 1, 0, 0, 5}, 203, setText(value, 5));
    };
    EXPECT_EQ(store("1"), "2026-01-01_000005_v203.par");
    EXPECT_EQ(store("2"), "2026-01-01_000005_v203-2.par");
    EXPECT_EQ(store("3"), "2026-01-01_000005_v203-3.par");
    // The fourth call matches "-3" rather than the unsuffixed file, so within one second the
    // highest sequence counts as newest.
    EXPECT_EQ(store("3"), "") << "the newest is the last of the second";
    EXPECT_NE(textOf(folder / "2026-01-01_000005_v203.par").find("=1\r\n"), std::string::npos);
    EXPECT_NE(textOf(folder / "2026-01-01_000005_v203-2.par").find("=2\r\n"), std::string::npos);
}

// Only the newest are kept, and the device's first backup always: the set before anyone
// changed it.
TEST(ParameterBackup, KeepsTheNewestAndTheFirstBackup) {
    TempDir dir;
    const fs::path folder = dir.path() / "dev";
    // The last argument, 3, is how many of the newest backups are kept.
    for (int second = 0; second < 6; ++second) {
        files::storeBackup(folder.string(), {2026, 1, 1, 0, 0, second}, 203,
                           setText(std::to_string(second), second), 3);
    }
    std::ofstream(folder / "notes.txt") << "mine"; // not a backup: never removed
    // After this seventh store, backups 1 to 3 are gone. The first (000000) stays, with 4, 5 and 9
    // as the newest three.
    files::storeBackup(folder.string(), {2026, 1, 1, 0, 0, 9}, 203, setText("last", 9), 3);
    EXPECT_EQ(namesIn(folder),
              (std::vector<std::string>{"2026-01-01_000000_v203.par", "2026-01-01_000004_v203.par",
                                        "2026-01-01_000005_v203.par", "2026-01-01_000009_v203.par",
                                        "notes.txt"}));
    EXPECT_EQ(textOf(folder / "2026-01-01_000009_v203.par"), setText("last", 9));
}

TEST(ParameterBackup, AFolderThatCannotBeMadeThrows) {
    TempDir dir;
    // A plain file stands where a parent folder must be made, so creating the folder fails.
    std::ofstream(dir.path() / "file") << "in the way";
    EXPECT_THROW(files::storeBackup((dir.path() / "file" / "backups").string(), {}, 203, "x"),
                 form::EInOutError);
    // An empty folder, which backupFolder gives when there is no home, also throws.
    EXPECT_THROW(files::storeBackup("", {}, 203, "x"), form::EInOutError);
}

} // namespace
} // namespace pellam::testing
