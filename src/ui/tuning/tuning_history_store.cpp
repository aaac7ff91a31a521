/*
 * Finds, loads and saves the tuning history file of the drive on the open port. The path is built
 * only once the port is open and the drive version has been read. loadTuningHistory switches the
 * workbench to that file when the path changes, clearing rows, reference, comparison and saved
 * gains before parsing. A file that fails to parse marks the history refused, and
 * saveTuningHistory then writes nothing, so that file stays as it is.
 */
#include "ui/tuning/tuning_history_store.h"

#include <cstdlib>
#include <exception>
#include <filesystem>
#include <system_error>

#include "files/atomic_save.h"
#include "files/parameter_backup.h"
#include "files/text_file.h"
#include "form/errors.h"
#include "tuning/history.h"
#include "ui/frm_main.h"
#include "ui/tuning/tuning_status.h"

namespace pellam::ui {
namespace {

// The history file of the drive on the open port, empty while it is not known.
std::string connectedDrivePath(const TFrmMain& w) {
    if (!w.Comm1.isOpen() || !w.Drive.VersionRead) {
        return {};
    }
    const std::string folder = files::deviceBackupFolder(
        files::backupFolder(std::getenv("XDG_STATE_HOME"), std::getenv("HOME")),
        w.WatchedPort.byIdLink, w.Comm1.CommName());
    return tuningHistoryPath(folder, w.Drive.DriveVersion);
}

form::Message withDetail(const form::TextPair& heading, const std::string& detail) {
    return {std::string(heading.chinese) + detail, std::string(heading.english) + detail};
}

} // namespace

std::string tuningHistoryPath(const std::string& deviceFolder, int driveVersion) {
    if (deviceFolder.empty()) {
        return {};
    }
    return deviceFolder + "/tuning-history_v" + std::to_string(driveVersion) + ".txt";
}

void TFrmMain::loadTuningHistory() {
    TuningWorkbench& t = Tuning;
    const std::string path = connectedDrivePath(*this);
    // An unchanged path returns early, so repeated calls keep the rows and selections in memory.
    if (path.empty() || path == t.HistoryPath) {
        return;
    }
    t.HistoryPath = path;
    t.HistoryRefused = false;
    t.History.clear();
    t.ReferenceRow.reset();
    t.ComparedRows.reset();
    t.GainsBefore.reset();
    std::error_code missing;
    // With the error_code overload, a failed check counts as no file and leaves the history empty
    // instead of throwing.
    if (std::filesystem::exists(path, missing)) {
        try {
            t.History = tuning::parseHistory(files::readWholeFile(path));
        } catch (const std::exception& error) {
            // Left as it is: the next measurement does not replace a file it cannot read.
            t.HistoryRefused = true;
            t.Status = withDetail(form::texts::TuningHistoryUnreadable, error.what());
        }
    }
    t.changed();
}

void saveTuningHistory(TFrmMain& w) {
    TuningWorkbench& t = w.Tuning;
    if (t.HistoryPath.empty() || t.HistoryRefused) {
        return;
    }
    if (t.History.size() > kTuningRowsKept) {
        // Trimming shifts every row index: with 203 rows, 3 go and row 5 becomes row 2, so the
        // stored reference and compared indices are reset.
        const auto drop = static_cast<std::ptrdiff_t>(t.History.size() - kTuningRowsKept);
        t.History.erase(t.History.begin(), t.History.begin() + drop);
        t.ReferenceRow.reset();
        t.ComparedRows.reset();
    }
    try {
        const std::filesystem::path folder = std::filesystem::path(t.HistoryPath).parent_path();
        // Permissions are set only on a folder created here; an existing folder keeps its mode.
        if (std::filesystem::create_directories(folder)) {
            std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
        }
        files::saveFileAtomically(t.HistoryPath, tuning::historyText(t.History));
    } catch (const std::exception& error) {
        w.ShowStatusMessage(withDetail(form::texts::TuningHistoryUnsaved, error.what()));
    }
}

} // namespace pellam::ui
