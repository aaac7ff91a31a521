// Port selection and connection: the port list, the open/close toggle with its timers and
// indicators, the status line, the one exit for outgoing frames and the status poll
// scheduler.
#include <string>

#include "form/texts.h"
#include "protocol/command_vocabulary.h"
#include "transport/line_timing.h"
#include "ui/frm_main.h"
#include "ui/traffic_counter.h"

namespace pellam::ui {

namespace {

const char* closedCaption(bool english) {
    return form::texts::OpenPortCaption.in(english);
}
const char* openCaption(bool english) {
    return form::texts::ClosePortCaption.in(english);
}

} // namespace

void TFrmMain::ListSerialPorts(std::vector<std::string>& list) {
    // The platform source lists the devices already in the order the list shows them.
    list = Services.serialPorts();
}

void TFrmMain::ComboBox1Change() {
    Comm1.setCommName(ComboBox1.text());
}

void TFrmMain::InSwitchClick() {
    // The caption is the connection state: it offers opening while the port is closed.
    if (InSwitch.Caption == closedCaption(EnglishUi)) {
        Comm1.ClosePort();
        Comm1.OpenPort(); // a failure leaves every control as it was
        InSwitch.Caption = openCaption(EnglishUi);
        ComboBox1.Enabled = false;
        Image1Off.Visible = false;
        Image1On.Visible = true;
        // A click made while the port was closed is not run now: the drive would act on a
        // command the person no longer expects. A capture that was waiting is gone too.
        Sequencer.clearPending();
        Drive.portOpened();
        Comm1.setReadIntervalTimeout(transport::ReplyPauseMs);
        Sequencer.ActiveCommand = protocol::CmdReadVersion;
        ProgressBar1.Position = 0;
        Timer1.Interval = transport::SequencerTickMs;
        Timer1.Enabled = true;
        Timer2.Interval = transport::StatusPollMs;
        Timer2.Enabled = true;
    } else {
        // The sequencer's pending work stays until the next open, which clears it.
        Comm1.ClosePort();
        InSwitch.Caption = closedCaption(EnglishUi);
        ComboBox1.Enabled = true;
        Image1On.Visible = false;
        Image1Off.Visible = true;
        Timer1.Enabled = false;
        Timer2.Enabled = false;
        StatusLabel.Caption = form::texts::StatusNoConnection.in(EnglishUi);
        StatusONImage.Visible = false;
        StatusOFFImage.Visible = true;
    }
    ShowPortStatus();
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
