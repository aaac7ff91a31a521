// pellam doctor: the window's connection check on the command line, step by step.
#include "cli/commands.h"
#include "cli/json_text.h"
#include "ui/connection_check.h"

namespace pellam::cli {
namespace {

// Skipped, and any value the switch does not name, falls out of the switch and is reported as
// "skipped".
const char* outcomeKey(ui::CheckOutcome outcome) {
    switch (outcome) {
    case ui::CheckOutcome::Passed:
        return "passed";
    case ui::CheckOutcome::Failed:
        return "failed";
    case ui::CheckOutcome::Skipped:
        break;
    }
    return "skipped";
}

// JSON keys stay English; the texts follow --lang.
std::string reportJson(const ui::ConnectionReport& report, bool english) {
    // Each step becomes one object: its key and outcome are fixed English words, and its name and
    // what it found are in the chosen language.
    std::vector<std::string> steps;
    for (const ui::CheckStepResult& step : report.steps) {
        steps.push_back(JsonObject()
                            .add("step", ui::checkStepKey(step.step))
                            .add("outcome", outcomeKey(step.outcome))
                            .add("text", ui::checkStepName(step.step).in(english))
                            .add("found", step.found.in(english))
                            .text());
    }
    std::vector<std::string> ports;
    for (const std::string& port : report.portsThere) {
        ports.push_back(JsonObject().add("port", port).text());
    }
    // The likely causes come from what was heard on the line, not from the steps' outcomes.
    std::vector<std::string> causes;
    for (const form::TextPair* cause : ui::likelyCauses(report.heard)) {
        causes.push_back(JsonObject().add("text", cause->in(english)).text());
    }
    JsonObject polls;
    polls.add("sent", report.pollsSent)
        .add("recognised", report.pollsRecognised)
        .add("checksumErrors", report.checksumErrors);
    // Reply times are added only when a median was measured, and the highest is read under the
    // same condition, so both keys appear together or not at all.
    if (report.medianReplyMs) {
        polls.add("medianReplyMs", *report.medianReplyMs)
            .add("highestReplyMs", *report.highestReplyMs);
    }
    // The nested parts are already JSON text, so they go in through addRaw and are not quoted
    // again as strings.
    return JsonObject()
        .add("port", report.port)
        .add("passed", report.passed())
        .addRaw("steps", jsonArray(steps))
        .addRaw("portsThere", jsonArray(ports))
        .add("version", report.version)
        .addRaw("statusPolls", polls.text())
        .add("lineHeard", ui::lineHeardKey(report.heard))
        .addRaw("likelyCauses", jsonArray(causes))
        .text();
}

} // namespace

// The report goes to out in both forms, so err stays unused.
ExitCode runDoctor(const Invocation& inv, std::ostream& out, std::ostream& /*err*/) {
    const ui::ConnectionReport report = ui::checkConnection(inv.port);
    if (inv.json) {
        out << reportJson(report, inv.english) << "\n";
    } else {
        out << ui::connectionReportText(report, inv.english);
    }
    // The exit code follows the report's passed() alone, so any check that does not pass ends with
    // DriveFailed, as a drive error does.
    return report.passed() ? ExitCode::Success : ExitCode::DriveFailed;
}

} // namespace pellam::cli
