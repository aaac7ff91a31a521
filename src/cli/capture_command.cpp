// pellam capture: a capture as the window runs it (the channels picked in the two lists,
// the cycle typed into its edit, "开始采集"), saved with "保存数据" or as CSV.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>

#include "cli/capture_wait.h"
#include "cli/command_frames.h"
#include "cli/commands.h"
#include "cli/drive_session.h"
#include "cli/json_text.h"
#include "cli/messages.h"
#include "cli/session_progress.h"
#include "cli/waveform_csv.h"
#include "form/errors.h"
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

// The base period of the caption "*80us" (the number after "*"), times the cycle.
double samplePeriodUs(const ui::TFrmMain& window) {
    const std::string& caption = window.Label84.Caption;
    const auto star = caption.find('*');
    return std::stod(caption.substr(star == std::string::npos ? 0 : star + 1)) *
           std::stod(window.CycleEdit.Text);
}

CsvChannel channel(const form::ComboBox& list, std::span<const std::int32_t> samples) {
    const int index = list.ItemIndex;
    return {list.Items.at(static_cast<std::size_t>(index)),
            scope::isSpeedChannel(index) ? "rpm" : "", samples};
}

bool endsWithCsv(const std::string& path) {
    return path.size() > 4 && sameNoCase(path.substr(path.size() - 4), ".csv");
}

void saveCsv(ui::TFrmMain& window, const std::string& path, bool english) {
    const std::string text =
        waveformCsv(samplePeriodUs(window), channel(window.CH1ComboBox, window.Scope.channel1()),
                    channel(window.CH2ComboBox, window.Scope.channel2()));
    const std::string temporary = path + ".part";
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file << text;
        file.flush();
        if (!file) {
            throw RefusedError(say(english, form::texts::CliCannotWrite, {path}));
        }
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        throw RefusedError(say(english, form::texts::CliCannotWrite, {path}));
    }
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

    if (endsWithCsv(inv.output)) {
        saveCsv(window, inv.output, inv.english);
    } else {
        session.services().file = inv.output;
        try {
            window.Button8Click();
        } catch (const form::Exception& e) {
            throw RefusedError(inv.output + ": " + form::errorReportText(e.what()));
        }
    }
    if (inv.json) {
        out << JsonObject()
                   .add("file", inv.output)
                   .add("ch1", window.CH1ComboBox.Items.at(
                                   static_cast<std::size_t>(window.CH1ComboBox.ItemIndex)))
                   .add("ch2", window.CH2ComboBox.Items.at(
                                   static_cast<std::size_t>(window.CH2ComboBox.ItemIndex)))
                   .add("samplePeriodUs", samplePeriodUs(window))
                   .add("samples", static_cast<int>(scope::PointsPerChannel))
                   .text()
            << "\n";
    } else {
        err << "pellam: " << say(inv.english, form::texts::CliCaptureSaved, {inv.output}) << "\n";
    }
    return ExitCode::Success;
}

} // namespace pellam::cli
