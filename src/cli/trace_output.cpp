/*
 * Writes the window's captured trace in one of two ways, chosen by whether the output name ends in
 * ".csv". The CSV is built here from the two channel lists and the scope's samples; any other name
 * goes through the window's waveform save. Both paths turn a form::Exception into RefusedError and
 * return the name with the extension that save forces.
 */
#include "cli/trace_output.h"

#include <algorithm>
#include <cctype>
#include <span>

#include "cli/drive_session.h"
#include "files/atomic_save.h"
#include "files/text_file.h"
#include "form/errors.h"
#include "scope/scope_trace.h"
#include "scope/trace_csv.h"

namespace pellam::cli {
namespace {

scope::CsvChannel channel(const form::ComboBox& list,
                          std::span<const std::int32_t, scope::PointsPerChannel> samples) {
    // The list's selected entry gives the channel's caption and, by the same index, its unit.
    const int index = list.ItemIndex;
    return {list.Items.at(static_cast<std::size_t>(index)), scope::channelUnit(index), samples};
}

// The trace as "导出 CSV…" saves it; returns the name written.
std::string saveCsv(ui::TFrmMain& window, const std::string& path) {
    const std::string text = scope::buildTraceCsv(
        channel(window.CH1ComboBox, window.Scope.channel1()),
        channel(window.CH2ComboBox, window.Scope.channel2()), window.Scope.SamplePeriodUs);
    // The name is forced to the .csv extension before writing, and that forced name is what the
    // caller reports.
    const std::string written = files::withForcedExtension(path, ".csv");
    try {
        files::saveFileAtomically(written, text);
    } catch (const form::Exception& e) {
        throw RefusedError(form::errorReportText(e.what()));
    }
    return written;
}

} // namespace

// The check ignores case: "trace.CSV" matches. ".csv" alone does not, because the name must be
// longer than the extension.
bool endsWithCsv(const std::string& path) {
    const std::string csv = ".csv";
    return path.size() > csv.size() &&
           std::equal(csv.begin(), csv.end(), path.end() - 4, [](char a, char b) {
               return a == std::tolower(static_cast<unsigned char>(b));
           });
}

std::string writeTrace(DriveSession& session, const std::string& output) {
    ui::TFrmMain& window = session.window();
    if (endsWithCsv(output)) {
        return saveCsv(window, output);
    }
    // The session's services hold the name the save dialog returns, so it has to be set before
    // Button8Click runs.
    session.services().file = output;
    try {
        window.Button8Click();
    } catch (const form::Exception& e) {
        throw RefusedError(output + ": " + form::errorReportText(e.what()));
    }
    return files::withForcedExtension(output, ".osc"); // as the save
}

} // namespace pellam::cli
