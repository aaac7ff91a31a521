/*
 * Handlers call these hooks, and the hooks turn what they see into the commissioning record. A
 * sent frame is remembered, and a four-byte parameter write is held as pending. A reply, or a
 * fault after three seconds, settles that pending write. Acknowledgements, read-all blocks,
 * captures and lamp changes become log lines, parameter changes and kept trace pictures for the
 * session report. LastReport holds the drive's last value for each write code and ties these
 * together: reads fill it, confirmed writes overwrite it, and noteChanges, writeText and
 * driveValue read it. Every event goes through recordEvent, which also surfaces a failure reported
 * by the log's sink.
 */
#include "ui/commissioning_record.h"

#include <algorithm>
#include <cstdio>
#include <exception>

#include "drive/alarm_notice.h"
#include "drive/control_word.h"
#include "drive/parameter_table.h"
#include "drive/scaling.h"
#include "form/texts.h"
#include "protocol/command_vocabulary.h"
#include "protocol/frame_codec.h"
#include "ui/frm_main.h"

namespace pellam::ui {
namespace {

// The alarm lamps by their lit image, with their status bit and the name the log gives them
// (both captions).
struct AlarmName {
    // Pointer to the lamp's image on the main window; recordAlarmLamps compares its Visible flag
    // with the lamp's bit in LampsLit.
    form::Image TFrmMain::*lit;
    std::uint16_t bit;
    const char* name;
};

// A row's position is its lamp's bit in LampsLit: row i is bit 1 << i, so these six rows fit in
// the uint8_t.
constexpr std::array<AlarmName, 6> AlarmNames{{
    {&TFrmMain::OvervoltageImage, drive::StatusOvervoltage, "过压/OverV"},
    {&TFrmMain::OvercurrentImage, drive::StatusOvercurrent, "过流/OverI"},
    {&TFrmMain::OvertemperatureImage, drive::StatusOvertemperature, "过温/OverT"},
    {&TFrmMain::UndervoltageImage, drive::StatusUndervoltage, "欠压/UnderV"},
    {&TFrmMain::OverloadImage, drive::StatusOverload, "过载/OverL"},
    {&TFrmMain::EncoderfaultImage, drive::StatusEncoderFault, "编码器故障/Encoder"},
}};

// The live values an alarm's rise is logged with: the edit, its caption's label and its
// unit's label ("" for none).
struct LiveShown {
    form::Edit TFrmMain::*edit;
    const char* caption;
    const char* unit;
};

// caption and unit are control names, looked up as labels at run time rather than used as text. An
// empty unit name skips the lookup.
constexpr LiveShown kLiveShown[] = {
    {&TFrmMain::VoltageEdit, "Label4", "VoltageUnitLabel"},
    {&TFrmMain::CurrentEdit, "Label5", "CurrentUnitLabel"},
    {&TFrmMain::TemperatureEdit, "Label6", "TemperatureUnitLabel"},
    {&TFrmMain::Vfb_tempEdit, "Label7", "SpeedUnitLabel"},
    {&TFrmMain::PrefEdit, "Label22", ""},
    {&TFrmMain::PfdbEdit, "Label24", ""},
    {&TFrmMain::AnalogEdit, "Label26", ""},
};

// A caption without its colon and the blanks around it ("母线电压：" is "母线电压").
std::string bareCaption(std::string text) {
    // Each suffix is stripped repeatedly before the next is tried. For example, "Speed :" loses
    // ":" on the second pass and the blank on the third, leaving "Speed".
    for (const std::string colon : {"：", ":", " "}) {
        while (text.size() >= colon.size() &&
               text.compare(text.size() - colon.size(), colon.size(), colon) == 0) {
            text.erase(text.size() - colon.size());
        }
    }
    // Only leading blanks are removed here; the loop above handles the trailing colon and blanks.
    while (!text.empty() && text.front() == ' ') {
        text.erase(text.begin());
    }
    return text;
}

// "母线电压 310 V DC, 输出电流 1.23 A, ..." as the window shows them now.
std::string liveValuesText(const TFrmMain& form) {
    std::string text;
    for (const LiveShown& value : kLiveShown) {
        const std::string unit =
            value.unit[0] != '\0' ? form.control<form::Label>(value.unit).Caption : "";
        text += (text.empty() ? "" : ", ") +
                bareCaption(form.control<form::Label>(value.caption).Caption) + " " +
                (form.*value.edit).Text + (unit.empty() ? "" : " ") + unit;
    }
    return text;
}

// The newest capture is the last one before the trip: the report keeps it however many
// captures follow.
void keepTraceBeforeTrip(CommissioningRecord& r) {
    // Only the newest trace is marked. keepTracePicture's eviction passes over marked traces, so
    // this one stays in the report.
    if (!r.Traces.empty()) {
        r.Traces.back().beforeAlarm = true;
    }
}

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
    // "?" stands for a code the drive has not reported yet. A result reads like "KpV 120 -> 150
    // confirmed".
    const auto& old = r.LastReport[w.code];
    return parameterName(w.code) + " " + (old ? std::to_string(*old) : std::string("?")) + " -> " +
           std::to_string(w.value) + (confirmed ? " confirmed" : " not confirmed");
}

// Where the drive's last word on a row is kept: under the write code its reply code answers.
std::size_t reportIndex(const drive::ParameterRow& row) {
    // Reply codes sit 128 above their write codes, matching takeParameterReport's code - 128. For
    // example, reply code 130 is kept at index 2, and a row with no reply code uses its write
    // code.
    return row.replyCode != 0 ? static_cast<std::size_t>(row.replyCode - 128) : row.writeCode;
}

// Each parameter of the set that a write changed (or tried to), for the session report,
// in the window's units; a write of the value the drive already held changes nothing.
void noteChanges(TFrmMain& form, const CommissioningRecord::PendingWrite& w, bool confirmed) {
    CommissioningRecord& r = form.Record;
    const auto& old = r.LastReport[w.code];
    // Rows with an empty key belong to no named parameter and are skipped, as in parameterName.
    for (const drive::ParameterRow* row : drive::rowsForWriteCode(w.code)) {
        if (row->key[0] == '\0') {
            continue;
        }
        std::optional<std::string> before;
        if (old) {
            before = shownRegisterValue(form, *row, *old);
        }
        std::string after = shownRegisterValue(form, *row, w.value);
        // Both values are compared as the window shows them, so two register values that display
        // alike count as no change. With no earlier report, before stays empty and never equals
        // after, so the change is always kept.
        if (before == after) {
            continue;
        }
        r.Changes.push_back(
            {r.Log.now(), row->key, std::move(before), std::move(after), confirmed});
        // Past ParameterChangesKept entries, the oldest change is dropped, one per new entry.
        if (r.Changes.size() > ParameterChangesKept) {
            r.Changes.pop_front();
        }
    }
}

// The trace just plotted, as the chart draws it, for the session report. A chart that
// cannot be drawn (no window) leaves the capture listed without its picture.
void keepTracePicture(TFrmMain& form) {
    CommissioningRecord& r = form.Record;
    char period[32];
    // %g prints the period without trailing zeros, e.g. 62.5 becomes "62.5".
    std::snprintf(period, sizeof period, "%g", form.Scope.SamplePeriodUs);
    record::ReportTrace trace{r.Log.now(),
                              "CH1 " + form.CH1ComboBox.text() + ", CH2 " +
                                  form.CH2ComboBox.text() + ", " + period + " µs/sample",
                              {}};
    // If the chart cannot be drawn and any std::exception is thrown, the trace is still listed and
    // counted, just with an empty picture.
    try {
        trace.png = form.Services.chartPicture(form.Chart1.name(), PictureFormat::Png);
    } catch (const std::exception&) {
        trace.png.clear();
    }
    r.Traces.push_back(std::move(trace));
    // TracesTaken counts every capture, including those whose pictures were later evicted.
    ++r.TracesTaken;
    if (r.Traces.size() > TracePicturesKept) {
        // The oldest goes, unless it is the last one before a trip and a newer one is not.
        auto oldest = std::find_if(r.Traces.begin(), r.Traces.end(),
                                   [](const record::ReportTrace& t) { return !t.beforeAlarm; });
        r.Traces.erase(oldest != r.Traces.end() ? oldest : r.Traces.begin());
    }
}

// A read-all reply: each group that passed its check is the drive's report of that value.
void takeParameterReport(TFrmMain& form, const std::string& block) {
    int good = 0;
    int bad = 0;
    protocol::forEachValueGroup(
        block, protocol::BytesToHexText(block), 2,
        [&](int code, const protocol::ValueGroup& group) {
            // A group whose check failed is counted but its value is not stored, so LastReport
            // keeps the older value for that code.
            if (group.ok == 0) {
                ++bad;
                return;
            }
            ++good;
            // Codes below 128 count as good but have no slot to store into.
            if (code >= 128) {
                form.Record.LastReport[static_cast<std::size_t>(code - 128)] = group.value;
            }
        });
    // Logs, for example, "38 values complete" or "36 values, 2 failed their check".
    form.recordEvent(
        RecordKind::ParametersRead,
        std::to_string(good) + " values" +
            (bad == 0 ? " complete" : ", " + std::to_string(bad) + " failed their check"));
}

} // namespace

