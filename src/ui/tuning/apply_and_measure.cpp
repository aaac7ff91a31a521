// "应用并测量": the tuning workbench's conversation with the drive. One click writes the gains
// that differ from what the drive holds (a single-value frame each: 64, 65, 66, 18), sets the
// step test up again when the drive is not running the one wanted (16, 17), captures (15, 14
// and the start), aligns the trace on the reference's edge, measures it and appends a
// history row.
//
// Every frame goes through the sequencer, one outstanding at a time: the workbench queues a
// frame only while the line is idle and no button request waits, so a clicked drive command
// (STOP above all) is taken first, abandons the capture or step test under way and ends the
// measurement. advanceTuning runs at the start of every sequencer tick.
//
// The guard: the workbench never starts the motor by itself (it asks first), and while a
// measurement runs an alarm, the current reference held at its limit or an oscillation that
// grows makes it send STOP and write back the gains of the last row that did not trip.

#include <cstdlib>
#include <span>
#include <string>

#include "drive/control_word.h"
#include "drive/parameter_table.h"
#include "drive/scaling.h"
#include "form/texts.h"
#include "protocol/command_vocabulary.h"
#include "scope/step_response.h"
#include "tuning/edge_alignment.h"
#include "tuning/trace_guard.h"
#include "ui/frm_main.h"
#include "ui/protocol/parameter_io.h"
#include "ui/tuning/tuning_history_store.h"
#include "ui/tuning/tuning_status.h"

