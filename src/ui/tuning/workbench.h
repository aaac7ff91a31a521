#pragma once
// The tuning workbench's state in the window model: the gains being edited, the step test in
// rpm and milliseconds, the capture it takes, how the apply-and-measure under way is going,
// the history of measurements with its reference and compared rows, and the guard's last
// event. TFrmMain owns one (`Tuning`); its handlers (src/ui/tuning/) drive the conversation
// with the drive through the sequencer, one frame at a time like every other write.
//
// For the page (the view's controls of the tuning tab):
// - Read and write the fields under "edited by the page" directly; they are plain values.
//   `amplitudeDrive()` and `switchingDrive()` give the drive's units to show beside them.
// - The buttons call TFrmMain's handlers: TuningApplyClick() ("应用并测量"),
//   TuningRevertClick(row) ("回退到此行"), TuningSetReference(row) / TuningClearReference(),
//   TuningCompare(a, b) / TuningClearCompare().
// - What to show: `State`, `Progress` (0..100), `Status` (both languages), `History` (rows
//   with time, gains, figures and the aligned trace), `ReferenceRow`, `ComparedRows` and
//   `comparison()` (figure-by-figure b - a), `GuardEvent` (the guard's last event text).
// - Being told: every change of the above calls `Changed` (set it once, at wiring) after
//   bumping `Revision`, on the user-interface thread, from inside a handler; the shell
//   brings the windows up to date after that handler as after any other event. A finished
//   measurement is one such change, with `State` Done (or Tripped / Failed) and a new last
//   row in `History`.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "form/texts.h"
#include "tuning/gains.h"
#include "tuning/history.h"
#include "tuning/step_measurement.h"
#include "tuning/step_units.h"

namespace pellam::ui {

// Where an apply-and-measure is.
enum class TuningState {
    Idle,      // nothing under way, no measurement yet
    Asking,    // the drive is not running in speed mode under PC control: the person is asked
    Writing,   // the changed gains go out
    Arming,    // the step test's amplitude and time go out
    Capturing, // the capture is set up, started and recorded
    Done,      // the last measurement finished and has its row
    Tripped,   // the guard stopped the drive; the last good gains went back
    Failed,    // the drive did not answer, a command preempted it, or the trace held no step
};

struct TuningWorkbench {
    // ---- Edited by the page -----------------------------------------------------------
    tuning::Gains Gains{1000, 50, 0, 300}; // what the next apply-and-measure writes
    double StepAmplitudeRpm = 200;         // the step test's amplitude
    double SwitchingTimeMs = 10;           // the time between two steps
    int Channel1Index = 6;                 // reference channel, an entry of the channel list (VREF)
    int Channel2Index = 7;                 // feedback channel (VFDB)
    int Cycle = 1;                         // the capture's sampling cycle (x base period)

    std::int32_t amplitudeDrive() const { return tuning::amplitudeRpmToDrive(StepAmplitudeRpm); }
    std::int32_t switchingDrive() const { return tuning::switchingMsToDrive(SwitchingTimeMs); }

    // ---- Shown by the page ------------------------------------------------------------
    TuningState State = TuningState::Idle;
    int Progress = 0;         // 0..100 over the frames of the apply-and-measure
    form::Message Status;     // what is happening or how it ended
    form::Message GuardEvent; // the guard's last event, kept until the next one

    std::vector<tuning::HistoryRow> History; // this drive's rows, oldest first
    std::optional<std::size_t> ReferenceRow; // the row drawn as the reference trace
    std::optional<std::pair<std::size_t, std::size_t>> ComparedRows; // a, b

    // Figure-by-figure b - a of the compared rows; empty when none are compared or one has
    // no figures.
    std::vector<tuning::FigureDifference> comparison() const;

    // Whether an apply-and-measure is under way (its button greyed).
    // (Asking is not busy: a question answered No leaves nothing running.)
    bool busy() const { return Now != Step::None; }

    // ---- Telling the view -------------------------------------------------------------
    std::uint64_t Revision = 0;
    std::function<void()> Changed;
    void changed() {
        ++Revision;
        if (Changed) {
            Changed();
        }
    }

    // ---- The drive conversation's own state (the handlers', not the page's) --------------
    // What the conversation waits for on the next tick.
    enum class Step { None, Preflight, Writing, Arming, Capturing, Stopping, Restoring };
    Step Now = Step::None;
    std::vector<int> PreflightRequests; // control source, mode, run: still to go out
    int AwaitingRequest = 0; // the button request queued last, until the sequencer takes it
    int Awaiting = 0;        // the command queued last, until it is answered or given up
    std::vector<tuning::GainWrite> PendingWrites; // gains still to go out, first next
    std::optional<tuning::Gains> GainsBefore;     // what it held before the first measurement
    std::optional<std::pair<std::int32_t, std::int32_t>> ArmedStep; // amplitude, time sent
    tuning::Gains Measuring;     // the gains of the measurement under way
    form::Message TripReason;    // why the guard stopped the drive
    std::string HistoryPath;     // the history file of the connected drive, once loaded
    bool HistoryRefused = false; // that file did not read: it is left as it is, not replaced
};

} // namespace pellam::ui
