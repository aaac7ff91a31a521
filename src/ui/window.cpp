// Start-up defaults of the main window, exit, About, window pinning and the traffic
// counter displays.
#include <string>

#include "form/texts.h"
#include "transport/line_timing.h"
#include "ui/frm_main.h"

namespace pellam::ui {

namespace {

// Each chart series starts with 251 points, labelled by index from "0" to "250".
constexpr int ChartPoints = 251;

// Replaces the series' points with ChartPoints zero-valued points in one colour. Reserving first
// keeps the vector from growing again during the loop.
void fillSeries(form::ChartSeries& series, form::TColor colour) {
    series.Points.clear();
    series.Points.reserve(ChartPoints);
    for (int i = 0; i < ChartPoints; ++i) {
        series.Points.push_back(form::ChartPoint{0.0, std::to_string(i), colour});
    }
}

} // namespace

// Sets up the window as it is at start-up. The line settings go to Comm1 before any open, and the
// port name is whatever ComboBox1 shows after the device list is filled.
void TFrmMain::FormCreate() {
    MinHeight = 444;
    MinWidth = 627;
    EnglishUi = false;

    Held.EncoderN = 0;
    EncoderN1RadioButton.setChecked(false);
    EncoderN2RadioButton.setChecked(true);

    // The edits keep their initial "Rx:0" / "Tx:0".
    RxCount = 0;
    TxCount = 0;

    ListSerialPorts(ComboBox1.Items);
    // With no devices listed, the index is -1 and no entry is selected.
    ComboBox1.ItemIndex = ComboBox1.Items.empty() ? -1 : 0;
    Comm1.setCommName(ComboBox1.text());

    Comm1.setBaudRate(transport::LineBitsPerSecond);
    Comm1.setParity(transport::TParity::None);
    Comm1.setByteSize(transport::TByteSize::_8);
    Comm1.setStopBits(transport::TStopBits::_1);
    Comm1.setInx_XonXoffFlow(false);
    Comm1.setOutx_XonXoffFlow(false);

    ControlComboBox.Items = form::listEntriesAtStart(ControlComboBox.name());
    ControlComboBox.ItemIndex = 0;
    ControlModeComboBox.Items = form::listEntriesAtStart(ControlModeComboBox.name());
    ControlModeComboBox.ItemIndex = 0;
    // The two channel lists differ only in their last entry. ItemIndex 4 selects "PREF" here, and
    // 5 selects "PFDB" below.
    CH1ComboBox.Items = {"Iu", "Iv", "IqREF", "IqFDB", "PREF", "PFDB", "VREF", "VFDB", "Analog"};
    CH1ComboBox.ItemIndex = 4;
    CH2ComboBox.Items = {"Iu", "Iv", "IqREF", "IqFDB", "PREF", "PFDB", "VREF", "VFDB", "ActPos"};
    CH2ComboBox.ItemIndex = 5;
    RatedVoltageComboBox.Items = {"1、DC 24~80V", "2、AC 220V  ", "3、AC 380V  "};
    RatedVoltageComboBox.ItemIndex = 0;

    FactoryGroupBox.Enabled = false;

    // The status area starts in its failing, OFF state, with the alarm lamps' hints filled in.
    StatusLabel.Caption = form::texts::StatusFail.in(EnglishUi);
    StatusONImage.Visible = false;
    StatusOFFImage.Visible = true;
    ShowAlarmLampHints();

    Sequencer.stopGroupWrites();

    Chart1.Title = "Oscilloscope";
    Chart1.BottomAxisTitle = form::texts::ChartBottomAxisTitle.in(EnglishUi);
    Chart1.Series1.Title = "CH1";
    Chart1.Series1.Color = form::clRed;
    Chart1.Series1.OnRightAxis = false;
    Chart1.Series2.Title = "CH2";
    Chart1.Series2.Color = form::clGreen;
    Chart1.Series2.OnRightAxis = true;
    fillSeries(Chart1.Series1, form::clRed);
    fillSeries(Chart1.Series2, form::clGreen);
    // Revision is bumped once, after both series are refilled, so the refill counts as one change.
    ++Chart1.Revision;
    fillChartMenu();

    CH1_AutRadioButton.setChecked(true);
    Chart1.LeftAxis.Automatic = true;
    CH2_AutRadioButton.setChecked(true);
    Chart1.RightAxis.Automatic = true;
}

// ProgramExit runs first because it logs only while the port is still open. Closing the port
// before it would leave the exit unrecorded. After that, the shell is asked to close the window.
void TFrmMain::BitBtn1Click() {
    ProgramExit();
    Comm1.ClosePort();
    CloseRequested = true;
}

void TFrmMain::ProgramExit() {
    // The port closes with the program: the log says so, since the program will not.
    if (Comm1.isOpen()) {
        recordEvent(RecordKind::PortClosed, Comm1.CommName() + " (exit)");
    }
}

// The menu's exit takes the same path as the exit button.
void TFrmMain::N6Click() {
    BitBtn1Click();
}

void TFrmMain::N8Click() {
    About.show();
}

void TFrmMain::SpeedButton1Click() {
    // The shell keeps the window above the others while StayOnTop is set; the glyph shows
    // the state, so the button itself never stays pressed.
    StayOnTop = !StayOnTop;
    // Glyph 1 shows the window pinned, and glyph 0 unpinned.
    SpeedButton1.GlyphIndex = StayOnTop ? 1 : 0;
    SpeedButton1.Down = false;
}

// Both traffic counters go back to zero, and their edits are rewritten as "Rx:0" and "Tx:0".
void TFrmMain::Button5Click() {
    RxCount = 0;
    TxCount = 0;
    ShowRxCount();
    ShowTxCount();
}

void TFrmMain::ShowRxCount() {
    edRx.Text = "Rx:" + std::to_string(RxCount);
}

void TFrmMain::ShowTxCount() {
    edTx.Text = "Tx:" + std::to_string(TxCount);
}

// The message is kept in both languages, while the label shows only the current one. The hint
// repeats the caption, so text the label cuts off can still be read.
void TFrmMain::ShowStatusMessage(const form::Message& message) {
    StatusMessage = message;
    StatusMessageLabel.Caption = message.in(EnglishUi);
    StatusMessageLabel.Hint = StatusMessageLabel.Caption;
}

} // namespace pellam::ui
