// Parameter editing: the three set-point buttons with their range checks, the group write
// buttons, write-all, read-all and the ramp check boxes' change marks. The handlers only
// leave requests and stage counters; the sequencer does the sending.
#include <cstdint>

#include "drive/control_word.h"
#include "form/conversions.h"
#include "protocol/command_vocabulary.h"
#include "ui/frm_main.h"
#include "form/texts.h"

namespace pellam::ui {

namespace {

void reportInputError(TFrmMain& w) {
    w.Services.showMessage(form::texts::InputDataError.in(w.EnglishUi));
}

// Converts the edit (a failure propagates to the error report and requests nothing) and
// requests the action when the value lies in [low, high].
void requestInRange(TFrmMain& w, const form::Edit& edit, std::int32_t low, std::int32_t high,
                    std::int32_t action) {
    const std::int32_t value = form::StrToInt(edit.Text);
    if (value < low || value > high) {
        reportInputError(w);
        return;
    }
    w.Sequencer.RequestedAction = action;
}

void startGroupWrite(TFrmMain& w, protocol::Sequence group) {
    w.Sequencer.start(group);
    w.ProgressBar1.Position = 0;
}

} // namespace

void TFrmMain::LocationSetButtonClick() {
    requestInRange(*this, Pos_SetEdit, -32767, 32767, protocol::RequestPositionSet);
}

// The label under the edit says -5000~5000; the drive takes up to 5500 rpm.
void TFrmMain::SpeedSetButtonClick() {
    requestInRange(*this, Speed_SetEdit, -5500, 5500, protocol::RequestSpeedSet);
}

void TFrmMain::Button3Click() {
    requestInRange(*this, Iq_SetEdit, -300, 300, protocol::RequestTorqueSet);
}

void TFrmMain::Button1Click() {
    startGroupWrite(*this, protocol::Sequence::PositionGroup);
}

void TFrmMain::Button4Click() {
    // The torque-reached level must lie between 0 and the current limit.
    const std::int32_t torqueReached = form::StrToInt(T_ReEdit.Text);
    const std::int32_t currentLimit = form::StrToInt(ILimitEdit.Text);
    if (torqueReached > currentLimit || torqueReached < 0) {
        reportInputError(*this);
        return;
    }
    startGroupWrite(*this, protocol::Sequence::SpeedGroup);
}

void TFrmMain::Button6Click() {
    startGroupWrite(*this, protocol::Sequence::CurrentGroup);
}

void TFrmMain::Button11Click() {
    startGroupWrite(*this, protocol::Sequence::GeneralGroup);
}

void TFrmMain::WriteSwitchClick() {
    // A group write under way is abandoned; both ramp bits go out with the control word.
    Sequencer.WriteAllStage = 1;
    Sequencer.PositionGroupWrite = 0;
    Sequencer.SpeedGroupWrite = 0;
    Sequencer.CurrentGroupWrite = 0;
    Sequencer.FactoryGroupWrite = 0;
    Sequencer.GeneralGroupWrite = 0;
    Sequencer.SlopeChanged = static_cast<std::uint16_t>(
        Sequencer.SlopeChanged | drive::ConSpeedRamp | drive::ConPositionRamp);
    ProgressBar1.Position = 0;
}

void TFrmMain::ReadSwitchClick() {
    Sequencer.RequestedAction = protocol::RequestReadAll;
}

// A click marks the control word as changed whichever way it turns the box; only the
// group writes clear the marks.
void TFrmMain::Pos_Slope_ONCheckBoxClick() {
    Sequencer.SlopeChanged =
        static_cast<std::uint16_t>(Sequencer.SlopeChanged | drive::ConPositionRamp);
}

void TFrmMain::Spd_Slope_ONCheckBoxClick() {
    Sequencer.SlopeChanged =
        static_cast<std::uint16_t>(Sequencer.SlopeChanged | drive::ConSpeedRamp);
}

} // namespace pellam::ui
