// "开始采集": starts a capture. The sequencer sends the channels, the sampling cycle and the
// start frame on the next ticks, reading the lists and the cycle as it builds each frame;
// the scope block is plotted by the reply handling.

#include "protocol/command_vocabulary.h"
#include "scope/sample_period_title.h"
#include "transport/line_timing.h"
#include "ui/frm_main.h"
#include "ui/protocol/stage_walk.h"

namespace pellam::ui {

void TFrmMain::Button2Click() {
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
    // Last, so that a cycle that is not a number leaves the capture started and the title
    // as it was.
    Scope.CapturePeriodUs.reset();
    Scope.CapturePeriodUs = scope::samplePeriodUs(Label84.Caption, CycleEdit.Text);
    Chart1.BottomAxisTitle = scope::sampleAxisTitle(*Scope.CapturePeriodUs);
    recordCapture(*this);
}

} // namespace pellam::ui
