// pellam capture: a capture as the window runs it (the channels picked in the two lists,
// the cycle typed into its edit, "开始采集"), saved with "保存数据" or as the window's CSV
// export writes it.
#include <algorithm>
#include <cctype>

#include "cli/capture_wait.h"
#include "cli/command_frames.h"
#include "cli/commands.h"
#include "cli/drive_session.h"
#include "cli/json_text.h"
#include "cli/messages.h"
#include "cli/session_progress.h"
#include "cli/trace_output.h"
#include "scope/scope_trace.h"

namespace pellam::cli {
namespace {

bool sameNoCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// Picks the entry as a person does; an unknown name is refused with the list's entries.
void pick(form::ComboBox& list, const std::string& name, const std::string& option, bool english) {
    if (name.empty()) {
        return; // the window's default
    }
    for (std::size_t i = 0; i < list.Items.size(); ++i) {
        if (sameNoCase(list.Items[i], name)) {
            list.select(static_cast<int>(i));
            return;
        }
    }
    throw RefusedError(
        say(english, form::texts::CliNotAChannel, {option, name, wordList(list.Items, english)}));
}

} // namespace

ExitCode runCapture(const Invocation& inv, std::ostream& out, std::ostream& err) {
    DriveSession session(inv.port, inv.english);
    ui::TFrmMain& window = session.window();
    pick(window.CH1ComboBox, inv.channel1, "--ch1", inv.english);
    pick(window.CH2ComboBox, inv.channel2, "--ch2", inv.english);
    if (inv.cycle) {
        window.CycleEdit.Text = std::to_string(*inv.cycle);
    }
    {
        const SessionProgress progress(session, err, inv.progress, ConnectFrames + captureFrames());
        session.connect();
        const int before = session.scopeBlocks();
        window.Button2.click();
        if (window.Sequencer.ScopeCaptureStage == 0) {
            // The window refused the cycle before the first frame (its range message).
            throw RefusedError("--cycle " + window.CycleEdit.Text + ": " +
                               session.services().messages.back());
        }
        session.runUntil([&] { return session.scopeBlocks() > before && session.idle(); },
                         captureWaitLimit(inv.cycle.value_or(1)));
    }

    const std::string written = writeTrace(session, inv.output);
    if (inv.json) {
        out << JsonObject()
                   .add("file", written)
                   .add("ch1", window.CH1ComboBox.Items.at(
                                   static_cast<std::size_t>(window.CH1ComboBox.ItemIndex)))
                   .add("ch2", window.CH2ComboBox.Items.at(
                                   static_cast<std::size_t>(window.CH2ComboBox.ItemIndex)))
                   .add("samplePeriodUs", window.Scope.SamplePeriodUs)
                   .add("samples", static_cast<int>(scope::PointsPerChannel))
                   .text()
            << "\n";
    } else {
        err << "pellam: " << say(inv.english, form::texts::CliCaptureSaved, {written}) << "\n";
    }
    return ExitCode::Success;
}

} // namespace pellam::cli
