#include "cli/live_values.h"

#include <cstdio>
#include <string_view>

#include "cli/json_text.h"
#include "drive/control_word.h"
#include "form/texts.h"

namespace pellam::cli {
namespace {

struct LiveRow {
    const char* key;
    const char* edit;  // the control showing the value
    const char* label; // its caption's control
    const char* unit;  // the unit's control, or "" for none
};

constexpr LiveRow kLiveRows[] = {
    {"busVoltage", "VoltageEdit", "Label4", "VoltageUnitLabel"},
    {"temperature", "TemperatureEdit", "Label6", "TemperatureUnitLabel"},
    {"speed", "Vfb_tempEdit", "Label7", "SpeedUnitLabel"},
    {"current", "CurrentEdit", "Label5", "CurrentUnitLabel"},
    {"positionReference", "PrefEdit", "Label22", ""},
    {"positionFeedback", "PfdbEdit", "Label24", ""},
    {"analogInput", "AnalogEdit", "Label26", ""},
};

struct AlarmRow {
    const char* key;
    std::uint16_t bit;
    const char* label;
};

constexpr AlarmRow kAlarmRows[] = {
    {"overvoltage", drive::StatusOvervoltage, "Label13"},
    {"overcurrent", drive::StatusOvercurrent, "Label14"},
    {"overtemperature", drive::StatusOvertemperature, "Label18"},
    {"undervoltage", drive::StatusUndervoltage, "Label16"},
    {"overload", drive::StatusOverload, "Label15"},
    {"encoderFault", drive::StatusEncoderFault, "Label17"},
};

// The English caption of a control, without a trailing colon or blanks.
std::string englishCaption(std::string_view control) {
    for (const form::CaptionRow& row : form::kCaptions) {
        if (row.control == control) {
            std::string text = row.text.english;
            while (!text.empty() && (text.back() == ':' || text.back() == ' ')) {
                text.pop_back();
            }
            while (!text.empty() && text.front() == ' ') {
                text.erase(text.begin());
            }
            return text;
        }
    }
    return std::string(control);
}

} // namespace

DriveState readDriveState(const ui::TFrmMain& w) {
    DriveState state;
    state.version = w.versionEdit.Text;
    state.controlMode = drive::modeFromConWord(static_cast<std::uint16_t>(w.Held.Con_word));
    const auto modes = form::listEntries("ControlModeComboBox", true);
    state.controlModeText = modes.at(static_cast<std::size_t>(state.controlMode - 1));
    state.externalSource =
        (static_cast<std::uint16_t>(w.Held.Enb_word) & drive::EnbExternalSource) != 0;
    state.sourceText = drive::controlSourceCaption(state.externalSource, true);
    state.statusWord = w.Live.StatusWord;
    state.running = (state.statusWord & drive::StatusRunning) != 0;
    for (const AlarmRow& row : kAlarmRows) {
        state.alarms.push_back(
            {row.key, englishCaption(row.label), (state.statusWord & row.bit) != 0});
    }
    for (const LiveRow& row : kLiveRows) {
        const std::string unit =
            row.unit[0] != '\0' ? w.control<form::Label>(row.unit).Caption : std::string();
        state.values.push_back(
            {row.key, englishCaption(row.label), w.control<form::Edit>(row.edit).Text, unit});
    }
    return state;
}

std::string liveLine(const DriveState& state) {
    std::string line = state.running ? "running" : "stopped";
    std::string alarms;
    for (const Alarm& alarm : state.alarms) {
        if (alarm.on) {
            alarms += (alarms.empty() ? "" : ",") + alarm.caption;
        }
    }
    line += "  alarms: " + (alarms.empty() ? std::string("none") : alarms);
    for (const LiveValue& value : state.values) {
        line += "  " + value.caption + ": " + value.value + (value.unit.empty() ? "" : " ") +
                value.unit;
    }
    return line;
}

std::string liveJson(const DriveState& state) {
    char word[8];
    std::snprintf(word, sizeof word, "0x%04X", static_cast<unsigned>(state.statusWord));
    JsonObject alarms;
    for (const Alarm& alarm : state.alarms) {
        alarms.add(alarm.key, alarm.on);
    }
    JsonObject values;
    for (const LiveValue& value : state.values) {
        values.addRaw(value.key,
                      JsonObject().add("value", value.value).add("unit", value.unit).text());
    }
    return JsonObject()
        .add("statusWord", std::string(word))
        .add("running", state.running)
        .addRaw("alarms", alarms.text())
        .addRaw("values", values.text())
        .text();
}

} // namespace pellam::cli
