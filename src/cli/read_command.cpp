// pellam read: reads all parameters and saves them with the window's save ("保存"), so the
// file has the same bytes as one the window writes (but the save time). Only a set read
// whole is saved: a group that failed its check would save what its control showed before.
#include "cli/command_frames.h"
#include "cli/commands.h"
#include "cli/drive_session.h"
#include "cli/json_text.h"
#include "cli/messages.h"
#include "cli/session_progress.h"
#include "files/text_file.h"
#include "form/errors.h"

namespace pellam::cli {

ExitCode runRead(const Invocation& inv, std::ostream& out, std::ostream& err) {
    DriveSession session(inv.port, inv.english);
    {
        const SessionProgress progress(session, err, inv.progress, ConnectFrames);
        session.connectForWholeSet(); // opening reads every parameter, as the window does
    }
    session.services().file = inv.output;
    try {
        session.window().Button16Click(); // the save dialog chooses the output file
    } catch (const form::Exception& e) {
        err << "pellam: " << inv.output << ": " << form::errorReportText(e.what()) << "\n";
        return ExitCode::Usage;
    }
    const std::string written = files::withForcedExtension(inv.output, ".par"); // as the save
    if (inv.json) {
        out << JsonObject()
                   .add("file", written)
                   .add("version", session.window().versionEdit.Text)
                   .text()
            << "\n";
    } else {
        err << "pellam: "
            << say(inv.english, form::texts::CliReadSaved,
                   {session.window().versionEdit.Text, written})
            << "\n";
    }
    return ExitCode::Success;
}

} // namespace pellam::cli
