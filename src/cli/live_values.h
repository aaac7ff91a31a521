#pragma once
// What the window shows of the drive's live state, read from its controls for printing:
// the live values with their captions and units, the status word with the running bit and
// the six alarms by name, the control mode and the control source.

#include <cstdint>
#include <string>
#include <vector>

#include "ui/frm_main.h"

namespace pellam::cli {

struct LiveValue {
    std::string key;     // JSON name: "busVoltage"
    std::string caption; // the window's caption in the command's language, without its colon
    std::string value;   // as the window shows it
    std::string unit;
};

struct Alarm {
    std::string key;     // JSON name: "overvoltage"
    std::string caption; // the window's caption in the command's language: "OverV"
    bool on = false;
    std::uint16_t bit = 0; // its bit of the status word
};

// "overvoltage: The DC bus voltage rose above the drive's limit." (the alarm guide's name and
// meaning) in the command's language.
std::string alarmMeaning(const Alarm& alarm, bool english);

struct DriveState {
    std::string version;
    int controlMode = 0;         // 1..7
    std::string controlModeText; // the mode list's English entry
    bool externalSource = false;
    std::string sourceText; // "External" / "PC Control"
    std::uint16_t statusWord = 0;
    bool running = false;
    std::vector<Alarm> alarms;
    std::vector<LiveValue> values;
};

DriveState readDriveState(const ui::TFrmMain& window);

// One line of text: "running  alarms: none  Bus voltage: 310 V DC ..."; an alarm that is on
// is named with its meaning in the command's language.
std::string liveLine(const DriveState& state, bool english);
// The live state as JSON; "activeAlarms" lists the alarms that are on with their name and
// meaning in the command's language (the keys stay English).
std::string liveJson(const DriveState& state, bool english);

} // namespace pellam::cli