namespace pellam::ui {
namespace {

using Step = TuningWorkbench::Step;

constexpr int kSpeedFiguresMode = 4;      // control mode 4: speed set-point from the PC
constexpr int kSpeedFiguresModeIndex = 3; // its entry in the mode list
constexpr int kPcSourceIndex = 0;         // the control source list's entry for the PC
constexpr int kCurrentReferenceIndex = 2; // IqREF in the channel lists

bool driveRunning(const TFrmMain& w) {
    return (w.Live.StatusWord & drive::StatusRunning) != 0;
}

bool driveReady(const TFrmMain& w) {
    return driveRunning(w) && w.ControlMode == kSpeedFiguresMode && w.Drive.ExternalSource == false;
}

// Nothing pending, requested or being walked through: the workbench may queue its frame.
bool lineIdle(const TFrmMain& w) {
    const protocol::SequencerState& s = w.Sequencer;
    return s.ActiveCommand == 0 && s.RequestedAction == 0 && !s.groupWriteRunning() &&
           s.WriteAllStage == 0 && s.ScopeCaptureStage == 0 && s.StepTestStage == 0;
}

// The gains the drive last reported or confirmed, when all four are known.
std::optional<tuning::Gains> reportedGains(const TFrmMain& w) {
    const auto value = [&](const char* key) -> std::optional<std::int32_t> {
        const auto it = w.Drive.Reported.find(key);
        if (it == w.Drive.Reported.end() || it->second.empty()) {
            return std::nullopt;
        }
        char* end = nullptr;
        const long v = std::strtol(it->second.c_str(), &end, 10);
        if (*end != '\0') {
            return std::nullopt;
        }
        return static_cast<std::int32_t>(v);
    };
    const auto kpv = value("KpV");
    const auto kiv = value("KiV");
    const auto kdv = value("KdV");
    const auto ilimit = value("ILimit");
    if (!kpv || !kiv || !kdv || !ilimit) {
        return std::nullopt;
    }
    return tuning::Gains{*kpv, *kiv, *kdv, *ilimit};
}

// The frames that take the drive to `wanted`: only those that differ from what it holds,
// every one when that is not known.
std::vector<tuning::GainWrite> writesFor(const TFrmMain& w, const tuning::Gains& wanted) {
    const auto held = reportedGains(w);
    return held ? tuning::changedGains(*held, wanted) : tuning::allGains(wanted);
}

// The gains the guard writes back: those of the last row that did not trip, or what the
// drive held before the first measurement.
std::optional<tuning::Gains> lastGoodGains(const TuningWorkbench& t) {
    for (auto row = t.History.rbegin(); row != t.History.rend(); ++row) {
        if (!row->tripped) {
            return row->gains;
        }
    }
    return t.GainsBefore;
}

void finish(TFrmMain& w, TuningState state, form::Message status) {
    TuningWorkbench& t = w.Tuning;
    t.Now = Step::None;
    t.Awaiting = 0;
    t.AwaitingRequest = 0;
    t.PendingWrites.clear();
    t.PreflightRequests.clear();
    t.State = state;
    t.Status = std::move(status);
    t.Progress = state == TuningState::Done ? 100 : 0;
    t.changed();
}

// A gain frame that did not get its answer leaves the drive's value unknown: the next write
// sends every gain rather than trust the old value.
void forgetPendingGain(TFrmMain& w) {
    for (const tuning::GainWrite& gain : tuning::allGains(w.Tuning.Measuring)) {
        if (gain.command == w.Tuning.Awaiting) {
            w.Drive.Reported.erase(gain.name);
        }
    }
}

void interrupt(TFrmMain& w, const form::TextPair& why) {
    forgetPendingGain(w);
    finish(w, TuningState::Failed, tuningMessage(form::texts::TuningInterrupted, why));
}

void enter(TFrmMain& w, Step step, TuningState state, const form::TextPair& status, int progress) {
    TuningWorkbench& t = w.Tuning;
    t.Now = step;
    t.State = state;
    t.Status = form::message(status);
    t.Progress = progress;
    t.changed();
}

// The guard trips: STOP goes out first (a drive command, ahead of everything), then the
// last good gains.
void trip(TFrmMain& w, const form::TextPair& reason) {
    TuningWorkbench& t = w.Tuning;
    t.TripReason = form::message(reason);
    t.GuardEvent = tuningMessage(form::texts::TuningGuardStopped, reason);
    w.recordEvent(RecordKind::Stop, "tuning guard: " + std::string(reason.english));
    forgetPendingGain(w);
    t.PendingWrites.clear();
    t.PreflightRequests.clear();
    w.StopSwitchClick();
    t.AwaitingRequest = protocol::RequestStop;
    t.Awaiting = protocol::CmdStop;
    t.Now = Step::Stopping;
    t.State = TuningState::Tripped;
    t.Status = t.GuardEvent;
    t.changed();
}

// Whether the frame or request the workbench queued last is still on its way.
bool stillPending(const TFrmMain& w) {
    const TuningWorkbench& t = w.Tuning;
    if (t.AwaitingRequest != 0 && w.Sequencer.RequestedAction == t.AwaitingRequest) {
        return true;
    }
    return t.Awaiting != 0 && w.Sequencer.ActiveCommand == t.Awaiting;
}

// The control each gain is written from, so the parameter tab shows what the drive holds.
form::Edit& gainEdit(TFrmMain& w, int command) {
    switch (command) {
    case protocol::CmdKpV:
        return w.KpVEdit;
    case protocol::CmdKiV:
        return w.KiVEdit;
    case protocol::CmdKdV:
        return w.KdVEdit;
    default:
        return w.ILimitEdit;
    }
}

// Queues the next gain frame; the frame carries the value the edit now shows, as a group
// stage takes it.
void sendGain(TFrmMain& w, const tuning::GainWrite& gain) {
    form::Edit& edit = gainEdit(w, gain.command);
    edit.Text = std::to_string(gain.value);
    for (const drive::ParameterRow* row : drive::rowsForWriteCode(gain.command)) {
        takeFromControl(w, *row);
    }
    w.Sequencer.ActiveCommand = gain.command;
    w.Sequencer.ResendTicks = 0;
    w.Tuning.Awaiting = gain.command;
}

// A gain frame was answered: the drive holds the value now.
void gainConfirmed(TFrmMain& w, const tuning::GainWrite& gain) {
    w.Drive.Reported[gain.name] = std::to_string(gain.value);
}

// One step of the gain writes (the measurement's or the guard's); true once all are out.
bool writeGains(TFrmMain& w) {
    TuningWorkbench& t = w.Tuning;
    if (t.Awaiting != 0) {
        gainConfirmed(w, t.PendingWrites.front());
        t.PendingWrites.erase(t.PendingWrites.begin());
        t.Awaiting = 0;
    }
    if (t.PendingWrites.empty()) {
        return true;
    }
    if (lineIdle(w)) {
        sendGain(w, t.PendingWrites.front());
    }
    return false;
}

void startArming(TFrmMain& w);
void startCapture(TFrmMain& w);

void advancePreflight(TFrmMain& w) {
    TuningWorkbench& t = w.Tuning;
    t.AwaitingRequest = 0;
    t.Awaiting = 0;
    if (t.PreflightRequests.empty()) {
        t.PendingWrites = writesFor(w, t.Measuring);
        enter(w, Step::Writing, TuningState::Writing, form::texts::TuningWriting, 10);
        return;
    }
    if (!lineIdle(w)) {
        return;
    }
    const int request = t.PreflightRequests.front();
    t.PreflightRequests.erase(t.PreflightRequests.begin());
    if (request == protocol::RequestControlSource) {
        w.ControlComboBox.ItemIndex = kPcSourceIndex;
        w.ControlChangeButtonClick();
    } else if (request == protocol::RequestControlMode) {
        w.ControlModeComboBox.ItemIndex = kSpeedFiguresModeIndex;
        w.Button7Click();
    } else {
        w.RunSwitchClick();
    }
    t.AwaitingRequest = request;
    t.Awaiting = protocol::commandForRequest(request);
}

void advanceWriting(TFrmMain& w) {
    if (writeGains(w)) {
        startArming(w);
    }
}

void startArming(TFrmMain& w) {
    TuningWorkbench& t = w.Tuning;
    const std::pair wanted{t.amplitudeDrive(), t.switchingDrive()};
    if (t.ArmedStep == wanted) {
        startCapture(w);
        return;
    }
    enter(w, Step::Arming, TuningState::Arming, form::texts::TuningArming, 40);
}

void advanceArming(TFrmMain& w) {
    TuningWorkbench& t = w.Tuning;
    const std::pair wanted{t.amplitudeDrive(), t.switchingDrive()};
    if (t.Awaiting == protocol::CmdStepTime) {
        if (w.Sequencer.stepTestUnderWay()) {
            return;
        }
        t.Awaiting = 0;
        t.ArmedStep = wanted;
        startCapture(w);
        return;
    }
    if (!lineIdle(w)) {
        return;
    }
    w.DataEdit.Text = std::to_string(wanted.first);
    w.TimeEdit.Text = std::to_string(wanted.second);
    w.Button10Click();
    t.Awaiting = protocol::CmdStepTime;
}

void startCapture(TFrmMain& w) {
    enter(w, Step::Capturing, TuningState::Capturing, form::texts::TuningCapturing, 60);
}

void advanceCapturing(TFrmMain& w) {
    TuningWorkbench& t = w.Tuning;
    if (t.Awaiting == protocol::CmdScopeStart) {
        // The block ends the capture through TuningCaptureArrived; a capture that is no
        // longer under way without it was abandoned or given up.
        if (!w.Sequencer.captureUnderWay()) {
            interrupt(w, form::texts::TuningCaptureLost);
        }
        return;
    }
    if (!lineIdle(w)) {
        return;
    }
    w.CH1ComboBox.ItemIndex = t.Channel1Index;
    w.CH2ComboBox.ItemIndex = t.Channel2Index;
    w.CycleEdit.Text = std::to_string(t.Cycle);
    w.Button2Click();
    t.Awaiting = protocol::CmdScopeStart;
}

void advanceStopping(TFrmMain& w) {
    TuningWorkbench& t = w.Tuning;
    t.AwaitingRequest = 0;
    t.Awaiting = 0;
    // The step test may have been abandoned with the capture: set it up anew next time.
    t.ArmedStep.reset();
    const auto good = lastGoodGains(t);
    t.PendingWrites = good ? writesFor(w, *good) : std::vector<tuning::GainWrite>{};
    t.Now = Step::Restoring;
}

void advanceRestoring(TFrmMain& w) {
    if (!writeGains(w)) {
        return;
    }
    TuningWorkbench& t = w.Tuning;
    const form::Message event = t.GuardEvent;
    finish(w, TuningState::Tripped, event);
}

// Commands that end a running step test in the drive (a new set-point), and a step test the
// person set up on the oscilloscope tab: the workbench's own set-up is no longer the drive's.
void noteStepTestChanges(TFrmMain& w) {
    const int command = w.Sequencer.ActiveCommand;
    const bool setPoint = command == protocol::CmdPositionSet || command == protocol::CmdSpeedSet ||
                          command == protocol::CmdTorqueSet;
    const bool othersStepTest = w.Sequencer.StepTestStage != 0 && w.Tuning.Now != Step::Arming;
    if (setPoint || othersStepTest || !w.Comm1.isOpen()) {
        w.Tuning.ArmedStep.reset();
    }
}

// A drive command the person clicked (or the program's own, not the workbench's) waits
// to be taken: it goes first and ends the measurement.
bool preemptedByOthers(const TFrmMain& w) {
    const int request = w.Sequencer.RequestedAction;
    return request != 0 && request != w.Tuning.AwaitingRequest &&
           protocol::requestPreempts(request);
}

} // namespace

void TFrmMain::TuningApplyClick() {
    TuningWorkbench& t = Tuning;
    if (t.busy()) {
        return;
    }
    if (!Comm1.isOpen()) {
        finish(*this, TuningState::Failed, form::message(form::texts::TuningPortClosed));
        return;
    }
    if (const char* gain = tuning::gainOutOfRange(t.Gains)) {
        form::Message status = form::message(form::texts::TuningGainOutOfRange);
        status.chinese += gain;
        status.english += gain;
        finish(*this, TuningState::Failed, status);
        return;
    }
    if ((Live.StatusWord & drive::StatusAlarms) != 0) {
        finish(*this, TuningState::Failed, form::message(form::texts::TuningAlarmOn));
        return;
    }
    t.Measuring = t.Gains;
    if (!t.GainsBefore) {
        t.GainsBefore = reportedGains(*this);
    }
    if (driveReady(*this)) {
        t.PreflightRequests.clear();
        enter(*this, Step::Preflight, TuningState::Writing, form::texts::TuningWriting, 0);
        return;
    }
    // Never starts the motor on its own: says what to do and offers to do it.
    t.State = TuningState::Asking;
    t.Status = form::message(form::texts::TuningNotReady);
    t.changed();
    Services.askToConfirm(std::string(form::texts::TuningNotReady.in(EnglishUi)) + "\n" +
                              form::texts::TuningOfferRun.in(EnglishUi),
                          [this] {
                              TuningWorkbench& w = Tuning;
                              if (w.busy() || w.State != TuningState::Asking || !Comm1.isOpen()) {
                                  return;
                              }
                              w.PreflightRequests.clear();
                              if (Drive.ExternalSource != false) {
                                  w.PreflightRequests.push_back(protocol::RequestControlSource);
                              }
                              if (ControlMode != kSpeedFiguresMode) {
                                  w.PreflightRequests.push_back(protocol::RequestControlMode);
                              }
                              if (!driveRunning(*this)) {
                                  w.PreflightRequests.push_back(protocol::RequestRun);
                              }
                              enter(*this, Step::Preflight, TuningState::Writing,
                                    form::texts::TuningWriting, 0);
                          });
}

void TFrmMain::TuningRevertClick(std::size_t row) {
    if (row >= Tuning.History.size() || Tuning.busy()) {
        return;
    }
    Tuning.Gains = Tuning.History[row].gains;
    TuningApplyClick();
}

void TFrmMain::advanceTuning() {
    TuningWorkbench& t = Tuning;
    noteStepTestChanges(*this);
    loadTuningHistory();
    if (t.Now == Step::None) {
        return;
    }
    if (!Comm1.isOpen()) {
        interrupt(*this, form::texts::TuningNoAnswer);
        return;
    }
    const bool measuring =
        t.Now == Step::Writing || t.Now == Step::Arming || t.Now == Step::Capturing;
    if (measuring && (Live.StatusWord & drive::StatusAlarms) != 0) {
        trip(*this, form::texts::TuningTripAlarm);
        return;
    }
    if (t.Now != Step::Stopping && t.Now != Step::Restoring && preemptedByOthers(*this)) {
        interrupt(*this, form::texts::TuningDriveCommand);
        return;
    }
    if (stillPending(*this)) {
        return;
    }
    if (Sequencer.ComFault && (t.Awaiting != 0 || t.AwaitingRequest != 0)) {
        interrupt(*this, form::texts::TuningNoAnswer);
        return;
    }
    switch (t.Now) {
    case Step::Preflight:
        advancePreflight(*this);
        break;
    case Step::Writing:
        advanceWriting(*this);
        break;
    case Step::Arming:
        advanceArming(*this);
        break;
    case Step::Capturing:
        advanceCapturing(*this);
        break;
    case Step::Stopping:
        advanceStopping(*this);
        break;
    case Step::Restoring:
        advanceRestoring(*this);
        break;
    case Step::None:
        break;
    }
}

void TFrmMain::TuningCaptureArrived() {
    TuningWorkbench& t = Tuning;
    if (t.Now != Step::Capturing) {
        return;
    }
    t.Awaiting = 0;
    std::span<const std::int32_t> ch1 = Scope.channel1();
    std::span<const std::int32_t> ch2 = Scope.channel2();
    const int c1 = CH1ComboBox.ItemIndex;
    const int c2 = CH2ComboBox.ItemIndex;
    const bool firstIsReference = scope::referenceOfPair(c1, c2).value_or(c1) == c1;
    const auto reference = firstIsReference ? ch1 : ch2;
    const auto feedback = firstIsReference ? ch2 : ch1;
    std::span<const std::int32_t> current;
    if (c1 == kCurrentReferenceIndex) {
        current = ch1;
    } else if (c2 == kCurrentReferenceIndex) {
        current = ch2;
    }

    tuning::HistoryRow row;
    row.time = tuningTimeNow();
    row.gains = t.Measuring;
    row.amplitudeDrive = t.amplitudeDrive();
    row.switchingDrive = t.switchingDrive();
    row.channel1Index = c1;
    row.channel2Index = c2;
    row.cycle = t.Cycle;
    row.samplePeriodUs = Scope.SamplePeriodUs;
    const auto edge = tuning::alignmentEdge(reference);
    row.channel1.assign(ch1.begin(), ch1.end());
    row.channel2.assign(ch2.begin(), ch2.end());
    if (edge) {
        row.channel1 = tuning::shiftToEdge(ch1, *edge);
        row.channel2 = tuning::shiftToEdge(ch2, *edge);
        const auto& alignedReference = firstIsReference ? row.channel1 : row.channel2;
        const auto& alignedFeedback = firstIsReference ? row.channel2 : row.channel1;
        row.figures = tuning::measure(alignedReference, alignedFeedback, row.samplePeriodUs);
    }
    const auto tripped = tuning::checkTrace(reference, feedback, current,
                                            drive::percentToRegister(t.Measuring.ilimit));
    if (tripped) {
        const form::TextPair& reason = *tripped == tuning::GuardTrip::CurrentLimitHeld
                                           ? form::texts::TuningTripCurrentLimit
                                           : form::texts::TuningTripOscillation;
        row.tripped = true;
        row.note = reason.english;
        t.History.push_back(std::move(row));
        saveTuningHistory(*this);
        trip(*this, reason);
        return;
    }
    const bool measured = row.figures.has_value();
    t.History.push_back(std::move(row));
    saveTuningHistory(*this);
    finish(*this, measured ? TuningState::Done : TuningState::Failed,
           form::message(measured ? form::texts::TuningMeasured : form::texts::TuningNoStep));
}

} // namespace pellam::ui
