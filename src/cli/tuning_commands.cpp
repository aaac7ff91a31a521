// pellam run, stop, step and measure: the tuning workbench of the window on the command
// line. Each drives the window model as the page and the drive-control buttons do; measure
// is the page's "应用并测量", with the same guard and the same history file.
#include <sstream>

#include "cli/commands.h"
#include "cli/drive_session.h"
#include "cli/json_text.h"
#include "cli/messages.h"
#include "cli/trace_output.h"
#include "drive/control_word.h"
#include "form/conversions.h"
#include "tuning/step_units.h"

namespace pellam::cli {
namespace {

// Indexes into the window's combo boxes that run sets: the source list's first entry, and the mode
// list entry that runMeasure later expects as ControlMode 4.
constexpr int kPcSourceIndex = 0;
constexpr int kSpeedFiguresModeIndex = 3; // control mode 4

// Leaves a request and waits until the sequencer has taken it and its exchange is over.
void request(DriveSession& session, const std::function<void()>& click) {
    // The click only leaves the request on the window. Waiting for idle keeps the next request
    // from being left before this one's exchange is over.
    click();
    session.runUntil([&] { return session.idle(); });
}

// "KpV 2000, KiV 60", or the word for none.
std::string gainList(const std::vector<pellam::tuning::GainWrite>& gains, bool english) {
    // Each gain becomes name=value; an empty list yields the none text through wordList.
    std::vector<std::string> words;
    for (const auto& g : gains) {
        words.push_back(std::string(g.name) + "=" + std::to_string(g.value));
    }
    return wordList(words, english);
}

// The gains written as a JSON array of their names: ["KpV","KiV"].
std::string gainNames(const std::vector<pellam::tuning::GainWrite>& gains) {
    // An empty list gives "[]".
    std::string json = "[";
    for (std::size_t i = 0; i < gains.size(); ++i) {
        json += (i == 0 ? "\"" : ",\"") + std::string(gains[i].name) + "\"";
    }
    return json + "]";
}

// Fixed-point text with the given number of decimals: number(12.34, 1) gives "12.3".
std::string number(double value, int decimals) {
    std::ostringstream text;
    text.setf(std::ios::fixed);
    text.precision(decimals);
    text << value;
    return text.str();
}

void addFigures(JsonObject& json, const pellam::tuning::MeasuredFigures& f) {
    json.add("stepRpm", f.step.stepSize).add("overshootPercent", f.step.overshootPercent);
    // Rise and settling times are added only when the step yielded them. Each is held in
    // microseconds and divided by 1000 for its ms member; an absent time is left out rather than
    // written as null.
    if (f.step.riseUs) {
        json.add("riseMs", *f.step.riseUs / 1000);
    }
    if (f.step.settleUs) {
        json.add("settleMs", *f.step.settleUs / 1000);
    }
    json.add("steadyStateError", f.step.steadyStateError).add("iae", f.iae);
}

// The same figures as addFigures, for a person to read, with absent times left out. Overshoot and
// IAE get one decimal, the times two, and the error none.
std::string figuresLine(const pellam::tuning::MeasuredFigures& f) {
    std::string line = "overshoot " + number(f.step.overshootPercent, 1) + " %";
    if (f.step.riseUs) {
        line += "  rise " + number(*f.step.riseUs / 1000, 2) + " ms";
    }
    if (f.step.settleUs) {
        line += "  settling " + number(*f.step.settleUs / 1000, 2) + " ms";
    }
    line += "  error " + number(f.step.steadyStateError, 0) + "  IAE " + number(f.iae, 1);
    return line;
}

} // namespace

ExitCode runRun(const Invocation& inv, std::ostream& out, std::ostream& err) {
    // The refusal comes before the session is made, so without --yes no session is opened.
    if (!inv.yes) {
        throw RefusedError(say(inv.english, form::texts::CliRunNeedsYes));
    }
    DriveSession session(inv.port, inv.english);
    ui::TFrmMain& window = session.window();
    session.connect();
    // Order matters: the source goes to the PC first, then the mode, then the optional speed, and
    // only then the run switch. Each request waits for its exchange to finish.
    request(session, [&] {
        window.ControlComboBox.ItemIndex = kPcSourceIndex;
        window.ControlChangeButtonClick();
    });
    request(session, [&] {
        window.ControlModeComboBox.ItemIndex = kSpeedFiguresModeIndex;
        window.Button7Click();
    });
    // Without a speed on the command line, no speed set is sent.
    if (inv.speed) {
        request(session, [&] {
            window.Speed_SetEdit.Text = std::to_string(*inv.speed);
            window.SpeedSetButtonClick();
        });
    }
    request(session, [&] { window.RunSwitchClick(); });
    if (inv.json) {
        out << JsonObject().add("running", true).text() << "\n";
    } else {
        err << "pellam: " << say(inv.english, form::texts::CliRunSent) << "\n";
    }
    return ExitCode::Success;
}

// Unlike run, stop needs no --yes.
ExitCode runStop(const Invocation& inv, std::ostream& out, std::ostream& err) {
    DriveSession session(inv.port, inv.english);
    session.connect();
    request(session, [&] { session.window().StopSwitchClick(); });
    if (inv.json) {
        out << JsonObject().add("running", false).text() << "\n";
    } else {
        err << "pellam: " << say(inv.english, form::texts::CliStopSent) << "\n";
    }
    return ExitCode::Success;
}

ExitCode runStep(const Invocation& inv, std::ostream& out, std::ostream& err) {
    DriveSession session(inv.port, inv.english);
    ui::TFrmMain& window = session.window();
    session.connect();
    // The amplitude in rpm and the period in ms are converted to the drive's units. runStep
    // expects the command line to have set both.
    const std::int32_t amplitude = pellam::tuning::amplitudeRpmToDrive(*inv.amplitude);
    const std::int32_t time = pellam::tuning::switchingMsToDrive(*inv.period);
    window.DataEdit.Text = std::to_string(amplitude);
    window.TimeEdit.Text = std::to_string(time);
    window.Button10Click();
    // A stage still at 0 after the click means the step test did not start, and the last message
    // the window left gives the reason.
    if (window.Sequencer.StepTestStage == 0) {
        throw RefusedError(session.services().messages.back());
    }
    session.runUntil([&] { return session.idle(); });
    if (inv.json) {
        out << JsonObject()
                   .add("amplitudeRpm", *inv.amplitude)
                   .add("amplitudeDrive", amplitude)
                   .add("periodMs", *inv.period)
                   .add("periodUnits", time)
                   .text()
            << "\n";
    } else {
        err << "pellam: "
            << say(inv.english, form::texts::CliStepSent,
                   {std::to_string(*inv.amplitude), std::to_string(amplitude),
                    std::to_string(*inv.period), std::to_string(time)})
            << "\n";
    }
    return ExitCode::Success;
}

ExitCode runMeasure(const Invocation& inv, std::ostream& out, std::ostream& err) {
    DriveSession session(inv.port, inv.english);
    ui::TFrmMain& window = session.window();
    session.connect();
    session.awaitStatus(); // whether the drive runs, and its alarms
    // Measuring needs a running drive in control mode 4 under PC control. Otherwise the command is
    // refused before any gain is set.
    const bool ready = (window.Live.StatusWord & drive::StatusRunning) != 0 &&
                       window.ControlMode == 4 && window.Drive.ExternalSource == false;
    if (!ready) {
        throw RefusedError(say(inv.english, form::texts::CliMeasureNotRunning));
    }
    // The workbench holds the gains and the step for the apply; ILimit here is always the edit's
    // value.
    ui::TuningWorkbench& t = window.Tuning;
    // The drive's gains as read, each replaced where the command line gives one.
    t.Gains = {form::StrToInt(window.KpVEdit.Text), form::StrToInt(window.KiVEdit.Text),
               form::StrToInt(window.KdVEdit.Text), form::StrToInt(window.ILimitEdit.Text)};
    // A gain given on the command line replaces the one read; only kpv, kiv and kdv can be
    // replaced.
    t.Gains.kpv = inv.kpv.value_or(t.Gains.kpv);
    t.Gains.kiv = inv.kiv.value_or(t.Gains.kiv);
    t.Gains.kdv = inv.kdv.value_or(t.Gains.kdv);
    // Amplitude and period fall back to the page's edits, converted from drive units back to rpm
    // and ms.
    t.StepAmplitudeRpm =
        inv.amplitude ? *inv.amplitude
                      : pellam::tuning::amplitudeDriveToRpm(form::StrToInt(window.DataEdit.Text));
    t.SwitchingTimeMs =
        inv.period ? *inv.period
                   : pellam::tuning::switchingDriveToMs(form::StrToInt(window.TimeEdit.Text));
    // TuningApplyClick starts the apply and measure. The wait holds until the workbench is no
    // longer busy and the session is idle.
    window.TuningApplyClick();
    session.runUntil([&] { return !t.busy() && session.idle(); });
    // The status is taken in the command's language before the check, so a failed run throws it as
    // the reason.
    const std::string status = t.Status.in(inv.english);
    if (t.State != ui::TuningState::Done) {
        throw RefusedError(status);
    }
    // After Done, the last history row is read as this measurement's gains and figures.
    const pellam::tuning::HistoryRow& row = t.History.back();
    std::string written;
    // The trace is written only when an output name was given, after the measurement and before
    // any report.
    if (!inv.output.empty()) {
        written = writeTrace(session, inv.output);
    }
    if (inv.json) {
        JsonObject json;
        json.add("kpv", row.gains.kpv).add("kiv", row.gains.kiv).add("kdv", row.gains.kdv);
        json.add("ilimit", row.gains.ilimit).addRaw("written", gainNames(t.Written));
        addFigures(json, *row.figures);
        if (!written.empty()) {
            json.add("file", written);
        }
        out << json.text() << "\n";
    } else {
        // In text mode the gains and figures are data on standard output, while the notes on
        // written gains and on the saved file go to standard error.
        out << "KpV " << row.gains.kpv << "  KiV " << row.gains.kiv << "  KdV " << row.gains.kdv
            << "  ILimit " << row.gains.ilimit << "\n"
            << figuresLine(*row.figures) << "\n";
        err << "pellam: "
            << say(inv.english, form::texts::CliGainsWritten, {gainList(t.Written, inv.english)})
            << "\n";
        if (!written.empty()) {
            err << "pellam: " << say(inv.english, form::texts::CliCaptureSaved, {written}) << "\n";
        }
    }
    return ExitCode::Success;
}

} // namespace pellam::cli
