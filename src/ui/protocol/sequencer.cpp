// The command sequencer: Timer1Timer, the 20 ms tick through which every frame leaves.
//
// One command is outstanding at a time (ActiveCommand). Each tick, in this order: takes a
// button request, advances the capture set-up, the write-all walker, the step-test set-up
// and the five group writes by one stage each when nothing is pending, sends the pending
// frame when the resend count is at 0, then counts the tick, blinks the link lamp and
// gives up on a command after 150 ticks without a recognised reply.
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

constexpr int kLastResendTick = transport::ResendEveryTicks - 1;
constexpr int kLampSteadyTicks = 50; // the link lamp starts blinking after 1 s of silence

// A button request becomes the pending command when nothing is pending and no
// capture is being set up. The frame goes out when the resend count next passes 0.
void takeRequest(TFrmMain& form) {
    if (form.Sequencer.RequestedAction == 0 || form.Sequencer.ActiveCommand != 0 ||
        form.Sequencer.ScopeCaptureStage != 0) {
        return;
    }
    form.Sequencer.ActiveCommand = protocol::commandForRequest(form.Sequencer.RequestedAction);
    recordRequestTaken(form, form.Sequencer.RequestedAction);
    form.Sequencer.RequestedAction = 0;
    noteRequestTaken(form, form.Sequencer.ActiveCommand);
    setProgress(form, 0);
}

// Write-all starts the position, speed, current, general and factory groups in turn.
// Each group is started only when the one before has finished and its last frame has been
// answered (or given up), and the notice comes once the factory group is through, saying
// whether every frame was confirmed.
void walkWriteAll(TFrmMain& form) {
    protocol::SequencerState& sequencer = form.Sequencer;
    if (sequencer.WriteAllStage == 0 || sequencer.groupWriteRunning() ||
        sequencer.ActiveCommand != 0) {
        return;
    }
    using protocol::Sequence;
    static constexpr Sequence kGroups[] = {Sequence::PositionGroup, Sequence::SpeedGroup,
                                           Sequence::CurrentGroup, Sequence::GeneralGroup,
                                           Sequence::FactoryGroup};
    ++form.Sequencer.WriteAllStage;
    const auto group = static_cast<std::size_t>(form.Sequencer.WriteAllStage - 2);
    if (group < std::size(kGroups)) {
        if (group == 0) {
            form.Sequencer.Results.writeAll = {};
        }
        sequencer.counter(kGroups[group]) = 1;
        setProgress(form, 0);
        return;
    }
    form.Sequencer.WriteAllStage = 0;
    // The notice of write-all: all parameters confirmed, or which were not and why. A set
    // the drive confirmed in full is what it now holds.
    const bool allConfirmed = form.Sequencer.Results.writeAll.complete();
    reportWriteAll(form);
    if (allConfirmed) {
        form.ParameterSetWritten();
    }
}

// Takes a request, then moves each running sequence on by one stage where nothing is pending.
void advanceSequences(TFrmMain& form) {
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
// arrive whole (line_timing.h says why), and never shorter than cycle x 10 ticks (cycle x
// 200 ms), the wait the drive's users know. A cycle below 1 still waits for the line and
// the end pause.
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
    const std::int64_t wait = std::max(blockTicks, cycle * 10);
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(wait, 0, std::numeric_limits<std::int32_t>::max()));
}

// Sends the pending frame, when the resend count is at 0 and no capture wait runs.
void sendPending(TFrmMain& form) {
    if (form.Sequencer.ActiveCommand == 0 || form.Sequencer.ResendTicks != 0 ||
        form.Sequencer.ScopeWaitTicks != 0) {
        return;
    }
    // The wait is converted first, so a capture is never started without one.
    const bool captureStart = form.Sequencer.ActiveCommand == protocol::CmdScopeStart;
    const std::int32_t wait =
        captureStart ? captureWaitTicks(form.CycleEdit.Text, form.Comm1.BaudRate()) : 0;
    if (const auto frame = buildFrame(form, form.Sequencer.ActiveCommand)) {
        form.SendToDrive(*frame);
    }
    if (captureStart) {
        form.Sequencer.ScopeWaitTicks = wait;
    }
}

// The pending frame's value did not convert: the command is dropped now, and its write
// counts it as not sent.
void dropUnconvertible(TFrmMain& form) {
    notePendingInvalid(form);
    form.Sequencer.ActiveCommand = 0;
}

void showLinkLamp(TFrmMain& form) {
    const bool dark =
        form.Sequencer.SilentTicks % 20 > 10 && form.Sequencer.SilentTicks > kLampSteadyTicks;
    form.StatusONImage.Visible = !dark;
    form.StatusOFFImage.Visible = dark;
}

// Counts the tick: resend count, silence count (paused during a capture wait), link lamp and
// the silence limit, which drops the pending command and any capture set-up. Running group
// writes go on with their next stage.
void keepTime(TFrmMain& form) {
    if (++form.Sequencer.ResendTicks > kLastResendTick) {
        form.Sequencer.ResendTicks = 0;
    }
    if (form.Sequencer.ScopeWaitTicks != 0) {
        --form.Sequencer.ScopeWaitTicks;
    } else {
        ++form.Sequencer.SilentTicks;
    }
    showLinkLamp(form);
    if (form.Sequencer.SilentTicks >= transport::SilenceLimitTicks) {
        form.StatusLabel.Caption = form::texts::StatusComError.in(form.EnglishUi);
        form.ShowLiveValuesStale(true);
        form.Sequencer.ComFault = true;
        // A frame of a write given up counts against that write; a status poll or a run
        // request given up belongs to none.
        notePendingGivenUp(form);
        recordCommunicationFault(form);
        form.Sequencer.SilentTicks = 0;
        form.Sequencer.ActiveCommand = 0;
        form.Sequencer.ScopeCaptureStage = 0;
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
