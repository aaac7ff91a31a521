/*
 * Reads what the main window shows of the drive into a DriveState, then formats that state as one
 * line of text or as a JSON object. readDriveState takes the version from its edit, the control
 * mode and source from the held control and enable words, and the status word from the live block.
 * Captions, texts and units come from named controls listed in two tables. liveLine and liveJson
 * only format a DriveState, so they never touch the window.
 */
#include "cli/live_values.h"

#include <cstdio>
#include <string_view>

#include "cli/json_text.h"
#include "drive/alarm_guide.h"
#include "drive/control_word.h"
#include "form/texts.h"

namespace pellam::cli {
namespace {

// One row of live values: the key names it in JSON, and the three control names are looked up in
// the window.
struct LiveRow {
    const char* key;
    const char* edit;  // the control showing the value
    const char* label; // its caption's control
    const char* unit;  // the unit's control, or "" for none
};

// The order here is the order in which values are printed and added to JSON.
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

// Each alarm is one bit of the status word; the label is the control whose caption names it.
constexpr AlarmRow kAlarmRows[] = {
    {"overvoltage", drive::StatusOvervoltage, "Label13"},
    {"overcurrent", drive::StatusOvercurrent, "Label14"},
    {"overtemperature", drive::StatusOvertemperature, "Label18"},
    {"undervoltage", drive::StatusUndervoltage, "Label16"},
    {"overload", drive::StatusOverload, "Label15"},
    {"encoderFault", drive::StatusEncoderFault, "Label17"},
};

// The caption of a control in the language given, without a trailing colon or blanks.
std::string captionIn(std::string_view control, bool english) {
    // A control that is not in kCaptions falls back to its own name at the end.
    for (const form::CaptionRow& row : form::kCaptions) {
        if (row.control == control) {
            std::string text = row.text.in(english);
            // Repeats until a pass trims nothing, so mixed endings all go: "Speed: " loses the
            // blank on the first pass and the colon on the next.
            for (bool trimmed = true; trimmed;) {
                trimmed = false;
                for (const std::string_view end : {":", " ", "："}) {
                    if (text.size() >= end.size() &&
                        text.compare(text.size() - end.size(), end.size(), end) == 0) {
                        text.erase(text.size() - end.size());
                        trimmed = true;
                    }
                }
            }
            // Only ASCII spaces are removed from the front.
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
    // The mode number comes from the held control word, not from the combo box's selection.
    state.controlMode = drive::modeFromConWord(static_cast<std::uint16_t>(w.Held.Con_word));
    const bool english = w.EnglishUi; // the language the command runs in
    const auto modes = form::listEntries("ControlModeComboBox", english);
    // Mode numbers start at 1, so mode 1 picks the first list entry; at() throws std::out_of_range
    // for a mode outside the list.
    state.controlModeText = modes.at(static_cast<std::size_t>(state.controlMode - 1));
    state.externalSource =
        (static_cast<std::uint16_t>(w.Held.Enb_word) & drive::EnbExternalSource) != 0;
    state.sourceText = drive::controlSourceCaption(state.externalSource, english);
    state.statusWord = w.Live.StatusWord;
    state.running = (state.statusWord & drive::StatusRunning) != 0;
    for (const AlarmRow& row : kAlarmRows) {
        state.alarms.push_back(
            {row.key, captionIn(row.label, english), (state.statusWord & row.bit) != 0, row.bit});
    }
    for (const LiveRow& row : kLiveRows) {
        // An empty unit name means the row has no unit control, so its unit stays empty.
        const std::string unit =
            row.unit[0] != '\0' ? w.control<form::Label>(row.unit).Caption : std::string();
        state.values.push_back(
            {row.key, captionIn(row.label, english), w.control<form::Edit>(row.edit).Text, unit});
    }
    return state;
}

std::string alarmMeaning(const Alarm& alarm, bool english) {
    const drive::AlarmGuide* guide = drive::alarmGuide(alarm.bit);
    // Without a guide for the bit, the caption alone stands for the meaning.
    if (guide == nullptr) {
        return alarm.caption;
    }
    // Name and meaning are joined with a colon of the language, ": " or "：".
    return std::string(guide->name.in(english)) + (english ? ": " : "：") +
           guide->entry->meaning.in(english);
}

std::string liveLine(const DriveState& state, bool english) {
    namespace t = form::texts;
    std::string line = (state.running ? t::CliRunning : t::CliStopped).in(english);
    std::string alarms;
    for (const Alarm& alarm : state.alarms) {
        if (alarm.on) {
            // Alarms that are on are joined with "; ", each as "caption (meaning)"; when none is
            // on, the line shows the none text.
            alarms += (alarms.empty() ? "" : "; ") + alarm.caption + " (" +
                      alarmMeaning(alarm, english) + ")";
        }
    }
    line += std::string("  ") + t::CliAlarmsLabel.in(english) +
            (alarms.empty() ? std::string(t::CliNone.in(english)) : alarms);
    for (const LiveValue& value : state.values) {
        line += "  " + value.caption + (english ? ": " : "：") + value.value +
                (value.unit.empty() ? "" : " ") + value.unit;
    }
    return line;
}

std::string liveJson(const DriveState& state, bool english) {
    char word[8];
    // Four upper-case hex digits: a status word of 10 gives "0x000A".
    std::snprintf(word, sizeof word, "0x%04X", static_cast<unsigned>(state.statusWord));
    JsonObject alarms;
    std::vector<std::string> active;
    for (const Alarm& alarm : state.alarms) {
        // Every alarm appears in "alarms" as true or false; only those that are on and have a
        // guide also go into "activeAlarms".
        alarms.add(alarm.key, alarm.on);
        if (const drive::AlarmGuide* guide = drive::alarmGuide(alarm.bit); guide && alarm.on) {
            active.push_back(JsonObject()
                                 .add("key", alarm.key)
                                 .add("name", guide->name.in(english))
                                 .add("meaning", guide->entry->meaning.in(english))
                                 .text());
        }
    }
    JsonObject values;
    for (const LiveValue& value : state.values) {
        // Each value keeps the window's text, so the JSON carries strings, not numbers, with the
        // unit beside it.
        values.addRaw(value.key,
                      JsonObject().add("value", value.value).add("unit", value.unit).text());
    }
    return JsonObject()
        .add("statusWord", std::string(word))
        .add("running", state.running)
        .addRaw("alarms", alarms.text())
        .addRaw("activeAlarms", jsonArray(active))
        .addRaw("values", values.text())
        .text();
}

} // namespace pellam::cli
