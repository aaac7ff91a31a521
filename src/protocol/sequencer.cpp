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
// value is read when it is sent stays pending and is retried at every resend; its failure is
// remembered with the command and the message, and reported again only when the message
// changes or the command has ended in between.

#include <algorithm>
#include <exception>
#include <limits>

#include "form/conversions.h"
#include "form/errors.h"
#include "protocol/command_vocabulary.h"
#include "protocol/stage_tables.h"
#include "ui/frm_main.h"
#include "ui/texts.h"

namespace pellam::ui {
namespace {

using protocol::advanceStage;
using protocol::setProgress;

constexpr int kLastResendTick = 15; // a pending frame goes out every 16 ticks
constexpr int kSilenceLimit = 150;  // 3 s without a recognised reply
constexpr int kLampSteadyTicks = 50;

// Step 1: a button request becomes the pending command when nothing is pending and no
// capture is being set up. The frame goes out when the resend count next passes 0.
void takeRequest(TFrmMain& form) {
    if (form.RequestedAction == 0 || form.ActiveCommand != 0 || form.ScopeCaptureStage != 0) {
        return;
    }
    form.ActiveCommand = protocol::commandForRequest(form.RequestedAction);
    form.RequestedAction = 0;
    setProgress(form, 0);
}

bool groupWriteRunning(const TFrmMain& form) {
    return form.PositionGroupWrite != 0 || form.SpeedGroupWrite != 0 ||
           form.CurrentGroupWrite != 0 || form.GeneralGroupWrite != 0 ||
           form.FactoryGroupWrite != 0;
}

// Step 3: write-all starts the position, speed, current, general and factory groups in turn.
// Each group is started only when the one before has finished and its last frame has been
// answered (or given up), and the notice comes once the factory group is through, saying
// whether every frame was confirmed.
void walkWriteAll(TFrmMain& form) {
    if (form.WriteAllStage == 0 || groupWriteRunning(form) || form.ActiveCommand != 0) {
        return;
    }
    static constexpr std::int32_t TFrmMain::*kGroups[] = {
        &TFrmMain::PositionGroupWrite, &TFrmMain::SpeedGroupWrite, &TFrmMain::CurrentGroupWrite,
        &TFrmMain::GeneralGroupWrite, &TFrmMain::FactoryGroupWrite};
    ++form.WriteAllStage;
    const auto group = static_cast<std::size_t>(form.WriteAllStage - 2);
    if (group < std::size(kGroups)) {
        if (group == 0) {
            form.WriteAllIncomplete = false;
        }
        form.*kGroups[group] = 1;
        setProgress(form, 0);
        return;
    }
    form.WriteAllStage = 0;
    // The notice of write-all: all parameters confirmed, or not.
    const TextPair& notice =
        form.WriteAllIncomplete ? texts::ParametersNotAllSaved : texts::ParameterSaved;
    form.Services.showMessage(notice.in(form.EnglishUi));
    form.WriteAllIncomplete = false;
}

// Steps 1 to 9.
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

// Ticks to wait for the scope block after the capture start: the sampling cycle x 10.
std::int32_t captureWaitTicks(const std::string& cycleText) {
    const std::int64_t wait = static_cast<std::int64_t>(StrToInt(cycleText)) * 10;
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(wait, 0, std::numeric_limits<std::int32_t>::max()));
}

// Step 10: the pending frame, when the resend count is at 0 and no capture wait runs.
void sendPending(TFrmMain& form) {
    if (form.ActiveCommand == 0 || form.ResendTicks != 0 || form.ScopeWaitTicks != 0) {
        return;
    }
    // The wait is converted first, so a capture is never started without one.
    const bool captureStart = form.ActiveCommand == protocol::CmdScopeStart;
    const std::int32_t wait = captureStart ? captureWaitTicks(form.CycleEdit.Text) : 0;
    if (const auto frame = protocol::buildFrame(form, form.ActiveCommand)) {
        form.SendToDrive(*frame);
    }
    if (captureStart) {
        form.ScopeWaitTicks = wait;
    }
    form.ReportedFailureCommand = 0;
    form.ReportedFailureText.clear();
}

// A send-time failure is reported unless the same command already failed with the same text.
bool isNewSendFailure(TFrmMain& form, const std::string& message) {
    if (form.ReportedFailureCommand == form.ActiveCommand && form.ReportedFailureText == message) {
        return false;
    }
    form.ReportedFailureCommand = form.ActiveCommand;
    form.ReportedFailureText = message;
    return true;
}

// A remembered failure belongs to the command that was pending; once that command has been
// answered, dropped or replaced, the same text fails anew.
void forgetEndedFailure(TFrmMain& form) {
    if (form.ReportedFailureCommand != 0 && form.ReportedFailureCommand != form.ActiveCommand) {
        form.ReportedFailureCommand = 0;
        form.ReportedFailureText.clear();
    }
}

void showLinkLamp(TFrmMain& form) {
    const bool dark = form.SilentTicks % 20 > 10 && form.SilentTicks > kLampSteadyTicks;
    form.StatusONImage.Visible = !dark;
    form.StatusOFFImage.Visible = dark;
}

// Steps 11 to 14: resend count, silence count (paused during a capture wait), link lamp and
// the silence limit, which drops the pending command and any capture set-up. Running group
// writes go on with their next stage.
void keepTime(TFrmMain& form) {
    if (++form.ResendTicks > kLastResendTick) {
        form.ResendTicks = 0;
    }
    if (form.ScopeWaitTicks != 0) {
        --form.ScopeWaitTicks;
    } else {
        ++form.SilentTicks;
    }
    showLinkLamp(form);
    if (form.SilentTicks >= kSilenceLimit) {
        form.StatusLabel.Caption = texts::StatusComError.in(form.EnglishUi);
        // Only a parameter frame given up makes write-all incomplete; a status poll or a
        // request dropped between two groups leaves every parameter confirmed.
        if (form.WriteAllStage != 0 && protocol::isGroupWriteCommand(form.ActiveCommand)) {
            form.WriteAllIncomplete = true;
        }
        form.SilentTicks = 0;
        form.ActiveCommand = 0;
        form.ScopeCaptureStage = 0;
        forgetEndedFailure(form);
    }
}

} // namespace

void TFrmMain::Timer1Timer() {
    forgetEndedFailure(*this);
    std::exception_ptr report;
    try {
        advanceSequences(*this);
        try {
            sendPending(*this);
        } catch (const Exception& e) {
            if (isNewSendFailure(*this, e.what())) {
                report = std::current_exception();
            }
        }
    } catch (const Exception&) {
        // A group stage's control failed: that parameter is not sent.
        if (WriteAllStage != 0) {
            WriteAllIncomplete = true;
        }
        report = std::current_exception();
    }
    keepTime(*this);
    if (report) {
        std::rethrow_exception(report);
    }
}

} // namespace pellam::ui
