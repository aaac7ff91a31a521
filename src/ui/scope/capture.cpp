// "开始采集": starts a capture. The sequencer sends the channels, the sampling cycle and the
// start frame on the next ticks, reading the lists and the cycle as it builds each frame;
// the scope block is plotted by the reply handling, which also titles the chart with the
// capture's sample period. A capture the drive never answers leaves the chart as it was.

#include "form/texts.h"
#include "protocol/command_vocabulary.h"
#include "protocol/stage_tables.h"
#include "scope/sample_period_title.h"
#include "scope/waveform_file.h"
#include "transport/line_timing.h"
#include "ui/drive/field_check.h"
#include "ui/frm_main.h"
#include "ui/protocol/stage_walk.h"

namespace pellam::ui {

void TFrmMain::Button2Click() {
    // The cycle goes out in a frame of its own: checked before the first frame, like every
    // value sent.
    if (!fieldsValidFor(*this, {&protocol::scopeCaptureSetUp()})) {
        return;
    }
    // The base period is the connected drive's, whatever a loaded trace showed.
    if (Comm1.isOpen() && Drive.VersionRead) {
        Label84.Caption = scope::periodText(Drive.DriveVersion);
    }
    // Taken now, shown in the title when the block is in.
    const double periodUs = scope::samplePeriodUs(Label84.Caption, CycleEdit.Text);
    Sequencer.ScopeCaptureStage = 1;
    // The drive may pause between the samples of its block; the reply handling goes back
    // to the short pause once the block is in.
    Comm1.setReadIntervalTimeout(transport::CaptureReplyPauseMs);
    // A start frame that is already out keeps its wait: sent again before its block is in,
    // it would make the drive record anew and run a second block into the first. Its block
    // (or the end of the wait) ends it, and the set-up then runs again.
    if (Sequencer.ActiveCommand != protocol::CmdScopeStart) {
        Sequencer.ScopeWaitTicks = 0;
    }
    Sequencer.ResendTicks = 0;
    setProgress(*this, 0);
    Scope.CapturePeriodUs = periodUs;
    recordCapture(*this);
}

void TFrmMain::ScopeCaptureGivenUp() {
    // The chart keeps the last trace and its title; the person is told, not left with a
    // full progress bar.
    ShowStatusMessage(form::message(form::texts::CaptureUnanswered));
    setProgress(*this, 0);
    Comm1.setReadIntervalTimeout(transport::ReplyPauseMs);
}

} // namespace pellam::ui
