// The reply handling: Comm1ReceiveData, called with each block the serial component
// received. It counts the bytes, recognises the reply and completes the pending exchange:
// an acknowledgement, a parameter block (every reply code of the parameter table into its
// held value and control), the version reply (which queues the read of all parameters), a
// status block (each group to the live status display) or a scope block (to the plot).

#include "drive/parameter_set_arrival.h"
#include "drive/parameter_table.h"
#include "drive/scaling.h"
#include "form/texts.h"
#include "protocol/command_vocabulary.h"
#include "protocol/frame_codec.h"
#include "protocol/reply_decoder.h"
#include "scope/sample_period_title.h"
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
        form.Chart1.BottomAxisTitle = scope::sampleAxisTitle(trace.SamplePeriodUs);
    }
    {
        const CaptureCompletion completion(form);
        form.OSCShow();
    }
    form.TuningCaptureArrived();
}

// "Parameter read incomplete" with its detail, the count in place of {n}.
form::Message readIncomplete(const form::TextPair& detail, std::size_t count) {
    const auto part = [count](std::string text) {
        return text.replace(text.find("{n}"), 3, std::to_string(count));
    };
    using form::texts::ParameterReadIncomplete;
    return {ParameterReadIncomplete.chinese + part(detail.chinese),
            ParameterReadIncomplete.english + part(detail.english)};
}

// A block with groups that failed their check, or one that leaves some of the set's reply
// codes still missing, leaves edits unfilled: it is reported, and the set counts as read
// only once every code has arrived since the port was opened.
void judgeParameterBlock(TFrmMain& form, int failedGroups) {
    if (failedGroups != 0) {
        form.ShowStatusMessage(readIncomplete(form::texts::ParameterGroupsFailed,
                                              static_cast<std::size_t>(failedGroups)));
    } else if (!form.Drive.ParameterSetKnown) {
        form.ShowStatusMessage(
            readIncomplete(form::texts::ParametersMissing, form.Drive.Arrived.missing()));
    }
}

// The block's groups that passed their check, either the two packed words or the others.
// The words come first: how other values are shown depends on the control mode they carry
// (the step-test time in digital speed mode), whatever order the groups come in.
void showGroups(TFrmMain& form, const std::string& block, const std::string& hex, bool words) {
    protocol::forEachValueGroup(block, hex, 2, [&](int code, const protocol::ValueGroup& group) {
        if (group.ok == 0) {
            return; // a group that fails its check is skipped
        }
        for (const drive::ParameterRow* row : drive::rowsForReplyCode(code)) {
            const bool word = row->scaling == drive::Scaling::ControlWord ||
                              row->scaling == drive::Scaling::EnableWord;
            if (word == words) {
                showReply(form, *row, group.value);
            }
        }
    });
}

void takeParameterBlock(TFrmMain& form, const std::string& block, const std::string& hex) {
    form.Sequencer.SilentTicks = 0;
    form.Sequencer.ActiveCommand = 0;
    setProgress(form, 100);
    showGroups(form, block, hex, true);
    showGroups(form, block, hex, false);
    int failedGroups = 0;
    drive::ParameterSetArrival inBlock;
    protocol::forEachValueGroup(block, hex, 2, [&](int code, const protocol::ValueGroup& group) {
        if (group.ok == 0) {
            ++failedGroups;
            return;
        }
        form.Drive.takeParameterReply(code);
        inBlock.take(code);
    });
    const bool whole = failedGroups == 0 && inBlock.complete();
    form.ControlModeRefresh();
    judgeParameterBlock(form, failedGroups);
    if (whole) {
        // A set gathered over several blocks may be written, but only a whole block is kept
        // as the drive's report and backed up: an edit changed in between would pass for
        // the drive's value.
        form.ParameterSetRead();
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
    // An alarm that came on is said with the values of this block.
    recordAlarmLamps(form);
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
