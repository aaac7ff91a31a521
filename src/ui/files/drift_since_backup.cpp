/*
 * Compares the parameters the drive just reported with the newest backup for its drive version,
 * once per connection. The rows that differ are kept in the window's LastVisitDrift. When any
 * differ, a notice lists them, and its button opens the comparison on every row of that backup.
 */
#include "ui/files/drift_since_backup.h"

#include <exception>
#include <filesystem>

#include "files/parameter_backup.h"
#include "form/texts.h"
#include "ui/files/parameter_values.h"
#include "ui/frm_main.h"

namespace pellam::ui {
namespace {

// Replaces only the first occurrence of the placeholder, and returns the text unchanged when the
// placeholder is absent.
std::string filled(std::string text, const std::string& field, const std::string& value) {
    if (const auto at = text.find(field); at != std::string::npos) {
        text.replace(at, field.size(), value);
    }
    return text;
}

std::string withUnit(const std::string& value, const std::string& unit) {
    return unit.empty() ? value : value + " " + unit;
}

// "驱动器上的参数有变化：" and one line per change: "KpP：500 → 1234".
std::string driftText(const TFrmMain::DriftSinceBackup& found, bool english) {
    std::string text = filled(form::texts::DriftSinceBackup.in(english), "{file}",
                              std::filesystem::path(found.backup).filename().string());
    for (const files::ComparisonRow& row : found.drift) {
        text += "\n" + row.caption + (english ? ": " : "：") + withUnit(*row.file, row.unit) +
                " → " + withUnit(*row.drive, row.unit);
    }
    return text;
}

} // namespace

void noteDriftSinceBackup(TFrmMain& w, const std::string& folder) {
    if (w.DriftChecked) {
        return; // a second read in the same connection compares with its own backup
    }
    w.DriftChecked = true;
    // An empty path means no backup of this drive version is in the folder. DriftChecked stays
    // set, so this connection does not look again.
    const std::string backup = files::newestBackup(folder, w.Drive.DriveVersion);
    if (backup.empty()) {
        return;
    }
    TFrmMain::DriftSinceBackup found{backup, {}, {}};
    try {
        found.rows = files::compareParameters(captionedParameters(w), w.Drive.Reported,
                                              parameterFileValues(backup));
    } catch (const std::exception&) {
        return; // a damaged backup tells nothing about the last visit
    }
    for (const files::ComparisonRow& row : found.rows) {
        // A row counts as drift only when both sides hold a value and the values differ. A key
        // that one side lacks stays in rows, and so in the compare window, but is left out of the
        // notice.
        if (row.file && row.drive && *row.file != *row.drive) {
            found.drift.push_back(row);
        }
    }
    w.LastVisitDrift = found;
    if (found.drift.empty()) {
        return;
    }
    w.Services.showNoticeWithButton(
        driftText(found, w.EnglishUi), form::texts::DriftCompareButton.in(w.EnglishUi),
        [&w, rows = found.rows, backup] { w.Services.showComparison(rows, backup, w.EnglishUi); });
}

} // namespace pellam::ui
