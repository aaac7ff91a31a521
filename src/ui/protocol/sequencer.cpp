// The command sequencer: Timer1Timer, the 20 ms tick through which every frame leaves.
//
// One command is outstanding at a time (ActiveCommand). Each tick moves the work on in the
// order of precedence below (advanceSequences), sends the pending frame when the resend
// count is at 0, then counts the tick, blinks the link lamp and gives up on a command after
// the silence limit.
//
// A control text that does not convert ends the stage part of the tick where it failed; the
// tick still counts time (so resends and the silence limit keep working) and then lets the
// error leave the handler once, for the shell's error report. A group stage that fails is
// reported each time (its counter has moved on, so it happens once per write). A frame whose
// value is read when it is sent and does not convert is a local failure, not a line fault:
// it is reported once and its command is dropped at once, as a failing group stage is,
// instead of waiting for the silence limit with the status poll held up.

#include <algorithm>
#include <exception>
#include <limits>

#include "form/conversions.h"
#include "form/errors.h"
#include "form/texts.h"
#include "protocol/command_vocabulary.h"
#include "protocol/stage_tables.h"
#include "transport/line_timing.h"
#include "ui/frm_main.h"
#include "ui/protocol/parameter_io.h"
#include "ui/protocol/stage_walk.h"
#include "ui/protocol/write_report.h"

