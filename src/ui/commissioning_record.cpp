#include "ui/commissioning_record.h"

#include "drive/parameter_table.h"
#include "form/texts.h"
#include "protocol/command_vocabulary.h"
#include "protocol/frame_codec.h"
#include "ui/frm_main.h"

namespace pellam::ui {
namespace {

// The alarm lamps by their lit image, with the name the log gives them (both captions).
struct AlarmName {
    form::Image TFrmMain::*lit;
    const char* name;
};

constexpr std::array<AlarmName, 6> AlarmNames{{
    {&TFrmMain::OvervoltageImage, "过压/OverV"},
    {&TFrmMain::OvercurrentImage, "过流/OverI"},
    {&TFrmMain::OvertemperatureImage, "过温/OverT"},
    {&TFrmMain::UndervoltageImage, "欠压/UnderV"},
    {&TFrmMain::OverloadImage, "过载/OverL"},
    {&TFrmMain::EncoderfaultImage, "编码器故障/Encoder"},
}};

std::optional<record::ReplyCategory> categoryOf(protocol::ReplyKind kind) {
    using K = protocol::ReplyKind;
    using C = record::ReplyCategory;
    switch (kind) {
    case K::Acknowledgement:
        return C::Acknowledgement;
    case K::ParameterBlock:
        return C::ParameterBlock;
    case K::VersionReply:
        return C::VersionReply;
    case K::StatusBlock:
        return C::StatusBlock;
    case K::ScopeBlock:
        return C::ScopeBlock;
    case K::None:
        break;
    }
    return std::nullopt;
}

std::string writeText(const CommissioningRecord& r, const CommissioningRecord::PendingWrite& w,
                      bool confirmed) {
    const auto& old = r.LastReport[w.code];
    return parameterName(w.code) + " " + (old ? std::to_string(*old) : std::string("?")) + " -> " +
           std::to_string(w.value) + (confirmed ? " confirmed" : " not confirmed");
}

// A read-all reply: each group that passed its check is the drive's report of that value.
void takeParameterReport(TFrmMain& form, const std::string& block) {
    int good = 0;
    int bad = 0;
    protocol::forEachValueGroup(
        block, protocol::BytesToHexText(block), 2,
        [&](int code, const protocol::ValueGroup& group) {
            if (group.ok == 0) {
                ++bad;
                return;
            }
            ++good;
            if (code >= 128) {
                form.Record.LastReport[static_cast<std::size_t>(code - 128)] = group.value;
            }
        });
    form.recordEvent(
        RecordKind::ParametersRead,
        std::to_string(good) + " values" +
            (bad == 0 ? " complete" : ", " + std::to_string(bad) + " failed their check"));
}

} // namespace

std::string parameterName(int writeCode) {
    std::string name;
    for (const drive::ParameterRow* row : drive::rowsForWriteCode(writeCode)) {
        if (row->key[0] == '\0') {
            continue;
        }
        name += (name.empty() ? "" : "/") + std::string(row->key);
    }
    return name;
}

void TFrmMain::recordEvent(RecordKind kind, std::string text) {
    Record.Log.record(kind, std::move(text));
    record::LineSink* sink = Record.Log.sink();
    if (sink == nullptr || Record.WriteFailureShown) {
        return;
    }
    if (const auto failure = sink->takeFailure()) {
        Record.WriteFailureShown = true;
        form::Message notice = form::message(form::texts::LogWriteFailed);
        notice.chinese += *failure;
        notice.english += *failure;
        ShowStatusMessage(notice);
    }
}

void TFrmMain::LogMenuItemClick() {
    LogWindowRequested = true;
}

namespace {

// The status lamp's tool tip follows the link statistics.
void showLinkStatistics(TFrmMain& form) {
    form.StatusONImage.Hint = record::linkStatisticsText(form.Record.Link, form.EnglishUi);
    form.StatusOFFImage.Hint = form.StatusONImage.Hint;
}

} // namespace

void recordPortOpened(TFrmMain& form) {
    CommissioningRecord& r = form.Record;
    r.Link.reset();
    r.Write.reset();
    r.AwaitingReply = false;
    form.recordEvent(RecordKind::PortOpened, form.Comm1.CommName());
}

void recordFrameSent(TFrmMain& form, const std::string& frame) {
    CommissioningRecord& r = form.Record;
    const bool resend = r.AwaitingReply && frame == r.LastFrame;
    r.Link.frameSent(resend, r.SteadyNow());
    r.LastFrame = frame;
    r.AwaitingReply = true;
    if (resend || frame.size() != 4) {
        return;
    }
    const auto code = static_cast<std::uint8_t>(frame[0]);
    if (parameterName(code).empty()) {
        return;
    }
    const auto value = static_cast<std::int16_t>((static_cast<std::uint8_t>(frame[1]) << 8) |
                                                 static_cast<std::uint8_t>(frame[2]));
    r.Write = CommissioningRecord::PendingWrite{code, value};
}

void recordReply(TFrmMain& form, protocol::ReplyKind kind, const std::string& block) {
    CommissioningRecord& r = form.Record;
    const auto category = categoryOf(kind);
    if (!category) {
        r.Link.blockNotRecognised();
        return;
    }
    r.Link.replyReceived(*category, r.SteadyNow());
    showLinkStatistics(form);
    r.AwaitingReply = false;
    switch (kind) {
    case protocol::ReplyKind::Acknowledgement:
        if (r.Write) {
            form.recordEvent(RecordKind::ParameterWritten, writeText(r, *r.Write, true));
            r.LastReport[r.Write->code] = r.Write->value; // the drive now holds it
            r.Write.reset();
        }
        break;
    case protocol::ReplyKind::VersionReply:
        form.recordEvent(RecordKind::DriveVersion, form.versionEdit.Text);
        break;
    case protocol::ReplyKind::ParameterBlock:
        takeParameterReport(form, block);
        break;
    default:
        break;
    }
}

void recordRequestTaken(TFrmMain& form, int request) {
    switch (request) {
    case protocol::RequestRun:
        form.recordEvent(RecordKind::Run, "");
        break;
    case protocol::RequestStop:
        form.recordEvent(RecordKind::Stop, "");
        break;
    case protocol::RequestReset:
        form.recordEvent(RecordKind::Reset, "");
        break;
    case protocol::RequestPositionClear:
        form.recordEvent(RecordKind::PositionClear, "");
        break;
    case protocol::RequestControlSource:
        form.recordEvent(RecordKind::ControlSource,
                         form.ControlComboBox.ItemIndex == 1 ? "external" : "PC");
        break;
    case protocol::RequestControlMode:
        form.recordEvent(RecordKind::ControlMode, "mode " + std::to_string(form.ControlMode));
        break;
    default:
        break;
    }
}

void recordCommunicationFault(TFrmMain& form) {
    CommissioningRecord& r = form.Record;
    r.Link.commandUnanswered();
    showLinkStatistics(form);
    r.AwaitingReply = false;
    std::string text =
        "command " + std::to_string(form.Sequencer.ActiveCommand) + " unanswered for 3 s";
    if (r.Write) {
        form.recordEvent(RecordKind::ParameterWritten, writeText(r, *r.Write, false));
        r.Write.reset();
    }
    form.recordEvent(RecordKind::CommFault, std::move(text));
}

void recordAlarmLamps(TFrmMain& form) {
    CommissioningRecord& r = form.Record;
    const auto now = r.Log.now();
    for (std::size_t i = 0; i < AlarmNames.size(); ++i) {
        const auto bit = static_cast<std::uint8_t>(1u << i);
        const bool lit = (form.*AlarmNames[i].lit).Visible;
        if (lit == ((r.LampsLit & bit) != 0)) {
            continue;
        }
        r.LampsLit = static_cast<std::uint8_t>(r.LampsLit ^ bit);
        if (lit) {
            r.Alarms.raise(AlarmNames[i].name, now);
            form.recordEvent(RecordKind::AlarmRaised, AlarmNames[i].name);
        } else {
            r.Alarms.clear(AlarmNames[i].name, now);
            form.recordEvent(RecordKind::AlarmCleared, AlarmNames[i].name);
        }
    }
}

void recordCapture(TFrmMain& form) {
    form.recordEvent(RecordKind::Capture, "CH1 " + form.CH1ComboBox.text() + ", CH2 " +
                                              form.CH2ComboBox.text() + ", cycle " +
                                              form.CycleEdit.Text);
}

void recordStepTest(TFrmMain& form) {
    form.recordEvent(RecordKind::StepTest, "amplitude " + form.DataEdit.Text + ", time " +
                                               form.TimeEdit.Text + ", mode " +
                                               std::to_string(form.ControlMode));
}

} // namespace pellam::ui
