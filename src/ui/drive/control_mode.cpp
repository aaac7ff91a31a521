// Drive control and control mode: run, stop, position clear and reset requests, the control
// source and control mode buttons, and the refresh that adapts the parameter tab to the
// mode and to the drive's software version.
#include <array>

#include "drive/control_word.h"
#include "protocol/command_vocabulary.h"
#include "ui/frm_main.h"

namespace pellam::ui {

namespace {

// Active loop groups look like the window; inactive ones are greyed and take no input.
void setActive(form::Control& control, bool active) {
    control.Enabled = active;
    control.Color = active ? form::clGradientInactiveCaption : form::clScrollBar;
}

// Which loop groups each control mode uses. The current-loop gains and the general group
// stay usable in every mode.
struct ModeLayout {
    bool positionLoop;    // GroupBox3
    bool positionSet;     // Panel1
    bool positionRamp;    // GroupBox7
    bool positionPicture; // Image2 shown
    bool speedLoop;       // GroupBox4
    bool speedSet;        // Panel3
    bool speedRamp;       // GroupBox10
    bool speedPicture;    // Image6 shown
    bool torqueSet;       // Panel4
};

constexpr std::array<ModeLayout, 7> ModeLayouts{{
    {true, false, false, true, true, false, false, true, false},     // 1 external pulses
    {true, true, true, true, true, false, false, true, false},       // 2 position figures
    {true, false, true, true, true, false, false, true, false},      // 3 position analog
    {false, false, false, false, true, true, true, true, false},     // 4 speed figures
    {false, false, false, false, true, false, true, true, false},    // 5 speed analog
    {false, false, false, false, false, false, false, false, true},  // 6 torque figures
    {false, false, false, false, false, false, false, false, false}, // 7 torque analog
}};

void applyModeLayout(TFrmMain& w, const ModeLayout& layout) {
    setActive(w.GroupBox3, layout.positionLoop);
    setActive(w.Panel1, layout.positionSet);
    setActive(w.GroupBox7, layout.positionRamp);
    w.Image2.Visible = layout.positionPicture;
    setActive(w.GroupBox4, layout.speedLoop);
    setActive(w.Panel3, layout.speedSet);
    setActive(w.GroupBox10, layout.speedRamp);
    w.Image6.Visible = layout.speedPicture;
    setActive(w.Panel4, layout.torqueSet);
}

// Pulse input mode, torque-reached level and encoder type came with drive software 2.03;
// drives from 8.00 on keep the last two as they are.
void applyVersionFeatures(TFrmMain& w) {
    const drive::DriveIdentity& drive = w.Drive;
    if (drive.hasVersion203Features()) {
        w.PosRestSwitch.Enabled = true;
        setActive(w.GroupBox15, true);
        if (!drive.isSeries800()) {
            setActive(w.GroupBox21, true);
            w.EncoderN1RadioButton.Enabled = true;
            w.EncoderN2RadioButton.Enabled = true;
        }
    }
    if (!drive.hasVersion203Features()) {
        w.Pos_Mode0RadioButton.setChecked(true);
        w.Pos_Mode1RadioButton.setChecked(false);
        setActive(w.GroupBox15, false);
        setActive(w.GroupBox21, false);
        w.EncoderN1RadioButton.Enabled = false;
        w.EncoderN2RadioButton.Enabled = false;
        if (!drive.hasPositionClear()) {
            w.PosRestSwitch.Enabled = false;
        }
    }
    w.Label84.Caption = drive.isSeries800() ? "*62.5us" : "*80us";
    w.Label96.Caption = "*80us";
}

// Entry 1 of the list is external control; anything else, no selection included, is the PC.
// The list's choice is what the next Enb_word frame sends; what the window shows as the
// source follows the drive while it is connected (ShowControlSource).
void applyControlSource(TFrmMain& w) {
    const bool external = w.ControlComboBox.ItemIndex == 1;
    w.Held.Enb_word = drive::withBit(w.Held.Enb_word, drive::EnbExternalSource, external);
    w.ShowControlSource();
}

} // namespace

void TFrmMain::RunSwitchClick() {
    Sequencer.RequestedAction = protocol::RequestRun;
}

void TFrmMain::StopSwitchClick() {
    Sequencer.RequestedAction = protocol::RequestStop;
}

void TFrmMain::PosRestSwitchClick() {
    Sequencer.RequestedAction = protocol::RequestPositionClear;
}

void TFrmMain::RestSwitchClick() {
    Sequencer.RequestedAction = protocol::RequestReset;
}

void TFrmMain::ControlChangeButtonClick() {
    // The person commands the drive: shown at once, as it is sent on the next tick.
    const bool external = ControlComboBox.ItemIndex == 1;
    if (Comm1.isOpen()) {
        Drive.ExternalSource = external;
    }
    applyControlSource(*this);
    Sequencer.RequestedAction = protocol::RequestControlSource;
}

void TFrmMain::Button7Click() {
    // No selection gives mode 0, which leaves the control word as it is.
    ControlMode = static_cast<std::int16_t>(ControlModeComboBox.ItemIndex + 1);
    Held.Con_word = drive::withMode(Held.Con_word, ControlMode);
    ControlModeRefresh();
    Sequencer.RequestedAction = protocol::RequestControlMode;
}

void TFrmMain::ControlModeRefresh() {
    if (ControlMode >= 1 && ControlMode <= static_cast<int>(ModeLayouts.size())) {
        applyModeLayout(*this, ModeLayouts[static_cast<std::size_t>(ControlMode - 1)]);
    }
    applyVersionFeatures(*this);
    applyControlSource(*this);
}

void TFrmMain::ShowControlSource() {
    const bool connected = Comm1.isOpen() && Drive.ExternalSource.has_value();
    const bool external = connected ? *Drive.ExternalSource : ControlComboBox.ItemIndex == 1;
    ControlLabel.Caption = drive::controlSourceCaption(external, EnglishUi);
    // Under external control the drive takes run and stop from its own inputs.
    RunSwitch.Enabled = !external;
    StopSwitch.Enabled = !external;
}

} // namespace pellam::ui
