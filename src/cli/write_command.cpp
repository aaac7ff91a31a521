// pellam write: opens a parameter file with the window's "打开", prints what differs from
// the drive, and writes the set with the window's "写入全部参数"; --verify reads it back.
//
// Before the first frame every value the write-all converts is converted once, the way its
// stages will: a value the window would refuse halfway through the write (leaving the drive
// with half a set) refuses the whole command instead, with nothing written. So is a file that
// lacks keys (unless --partial), and a drive that reports it is running (unless
// --running-ok): write-all sends the file's set-points too.
//
// A write that does not end (Ctrl-C, SIGTERM, a drive that falls silent or goes away) says
// which parameters the drive confirmed and which not. A verify passes only when every
// parameter it compares was read back, with a good checksum, after the write.
#include <algorithm>

#include "cli/command_frames.h"
#include "cli/commands.h"
#include "cli/drive_session.h"
#include "cli/interrupt.h"
#include "cli/json_text.h"
#include "cli/messages.h"
#include "cli/parameter_differences.h"
#include "cli/session_progress.h"
#include "drive/control_word.h"
#include "drive/parameter_table.h"
#include "form/errors.h"
#include "form/texts.h"
#include "protocol/stage_tables.h"
#include "ui/protocol/parameter_io.h"

namespace pellam::cli {
namespace {

// Converts every control the write-all's stages take a value from.
void refuseWhatTheWindowRefuses(ui::TFrmMain& window, bool english) {
    for (const drive::ParameterRow& row : drive::parameterTable()) {
        if (row.writeCode == 0 || !protocol::isGroupWriteCommand(row.writeCode)) {
            continue;
        }
        try {
            ui::takeFromControl(window, row);
        } catch (const form::Exception& e) {
            throw RefusedError(std::string(row.key[0] != '\0' ? row.key : row.control) + ": " +
                               form::errorReportText(e.what()) +
                               form::texts::CliNothingWritten.in(english));
        }
    }
}

// The file keys of the parameters the write-all sends, split by whether the drive
// acknowledged their frame, each in file order.
struct Confirmation {
    std::vector<std::string> confirmed;
    std::vector<std::string> notConfirmed;
};

Confirmation confirmation(const std::vector<int>& acknowledged) {
    Confirmation split;
    for (const drive::ParameterRow& row : drive::parameterTable()) {
        if (row.key[0] == '\0' || row.writeCode == 0) {
            continue; // no file key, or never written (the rated voltage)
        }
        const bool acked = std::find(acknowledged.begin(), acknowledged.end(), row.writeCode) !=
                           acknowledged.end();
        (acked ? split.confirmed : split.notConfirmed).emplace_back(row.key);
    }
    return split;
}

std::string jsonWords(const std::vector<std::string>& words) {
    std::vector<std::string> items;
    for (const std::string& word : words) {
        items.push_back(jsonString(word));
    }
    return jsonArray(items);
}

// The set-points write-all sends, as the window shows them: "Pos_Set 0, Speed_Set 1500 rpm,
// Iq_Set 0 %".
std::string setPoints(ui::TFrmMain& window) {
    std::string text;
    for (const char* key : {"Pos_Set", "Speed_Set", "Iq_Set"}) {
        const drive::ParameterRow* row = drive::rowForKey(key);
        const std::string unit(form::fieldUnit(row->control));
        const auto& edit = window.control<form::Edit>(row->control);
        text += (text.empty() ? "" : ", ") + std::string(key) + " " + edit.Text +
                (unit.empty() ? "" : " " + unit);
    }
    return text;
}

// Stops the write-all walker and its group, then lets the frame on the line finish.
void stopAfterTheFrameOnTheLine(DriveSession& session) {
    auto& sequencer = session.window().Sequencer;
    sequencer.WriteAllStage = 0;
    sequencer.stopGroupWrites();
    session.interrupted = nullptr;
    session.runUntil([&] { return sequencer.ActiveCommand == 0; });
}

// How "写入全部参数" ended.
struct WriteEnd {
    enum class How { Complete, Interrupted, DriveFailed } how = How::Complete;
    std::string reason; // for DriveFailed: the session's text
};

// Runs "写入全部参数" to its notice.
WriteEnd writeAll(DriveSession& session, bool english) {
    ui::TFrmMain& window = session.window();
    const std::size_t messagesBefore = session.services().messages.size();
    session.services().confirm = true; // the command has asked its own questions
    window.WriteSwitch.click();
    if (window.Sequencer.WriteAllStage == 0) {
        // The window refused before the first frame (a value out of range): its message.
        const auto& messages = session.services().messages;
        throw RefusedError((messages.size() > messagesBefore ? messages.back() : std::string()) +
                           form::texts::CliNothingWritten.in(english));
    }
    try {
        session.runUntil([&] {
            return window.Sequencer.WriteAllStage == 0 && session.idle() &&
                   session.services().messages.size() > messagesBefore;
        });
    } catch (const DriveInterrupted&) {
        stopAfterTheFrameOnTheLine(session);
        return {WriteEnd::How::Interrupted, {}};
    } catch (const DriveError& e) {
        return {WriteEnd::How::DriveFailed, e.what()};
    }
    const std::string notice = session.services().messages.back();
    if (notice != form::texts::ParameterSaved.in(window.EnglishUi)) {
        return {WriteEnd::How::DriveFailed,
                session.services().port + ": " + form::texts::ParametersNotAllSaved.in(english)};
    }
    return {};
}

// Says which parameters the drive confirmed and which not, as text or in the document.
ExitCode reportUnfinishedWrite(const WriteEnd& end, const Confirmation& split, JsonObject& json,
                               const Invocation& inv, std::ostream& out, std::ostream& err) {
    const bool stopped = end.how == WriteEnd::How::Interrupted;
    const ExitCode code = stopped ? interruptExitCode() : ExitCode::DriveFailed;
    if (inv.json) {
        json.add("written", false)
            .add("stopped", stopped ? (code == ExitCode::Terminated ? "terminated" : "interrupted")
                                    : "driveFailed")
            .addRaw("confirmed", jsonWords(split.confirmed))
            .addRaw("notConfirmed", jsonWords(split.notConfirmed));
        out << json.text() << "\n";
    }
    err << "pellam: " << (stopped ? say(inv.english, form::texts::CliWriteStopped) : end.reason)
        << "\n"
        << "pellam: "
        << say(inv.english, form::texts::CliWrittenConfirmed,
               {wordList(split.confirmed, inv.english)})
        << "\n"
        << "pellam: "
        << say(inv.english, form::texts::CliNotConfirmed,
               {wordList(split.notConfirmed, inv.english)})
        << "\n";
    return code;
}

// What the read-back found.
struct Verification {
    std::vector<ParameterDifference> mismatches; // among the parameters read back
    std::vector<std::string> unread;             // keys that did not come back good
    bool passed() const { return mismatches.empty() && unread.empty(); }
};

// Reads the set back (twice when groups failed their check the first time) and compares
// it with what was written; only what came back good is compared, the rest is named.
Verification verify(DriveSession& session, const ParameterValues& written) {
    session.forgetParameterGroups();
    session.readAll();
    if (!session.unreadKeys().empty()) {
        session.readAll();
    }
    Verification result;
    result.unread = session.unreadKeys();
    result.mismatches = compareParameters(
        withoutKeys(written, result.unread), Side::File,
        withoutKeys(shownParameters(session.window()), result.unread), Side::Drive);
    return result;
}

void reportVerification(const Verification& result, JsonObject& json, const Invocation& inv,
                        std::ostream& out, std::ostream& err) {
    json.addRaw("verifyMismatches", differencesJson(result.mismatches, "written", "readBack"))
        .addRaw("verifyUnread", jsonWords(result.unread))
        .add("verified", result.passed());
    if (inv.json) {
        return;
    }
    out << differencesText(result.mismatches, "written", "read back");
    if (!result.unread.empty()) {
        err << "pellam: "
            << say(inv.english, form::texts::CliNotReadBack, {wordList(result.unread, inv.english)})
            << "\n";
    }
    err << "pellam: "
        << say(inv.english,
               result.passed() ? form::texts::CliVerifyPassed : form::texts::CliVerifyFailed)
        << "\n";
}

} // namespace

ExitCode runWrite(const Invocation& inv, std::ostream& out, std::ostream& err) {
    const std::string& file = inv.files.front();
    const bool english = inv.english;
    DriveSession session(inv.port, english);
    const int frames = ConnectFrames + (inv.dryRun ? 0 : writeAllFrames()) +
                       (inv.verify && !inv.dryRun ? ReadBackFrames : 0);
    SessionProgress progress(session, err, inv.progress, frames);
    session.connectForWholeSet(); // the differences and --partial need the drive's own set
    ui::TFrmMain& window = session.window();
    const ParameterValues onDrive = shownParameters(window);
    const std::vector<std::string> missing = session.openParameterFile(file);
    refuseWhatTheWindowRefuses(window, english);
    const ParameterValues toWrite = shownParameters(window);
    const auto differences = compareParameters(onDrive, Side::Drive, toWrite, Side::File);
    const std::size_t keys = drive::fileKeyCount();

    JsonObject json;
    json.add("file", file)
        .addRaw("differences", differencesJson(differences, "drive", "file"))
        .add("keysInFile", static_cast<int>(keys - missing.size()))
        .addRaw("missingKeys", jsonWords(missing));
    progress.clear();
    if (!inv.json) {
        out << differencesText(differences, "drive", "file");
        err << "pellam: "
            << say(english, form::texts::CliParametersDifferFrom,
                   {std::to_string(differences.size()), file})
            << "\n";
        if (!missing.empty()) {
            err << "pellam: "
                << say(english, form::texts::CliFileLacksKeys,
                       {file, std::to_string(keys - missing.size()), std::to_string(keys),
                        wordList(missing, english)})
                << "\n";
        }
    }
    if (inv.dryRun) {
        if (inv.json) {
            out << json.add("written", false).text() << "\n";
        }
        return ExitCode::Success;
    }

    // Nothing goes out that the person did not ask for: a file with keys missing, or
    // set-points sent to a motor that turns.
    std::string refusal;
    if (!missing.empty() && !inv.partial) {
        refusal = say(english, form::texts::CliPartialRefused);
    } else {
        session.awaitStatus(); // the drive says whether it runs
        const bool running = (window.Live.StatusWord & drive::StatusRunning) != 0;
        if (running && !inv.runningOk) {
            refusal = say(english, form::texts::CliRunningRefused, {setPoints(window)});
        } else if (running && !inv.json) {
            err << "pellam: " << say(english, form::texts::CliRunningSending, {setPoints(window)})
                << "\n";
        }
    }
    if (!refusal.empty()) {
        if (inv.json) {
            out << json.add("written", false).add("refused", refusal).text() << "\n";
        }
        err << "pellam: " << refusal << "\n";
        return ExitCode::Usage;
    }

    const InterruptGuard guard;
    session.interrupted = interruptRequested;
    const std::size_t acknowledgedBefore = session.acknowledged().size();
    const WriteEnd end = writeAll(session, english);
    session.interrupted = nullptr;
    progress.clear();
    if (end.how != WriteEnd::How::Complete) {
        const std::vector<int> acks(session.acknowledged().begin() +
                                        static_cast<std::ptrdiff_t>(acknowledgedBefore),
                                    session.acknowledged().end());
        return reportUnfinishedWrite(end, confirmation(acks), json, inv, out, err);
    }
    json.add("written", true);

    ExitCode code = ExitCode::Success;
    if (inv.verify) {
        const Verification result = verify(session, toWrite);
        progress.clear();
        reportVerification(result, json, inv, out, err);
        code = result.passed() ? ExitCode::Success : ExitCode::Differences;
    }
    if (inv.json) {
        out << json.text() << "\n";
    } else {
        err << "pellam: " << say(english, form::texts::CliWritten, {file}) << "\n";
    }
    return code;
}

} // namespace pellam::cli
