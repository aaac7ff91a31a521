// The drive's parameter set after each read, on the simulated drive: a backup of it is saved
// in the state folder, and a backup that cannot be written is reported once in the status
// bar while the connection goes on; an edit changed since is tinted until a read or a
// confirmed write of its group, and the comparison with the backup shows that one difference.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "drive/control_word.h"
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

// What changed since the last visit: the next connection compares the set read with the
// device's newest backup before backing it up, and says each change with a button that opens
// the compare window on that backup; a second read in the same connection says nothing more.
TEST_F(ParameterSetE2e, ADriveChangedSinceTheLastVisitIsSaidOnConnecting) {
    const auto connectAgain = [this] {
        const std::size_t before = parameterBlocks();
        openPort();
        ASSERT_TRUE(runUntil([&] { return parameterBlocks() > before; }));
    };
    connect();
    EXPECT_TRUE(services.notices.empty()) << "a first visit has nothing to compare with";
    ASSERT_FALSE(window.LastVisitDrift);
    const std::string before = window.KpPEdit.Text;
    const std::string after = before == "1234" ? "1235" : "1234";
    closePort();
    connectAgain();
    EXPECT_TRUE(services.notices.empty()) << "nothing changed";
    ASSERT_TRUE(window.LastVisitDrift);
    EXPECT_TRUE(window.LastVisitDrift->drift.empty());
    closePort();

    drive.setRegister(26, static_cast<std::int16_t>(std::stoi(after))); // KpP, changed meanwhile
    connectAgain();
    ASSERT_EQ(services.notices.size(), 1u);
    EXPECT_NE(services.notices[0].find("驱动器上的参数有变化"), std::string::npos);
    EXPECT_NE(services.notices[0].find("\nKpP：" + before + " → " + after), std::string::npos)
        << services.notices[0];
    ASSERT_TRUE(window.LastVisitDrift);
    ASSERT_EQ(window.LastVisitDrift->drift.size(), 1u);
    EXPECT_EQ(window.LastVisitDrift->drift[0].key, "KpP");

    ASSERT_TRUE(services.noticeButton);
    services.noticeButton(); // "比较..."
    ASSERT_EQ(services.comparisons.size(), 1u);
    EXPECT_EQ(services.comparisons[0].fileName, window.LastVisitDrift->backup);

    readAll();
    EXPECT_EQ(services.notices.size(), 1u);
}

// The compare window's "采用文件值" fills the control as opening the file would, tinted as
// unsent; nothing goes to the drive until a write.
TEST_F(ParameterSetE2e, TakingTheFilesValueFillsTheControlUnsent) {
    connect();
    EXPECT_TRUE(runUntil([this] { return idle(); }));
    drive.clearReceivedFrames();
    // A control word of another mode than the drive's (12: mode 5, 3: mode 7).
    const int conWord =
        drive::modeFromConWord(12) - 1 == window.ControlModeComboBox.ItemIndex ? 3 : 12;
    const std::string conWordText = std::to_string(conWord);
    const struct {
        const char* key;
        const char* value;
        form::Control* control;
        std::function<bool()> shows;
    } cases[] = {
        {"KpP", "777", &window.KpPEdit, [&] { return window.KpPEdit.Text == "777"; }},
        {"Con_word", conWordText.c_str(), &window.ControlModeComboBox,
         [&] {
             return window.ControlModeComboBox.ItemIndex == drive::modeFromConWord(conWord) - 1;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        window.TakeFileValue(c.key, c.value);
        EXPECT_TRUE(c.shows());
        EXPECT_NE(c.control->Color, form::clDefault) << "tinted as unsent";
    }
    EXPECT_TRUE(runUntil([this] { return idle(); }));
    const auto codes = drive.commandCodes();
    EXPECT_TRUE(std::all_of(codes.begin(), codes.end(), [](int code) { return code == 128; }))
        << "only status polls went out";
}

} // namespace
} // namespace pellam::testing
