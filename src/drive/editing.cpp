// Parameter editing: the three set-point buttons with their range checks, the group write
// buttons, write-all, read-all and the ramp check boxes' change marks. The handlers only
// leave requests and stage counters; the sequencer does the sending.
#include <cstdint>

#include "form/conversions.h"
#include "ui/frm_main.h"
#include "ui/texts.h"

namespace pellam::ui {

namespace {

constexpr std::uint16_t PositionRampMark = 0x40;
constexpr std::uint16_t SpeedRampMark = 0x80;

void reportInputError(TFrmMain& w) {
    w.Services.showMessage(texts::InputDataError.in(w.EnglishUi));
}

// Converts the edit (a failure propagates to the error report and requests nothing) and
// requests the action when the value lies in [low, high].
void requestInRange(TFrmMain& w, const form::Edit& edit, std::int32_t low, std::int32_t high,
                    std::int32_t action) {
    const std::int32_t value = StrToInt(edit.Text);
    if (value < low || value > high) {
        reportInputError(w);
        return;
    }
    w.RequestedAction = action;
}

void startGroupWrite(TFrmMain& w, std::int32_t& counter) {
    counter = 1;
    w.ResendTicks = 0;
    w.ProgressBar1.Position = 0;
}

} // namespace

void TFrmMain::LocationSetButtonClick() {
    requestInRange(*this, Pos_SetEdit, -32767, 32767, 7);
}

// The label under the edit says -5000~5000; the drive takes up to 5500 rpm.
void TFrmMain::SpeedSetButtonClick() {
    requestInRange(*this, Speed_SetEdit, -5500, 5500, 8);
}

void TFrmMain::Button3Click() {
    requestInRange(*this, Iq_SetEdit, -300, 300, 9);
}

void TFrmMain::Button1Click() {
    startGroupWrite(*this, PositionGroupWrite);
}

void TFrmMain::Button4Click() {
    // The torque-reached level must lie between 0 and the current limit.
    const std::int32_t torqueReached = StrToInt(T_ReEdit.Text);
    const std::int32_t currentLimit = StrToInt(ILimitEdit.Text);
    if (torqueReached > currentLimit || torqueReached < 0) {
        reportInputError(*this);
        return;
    }
    startGroupWrite(*this, SpeedGroupWrite);
}

void TFrmMain::Button6Click() {
    startGroupWrite(*this, CurrentGroupWrite);
}

void TFrmMain::Button11Click() {
    startGroupWrite(*this, GeneralGroupWrite);
}

void TFrmMain::WriteSwitchClick() {
    // A group write under way is abandoned; both ramp bits go out with the control word.
    WriteAllStage = 1;
    PositionGroupWrite = 0;
    SpeedGroupWrite = 0;
    CurrentGroupWrite = 0;
    FactoryGroupWrite = 0;
    GeneralGroupWrite = 0;
    SlopeChanged = static_cast<std::uint16_t>(SlopeChanged | SpeedRampMark | PositionRampMark);
    ProgressBar1.Position = 0;
}

void TFrmMain::ReadSwitchClick() {
    RequestedAction = 10;
}

// A click marks the control word as changed whichever way it turns the box; only the
// group writes clear the marks.
void TFrmMain::Pos_Slope_ONCheckBoxClick() {
    SlopeChanged = static_cast<std::uint16_t>(SlopeChanged | PositionRampMark);
}

void TFrmMain::Spd_Slope_ONCheckBoxClick() {
    SlopeChanged = static_cast<std::uint16_t>(SlopeChanged | SpeedRampMark);
}

} // namespace pellam::ui