std::string shownRegisterValue(const TFrmMain& form, const drive::ParameterRow& row,
                               std::int16_t value) {
    using drive::Scaling;
    switch (row.scaling) {
    case Scaling::SpeedRounded:
        return std::to_string(drive::registerToRpmRounded(value));
    case Scaling::SpeedTruncated:
        return std::to_string(drive::registerToRpmTruncated(value));
    case Scaling::Percent:
        return std::to_string(drive::registerToPercent(value));
    case Scaling::RampHigh:
    case Scaling::RampHighMasked:
        return std::to_string(drive::rampHighByte(value));
    case Scaling::RampLow:
    case Scaling::RampLowMasked:
        return std::to_string(drive::rampLowByte(value));
    case Scaling::Gear:
        return std::to_string(drive::gearFromRegister(value));
    case Scaling::RatedCurrent:
        return drive::ratedCurrentText(value);
    case Scaling::EncoderOffset: {
        // Degrees through the line count and pole pairs held now, as a read shows them.
        const drive::HeldValues& held = form.Held;
        // Conversion needs both a line count and a pole-pair count. Without them, a nonzero value
        // shows as raw counts, e.g. "12 counts"; zero shows as "0" either way.
        if (value != 0 && held.EncPpr != 0 && held.Enc_Poles != 0) {
            return std::to_string(
                drive::encoderCountsToDegrees(value, held.EncPpr, held.Enc_Poles));
        }
        return value == 0 ? std::string("0") : std::to_string(value) + " counts";
    }
    case Scaling::ControlWord:
    case Scaling::EnableWord:
        // The cast to uint16_t makes a word with bit 15 set show as 32768, not -32768.
        return std::to_string(static_cast<std::uint16_t>(value));
    case Scaling::PulseMode:
        return value != 0 ? "1" : "0";
    case Scaling::RatedVoltage:
        // Register value 1 shows list index 2. Any other value shows 0 on a Series800 drive and 1
        // otherwise.
        return std::to_string(value == 1 ? 2 : (form.Drive.isSeries800() ? 0 : 1));
    default:
        return std::to_string(value);
    }
}

