// The parameter file's commands on the main window: AddToMemo builds the file text from the
// controls, AddAllData applies a file's text to them, and the open and save commands of the
// top bar ("打开", "保存") and of the File menu move that text to and from the disk.
//
// A loaded set is only shown: it reaches the drive when the person writes it.

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "drive/control_word.h"
#include "drive/parameter_table.h"
#include "files/memo_file.h"
#include "files/parameter_file.h"
#include "form/conversions.h"
#include "form/errors.h"
#include "form/texts.h"
#include "ui/files/parameter_values.h"
#include "ui/frm_main.h"

namespace pellam::ui {
namespace {

constexpr const char* kOpenFilter = " (数据文件)*.par|*.par";
constexpr const char* kSaveFilter = "(数据文件)*.par|*.par";
constexpr const char* kExtension = ".par";

// Takes the two words and the mode from the controls into the held values.
void refreshWordsFromControls(TFrmMain& w) {
    const Words words = wordsFromControls(w);
    w.Held.Con_word = words.conWord;
    w.Held.Enb_word = words.enbWord;
    w.ControlMode = words.controlMode;
}

void applyControlWord(TFrmMain& w, std::int32_t value) {
    w.Held.Con_word = static_cast<std::int16_t>(value & 0xFF);
    const auto bits = static_cast<std::uint16_t>(w.Held.Con_word);
    w.Pos_Slope_ONCheckBox.setChecked((bits & drive::ConPositionRamp) != 0);
    w.Spd_Slope_ONCheckBox.setChecked((bits & drive::ConSpeedRamp) != 0);
    w.ControlMode = static_cast<std::int16_t>(drive::modeFromConWord(bits));
    w.ControlModeComboBox.ItemIndex = w.ControlMode - 1;
}

void applyEnableWord(TFrmMain& w, std::int32_t value) {
    w.Held.Enb_word = static_cast<std::int16_t>(value & 0xFF);
    const auto bits = static_cast<std::uint16_t>(w.Held.Enb_word);
    w.Pulse_REVCheckBox.setChecked((bits & drive::EnbPulseReversed) != 0);
    const bool external = (bits & drive::EnbExternalSource) != 0;
    // The file's source is what the next write sends; while connected the window goes on
    // showing the drive's, and RUN and STOP follow that.
    w.ControlComboBox.ItemIndex = external ? 1 : 0;
    w.ShowControlSource();
}

// The file stores the list index (0, 1, 2), so that is what comes back. Any other number
// is read as the drive reports the rated voltage: by the drive version.
void applyRatedVoltage(TFrmMain& w, std::int32_t value) {
    const int entries = static_cast<int>(w.RatedVoltageComboBox.Items.size());
    if (value >= 0 && value < entries) {
        w.RatedVoltageComboBox.ItemIndex = value;
    } else {
        w.RatedVoltageComboBox.ItemIndex = w.Drive.DriveVersion < 800 ? 1 : 0;
    }
}

void applyEntry(TFrmMain& w, const files::ParameterEntry& entry) {
    const drive::ParameterRow& row = *entry.row;
    if (drive::showsInEdit(row)) {
        w.control<form::Edit>(row.control).Text =
            entry.value; // shown as is; checked when written to the drive
        return;
    }
    const std::int32_t number = entry.number.value_or(0);
    switch (row.scaling) {
    case drive::Scaling::ControlWord:
        applyControlWord(w, number);
        break;
    case drive::Scaling::EnableWord:
        applyEnableWord(w, number);
        break;
    case drive::Scaling::PulseMode:
        ((number & 0xFFFF) != 0 ? w.Pos_Mode0RadioButton : w.Pos_Mode1RadioButton).setChecked(true);
        break;
    case drive::Scaling::EncoderType:
        w.Held.EncoderN = static_cast<std::int16_t>(number);
        (number == 1 ? w.EncoderN1RadioButton : w.EncoderN2RadioButton).setChecked(true);
        break;
    case drive::Scaling::RatedVoltage:
        applyRatedVoltage(w, number);
        break;
    default:
        break;
    }
}

// A file that lacks keys leaves their controls as they were: the status line says how many
// the file held and which are missing, and write-all will ask before sending them.
void showKeysMissing(TFrmMain& w, std::vector<std::string> missing) {
    w.FileKeysMissing = std::move(missing);
    if (w.FileKeysMissing.empty()) {
        return;
    }
    const std::size_t total = drive::fileKeyCount();
    const std::string count =
        std::to_string(total - w.FileKeysMissing.size()) + "/" + std::to_string(total);
    std::string keys;
    for (const std::string& key : w.FileKeysMissing) {
        keys += " " + key;
    }
    w.ShowStatusMessage(
        {std::string(form::texts::FileLacksKeys.chinese) + "（" + count + "）：" + keys.substr(1),
         std::string(form::texts::FileLacksKeys.english) + " (" + count + "):" + keys});
}

// A file opened while a drive is connected does not change which drive that is: its
// version stays in force (for the controls it enables, the scope's sample period and the
// rated voltage), and a file from another version says so.
void keepDriveVersion(TFrmMain& w, const files::ParameterReading& reading) {
    if (!reading.driveVersion || *reading.driveVersion == w.Drive.DriveVersion) {
        return;
    }
    const auto filled = [&](std::string text) {
        // The file's own text last, so that nothing in it is taken for a placeholder.
        text.replace(text.find("{drive}"), 7, w.versionEdit.Text);
        return text.replace(text.find("{file}"), 6, reading.versionText);
    };
    using form::texts::FileFromOtherVersion;
    w.ShowStatusMessage(
        {filled(FileFromOtherVersion.chinese), filled(FileFromOtherVersion.english)});
}

} // namespace

void TFrmMain::AddToMemo() {
    refreshWordsFromControls(*this);
    Memo1.setText(files::buildParameterText(
        {versionEdit.Text, localTimeNow(), fileValues(*this, Held.Con_word, Held.Enb_word)}));
}

void TFrmMain::AddAllData() {
    const files::ParameterReading reading = files::readParameterText(Memo1.text());
    if (Comm1.isOpen() && Drive.VersionRead) {
        keepDriveVersion(*this, reading);
    } else {
        versionEdit.Text = reading.versionText;
        if (reading.driveVersion) {
            Drive.DriveVersion = *reading.driveVersion;
        }
    }
    for (const files::ParameterEntry& entry : reading.entries) {
        applyEntry(*this, entry);
    }
    ShowUnsentEdits(); // also when the load stops part-way
    if (reading.error) {
        throw form::EConvertError(reading.error->message);
    }
}

void TFrmMain::openParameterFile(const std::string& path, bool refreshMode) {
    files::loadMemoFromFile(Memo1, path);
    AddAllData();
    Drive.markParameterSetKnown(); // a whole set, as a read would give: write-all may write it
    showKeysMissing(*this, files::missingKeys(files::readParameterText(Memo1.text())));
    recordEvent(RecordKind::FileOpened, path);
    if (refreshMode) {
        ControlMode = static_cast<std::int16_t>(ControlModeComboBox.ItemIndex + 1);
        ControlModeRefresh();
    }
}

void TFrmMain::TakeFileValue(const std::string& key, const std::string& value) {
    const drive::ParameterRow* row = drive::rowForKey(key);
    if (row == nullptr) {
        return;
    }
    files::ParameterEntry entry{0, row, value, std::nullopt};
    if (!drive::showsInEdit(*row)) {
        std::int32_t number = 0;
        if (!form::TryStrToInt(value, number)) {
            return; // the comparison lists a file's number keys converted
        }
        entry.number = number;
    }
    applyEntry(*this, entry);
    if (row->scaling == drive::Scaling::ControlWord) {
        ControlMode = static_cast<std::int16_t>(ControlModeComboBox.ItemIndex + 1);
        ControlModeRefresh();
    }
    ShowUnsentEdits(); // tinted until written
}

void TFrmMain::Button15Click() {
    Services.chooseFileToOpen(kOpenFilter,
                              [this](const std::string& path) { openParameterFile(path, true); });
}

void TFrmMain::N2Click() {
    Services.chooseFileToOpen(kOpenFilter,
                              [this](const std::string& path) { openParameterFile(path, false); });
}

void TFrmMain::Button16Click() {
    AddToMemo(); // before the dialog: the words are recomputed even when it is cancelled
    Services.chooseFileToSave(kSaveFilter, [this](const std::string& chosen) {
        recordEvent(RecordKind::FileSaved, files::saveMemoToFile(Memo1, chosen, kExtension));
    });
}

void TFrmMain::N3Click() {
    Button16Click();
}

} // namespace pellam::ui
