// The reply handling: Comm1ReceiveData, called with each block the serial component
// received. It counts the bytes, recognises the reply and completes the pending exchange:
// an acknowledgement, a parameter block (every reply code of the parameter table into its
// held value and control), the version reply (which queues the read of all parameters), a
// status block (each group to the live status display) or a scope block (to the plot).

#include "drive/parameter_table.h"
#include "drive/scaling.h"
#include "form/texts.h"
#include "protocol/command_vocabulary.h"
#include "protocol/frame_codec.h"
#include "protocol/reply_decoder.h"
#include "scope/scope_trace.h"
#include "transport/line_timing.h"
#include "ui/frm_main.h"
#include "ui/protocol/parameter_io.h"
#include "ui/protocol/stage_walk.h"
#include "ui/protocol/write_report.h"
#include "ui/traffic_counter.h"

namespace pellam::ui {

namespace {

void takeAcknowledgement(TFrmMain& form) {
    notePendingConfirmed(form);
    form.Sequencer.ActiveCommand = 0;
    form.Sequencer.ResendTicks = 0;
    form.Sequencer.SilentTicks = 0;
}

// Marks the capture complete when it goes out of scope, so the exchange ends even when the
// plot fails on an axis limit; otherwise the capture would be started again after every
// wait and the same error shown each time.
class CaptureCompletion {
public:
    explicit CaptureCompletion(TFrmMain& form) : form_(form) {}
    CaptureCompletion(const CaptureCompletion&) = delete;
    CaptureCompletion& operator=(const CaptureCompletion&) = delete;
    ~CaptureCompletion() {
        form_.Sequencer.ScopeWaitTicks = 0;
        form_.Sequencer.ActiveCommand = 0;
        form_.Sequencer.SilentTicks = 0;
        setProgress(form_, 100);
        form_.Comm1.setReadIntervalTimeout(transport::ReplyPauseMs);
    }

private:
    TFrmMain& form_;
};

void takeScopeBlock(TFrmMain& form, const std::string& block) {
    scope::ScopeTrace& trace = form.Scope;
    protocol::decodeScopeSamples(block, trace.ScopeSamples);
    if (scope::isSpeedChannel(form.CH1ComboBox.ItemIndex)) {
        scope::samplesToRpm(trace.channel1());
    }
    if (scope::isSpeedChannel(form.CH2ComboBox.ItemIndex)) {
        scope::samplesToRpm(trace.channel2());
    }
    if (trace.CapturePeriodUs) {
        trace.SamplePeriodUs = *trace.CapturePeriodUs;
    }
    const CaptureCompletion completion(form);
    form.OSCShow();
}

// A block with groups that failed their check leaves edits unfilled: it is reported once,
// and the set counts as not read.
void judgeParameterBlock(TFrmMain& form, int failedGroups) {
    form.Drive.ParameterSetKnown = failedGroups == 0;
    if (failedGroups == 0) {
        return;
    }
    const std::string count = std::to_string(failedGroups);
    using form::texts::ParameterReadIncomplete;
    form.ShowStatusMessage(
        {std::string(ParameterReadIncomplete.chinese) + "（" + count + " 组校验错误）",
         std::string(ParameterReadIncomplete.english) + " (groups failed: " + count + ")"});
}

void takeParameterBlock(TFrmMain& form, const std::string& block, const std::string& hex) {
    form.Sequencer.SilentTicks = 0;
    form.Sequencer.ActiveCommand = 0;
    setProgress(form, 100);
    int failedGroups = 0;
    protocol::forEachValueGroup(
        block, hex, 2, [&form, &failedGroups](int code, const protocol::ValueGroup& group) {
            if (group.ok == 0) {
                ++failedGroups; // a group that fails its check is skipped
                return;
            }
            for (const drive::ParameterRow* row : drive::rowsForReplyCode(code)) {
                showReply(form, *row, group.value);
            }
        });
    form.ControlModeRefresh();
    judgeParameterBlock(form, failedGroups);
    if (form.Drive.ParameterSetKnown) {
        form.ParameterSetRead(); // a set with failed groups is neither kept nor backed up
    }
}

void takeVersionReply(TFrmMain& form, const std::string& hex) {
    form.Sequencer.ActiveCommand = protocol::CmdReadAll; // read every parameter next
    form.Sequencer.ResendTicks = 0;
    setProgress(form, 0);
    form.Drive.DriveVersion = protocol::versionGroup(hex).value;
    form.Drive.VersionRead = true;
    form.versionEdit.Text = drive::versionText(form.Drive.DriveVersion);
    form.Sequencer.SilentTicks = 0;
}

void takeStatusBlock(TFrmMain& form, const std::string& block, const std::string& hex) {
    form.Sequencer.SilentTicks = 0;
    form.Sequencer.ActiveCommand = 0;
    setProgress(form, 100);
    form.ShowLiveValuesStale(false);
    // A group that fails its check shows 0.
    protocol::forEachValueGroup(block, hex, 0,
                                [&form](int code, const protocol::ValueGroup& group) {
                                    form.ShowStatusValue(code, group.value);
                                });
}

// The drive answers again after the communication fault. One that was switched on after the
// port was opened has not been read: ask for its version and parameters as on connect, as
// soon as nothing else is pending.
void recoverFromFault(TFrmMain& form) {
    if (!form.Sequencer.ComFault) {
        return;
    }
    if (form.Drive.VersionRead) {
        form.Sequencer.ComFault = false;
    } else if (form.Sequencer.ActiveCommand == 0) {
        form.Sequencer.ComFault = false;
        form.Sequencer.ActiveCommand = protocol::CmdReadVersion;
        form.Sequencer.ResendTicks = 0;
    }
}

// Counts one received block, then completes the exchange and shows what the reply carries.
void decodeReply(TFrmMain& form, const std::string& block) {
    form.RxCount = addWrapping(form.RxCount, block.size());
    form.ShowRxCount();
    const std::string hex = protocol::BytesToHexText(block);
    const protocol::ReplyKind kind = protocol::classifyReply(block, form.Sequencer.ActiveCommand);
    switch (kind) {
    case protocol::ReplyKind::Acknowledgement:
        takeAcknowledgement(form);
        break;
    case protocol::ReplyKind::ScopeBlock:
        takeScopeBlock(form, block);
        break;
    case protocol::ReplyKind::ParameterBlock:
        takeParameterBlock(form, block, hex);
        break;
    case protocol::ReplyKind::VersionReply:
        takeVersionReply(form, hex);
        break;
    case protocol::ReplyKind::StatusBlock:
        takeStatusBlock(form, block, hex);
        break;
    case protocol::ReplyKind::None:
        break;
    }
    recordReply(form, kind, block);
    reportEndedWrites(form); // an answered last frame ends its write
    if (kind != protocol::ReplyKind::None) {
        recoverFromFault(form);
    }
}

} // namespace

void TFrmMain::Comm1ReceiveData(const std::uint8_t* buffer, std::uint16_t length) {
    // The buffer is valid only during the call.
    const std::string block =
        length == 0 ? std::string() : std::string(reinterpret_cast<const char*>(buffer), length);
    decodeReply(*this, block);
}

} // namespace pellam::ui
