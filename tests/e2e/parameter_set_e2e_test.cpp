// The drive's parameter set after each read, on the simulated drive: a backup of it is saved
// in the state folder, and a backup that cannot be written is reported once in the status
// bar while the connection goes on; an edit changed since is tinted until a read or a
// confirmed write of its group, and the comparison with the backup shows that one difference.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "drive_fixture.h"
#include "files/code_page.h"
#include "files/parameter_file.h"
#include "support/temp_dir.h"

namespace pellam::testing {
namespace {

namespace fs = std::filesystem;

class ParameterSetE2e : public DriveE2e {
protected:
    void SetUp() override {
        const char* before = std::getenv("XDG_STATE_HOME");
        savedStateHome_ = before ? before : "";
        ::setenv("XDG_STATE_HOME", state.path().c_str(), 1);
        DriveE2e::SetUp();
    }
    void TearDown() override { ::setenv("XDG_STATE_HOME", savedStateHome_.c_str(), 1); }

    fs::path backups() const { return state.path() / "pellam-servo" / "backups"; }
    // Every backup file, in the device folders.
    std::vector<fs::path> backupFiles() const {
        std::vector<fs::path> files;
        if (fs::exists(backups())) {
            for (const auto& entry : fs::recursive_directory_iterator(backups())) {
                if (entry.is_regular_file()) {
                    files.push_back(entry.path());
                }
            }
        }
        std::sort(files.begin(), files.end());
        return files;
    }

    TempDir state;

private:
    std::string savedStateHome_;
};

TEST_F(ParameterSetE2e, EachReadOfAllParametersSavesABackupOfTheSetAsRead) {
    connect();
    const std::vector<fs::path> first = backupFiles();
    ASSERT_EQ(first.size(), 1u);
    const std::string name = first[0].filename().string();
    EXPECT_TRUE(name.ends_with("_v" + std::to_string(window.Drive.DriveVersion) + ".par")) << name;

    std::ifstream in(first[0], std::ios::binary);
    const files::ParameterReading reading = files::readParameterText(
        files::gbkToUtf8(std::string(std::istreambuf_iterator<char>(in), {})));
    ASSERT_FALSE(reading.error);
    EXPECT_EQ(reading.versionText, window.versionEdit.Text);
    std::size_t edits = 0;
    for (const files::ParameterEntry& entry : reading.entries) {
        if (drive::showsInEdit(*entry.row)) {
            EXPECT_EQ(entry.value, window.control<form::Edit>(entry.row->control).Text)
                << entry.row->key;
            ++edits;
        }
    }
    EXPECT_GT(edits, 20u);

    // In the drive's own folder, named by its device.
    EXPECT_EQ(first[0].parent_path().filename(),
              "dev_pts_" + fs::path(drive.devicePath()).filename().string());

    // The same set read again adds nothing; a changed one is a backup of its own, also
    // within the same second.
    readAll();
    EXPECT_EQ(backupFiles().size(), 1u);
    drive.setRegister(26, 4321); // KpP
    readAll();
    const std::vector<fs::path> second = backupFiles();
    ASSERT_EQ(second.size(), 2u);
    EXPECT_NE(std::find(second.begin(), second.end(), first[0]), second.end())
        << "the first backup stays";
}

TEST_F(ParameterSetE2e, ABackupThatCannotBeWrittenIsShownOnceAndTheConnectionGoesOn) {
    std::ofstream(state.path() / "pellam-servo") << "a file where the folder should be";
    connect();
    const std::string& notice = window.StatusMessageLabel.Caption;
    EXPECT_EQ(notice.rfind("参数备份失败：", 0), 0u) << notice;
    EXPECT_NE(notice.find("pellam-servo"), std::string::npos) << notice;
    EXPECT_TRUE(services.messages.empty()); // no box

    window.StatusMessageLabel.Caption =
        "seen"; // a second failure in the same connection says nothing
    readAll();
    EXPECT_EQ(window.StatusMessageLabel.Caption, "seen");
    EXPECT_TRUE(runUntil([this] { return idle(); }));
    EXPECT_TRUE(comm.isOpen());
}

TEST_F(ParameterSetE2e, AChangedEditIsTintedAndTheComparisonShowsTheOneDifference) {
    connect();
    const std::string reported = window.KpPEdit.Text;
    const std::string typed = reported == "123" ? "124" : "123";
    window.KpPEdit.Text = typed; // as the person types it
    window.KpPEdit.OnChange();
    EXPECT_NE(window.KpPEdit.Color, form::clDefault);
    EXPECT_EQ(window.KpPEdit.Hint, "驱动器：" + reported);
    EXPECT_EQ(window.KpVEdit.Color, form::clDefault);
    window.BitBtn3.click();
    EXPECT_EQ(window.KpPEdit.Hint, "Drive: " + reported) << "in the language switched to";
    window.BitBtn2.click();

    const std::vector<fs::path> backup = backupFiles();
    ASSERT_EQ(backup.size(), 1u);
    const auto framesBefore = drive.commandCodes().size();
    window.N9.click();
    services.choose(backup[0].string());
    ASSERT_EQ(services.comparisons.size(), 1u);
    std::vector<std::string> differing;
    for (const files::ComparisonRow& row : services.comparisons[0].rows) {
        if (row.differs) {
            differing.push_back(row.key);
            EXPECT_EQ(row.shown, typed);
            EXPECT_EQ(row.drive, reported);
            EXPECT_EQ(row.file, reported);
            EXPECT_EQ(row.caption, "KpP");
        }
    }
    EXPECT_EQ(differing, std::vector<std::string>{"KpP"});
    EXPECT_EQ(window.KpPEdit.Text, typed); // nothing applied
    EXPECT_TRUE(runUntil([this] { return idle(); }));
    auto codes = drive.commandCodes();
    codes.erase(codes.begin(), codes.begin() + static_cast<std::ptrdiff_t>(framesBefore));
    std::erase(codes, std::uint8_t{0x80});
    EXPECT_TRUE(codes.empty()) << "the comparison sent frames"; // nothing sent

    readAll(); // the drive's value comes back: no tint
    EXPECT_EQ(window.KpPEdit.Text, reported);
    EXPECT_EQ(window.KpPEdit.Color, form::clDefault);
    EXPECT_EQ(window.KpPEdit.Hint, "");

    window.KpPEdit.Text = typed;
    window.KpPEdit.OnChange();
    closePort(); // tinted only while connected
    EXPECT_EQ(window.KpPEdit.Color, form::clDefault);
}

TEST_F(ParameterSetE2e, AConfirmedGroupWriteClearsTheTintOfItsOwnEditsOnly) {
    connect();
    const auto typeOther = [](form::Edit& edit) {
        edit.Text = edit.Text == "123" ? "124" : "123";
        edit.OnChange();
        return edit.Text;
    };
    const std::string kpV = typeOther(window.KpVEdit); // speed group
    typeOther(window.KpPEdit);                         // position group
    ASSERT_NE(window.KpVEdit.Color, form::clDefault);

    window.Button4.click(); // write the speed group
    EXPECT_TRUE(services.messages.empty());
    EXPECT_TRUE(runUntil([this] { return idle(); }));
    EXPECT_EQ(window.KpVEdit.Color, form::clDefault);
    EXPECT_EQ(window.KpVEdit.Hint, "");
    EXPECT_NE(window.KpPEdit.Color, form::clDefault); // not written yet

    readAll(); // the drive holds what was written
    EXPECT_EQ(window.KpVEdit.Text, kpV);
    EXPECT_EQ(window.KpVEdit.Color, form::clDefault);
}

} // namespace
} // namespace pellam::testing
