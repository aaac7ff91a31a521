// Port selection and connection: the port list, the open/close toggle with its timers and
// indicators, the status line, the one exit for outgoing frames and the status poll
// scheduler.
#include <optional>
#include <string>

#include "form/errors.h"
#include "form/texts.h"
#include "protocol/command_vocabulary.h"
#include "transport/line_events.h"
#include "transport/line_timing.h"
#include "ui/frm_main.h"
#include "ui/protocol/write_report.h"
#include "ui/traffic_counter.h"

namespace pellam::ui {

namespace {

const char* closedCaption(bool english) {
    return form::texts::OpenPortCaption.in(english);
}
const char* openCaption(bool english) {
    return form::texts::ClosePortCaption.in(english);
}

// Opens the port as the port button does: the toggle's caption, the list, the indicators, a
// fresh start of the sequencer with the version request, both timers. A failure leaves
// every control as it was. A watch for a device that went away ends. The log names it as
// `kind` (opened by the person, or reconnected on its own).
void openPort(TFrmMain& w, RecordKind kind) {
    w.Comm1.ClosePort();
    w.Comm1.OpenPort();
    w.InSwitch.Caption = openCaption(w.EnglishUi);
    w.ComboBox1.Enabled = false;
    w.Image1Off.Visible = false;
    w.Image1On.Visible = true;
    // A click made while the port was closed is not run now: the drive would act on a
    // command the person no longer expects. A capture that was waiting is gone too.
    w.Sequencer.clearPending();
    w.Drive.portOpened();
    w.Comm1.setReadIntervalTimeout(transport::ReplyPauseMs);
    w.Sequencer.ActiveCommand = protocol::CmdReadVersion;
    w.ProgressBar1.Position = 0;
    w.Timer1.Interval = transport::SequencerTickMs;
    w.Timer1.Enabled = true;
    w.Timer2.Interval = transport::StatusPollMs;
    w.Timer2.Enabled = true;
    w.WatchedPort = w.Reconnect.identify(w.Comm1.CommName());
    w.Reconnect.stop();
    w.Timer3.Enabled = false;
    w.BackupFailureShown = false;
    w.DriftChecked = false;
    w.LastVisitDrift.reset();
    // The notice of a device that went away ends with the port open again.
    if (w.StatusMessage.english == form::texts::DeviceDisconnected.english) {
        w.ShowStatusMessage({});
    }
    recordPortOpened(w, kind);
}

// Closes the port as the port button does. A write under way is stopped and says how far it
// got; the rest of the sequencer's pending work stays until the next open, which clears it.
// The log names it as `kind` (closed, or disconnected).
void closePort(TFrmMain& w, RecordKind kind) {
    w.Comm1.ClosePort();
    w.InSwitch.Caption = closedCaption(w.EnglishUi);
    w.ComboBox1.Enabled = true;
    w.Image1On.Visible = false;
    w.Image1Off.Visible = true;
    w.Timer1.Enabled = false;
    w.Timer2.Enabled = false;
    w.StatusLabel.Caption = form::texts::StatusNoConnection.in(w.EnglishUi);
    w.StatusONImage.Visible = false;
    w.StatusOFFImage.Visible = true;
    w.ShowLiveValuesStale(true);
    w.recordEvent(kind, w.Comm1.CommName());
    stopWrites(w, kind == RecordKind::PortDisconnected ? protocol::WriteStop::DeviceDisconnected
                                                       : protocol::WriteStop::PortClosed);
}

} // namespace

void TFrmMain::ListSerialPorts(std::vector<std::string>& list) {
    // The platform source lists the devices already in the order the list shows them.
    list = Services.serialPorts();
}

void TFrmMain::CheckConnectionMenuItemClick() {
    // The check opens the device itself: the window lets go of it first.
    if (Comm1.isOpen()) {
        closePort(*this, RecordKind::PortClosed);
    }
    ConnectionCheckRequested = Comm1.CommName();
}

void TFrmMain::ComboBox1Change() {
    Comm1.setCommName(ComboBox1.text());
}

void TFrmMain::InSwitchClick() {
    // The caption is the connection state: it offers opening while the port is closed.
    if (InSwitch.Caption == closedCaption(EnglishUi)) {
        openPort(*this, RecordKind::PortOpened);
    } else {
        closePort(*this, RecordKind::PortClosed);
    }
    ShowPortStatus();
    ShowUnsentEdits(); // tinted only while connected
}

void TFrmMain::Comm1RequestHangup() {
    if (InSwitch.Caption == closedCaption(EnglishUi)) {
        return;
    }
    closePort(*this, RecordKind::PortDisconnected);
    ShowPortStatus();
    ShowStatusMessage(form::message(form::texts::DeviceDisconnected));
    Reconnect.watch(WatchedPort);
    Timer3.Interval = transport::ReconnectLookMs;
    Timer3.Enabled = true;
}

void TFrmMain::Comm1ReceiveError(std::uint32_t flags) {
    if ((flags & transport::line_error::kInputOverflow) == 0) {
        return;
    }
    ShowStatusMessage(form::message(form::texts::ReceiveOverflow));
    recordEvent(RecordKind::CommFault, "receive queue overflow: the oldest blocks were dropped");
}

void TFrmMain::Timer3Timer() {
    if (!Reconnect.watching()) {
        Timer3.Enabled = false;
        return;
    }
    const std::optional<std::string> path = Reconnect.check();
    if (!path) {
        return;
    }
    Comm1.setCommName(*path);
    try {
        openPort(*this, RecordKind::PortReconnected);
    } catch (const form::Exception&) {
        // Not ready yet (permissions still being set, another program quicker): look again
        // at the next tick; the port button shows the reason if the person presses it.
        Reconnect.watch(WatchedPort);
        return;
    }
    ShowPortStatus();
    ShowStatusMessage(form::message(form::texts::DeviceReconnected));
}

void TFrmMain::ShowPortStatus() {
    if (InSwitch.Caption == openCaption(EnglishUi)) {
        InStatus.Text = " STATUS: " + ComboBox1.text() + " Opened ";
    } else {
        InStatus.Text = " STATUS: COM Port Closed";
    }
}

void TFrmMain::SendToDrive(const std::string& frame) {
    // Frames are three or four bytes; a refused send (port closed) is not counted.
    const auto length = static_cast<std::uint16_t>(frame.size());
    if (Comm1.SendData(reinterpret_cast<const std::uint8_t*>(frame.data()), length)) {
        TxCount = addWrapping(TxCount, length);
        ShowTxCount();
        recordFrameSent(*this, frame);
    }
}

void TFrmMain::Timer2Timer() {
    // Poll the live status only when nothing else wants the line.
    if (Sequencer.lineFreeForPoll()) {
        Sequencer.ActiveCommand = protocol::CmdStatusPoll;
        Sequencer.ResendTicks = 0;
    }
}

} // namespace pellam::ui
