// The parameter file's commands on the main window: AddToMemo builds the file text from the
// controls, AddAllData applies a file's text to them, and the open and save commands of the
// top bar ("打开", "保存") and of the File menu move that text to and from the disk.
//
// A loaded set is only shown: it reaches the drive when the person writes it.

#include <ctime>
#include <stdexcept>
#include <string>

#include "drive/control_word.h"
#include "drive/parameter_table.h"
#include "files/memo_file.h"
#include "files/parameter_file.h"
#include "form/errors.h"
#include "ui/frm_main.h"

namespace pellam::ui {
namespace {

constexpr const char* kOpenFilter = " (数据文件)*.par|*.par";
constexpr const char* kSaveFilter = "(数据文件)*.par|*.par";
constexpr const char* kExtension = ".par";

std::span<const drive::ParameterRow> fileRows() {
    return drive::parameterTable().first(drive::fileKeyCount());
}

files::SaveTime localTimeNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
            local.tm_hour,        local.tm_min,     local.tm_sec};
}

std::string wordText(std::int16_t word) {
    return std::to_string(static_cast<std::uint16_t>(word));
}

// What the file stores for a key: an edit's text as shown, or the number the key's other
// controls (or held value) stand for.
std::string fileValue(const TFrmMain& w, const drive::ParameterRow& row) {
    if (drive::showsInEdit(row)) {
        return w.control<form::Edit>(row.control).Text;
    }
    switch (row.scaling) {
    case drive::Scaling::EncoderType:
        return std::to_string(w.Held.EncoderN); // the held type, not the radio buttons
    case drive::Scaling::RatedVoltage:
        return std::to_string(w.RatedVoltageComboBox.ItemIndex);
    case drive::Scaling::ControlWord:
        return wordText(w.Held.Con_word);
    case drive::Scaling::EnableWord:
        return wordText(w.Held.Enb_word);
    case drive::Scaling::PulseMode:
        return w.Pos_Mode0RadioButton.checked() ? "1" : "0";
    default:
        throw std::logic_error(std::string("no file value for ") + row.key);
    }
}

// The two words and the mode as the controls show them now; bits 8 to 15 cleared.
void refreshWordsFromControls(TFrmMain& w) {
    using drive::withBit;
    const auto low8 = [](std::int16_t word) { return static_cast<std::int16_t>(word & 0xFF); };
    w.Held.Con_word =
        withBit(low8(w.Held.Con_word), drive::ConPositionRamp, w.Pos_Slope_ONCheckBox.checked());
    w.Held.Enb_word =
        withBit(low8(w.Held.Enb_word), drive::EnbPulseReversed, w.Pulse_REVCheckBox.checked());
    w.Held.Con_word =
        withBit(w.Held.Con_word, drive::ConSpeedRamp, w.Spd_Slope_ONCheckBox.checked());
    w.Held.Enb_word =
        withBit(w.Held.Enb_word, drive::EnbExternalSource, w.ControlComboBox.ItemIndex == 1);
    // No selection gives mode 0, which leaves the mode bits as they are.
    w.ControlMode = static_cast<std::int16_t>(w.ControlModeComboBox.ItemIndex + 1);
    w.Held.Con_word = drive::withMode(w.Held.Con_word, w.ControlMode);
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
    w.ControlComboBox.ItemIndex = external ? 1 : 0;
    w.ControlLabel.Caption = drive::controlSourceCaption(external, w.EnglishUi);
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

} // namespace

void TFrmMain::AddToMemo() {
    refreshWordsFromControls(*this);
    files::ParameterSet set{versionEdit.Text, localTimeNow(), {}};
    for (const drive::ParameterRow& row : fileRows()) {
        set.values.push_back({row.key, fileValue(*this, row)});
    }
    Memo1.setText(files::buildParameterText(set));
}

void TFrmMain::AddAllData() {
    const files::ParameterReading reading = files::readParameterText(Memo1.text());
    versionEdit.Text = reading.versionText;
    if (reading.driveVersion) {
        Drive.DriveVersion = *reading.driveVersion;
    }
    for (const files::ParameterEntry& entry : reading.entries) {
        applyEntry(*this, entry);
    }
    if (reading.error) {
        throw form::EConvertError(reading.error->message);
    }
}

void TFrmMain::openParameterFile(const std::string& path, bool refreshMode) {
    files::loadMemoFromFile(Memo1, path);
    AddAllData();
    recordEvent(RecordKind::FileOpened, path);
    if (refreshMode) {
        ControlMode = static_cast<std::int16_t>(ControlModeComboBox.ItemIndex + 1);
        ControlModeRefresh();
    }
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
        files::saveMemoToFile(Memo1, chosen, kExtension);
        recordEvent(RecordKind::FileSaved, chosen);
    });
}

void TFrmMain::N3Click() {
    Button16Click();
}

} // namespace pellam::ui