namespace pellam::ui {
namespace {

using protocol::WriteStop;

// Whether a clicked drive command may take the line from the pending exchange at once:
// nothing is pending, or a frame of a set-up or a group write, which the command abandons.
// A status poll, a read or another request is answered within one reply time, and its
// reply would end any exchange (the acknowledgement of run and stop is 00 00, and a data
// reply ends whatever is pending): the command waits for it.
bool mayCutIn(const TFrmMain& form) {
    switch (form.Sequencer.ActiveCommand) {
    case protocol::CmdNone:
    case protocol::CmdScopeChannels:
    case protocol::CmdScopeCycle:
    case protocol::CmdScopeStart:
    case protocol::CmdStepAmplitude:
    case protocol::CmdStepTime:
        return true;
    default:
        return groupFramePending(form);
    }
}

// A capture set-up, or its start frame waiting for the block, gives way. A block still on
// its way is taken if it comes, like any late reply.
void abandonCapture(TFrmMain& form) {
    form.Sequencer.ScopeCaptureStage = 0;
    form.Sequencer.ScopeWaitTicks = 0;
    form.Comm1.setReadIntervalTimeout(transport::ReplyPauseMs);
    form.ShowStatusMessage(form::message(form::texts::CaptureAbandoned));
}

void abandonStepTest(TFrmMain& form) {
    form.Sequencer.StepTestStage = 0;
    form.ShowStatusMessage(form::message(form::texts::StepTestAbandoned));
}

// Everything a clicked drive command goes ahead of: the capture, the step test, write-all
// and the group writes, each saying how far it got.
void abandonForCommand(TFrmMain& form) {
    if (form.Sequencer.captureUnderWay()) {
        abandonCapture(form);
    }
    if (form.Sequencer.stepTestUnderWay()) {
        abandonStepTest(form);
    }
    stopWrites(form, WriteStop::DriveCommand);
    form.Sequencer.ActiveCommand = protocol::CmdNone;
}

// A button request becomes the pending command. A drive command (stop, run, a set-point, the
// mode ...) goes ahead of any set-up or write and out on this very tick; reading all
// parameters waits until nothing is pending and no capture is being set up, and its frame
// goes out when the resend count next passes 0.
void takeRequest(TFrmMain& form) {
    protocol::SequencerState& sequencer = form.Sequencer;
    if (sequencer.RequestedAction == 0) {
        return;
    }
    if (protocol::requestPreempts(sequencer.RequestedAction)) {
        if (!mayCutIn(form)) {
            return;
        }
        abandonForCommand(form);
        sequencer.ResendTicks = 0;
    } else if (sequencer.ActiveCommand != protocol::CmdNone || sequencer.ScopeCaptureStage != 0) {
        return;
    }
    sequencer.ActiveCommand = protocol::commandForRequest(sequencer.RequestedAction);
    recordRequestTaken(form, sequencer.RequestedAction);
    sequencer.RequestedAction = 0;
    noteRequestTaken(form, sequencer.ActiveCommand);
    setProgress(form, 0);
}

// Write-all starts the position, speed, current, general and factory groups in turn.
// Each group is started only when the one before has finished and its last frame has been
// answered, and the notice comes once the factory group is through, saying whether every
// frame was confirmed. (At the silence limit write-all stops: keepTime.)
void walkWriteAll(TFrmMain& form) {
    protocol::SequencerState& sequencer = form.Sequencer;
    if (sequencer.WriteAllStage == 0 || sequencer.groupWriteRunning() ||
        sequencer.ActiveCommand != protocol::CmdNone) {
        return;
    }
    ++sequencer.WriteAllStage;
    const auto group = static_cast<std::size_t>(sequencer.WriteAllStage - 2);
    if (group < std::size(protocol::WriteAllOrder)) {
        if (group == 0) {
            sequencer.Results.writeAll = {};
        }
        sequencer.counter(protocol::WriteAllOrder[group]) = 1;
        setProgress(form, 0);
        return;
    }
    sequencer.WriteAllStage = 0;
    // The notice of write-all: all parameters confirmed, or which were not and why. A set
    // the drive confirmed in full is what it now holds.
    const bool allConfirmed = sequencer.Results.writeAll.complete();
    reportWriteAll(form);
    if (allConfirmed) {
        form.ParameterSetWritten();
    }
}

// The order of precedence within one tick. Each step sees what the steps before it left, and
// a step that queues a command holds back every later one until that command has ended, so
// this order decides who goes first:
//   1. a button request: the person's own command comes before anything the program walks
//      through by itself, and a drive command (stop above all) abandons the rest;
//   2. the capture set-up: three short frames that the person waits on to see a plot;
//   3. write-all, which only starts the next group write once the last has ended;
//   4. the step-test set-up;
//   5. the group writes, position, current, speed, factory, general. Write-all runs one at a
//      time; this order matters only when a person started several at once.
//   (the tuning workbench's conversation goes first: it only watches, or queues a frame when
//   the line is idle and no request waits, so it never holds a request back)
void advanceSequences(TFrmMain& form) {
    form.advanceTuning();
    takeRequest(form);
    advanceStage(form, protocol::scopeCaptureSetUp());
    walkWriteAll(form);
    advanceStage(form, protocol::stepTestSetUp());
    advanceStage(form, protocol::positionGroup());
    advanceStage(form, protocol::currentGroup());
    advanceStage(form, protocol::speedGroup());
    advanceStage(form, protocol::factoryGroup());
    advanceStage(form, protocol::generalGroup());
}

// Ticks to wait for the scope block after the capture start: long enough for the block to
// arrive whole (line_timing.h says why), and never shorter than the wait per unit of the
// sampling cycle. A cycle below 1 still waits for the line and the end pause.
std::int32_t captureWaitTicks(const std::string& cycleText, std::uint32_t baudRate) {
    const std::int64_t cycle = form::StrToInt(cycleText);
    const auto samplesPerChannel = static_cast<std::int64_t>(protocol::ScopeSampleCount / 2);
    const auto blockBytes = static_cast<std::int64_t>(protocol::ScopeBlockLongestBytes);
    const std::int64_t recordingUs =
        samplesPerChannel * std::max<std::int64_t>(cycle, 0) * transport::ScopeLongestBasePeriodUs;
    const std::int64_t lineUs =
        blockBytes * transport::LineBitsPerByte * 1'000'000 / std::max<std::uint32_t>(baudRate, 1);
    const std::int64_t totalUs =
        recordingUs + lineUs +
        (transport::CaptureReplyPauseMs + transport::ScopeAnswerMarginMs) * 1000;
    const std::int64_t tickUs = transport::SequencerTickMs * 1000;
    const std::int64_t blockTicks = (totalUs + tickUs - 1) / tickUs;
    const std::int64_t wait = std::max(blockTicks, cycle * transport::CaptureWaitTicksPerCycle);
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(wait, 0, std::numeric_limits<std::int32_t>::max()));
}

// Sends the pending frame, when the resend count is at 0 and no capture wait runs.
void sendPending(TFrmMain& form) {
    protocol::SequencerState& sequencer = form.Sequencer;
    if (sequencer.ActiveCommand == protocol::CmdNone || sequencer.ResendTicks != 0 ||
        sequencer.ScopeWaitTicks != 0) {
        return;
    }
    // The wait is converted first, so a capture is never started without one.
    const bool captureStart = sequencer.ActiveCommand == protocol::CmdScopeStart;
    const std::int32_t wait =
        captureStart ? captureWaitTicks(form.CycleEdit.Text, form.Comm1.BaudRate()) : 0;
    if (const auto frame = buildFrame(form, sequencer.ActiveCommand)) {
        form.SendToDrive(*frame);
        sequencer.CaptureStartsInARow = captureStart ? sequencer.CaptureStartsInARow + 1 : 0;
    }
    if (captureStart) {
        sequencer.ScopeWaitTicks = wait;
    }
}

// The pending frame's value did not convert: the command is dropped now, and its write
// counts it as not sent.
void dropUnconvertible(TFrmMain& form) {
    notePendingInvalid(form);
    form.Sequencer.ActiveCommand = protocol::CmdNone;
}

void showLinkLamp(TFrmMain& form) {
    const std::int32_t silent = form.Sequencer.SilentTicks;
    const bool dark = silent > transport::LampSteadyTicks &&
                      silent % transport::LampBlinkPeriodTicks > transport::LampLitTicksPerBlink;
    form.StatusONImage.Visible = !dark;
    form.StatusOFFImage.Visible = dark;
}

// The silence limit: the pending command and any capture are given up, and write-all stops
// where it is (a drive that has been silent for 3 s is not sent the rest of a set). Group
// writes on their own go on with their next stage.
void giveUpForSilence(TFrmMain& form) {
    protocol::SequencerState& sequencer = form.Sequencer;
    const bool captureGivenUp = sequencer.captureUnderWay();
    form.StatusLabel.Caption = form::texts::StatusComError.in(form.EnglishUi);
    form.ShowLiveValuesStale(true);
    sequencer.ComFault = true;
    // A frame of a write given up counts against that write; a status poll or a run
    // request given up belongs to none.
    notePendingGivenUp(form);
    recordCommunicationFault(form);
    if (captureGivenUp) {
        form.ScopeCaptureGivenUp(); // says so, and puts the read pause back
    }
    sequencer.SilentTicks = 0;
    sequencer.ActiveCommand = protocol::CmdNone;
    sequencer.ScopeCaptureStage = 0;
    sequencer.ScopeWaitTicks = 0;
    stopWrites(form, WriteStop::Silence);
}

// Counts the tick: resend count, silence count (paused during a capture's first wait), link
// lamp and the silence limit.
void keepTime(TFrmMain& form) {
    protocol::SequencerState& sequencer = form.Sequencer;
    if (++sequencer.ResendTicks >= transport::ResendEveryTicks) {
        sequencer.ResendTicks = 0;
    }
    const bool silent = sequencer.tickCountsAsSilence();
    if (sequencer.ScopeWaitTicks != 0) {
        --sequencer.ScopeWaitTicks;
    }
    if (silent) {
        ++sequencer.SilentTicks;
    }
    showLinkLamp(form);
    if (sequencer.SilentTicks >= transport::SilenceLimitTicks) {
        giveUpForSilence(form);
    }
}

} // namespace

void TFrmMain::Timer1Timer() {
    std::exception_ptr report;
    try {
        advanceSequences(*this);
        try {
            sendPending(*this);
        } catch (const form::Exception&) {
            dropUnconvertible(*this);
            report = std::current_exception();
        }
    } catch (const form::Exception&) {
        // A group stage's control failed: that parameter is not sent.
        report = std::current_exception();
    }
    keepTime(*this);
    reportEndedWrites(*this);
    if (report) {
        std::rethrow_exception(report);
    }
}

} // namespace pellam::ui