std::optional<std::string> driveValue(const TFrmMain& form, const drive::ParameterRow& row) {
    const auto& reported = form.Record.LastReport[reportIndex(row)];
    if (!reported) {
        return std::nullopt;
    }
    return shownRegisterValue(form, row, *reported);
}

std::string parameterName(int writeCode) {
    std::string name;
    for (const drive::ParameterRow* row : drive::rowsForWriteCode(writeCode)) {
        if (row->key[0] == '\0') {
            continue;
        }
        // A write code that sets several parameters joins their keys with "/", e.g.
        // "PosAcc/PosDec".
        name += (name.empty() ? "" : "/") + std::string(row->key);
    }
    return name;
}

// The event is logged before the failure check. Once WriteFailureShown is set, takeFailure is no
// longer called and no further notice is shown.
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
    // Both lamps share one hint, so whichever lamp is visible shows the statistics.
    form.StatusONImage.Hint = record::linkStatisticsText(form.Record.Link, form.EnglishUi);
    form.StatusOFFImage.Hint = form.StatusONImage.Hint;
}

} // namespace

void recordPortOpened(TFrmMain& form, RecordKind kind) {
    CommissioningRecord& r = form.Record;
    // The pending write and awaiting flag are reset along with the statistics, so a reply to a
    // frame sent before the reopen cannot confirm anything.
    r.Link.reset();
    r.Write.reset();
    r.AwaitingReply = false;
    form.recordEvent(kind, form.Comm1.CommName());
}

