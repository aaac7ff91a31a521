// The two value axes of the chart: "Automatic" lets an axis follow the trace, "Fixed" gives
// it the limits of its "Max" and "Min" edits (maximum first). While an axis is fixed, a
// change in one of its edits, typed or stepped with the arrows, sets that limit at once.
//
// The edits' handlers run once the change is in the text, so the axis takes the number the
// edit shows (the arrows step between -32767 and 32767 and then report the change the same
// way).

#include "scope/axis_limits.h"
#include "ui/frm_main.h"

namespace pellam::ui {

void TFrmMain::CH1_AutRadioButtonClick() {
    Chart1.LeftAxis.Automatic = true;
}

void TFrmMain::CH2_AutRadioButtonClick() {
    Chart1.RightAxis.Automatic = true;
}

void TFrmMain::CH1_FixedRadioButtonClick() {
    Chart1.LeftAxis.Automatic = false;
    scope::applyAxisLimits(Chart1.LeftAxis, CH1_MaximamEdit.Text, CH1_MinimamEdit.Text);
}

void TFrmMain::CH2_FixedRadioButtonClick() {
    Chart1.RightAxis.Automatic = false;
    scope::applyAxisLimits(Chart1.RightAxis, CH2_MaximamEdit.Text, CH2_MinimamEdit.Text);
}

void TFrmMain::CH1_MaximamEditKeyPress() {
    if (CH1_FixedRadioButton.checked()) {
        scope::applyAxisMaximum(Chart1.LeftAxis, CH1_MaximamEdit.Text);
    }
}

void TFrmMain::CH1_MinimamEditKeyPress() {
    if (CH1_FixedRadioButton.checked()) {
        scope::applyAxisMinimum(Chart1.LeftAxis, CH1_MinimamEdit.Text);
    }
}

void TFrmMain::CH2_MaximamEditKeyPress() {
    if (CH2_FixedRadioButton.checked()) {
        scope::applyAxisMaximum(Chart1.RightAxis, CH2_MaximamEdit.Text);
    }
}

void TFrmMain::CH2_MinimamEditKeyPress() {
    if (CH2_FixedRadioButton.checked()) {
        scope::applyAxisMinimum(Chart1.RightAxis, CH2_MinimamEdit.Text);
    }
}

} // namespace pellam::ui
