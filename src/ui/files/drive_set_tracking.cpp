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
#include <functional>
#include <string>

#include "drive/control_word.h"
#include "drive/parameter_table.h"
#include "files/code_page.h"
#include "files/parameter_backup.h"
#include "files/parameter_file.h"
#include "form/conversions.h"
#include "form/texts.h"
#include "protocol/stage_tables.h"
#include "ui/files/drift_since_backup.h"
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

// The device as the reconnect watch knows it: its by-id link when it has one.
std::string deviceFolder(const TFrmMain& w) {
    return files::deviceBackupFolder(
        files::backupFolder(std::getenv("XDG_STATE_HOME"), std::getenv("HOME")),
        w.WatchedPort.byIdLink, w.Comm1.CommName());
}

void saveBackup(TFrmMain& w, const files::ParameterSet& set) {
    try {
        const std::string folder = deviceFolder(w);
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

// The parts of the two packed words that a list or a check box shows. Each is tinted like an
// edit when it differs from the drive's last report: a choice made, or a file's word, that
// the next write sends.
struct WordPart {
    const char* key;     // the word's file key
    const char* control; // the list or check box
    std::uint16_t bits;  // the word's bits it shows; the mode bits are compared as modes
};

constexpr WordPart kWordParts[] = {
    {"Enb_word", "ControlComboBox", drive::EnbExternalSource},
    {"Enb_word", "Pulse_REVCheckBox", drive::EnbPulseReversed},
    {"Con_word", "ControlModeComboBox", drive::ConModeBits},
    {"Con_word", "Pos_Slope_ONCheckBox", drive::ConPositionRamp},
    {"Con_word", "Spd_Slope_ONCheckBox", drive::ConSpeedRamp},
};

// What a word part stands for, comparable between two words.
int partValue(const WordPart& part, std::uint16_t word) {
    return part.bits == drive::ConModeBits ? drive::modeFromConWord(word) : (word & part.bits);
}

// How the drive's value of a part reads in a tool tip: the list's entry, or on / off.
std::string partText(TFrmMain& w, const WordPart& part, std::uint16_t word) {
    if (part.bits == drive::ConModeBits || part.bits == drive::EnbExternalSource) {
        const auto& list = w.control<form::ComboBox>(part.control);
        const int index = part.bits == drive::ConModeBits ? drive::modeFromConWord(word) - 1
                                                          : ((word & part.bits) != 0 ? 1 : 0);
        return index >= 0 && index < static_cast<int>(list.Items.size())
                   ? list.Items[static_cast<std::size_t>(index)]
                   : std::string();
    }
    return ((word & part.bits) != 0 ? form::texts::SwitchedOn : form::texts::SwitchedOff)
        .in(w.EnglishUi);
}

std::uint16_t wordNumber(const std::string& text) {
    std::int32_t value = 0;
    return form::TryStrToInt(text, value) ? static_cast<std::uint16_t>(value) : 0;
}

void showUnsentWordParts(TFrmMain& w) {
    const Words shown = wordsFromControls(w);
    for (const WordPart& part : kWordParts) {
        form::Control& control = *w.find(part.control);
        const auto reported = w.Drive.Reported.find(part.key);
        const bool known = w.Comm1.isOpen() && reported != w.Drive.Reported.end();
        const std::uint16_t drive = known ? wordNumber(reported->second) : 0;
        const auto own = static_cast<std::uint16_t>(
            std::string_view(part.key) == "Con_word" ? shown.conWord : shown.enbWord);
        const bool unsent = known && partValue(part, own) != partValue(part, drive);
        control.Color = unsent ? kUnsentTint : form::clDefault;
        control.Hint =
            unsent ? form::texts::DriveReportedValue.in(w.EnglishUi) + partText(w, part, drive)
                   : std::string();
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
    noteDriftSinceBackup(*this, deviceFolder(*this)); // before this read becomes the newest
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
    showUnsentWordParts(*this);
}

void TFrmMain::wireUnsentEdits() {
    for (const drive::ParameterRow& row : drive::fileRows()) {
        if (drive::showsInEdit(row)) {
            control<form::Edit>(row.control).OnChange = [this] { ShowUnsentEdits(); };
        }
    }
    // The word parts after their own handlers, if they have one.
    const auto thenShow = [this](std::function<void()>& handler) {
        handler = [this, own = handler] {
            if (own) {
                own();
            }
            ShowUnsentEdits();
        };
    };
    thenShow(ControlComboBox.OnChange);
    thenShow(ControlModeComboBox.OnChange);
    thenShow(Pulse_REVCheckBox.OnClick);
    thenShow(Pos_Slope_ONCheckBox.OnClick);
    thenShow(Spd_Slope_ONCheckBox.OnClick);
}

} // namespace pellam::ui
