/*
 * Turns the window's controls into the parameter set as file keys name it, one string per key.
 * wordsFromControls builds the control and enable words from the low byte of the held words plus
 * the check boxes and the two lists. fileValues walks drive::fileRows in order and asks fileValue
 * for each key: an edit's text, or the number a key's other controls or held value stand for.
 * shownFileValues chains the two, and localTimeNow supplies the clock for a save.
 */
#include "ui/files/parameter_values.h"

#include <ctime>
#include <stdexcept>

#include "drive/control_word.h"
#include "form/local_time.h"
#include "ui/frm_main.h"

namespace pellam::ui {
namespace {

// Read as unsigned, so a word with bit 15 set, such as -1 (0xFFFF), is stored as "65535", not
// "-1".
std::string wordText(std::int16_t word) {
    return std::to_string(static_cast<std::uint16_t>(word));
}

// What the file stores for a key: an edit's text as shown, or the number the key's other
// controls (or held value) stand for.
std::string fileValue(const TFrmMain& w, const drive::ParameterRow& row, std::int16_t conWord,
                      std::int16_t enbWord) {
    // A key with an edit is stored exactly as typed, with no parsing; every other key must have a
    // scaling case below.
    if (drive::showsInEdit(row)) {
        return w.control<form::Edit>(row.control).Text;
    }
    switch (row.scaling) {
    case drive::Scaling::EncoderType:
        return std::to_string(w.Held.EncoderN); // the held type, not the radio buttons
    case drive::Scaling::RatedVoltage:
        return std::to_string(w.RatedVoltageComboBox.ItemIndex);
    case drive::Scaling::ControlWord:
        return wordText(conWord);
    case drive::Scaling::EnableWord:
        return wordText(enbWord);
    case drive::Scaling::PulseMode:
        return w.Pos_Mode0RadioButton.checked() ? "1" : "0";
    default:
        // A file row without an edit and without one of these scalings is a table error, not a
        // user error.
        throw std::logic_error(std::string("no file value for ") + row.key);
    }
}

} // namespace

// std::tm counts years from 1900 and months from 0, so both are shifted to calendar numbering.
files::SaveTime localTimeNow() {
    const std::time_t now = std::time(nullptr);
    const std::tm local = form::localTime(now);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
            local.tm_hour,        local.tm_min,     local.tm_sec};
}

// One entry per file row, in the table's order, so callers can pair the result with
// drive::fileRows by index.
std::vector<files::ParameterValue> fileValues(const TFrmMain& w, std::int16_t conWord,
                                              std::int16_t enbWord) {
    std::vector<files::ParameterValue> values;
    for (const drive::ParameterRow& row : drive::fileRows()) {
        values.push_back({row.key, fileValue(w, row, conWord, enbWord)});
    }
    return values;
}

// The high byte of each held word is dropped (0x1234 becomes 0x0034), then each bit the window
// offers is set or cleared from its control.
Words wordsFromControls(const TFrmMain& w) {
    using drive::withBit;
    const auto low8 = [](std::int16_t word) { return static_cast<std::int16_t>(word & 0xFF); };
    Words words{};
    words.conWord =
        withBit(low8(w.Held.Con_word), drive::ConPositionRamp, w.Pos_Slope_ONCheckBox.checked());
    words.enbWord =
        withBit(low8(w.Held.Enb_word), drive::EnbPulseReversed, w.Pulse_REVCheckBox.checked());
    words.conWord = withBit(words.conWord, drive::ConSpeedRamp, w.Spd_Slope_ONCheckBox.checked());
    // The second entry of the control source list (index 1) sets the external-source bit; any
    // other choice clears it.
    words.enbWord =
        withBit(words.enbWord, drive::EnbExternalSource, w.ControlComboBox.ItemIndex == 1);
    // No selection gives mode 0, which leaves the mode bits as they are.
    words.controlMode = static_cast<std::int16_t>(w.ControlModeComboBox.ItemIndex + 1);
    // The mode goes in after the other bits, so it is applied to the finished control word.
    words.conWord = drive::withMode(words.conWord, words.controlMode);
    return words;
}

std::vector<files::ParameterValue> shownFileValues(const TFrmMain& w) {
    const Words words = wordsFromControls(w);
    return fileValues(w, words.conWord, words.enbWord);
}

} // namespace pellam::ui
