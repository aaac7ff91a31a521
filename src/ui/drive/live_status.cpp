// Live status: one value group of a status block shown in the left panel, the status label
// and the alarm lamps.
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "drive/alarm_notice.h"
#include "drive/control_word.h"
#include "drive/scaling.h"
#include "form/texts.h"
#include "protocol/command_vocabulary.h"
#include "ui/frm_main.h"

namespace pellam::ui {

namespace {

// The alarm bits with their lamps (the lit image over the dark one), in the order they are
// looked at.
struct AlarmLamp {
    std::uint16_t bit;
    form::Image TFrmMain::*lit;
    form::Image TFrmMain::*dark;
};

constexpr std::array<AlarmLamp, 6> AlarmLamps{{
    {drive::StatusOvertemperature, &TFrmMain::OvertemperatureImage,
     &TFrmMain::OvertemperatureOFFImage},
    {drive::StatusEncoderFault, &TFrmMain::EncoderfaultImage, &TFrmMain::EncoderfaultOFFImage},
    {drive::StatusOvervoltage, &TFrmMain::OvervoltageImage, &TFrmMain::OvervoltageOFFImage},
    {drive::StatusUndervoltage, &TFrmMain::UndervoltageImage, &TFrmMain::UndervoltageOFFImage},
    {drive::StatusOverload, &TFrmMain::OverloadImage, &TFrmMain::OverloadOFFImage},
    {drive::StatusOvercurrent, &TFrmMain::OvercurrentImage, &TFrmMain::OvercurrentOFFImage},
}};

// The live values the status block fills; with the alarm lamps, all that greys when stale.
constexpr std::array<form::Edit TFrmMain::*, 7> LiveValues{{
    &TFrmMain::VoltageEdit,
    &TFrmMain::CurrentEdit,
    &TFrmMain::TemperatureEdit,
    &TFrmMain::Vfb_tempEdit,
    &TFrmMain::PrefEdit,
    &TFrmMain::PfdbEdit,
    &TFrmMain::AnalogEdit,
}};

// Hundredths of an ampere with two decimals; a negative value keeps its sign in front
// (-5 is -0.05).
std::string currentText(std::int16_t value) {
    const int magnitude = std::abs(static_cast<int>(value));
    std::string digits = std::to_string(magnitude);
    if (digits.size() < 3) {
        digits.insert(0, 3 - digits.size(), '0');
    }
    digits.insert(digits.size() - 2, ".");
    return value < 0 ? "-" + digits : digits;
}

std::string positionText(std::uint16_t highWord, std::int16_t lowWord) {
    const std::uint32_t combined =
        (std::uint32_t{highWord} << 16) | static_cast<std::uint16_t>(lowWord);
    return std::to_string(static_cast<std::int32_t>(combined));
}

void showStatusWord(TFrmMain& w, std::int16_t value) {
    w.Live.StatusWord = static_cast<std::uint16_t>(value);
    const char* stopped = form::texts::StatusStop.in(w.EnglishUi);
    if ((w.Live.StatusWord & (drive::StatusRunning | drive::StatusAlarms)) ==
        drive::StatusRunning) {
        // Running without an alarm: lamps lit by an earlier alarm stay lit.
        w.StatusONImage.Visible = true;
        w.StatusLabel.Caption = form::texts::StatusRun.in(w.EnglishUi);
        return;
    }
    if ((w.Live.StatusWord & drive::StatusAlarms) == 0) {
        // Only a quiet word puts the alarm lamps out.
        w.StatusONImage.Visible = true;
        w.StatusLabel.Caption = stopped;
        for (const AlarmLamp& lamp : AlarmLamps) {
            (w.*lamp.lit).Visible = false;
        }
    }
    for (const AlarmLamp& lamp : AlarmLamps) {
        if ((w.Live.StatusWord & lamp.bit) != 0) {
            w.StatusLabel.Caption = stopped;
            (w.*lamp.lit).Visible = true; // said once the whole block is in (recordAlarmLamps)
        }
    }
}

// The speed shown is the mean of the last five readings in rpm (16384 = 3000 rpm).
void showSpeed(TFrmMain& w, std::int16_t value) {
    w.Live.recordSpeed(static_cast<double>(drive::registerToRpmRounded(value)));
    w.Vfb_tempEdit.Text = std::to_string(static_cast<std::int64_t>(std::trunc(w.Live.meanSpeed())));
}

} // namespace

void TFrmMain::ShowStatusValue(int code, std::int16_t value) {
    switch (code) {
    case protocol::StatusWordCode:
        showStatusWord(*this, value);
        break;
    case protocol::StatusBusVoltage:
        VoltageEdit.Text = std::to_string(value);
        break;
    case protocol::StatusOutputCurrent:
        CurrentEdit.Text = currentText(value);
        break;
    case protocol::StatusTemperature:
        TemperatureEdit.Text = std::to_string(value);
        break;
    case protocol::StatusMotorSpeed:
        showSpeed(*this, value);
        break;
    case protocol::StatusPositionReferenceHigh:
        Live.PrefHighWord = static_cast<std::uint16_t>(value);
        break;
    case protocol::StatusPositionReferenceLow:
        PrefEdit.Text = positionText(Live.PrefHighWord, value);
        break;
    case protocol::StatusPositionFeedbackHigh:
        Live.PfdbHighWord = static_cast<std::uint16_t>(value);
        break;
    case protocol::StatusPositionFeedbackLow:
        PfdbEdit.Text = positionText(Live.PfdbHighWord, value);
        break;
    case protocol::StatusAnalogInput:
        AnalogEdit.Text = std::to_string(value);
        break;
    default: // 0xE5, 0xEB and unknown codes carry nothing to show
        break;
    }
}

void TFrmMain::ShowAlarmLampHints() {
    for (const AlarmLamp& lamp : AlarmLamps) {
        const std::string hint = drive::alarmNotice(lamp.bit).in(EnglishUi);
        (this->*lamp.lit).Hint = hint;
        (this->*lamp.dark).Hint = hint;
    }
}

void TFrmMain::ShowLiveValuesStale(bool stale) {
    for (form::Edit TFrmMain::*value : LiveValues) {
        (this->*value).Enabled = !stale;
    }
    for (const AlarmLamp& lamp : AlarmLamps) {
        (this->*lamp.lit).Enabled = !stale;
        (this->*lamp.dark).Enabled = !stale;
    }
}

} // namespace pellam::ui