void recordFrameSent(TFrmMain& form, const std::string& frame) {
    CommissioningRecord& r = form.Record;
    // Sending the same frame again while its reply is still awaited counts as a resend. A resend
    // does not replace the pending write.
    const bool resend = r.AwaitingReply && frame == r.LastFrame;
    r.Link.frameSent(resend, r.SteadyNow());
    r.LastFrame = frame;
    r.AwaitingReply = true;
    // Only four-byte frames can be parameter writes. Byte 0 is the code and bytes 1–2 are the
    // value, high byte first: 0x01 0x2C gives 300. A code that names no parameter leaves any
    // pending write untouched.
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
    // An unrecognised reply is counted as such and leaves AwaitingReply set, so a repeat of the
    // last frame still counts as a resend.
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
            noteChanges(form, *r.Write, true);
            // The next write to this code then reports this value as its "before".
            r.LastReport[r.Write->code] = r.Write->value; // the drive now holds it
            r.Write.reset();
        }
        break;
    case protocol::ReplyKind::VersionReply:
        // The version text is read from the window's edit as it stands when this hook runs, not
        // from the block.
        r.DriveVersionText = form.versionEdit.Text;
        form.recordEvent(RecordKind::DriveVersion, form.versionEdit.Text);
        break;
    case protocol::ReplyKind::ParameterBlock:
        takeParameterReport(form, block);
        break;
    case protocol::ReplyKind::ScopeBlock:
        keepTracePicture(form);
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
        // ItemIndex 1 is logged as external; any other index is logged as PC.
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
    // An unanswered write is logged and noted as not confirmed. LastReport is not updated, so the
    // drive's earlier value remains the reference.
    std::string text =
        "command " + std::to_string(form.Sequencer.ActiveCommand) + " unanswered for 3 s";
    if (r.Write) {
        form.recordEvent(RecordKind::ParameterWritten, writeText(r, *r.Write, false));
        noteChanges(form, *r.Write, false);
        r.Write.reset();
    }
    form.recordEvent(RecordKind::CommFault, std::move(text));
}

void recordAlarmLamps(TFrmMain& form) {
    CommissioningRecord& r = form.Record;
    const auto now = r.Log.now();
    for (std::size_t i = 0; i < AlarmNames.size(); ++i) {
        // Only lamps whose visibility differs from their LampsLit bit are handled, and XOR flips
        // that bit, so each on or off edge is logged once.
        const auto bit = static_cast<std::uint8_t>(1u << i);
        const bool lit = (form.*AlarmNames[i].lit).Visible;
        if (lit == ((r.LampsLit & bit) != 0)) {
            continue;
        }
        r.LampsLit = static_cast<std::uint8_t>(r.LampsLit ^ bit);
        if (lit) {
            r.Alarms.raise(AlarmNames[i].name, now);
            form.recordEvent(RecordKind::AlarmRaised,
                             std::string(AlarmNames[i].name) + ", " +
                                 form::texts::AlarmLiveValues.in(form.EnglishUi) +
                                 liveValuesText(form));
            // The trace is marked before the notice is shown, so the capture preceding the trip is
            // already protected from eviction.
            keepTraceBeforeTrip(r);
            // Said in a message that leaves the window usable; the lamp alone is easily
            // missed.
            form.Services.showNotice(drive::alarmNotice(AlarmNames[i].bit).in(form.EnglishUi),
                                     drive::alarmFullEntry(AlarmNames[i].bit).in(form.EnglishUi));
        } else {
            r.Alarms.clear(AlarmNames[i].name, now);
            form.recordEvent(RecordKind::AlarmCleared, AlarmNames[i].name);
        }
    }
}

void recordCapture(TFrmMain& form) {
    // Logs the channel selections and the cycle as the window's controls show them.
    form.recordEvent(RecordKind::Capture, "CH1 " + form.CH1ComboBox.text() + ", CH2 " +
                                              form.CH2ComboBox.text() + ", cycle " +
                                              form.CycleEdit.Text);
}

void recordStepTest(TFrmMain& form) {
    // Amplitude and time are taken as the edits' text, in whatever units the person typed.
    form.recordEvent(RecordKind::StepTest, "amplitude " + form.DataEdit.Text + ", time " +
                                               form.TimeEdit.Text + ", mode " +
                                               std::to_string(form.ControlMode));
}

} // namespace pellam::ui
