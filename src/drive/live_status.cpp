// Live status: one value group of a status block shown in the left panel, the status label
// and the alarm lamps.
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "drive/scaling.h"
#include "ui/frm_main.h"
#include "ui/texts.h"

namespace pellam::ui {

namespace {

constexpr std::uint16_t RunningBit = 0x01;

// The alarm bits with their lit lamps, in the order they are looked at.
struct AlarmLamp {
    std::uint16_t bit;
    form::Image TFrmMain::*lit;
};

constexpr std::array<AlarmLamp, 6> AlarmLamps{{
    {0x10, &TFrmMain::OvertemperatureImage},
    {0x08, &TFrmMain::EncoderfaultImage},
    {0x04, &TFrmMain::OvervoltageImage},
    {0x20, &TFrmMain::UndervoltageImage},
    {0x40, &TFrmMain::OverloadImage},
    {0x02, &TFrmMain::OvercurrentImage},
}};
constexpr std::uint16_t AlarmBits = 0x7E;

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
    w.StatusWord = static_cast<std::uint16_t>(value);
    const char* stopped = texts::StatusStop.in(w.EnglishUi);
    if ((w.StatusWord & 0x7F) == RunningBit) {
        // Running without an alarm: lamps lit by an earlier alarm stay lit.
        w.StatusONImage.Visible = true;
        w.StatusLabel.Caption = texts::StatusRun.in(w.EnglishUi);
        return;
    }
    if ((w.StatusWord & AlarmBits) == 0) {
        // Only a quiet word puts the alarm lamps out.
        w.StatusONImage.Visible = true;
        w.StatusLabel.Caption = stopped;
        for (const AlarmLamp& lamp : AlarmLamps) {
            (w.*lamp.lit).Visible = false;
        }
    }
    for (const AlarmLamp& lamp : AlarmLamps) {
        if ((w.StatusWord & lamp.bit) != 0) {
            w.StatusLabel.Caption = stopped;
            (w.*lamp.lit).Visible = true;
        }
    }
}

// The speed shown is the mean of the last five readings in rpm (16384 = 3000 rpm); until
// five have come the mean includes the zeros the history starts with.
void showSpeed(TFrmMain& w, std::int16_t value) {
    auto& history = w.SpeedHistory;
    w.SpeedHistoryIndex =
        w.SpeedHistoryIndex + 1 >= static_cast<int>(history.size()) ? 0 : w.SpeedHistoryIndex + 1;
    history[static_cast<std::size_t>(w.SpeedHistoryIndex)] =
        static_cast<double>(drive::registerToRpmRounded(value));
    const double mean = (history[0] + history[1] + history[2] + history[3] + history[4]) / 5;
    w.Vfb_tempEdit.Text = std::to_string(static_cast<std::int64_t>(std::trunc(mean)));
}

} // namespace

void TFrmMain::ShowStatusValue(int code, std::int16_t value) {
    switch (code) {
    case 0x80:
        showStatusWord(*this, value);
        break;
    case 0xE1:
        VoltageEdit.Text = std::to_string(value);
        break;
    case 0xE2:
        CurrentEdit.Text = currentText(value);
        break;
    case 0xE3:
        TemperatureEdit.Text = std::to_string(value);
        break;
    case 0xE4:
        showSpeed(*this, value);
        break;
    case 0xE6:
        PrefHighWord = static_cast<std::uint16_t>(value);
        break;
    case 0xE7:
        PrefEdit.Text = positionText(PrefHighWord, value);
        break;
    case 0xE8:
        PfdbHighWord = static_cast<std::uint16_t>(value);
        break;
    case 0xE9:
        PfdbEdit.Text = positionText(PfdbHighWord, value);
        break;
    case 0xEA:
        AnalogEdit.Text = std::to_string(value);
        break;
    default: // 0xE5, 0xEB and unknown codes carry nothing to show
        break;
    }
}

} // namespace pellam::ui
