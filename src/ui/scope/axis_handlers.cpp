// The two value axes of the chart: "Automatic" lets an axis follow the trace, "Fixed" gives
// it the limits of its "Max" and "Min" edits (maximum first). While an axis is fixed, a
// change in one of its edits, typed or stepped with the arrows, sets that limit at once.
//
// The edits' handlers run once the change is in the text, so the axis takes the number the
// edit shows (the arrows step between -32767 and 32767 and then report the change the same
// way).
//
// Two channels of one unit share one scale while "两通道同一刻度" is checked (at start): each
// axis change is followed by the shared range it leads to.

#include "scope/axis_limits.h"
#include "scope/shared_scale.h"
#include "ui/frm_main.h"

namespace pellam::ui {

void TFrmMain::CH1_AutRadioButtonClick() {
    Chart1.LeftAxis.Automatic = true;
    showSharedScale();
}

void TFrmMain::CH2_AutRadioButtonClick() {
    Chart1.RightAxis.Automatic = true;
    showSharedScale();
}

void TFrmMain::CH1_FixedRadioButtonClick() {
    Chart1.LeftAxis.Automatic = false;
    scope::applyAxisLimits(Chart1.LeftAxis, CH1_MaximamEdit.Text, CH1_MinimamEdit.Text);
    showSharedScale();
}

void TFrmMain::CH2_FixedRadioButtonClick() {
    Chart1.RightAxis.Automatic = false;
    scope::applyAxisLimits(Chart1.RightAxis, CH2_MaximamEdit.Text, CH2_MinimamEdit.Text);
    showSharedScale();
}

void TFrmMain::CH1_MaximamEditKeyPress() {
    if (CH1_FixedRadioButton.checked()) {
        scope::applyAxisMaximum(Chart1.LeftAxis, CH1_MaximamEdit.Text);
        showSharedScale();
    }
}

void TFrmMain::CH1_MinimamEditKeyPress() {
    if (CH1_FixedRadioButton.checked()) {
        scope::applyAxisMinimum(Chart1.LeftAxis, CH1_MinimamEdit.Text);
        showSharedScale();
    }
}

void TFrmMain::CH2_MaximamEditKeyPress() {
    if (CH2_FixedRadioButton.checked()) {
        scope::applyAxisMaximum(Chart1.RightAxis, CH2_MaximamEdit.Text);
        showSharedScale();
    }
}

void TFrmMain::CH2_MinimamEditKeyPress() {
    if (CH2_FixedRadioButton.checked()) {
        scope::applyAxisMinimum(Chart1.RightAxis, CH2_MinimamEdit.Text);
        showSharedScale();
    }
}

void TFrmMain::ShareScaleCheckBoxClick() {
    showSharedScale();
}

// The channels are those the lists show: the ones the trace on the chart was captured or
// loaded with (a capture converts its speeds by them, a loaded file selects them).
void TFrmMain::showSharedScale() {
    const bool share = ShareScaleCheckBox.checked() &&
                       scope::channelsShareUnit(CH1ComboBox.ItemIndex, CH2ComboBox.ItemIndex);
    Chart1.SharedScale = scope::sharedScale(share, Chart1);
}

} // namespace pellam::ui
