// pellam write: opens a parameter file with the window's "打开", prints what differs from
// the drive, and writes the set with the window's "写入全部参数"; --verify reads it back.
//
// Before the first frame every value the write-all converts is converted once, the way its
// stages will: a value the window would refuse halfway through the write (leaving the drive
// with half a set) refuses the whole command instead, with nothing written.
#include <algorithm>

#include "cli/command_frames.h"
#include "cli/commands.h"
#include "cli/drive_session.h"
#include "cli/interrupt.h"
#include "cli/json_text.h"
#include "cli/parameter_differences.h"
#include "cli/session_progress.h"
#include "drive/parameter_table.h"
#include "form/errors.h"
#include "form/texts.h"
#include "protocol/stage_tables.h"
#include "ui/protocol/parameter_io.h"

namespace pellam::cli {
namespace {

// Converts every control the write-all's stages take a value from.
void refuseWhatTheWindowRefuses(ui::TFrmMain& window) {
    for (const drive::ParameterRow& row : drive::parameterTable()) {
        if (row.writeCode == 0 || !protocol::isGroupWriteCommand(row.writeCode)) {
            continue;
        }
        try {
            ui::takeFromControl(window, row);
        } catch (const form::Exception& e) {
            throw RefusedError(std::string(row.key[0] != '\0' ? row.key : row.control) + ": " +
                               form::errorReportText(e.what()) + " (nothing written)");
        }
    }
}

// The file keys of the parameters whose frames the drive acknowledged, in file order.
std::vector<std::string> writtenKeys(const std::vector<int>& acknowledged) {
    std::vector<std::string> keys;
    for (const drive::ParameterRow& row : drive::parameterTable()) {
        const bool written = row.key[0] != '\0' && row.writeCode != 0 &&
                             std::find(acknowledged.begin(), acknowledged.end(), row.writeCode) !=
                                 acknowledged.end();
        if (written) {
            keys.emplace_back(row.key);
        }
    }
    return keys;
}

// The file keys write-all writes whose frames the drive did not acknowledge, in file order.
std::vector<std::string> unwrittenKeys(const std::vector<int>& acknowledged) {
    std::vector<std::string> keys;
    for (const drive::ParameterRow& row : drive::parameterTable()) {
        const bool unwritten = row.key[0] != '\0' && protocol::isGroupWriteCommand(row.writeCode) &&
                               std::find(acknowledged.begin(), acknowledged.end(), row.writeCode) ==
                                   acknowledged.end();
        if (unwritten) {
            keys.emplace_back(row.key);
        }
    }
    return keys;
}

std::string joined(const std::vector<std::string>& words) {
    std::string text;
    for (const std::string& word : words) {
        text += (text.empty() ? "" : " ") + word;
    }
    return text.empty() ? "none" : text;
}

// Stops the write-all walker and its group, then lets the frame on the line finish.
void stopAfterTheFrameOnTheLine(DriveSession& session) {
    auto& sequencer = session.window().Sequencer;
    sequencer.WriteAllStage = 0;
    sequencer.stopGroupWrites();
    session.interrupted = nullptr;
    session.runUntil([&] { return sequencer.ActiveCommand == 0; });
}

// Runs "写入全部参数" to its notice; returns false when Ctrl-C stopped it.
bool writeAll(DriveSession& session) {
    ui::TFrmMain& window = session.window();
    const std::size_t messagesBefore = session.services().messages.size();
    window.WriteSwitch.click();
    try {
        session.runUntil([&] {
            return window.Sequencer.WriteAllStage == 0 && session.idle() &&
                   session.services().messages.size() > messagesBefore;
        });
    } catch (const DriveInterrupted&) {
        stopAfterTheFrameOnTheLine(session);
        return false;
    }
    const std::string notice = session.services().messages.back();
    if (notice != form::texts::ParameterSaved.in(window.EnglishUi)) {
        throw DriveError(session.services().port + ": " +
                         form::texts::ParametersNotAllSaved.in(true));
    }
    return true;
}

} // namespace

ExitCode runWrite(const Invocation& inv, std::ostream& out, std::ostream& err) {
    const std::string& file = inv.files.front();
    DriveSession session(inv.port);
    const int frames = ConnectFrames + (inv.dryRun ? 0 : writeAllFrames()) +
                       (inv.verify && !inv.dryRun ? ReadBackFrames : 0);
    SessionProgress progress(session, err, inv.progress, frames);
    session.connect();
    const ParameterValues onDrive = shownParameters(session.window());
    session.openParameterFile(file);
    refuseWhatTheWindowRefuses(session.window());
    const ParameterValues toWrite = shownParameters(session.window());
    const auto differences = compareParameters(onDrive, toWrite);

    JsonObject json;
    json.add("file", file).addRaw("differences", differencesJson(differences, "drive", "file"));
    progress.clear();
    if (!inv.json) {
        out << differencesText(differences, "drive", "file");
        err << "pellam: " << differences.size() << " parameter(s) differ from " << file << "\n";
    }
    if (inv.dryRun) {
        if (inv.json) {
            out << json.add("written", false).text() << "\n";
        }
        return ExitCode::Success;
    }

    const InterruptGuard guard;
    session.interrupted = interruptRequested;
    const std::size_t acknowledgedBefore = session.acknowledged().size();
    const auto acknowledgedSince = [&] {
        return std::vector<int>(session.acknowledged().begin() +
                                    static_cast<std::ptrdiff_t>(acknowledgedBefore),
                                session.acknowledged().end());
    };
    bool complete = false;
    try {
        complete = writeAll(session);
    } catch (const DriveError& e) {
        // The window stops write-all at the silence limit and sends nothing more; the drive
        // holds what it acknowledged.
        const std::vector<int> acks = acknowledgedSince();
        throw DriveError(std::string(e.what()) + "; written: " + joined(writtenKeys(acks)) +
                         "; not written: " + joined(unwrittenKeys(acks)));
    }
    session.interrupted = nullptr;
    progress.clear();
    if (!complete) {
        err << "pellam: interrupted; written: " << joined(writtenKeys(acknowledgedSince())) << "\n";
        return ExitCode::Interrupted;
    }
    json.add("written", true);

    ExitCode code = ExitCode::Success;
    if (inv.verify) {
        session.readAll();
        progress.clear();
        const auto mismatches = compareParameters(toWrite, shownParameters(session.window()));
        json.addRaw("verifyMismatches", differencesJson(mismatches, "written", "readBack"));
        if (!inv.json) {
            out << differencesText(mismatches, "written", "read back");
            err << "pellam: verify " << (mismatches.empty() ? "passed" : "FAILED") << "\n";
        }
        code = mismatches.empty() ? ExitCode::Success : ExitCode::Differences;
    }
    if (inv.json) {
        out << json.text() << "\n";
    } else {
        err << "pellam: " << file << " written to the drive\n";
    }
    return code;
}

} // namespace pellam::cli
