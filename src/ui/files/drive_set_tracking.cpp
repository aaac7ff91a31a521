// What the window does with the drive's whole parameter set once it has been read: it keeps
// the values as the drive's last reported ones, tints the edits whose text differs from them
// (changes not yet sent), and saves the set as a backup parameter file in the device's own
// backup folder when it differs from that device's newest backup.
//
// The backup is about 2 KB and written synchronously on the user-interface thread: creating
// the folder, reading the newest backup, one small file flushed and renamed, and a directory
// listing to drop the oldest take a few milliseconds on a local disk. A failure is reported once
// per connection in the status bar and never stops the exchange with the drive.

#include <cstdlib>
#include <exception>
#include <string>

#include "drive/parameter_table.h"
#include "files/code_page.h"
#include "files/parameter_backup.h"
#include "files/parameter_file.h"
#include "form/texts.h"
#include "protocol/stage_tables.h"
#include "ui/files/parameter_values.h"
#include "ui/frm_main.h"

namespace pellam::ui {
namespace {

constexpr form::TColor kUnsentTint = 0x00FFE79Au; // a light amber behind the text

void takeAsReported(TFrmMain& w, const std::vector<files::ParameterValue>& values) {
    w.Drive.Reported.clear();
    for (const files::ParameterValue& value : values) {
        w.Drive.Reported[value.key] = value.value;
    }
}

void saveBackup(TFrmMain& w, const files::ParameterSet& set) {
    try {
        // The device as the reconnect watch knows it: its by-id link when it has one.
        const std::string folder = files::deviceBackupFolder(
            files::backupFolder(std::getenv("XDG_STATE_HOME"), std::getenv("HOME")),
            w.WatchedPort.byIdLink, w.Comm1.CommName());
        files::storeBackup(folder, set.saveTime, w.Drive.DriveVersion,
                           files::utf8ToGbk(files::buildParameterText(set)));
    } catch (const std::exception& error) {
        if (!w.BackupFailureShown) {
            w.BackupFailureShown = true;
            form::Message notice = form::message(form::texts::BackupFailed);
            notice.chinese += std::string("：") + error.what();
            notice.english += std::string(": ") + error.what();
            w.ShowStatusMessage(notice);
        }
    }
}

} // namespace

void TFrmMain::ParameterSetRead() {
    // The words as the drive reported them, not as the controls would rebuild them.
    const files::ParameterSet set{versionEdit.Text, localTimeNow(),
                                  fileValues(*this, Held.Con_word, Held.Enb_word)};
    takeAsReported(*this, set.values);
    FileKeysMissing.clear(); // every control shows the drive's value now
    ShowUnsentEdits();
    saveBackup(*this, set);
}

void TFrmMain::ParameterSetWritten() {
    takeAsReported(*this, shownFileValues(*this));
    ShowUnsentEdits();
}

// Only the edits: a group sends each of their values at one of its stages, while a word it
// may leave unsent (Con_word without a ramp box clicked) keeps the drive's last report.
void TFrmMain::ParameterGroupWritten(protocol::Sequence group) {
    const std::vector<files::ParameterValue> shown = shownFileValues(*this);
    std::size_t i = 0;
    for (const drive::ParameterRow& row : drive::fileRows()) {
        const std::string& value = shown[i++].value;
        if (drive::showsInEdit(row) && protocol::groupWrites(group, row.writeCode)) {
            Drive.Reported[row.key] = value;
        }
    }
    ShowUnsentEdits();
}

void TFrmMain::ShowUnsentEdits() {
    for (const drive::ParameterRow& row : drive::fileRows()) {
        if (!drive::showsInEdit(row)) {
            continue;
        }
        auto& edit = control<form::Edit>(row.control);
        const auto reported = Drive.Reported.find(row.key);
        const bool unsent =
            Comm1.isOpen() && reported != Drive.Reported.end() && edit.Text != reported->second;
        edit.Color = unsent ? kUnsentTint : form::clDefault;
        edit.Hint = unsent ? form::texts::DriveReportedValue.in(EnglishUi) + reported->second
                           : std::string();
    }
}

void TFrmMain::wireUnsentEdits() {
    for (const drive::ParameterRow& row : drive::fileRows()) {
        if (drive::showsInEdit(row)) {
            control<form::Edit>(row.control).OnChange = [this] { ShowUnsentEdits(); };
        }
    }
}

} // namespace pellam::ui
