// pellam info: connects as the window does and prints what the window shows of the drive.
#include <cstdio>

#include "cli/commands.h"
#include "cli/drive_session.h"
#include "cli/json_text.h"
#include "cli/live_values.h"
#include "form/texts.h"

namespace pellam::cli {

ExitCode runInfo(const Invocation& inv, std::ostream& out, std::ostream& /*err*/) {
    DriveSession session(inv.port, inv.english);
    session.connectForWholeSet(); // the version and the control words of a whole set
    // A status block read after the parameters, and enough of them for the speed average.
    session.awaitSettledLiveValues();
    const DriveState state = readDriveState(session.window());
    if (inv.json) {
        out << JsonObject()
                   .add("port", inv.port)
                   .add("version", state.version)
                   .addRaw("controlMode", JsonObject()
                                              .add("number", state.controlMode)
                                              .add("text", state.controlModeText)
                                              .text())
                   .add("controlSource", state.externalSource ? "external" : "pc")
                   .addRaw("status", liveJson(state, inv.english))
                   .text()
            << "\n";
        return ExitCode::Success;
    }
    namespace t = form::texts;
    const bool en = inv.english;
    const char* colon = en ? ": " : "：";
    out << t::CliInfoDriveVersion.in(en) << state.version << "\n"
        << t::CliInfoControlMode.in(en) << state.controlModeText << "\n"
        << t::CliInfoControlSource.in(en) << state.sourceText << "\n";
    char word[8];
    std::snprintf(word, sizeof word, "0x%04X", static_cast<unsigned>(state.statusWord));
    out << t::CliInfoStatusWord.in(en) << word << " "
        << (state.running ? t::CliRunning : t::CliStopped).in(en) << "\n";
    for (const Alarm& alarm : state.alarms) {
        out << "  " << alarm.caption << colon
            << (alarm.on ? std::string(t::CliAlarmOn.in(en)) + "  " + alarmMeaning(alarm, en)
                         : std::string(t::CliAlarmOff.in(en)))
            << "\n";
    }
    for (const LiveValue& value : state.values) {
        out << value.caption << colon << value.value << (value.unit.empty() ? "" : " ")
            << value.unit << "\n";
    }
    return ExitCode::Success;
}

} // namespace pellam::cli
