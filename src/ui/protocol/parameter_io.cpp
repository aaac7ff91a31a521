#include "ui/protocol/parameter_io.h"

#include <string>
#include <utility>

#include "drive/control_word.h"
#include "drive/scaling.h"
#include "form/conversions.h"
#include "protocol/command_vocabulary.h"
#include "protocol/frame_codec.h"
#include "ui/drive/field_check.h"
#include "ui/frm_main.h"

namespace pellam::ui {
namespace {

using drive::Scaling;

// The edit a row names. Every row whose scaling reads or shows a number names an edit.
form::Edit& editOf(TFrmMain& form, const drive::ParameterRow& row) {
    return form.control<form::Edit>(row.control);
}

// The edit's number, checked against the row's range (throws EConvertError or ERangeError).
std::int32_t editNumber(TFrmMain& form, const drive::ParameterRow& row) {
    return static_cast<std::int32_t>(checkedFieldValue(form, row));
}

// The register value the control asks for, before it is kept.
std::int32_t registerFromControl(TFrmMain& form, const drive::ParameterRow& row) {
    switch (row.scaling) {
    case Scaling::Plain:
    case Scaling::Copy:
    case Scaling::EncoderPoles:
    case Scaling::RampHigh:
    case Scaling::RampLow:
    case Scaling::Gear:
        return editNumber(form, row);
    case Scaling::SpeedRounded:
    case Scaling::SpeedTruncated:
        return drive::rpmToRegister(editNumber(form, row));
    case Scaling::Percent:
        return drive::percentToRegister(editNumber(form, row));
    case Scaling::RampHighMasked:
    case Scaling::RampLowMasked:
        return editNumber(form, row) & 0xFF;
    case Scaling::RatedCurrent: {
        form::Edit& edit = editOf(form, row);
        edit.Text = drive::ratedCurrentEditText(edit.Text);
        return editNumber(form, row);
    }
    case Scaling::EncoderOffset: {
        // The degrees are converted with the line count and the pole pairs about to be
        // written with them (their edits), so the drive gets the offset it will read back.
        const std::int32_t counts = checkedEncoderOffsetCounts(form);
        form.Held.Enc_OffsetDegrees = editNumber(form, row);
        return counts;
    }
    case Scaling::PulseMode:
        return form.Pos_Mode0RadioButton.checked() ? 1 : 0;
    case Scaling::EncoderType:
        return form.EncoderN1RadioButton.checked() ? 1 : 0;
    case Scaling::StepTime:
        return drive::stepTimeToRegister(editNumber(form, row), form.ControlMode);
    case Scaling::ScopeChannels:
        return protocol::scopeChannelValue(form.CH1ComboBox.ItemIndex, form.CH2ComboBox.ItemIndex);
    case Scaling::ControlWord:
    case Scaling::EnableWord:
    case Scaling::RatedVoltage:
        break;
    }
    return drive::readHeld(form.Held, row.held);
}

void showNumber(TFrmMain& form, const drive::ParameterRow& row, std::int32_t number) {
    editOf(form, row).Text = std::to_string(number);
}

void showEnableWord(TFrmMain& form, std::int16_t v) {
    const auto bits = static_cast<std::uint16_t>(v);
    form.Pulse_REVCheckBox.setChecked((bits & drive::EnbPulseReversed) != 0);
    const bool external = (bits & drive::EnbExternalSource) != 0;
    form.ControlComboBox.ItemIndex = external ? 1 : 0;
    form.Drive.ExternalSource = external;
    form.ShowControlSource();
}

// An Enb_word frame tells the drive its control source: the window shows that one from now.
void noteEnableWordSent(TFrmMain& form, std::int16_t value) {
    if (form.Comm1.isOpen()) {
        form.Drive.ExternalSource =
            (static_cast<std::uint16_t>(value) & drive::EnbExternalSource) != 0;
        form.ShowControlSource();
    }
}

void showControlWord(TFrmMain& form, std::int16_t v) {
    const auto bits = static_cast<std::uint16_t>(v);
    form.ControlMode = static_cast<std::int16_t>(drive::modeFromConWord(v));
    form.Pos_Slope_ONCheckBox.setChecked((bits & drive::ConPositionRamp) != 0);
    form.Spd_Slope_ONCheckBox.setChecked((bits & drive::ConSpeedRamp) != 0);
    form.ControlModeComboBox.ItemIndex = form.ControlMode - 1;
}

// The pole pairs arrived: the held offset is converted to degrees with the counts and line
// count held at this moment, when none of the three is zero.
void showEncoderPoles(TFrmMain& form) {
    drive::HeldValues& held = form.Held;
    if (held.Enc_Offset != 0 && held.EncPpr != 0 && held.Enc_Poles != 0) {
        held.Enc_OffsetDegrees = static_cast<std::int32_t>(
            drive::encoderCountsToDegrees(held.Enc_Offset, held.EncPpr, held.Enc_Poles));
    }
    form.Enc_Offset_tempEdit.Text = std::to_string(held.Enc_OffsetDegrees);
}

} // namespace

std::int32_t takeFromControl(TFrmMain& form, const drive::ParameterRow& row) {
    const std::int32_t value = registerFromControl(form, row);
    drive::writeHeld(form.Held, row.held, value);
    return value;
}

void showReply(TFrmMain& form, const drive::ParameterRow& row, std::int16_t v) {
    switch (row.scaling) {
    case Scaling::Copy:
    case Scaling::ScopeChannels:
        return; // accepted, not shown
    case Scaling::RampHigh:
    case Scaling::RampHighMasked:
        drive::writeHeld(form.Held, row.held, drive::rampHighByte(v));
        showNumber(form, row, drive::rampHighByte(v));
        return;
    case Scaling::RampLow:
    case Scaling::RampLowMasked:
        drive::writeHeld(form.Held, row.held, drive::rampLowByte(v));
        showNumber(form, row, drive::rampLowByte(v));
        return;
    case Scaling::Gear:
        drive::writeHeld(form.Held, row.held, drive::gearFromRegister(v));
        showNumber(form, row, drive::gearFromRegister(v));
        return;
    default:
        break;
    }
    drive::writeHeld(form.Held, row.held, v);
    switch (row.scaling) {
    case Scaling::Plain:
        showNumber(form, row, v);
        break;
    case Scaling::SpeedRounded:
        showNumber(form, row, drive::registerToRpmRounded(v));
        break;
    case Scaling::SpeedTruncated:
        showNumber(form, row, drive::registerToRpmTruncated(v));
        break;
    case Scaling::Percent:
        showNumber(form, row, drive::registerToPercent(v));
        break;
    case Scaling::RatedCurrent:
        editOf(form, row).Text = drive::ratedCurrentText(v);
        break;
    case Scaling::EncoderOffset:
        break; // counts are held only; the degrees follow with the pole pairs
    case Scaling::EncoderPoles:
        showNumber(form, row, v);
        showEncoderPoles(form);
        break;
    case Scaling::PulseMode:
        (v != 0 ? form.Pos_Mode0RadioButton : form.Pos_Mode1RadioButton).setChecked(true);
        break;
    case Scaling::EncoderType:
        (v == 1 ? form.EncoderN1RadioButton : form.EncoderN2RadioButton).setChecked(true);
        break;
    case Scaling::ControlWord:
        showControlWord(form, v);
        break;
    case Scaling::EnableWord:
        showEnableWord(form, v);
        break;
    case Scaling::RatedVoltage:
        form.RatedVoltageComboBox.ItemIndex = v == 1 ? 2 : (form.Drive.isSeries800() ? 0 : 1);
        break;
    case Scaling::StepTime: {
        // In the drive's control mode: the block's control word has been applied first.
        std::int32_t time = 0;
        if (drive::stepTimeFromRegister(v, form.ControlMode, time)) {
            showNumber(form, row, time);
        }
        break;
    }
    default:
        break;
    }
}

bool frameValue(TFrmMain& form, int writeCode, std::int16_t& value) {
    const auto rows = drive::rowsForWriteCode(writeCode);
    if (rows.empty()) {
        return false;
    }
    if (rows.size() == 2) {
        // A ramp register: acceleration and deceleration held by the stage that queued it.
        const drive::ParameterRow* high = rows[0];
        const drive::ParameterRow* low = rows[1];
        if (high->scaling == Scaling::RampLow || high->scaling == Scaling::RampLowMasked) {
            std::swap(high, low);
        }
        value = drive::packRamps(drive::low16(drive::readHeld(form.Held, high->held)),
                                 drive::low16(drive::readHeld(form.Held, low->held)));
        return true;
    }
    const drive::ParameterRow& row = *rows[0];
    if (row.source == drive::Source::Send) {
        value = drive::low16(takeFromControl(form, row));
    } else {
        const drive::HeldField& carried = row.frameHeld.exists() ? row.frameHeld : row.held;
        value = drive::low16(drive::readHeld(form.Held, carried));
    }
    if (row.scaling == Scaling::EnableWord) {
        noteEnableWordSent(form, value);
    }
    return true;
}

std::optional<std::string> buildFrame(TFrmMain& form, int command) {
    if (const char* hex = protocol::fixedFrameText(command)) {
        return protocol::HexTextToBytes(hex);
    }
    if (command <= 0 || command > 255) {
        return std::nullopt;
    }
    std::int16_t value = 0;
    if (!frameValue(form, command, value)) {
        return std::nullopt;
    }
    return protocol::BuildCommandFrame(static_cast<std::uint8_t>(command), value);
}

} // namespace pellam::ui
