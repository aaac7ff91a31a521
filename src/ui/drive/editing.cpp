// Parameter editing: the three set-point buttons with their range checks, the group write
// buttons, write-all, read-all and the ramp check boxes' change marks. The handlers only
// leave requests and stage counters; the sequencer does the sending.
#include <cstdint>
#include <string>

#include "drive/control_word.h"
#include "drive/parameter_table.h"
#include "form/conversions.h"
#include "form/texts.h"
#include "protocol/command_vocabulary.h"
#include "protocol/stage_tables.h"
#include "ui/drive/field_check.h"
#include "ui/drive/write_all_questions.h"
#include "ui/frm_main.h"

namespace pellam::ui {

namespace {

void reportInputError(TFrmMain& w) {
    w.Services.showMessage(form::texts::InputDataError.in(w.EnglishUi));
}

// The whole number an edit holds; a failure names the field in the error box's detail.
std::int32_t wholeNumber(const form::Edit& edit, const drive::ParameterRow& row) {
    try {
        return form::StrToInt(edit.Text);
    } catch (const form::EConvertError& e) {
        throw form::EConvertError(e.what(), fieldDetail(row));
    }
}

// Converts the set-point's edit (a failure propagates to the error report and requests
// nothing) and requests the action when the value lies in the parameter's range.
void requestInRange(TFrmMain& w, const char* key, std::int32_t action) {
    const drive::ParameterRow& row = *drive::rowForKey(key);
    const std::int32_t value = wholeNumber(w.control<form::Edit>(row.control), row);
    if (!row.range.contains(value)) {
        reportInputError(w);
        return;
    }
    w.Sequencer.RequestedAction = action;
}

} // namespace

// Starts a group write once every field it sends holds a number within its range.
void startGroupWrite(TFrmMain& w, const protocol::StageTable& group) {
    if (!fieldsValidFor(w, {&group})) {
        return;
    }
    w.Sequencer.start(group.sequence);
    w.ProgressBar1.Position = 0;
}

void TFrmMain::LocationSetButtonClick() {
    requestInRange(*this, "Pos_Set", protocol::RequestPositionSet);
}

// The label under the edit says -5000~5000; the drive takes up to 5500 rpm.
void TFrmMain::SpeedSetButtonClick() {
    requestInRange(*this, "Speed_Set", protocol::RequestSpeedSet);
}

void TFrmMain::Button3Click() {
    requestInRange(*this, "Iq_Set", protocol::RequestTorqueSet);
}

void TFrmMain::Button1Click() {
    startGroupWrite(*this, protocol::positionGroup());
}

void TFrmMain::Button4Click() {
    // The torque-reached level must lie between 0 and the current limit.
    const std::int32_t torqueReached = form::StrToInt(T_ReEdit.Text);
    const std::int32_t currentLimit = form::StrToInt(ILimitEdit.Text);
    if (torqueReached > currentLimit || torqueReached < 0) {
        reportInputError(*this);
        return;
    }
    startGroupWrite(*this, protocol::speedGroup());
}

void TFrmMain::Button6Click() {
    startGroupWrite(*this, protocol::currentGroup());
}

void TFrmMain::Button11Click() {
    startGroupWrite(*this, protocol::generalGroup());
}

namespace {

// Write-all may go: the window holds a whole set and every field it sends is a number in its
// range (each refusal says why).
bool writeAllMayStart(TFrmMain& w) {
    // Never a set that was not read: unfilled edits would write their zeros.
    if (!w.Drive.ParameterSetKnown) {
        w.Services.showMessage(form::texts::ParametersNotRead.in(w.EnglishUi));
        return false;
    }
    // Every field of the five groups is looked at before the first frame.
    return fieldsValidFor(w, {&protocol::positionGroup(), &protocol::speedGroup(),
                              &protocol::currentGroup(), &protocol::generalGroup(),
                              &protocol::factoryGroup()});
}

void startWriteAll(TFrmMain& w) {
    // A group write under way is abandoned; both ramp bits go out with the control word.
    w.Sequencer.WriteAllStage = 1;
    w.Sequencer.stopGroupWrites();
    w.Sequencer.SlopeChanged = static_cast<std::uint16_t>(
        w.Sequencer.SlopeChanged | drive::ConSpeedRamp | drive::ConPositionRamp);
    w.ProgressBar1.Position = 0;
}

} // namespace

void TFrmMain::WriteSwitchClick() {
    if (!writeAllMayStart(*this)) {
        return;
    }
    const std::string question = writeAllQuestion(*this);
    if (question.empty()) {
        startWriteAll(*this);
        return;
    }
    // The person answers later: by then the edits may have changed, so they are looked at
    // again.
    Services.askToConfirm(question, [this] {
        if (writeAllMayStart(*this)) {
            startWriteAll(*this);
        }
    });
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
