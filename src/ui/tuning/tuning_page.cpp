// The tuning page's controls: what the person types goes into the workbench as it is typed
// (a text that is not a number yet leaves the workbench's value as it was); the buttons hand
// the selected history rows to the workbench's commands. The page never talks to the drive
// itself: "应用并测量" and "回退到此行" go through the workbench's apply-and-measure.

#include <string>

#include "form/conversions.h"
#include "form/texts.h"
#include "ui/frm_main.h"

namespace pellam::ui {
namespace {

// The channels a step of the speed or current loop is watched on: the two lists' entries.
const std::vector<std::string> kChannel1Entries = {"Iu",   "Iv",   "IqREF", "IqFDB", "PREF",
                                                   "PFDB", "VREF", "VFDB",  "Analog"};
const std::vector<std::string> kChannel2Entries = {"Iu",   "Iv",   "IqREF", "IqFDB", "PREF",
                                                   "PFDB", "VREF", "VFDB",  "ActPos"};

// A whole number the edit holds, or nothing while it holds none.
std::optional<std::int32_t> wholeNumber(const form::Edit& edit) {
    std::int32_t value = 0;
    if (!form::TryStrToInt(edit.Text, value)) {
        return std::nullopt;
    }
    return value;
}

std::optional<double> decimalNumber(const form::Edit& edit) {
    try {
        return form::StrToFloat(edit.Text);
    } catch (const std::exception&) {
        return std::nullopt; // not a number yet: a lone "-" or an emptied edit
    }
}

// The single row selected in the history, or nothing (and the person is told).
std::optional<std::size_t> singleRow(TFrmMain& w) {
    if (w.TuneHistoryGrid.Selected.size() != 1) {
        w.Services.showMessage(form::texts::TuneSelectOneRow.in(w.EnglishUi));
        return std::nullopt;
    }
    return static_cast<std::size_t>(w.TuneHistoryGrid.Selected.front());
}

} // namespace

void TFrmMain::wireTuningPage() {
    const auto on = [this](void (TFrmMain::*handler)()) {
        return [this, handler] { (this->*handler)(); };
    };
    TuneCH1ComboBox.Items = kChannel1Entries;
    TuneCH2ComboBox.Items = kChannel2Entries;
    TuneHistoryGrid.MultiSelect = true; // two rows to compare
    TuneGuardLabel.FontColor = form::clRed;
    TuneChart.Series1.Color = form::clRed;   // the reference channel, as CH1 on the scope
    TuneChart.Series2.Color = form::clGreen; // the feedback, drawn over it
    // No key filter: the workbench, not the parameter table, writes these, and it checks
    // every value when "应用并测量" is pressed.
    for (form::Edit* edit : {&TuneKpVEdit, &TuneKiVEdit, &TuneKdVEdit, &TuneILimitEdit,
                             &TuneAmplitudeEdit, &TuneSwitchingEdit, &TuneCycleEdit}) {
        edit->OnChange = on(&TFrmMain::TuneEditChange);
    }
    TuneCH1ComboBox.OnChange = on(&TFrmMain::TuneChannelChange);
    TuneCH2ComboBox.OnChange = on(&TFrmMain::TuneChannelChange);
    TuneApplyButton.OnClick = on(&TFrmMain::TuneApplyButtonClick);
    TuneRefButton.OnClick = on(&TFrmMain::TuneRefButtonClick);
    TuneRefClearButton.OnClick = on(&TFrmMain::TuneRefClearButtonClick);
    TuneCompareButton.OnClick = on(&TFrmMain::TuneCompareButtonClick);
    TuneCompareClearButton.OnClick = on(&TFrmMain::TuneCompareClearButtonClick);
    TuneRevertButton.OnClick = on(&TFrmMain::TuneRevertButtonClick);
    TuneHistoryGrid.OnSelect = on(&TFrmMain::showTuningPage);
    Tuning.Changed = on(&TFrmMain::showTuningPage);
    showTuningPage();
}

void TFrmMain::TuneEditChange() {
    TuningWorkbench& t = Tuning;
    const std::pair<form::Edit*, std::int32_t*> gains[] = {{&TuneKpVEdit, &t.Gains.kpv},
                                                           {&TuneKiVEdit, &t.Gains.kiv},
                                                           {&TuneKdVEdit, &t.Gains.kdv},
                                                           {&TuneILimitEdit, &t.Gains.ilimit}};
    for (const auto& [edit, value] : gains) {
        if (const auto typed = wholeNumber(*edit)) {
            *value = *typed;
        }
    }
    if (const auto typed = decimalNumber(TuneAmplitudeEdit)) {
        t.StepAmplitudeRpm = *typed;
    }
    if (const auto typed = decimalNumber(TuneSwitchingEdit)) {
        t.SwitchingTimeMs = *typed;
    }
    if (const auto typed = wholeNumber(TuneCycleEdit); typed && *typed >= 1) {
        t.Cycle = *typed;
    }
    showTuningPage();
}

void TFrmMain::TuneChannelChange() {
    Tuning.Channel1Index = TuneCH1ComboBox.ItemIndex;
    Tuning.Channel2Index = TuneCH2ComboBox.ItemIndex;
    showTuningPage();
}

// Every edit must hold its number when the measurement starts: a text that is not one is
// reported as the other parameter edits report it, and nothing is sent.
void TFrmMain::TuneApplyButtonClick() {
    TuningWorkbench& t = Tuning;
    t.Gains = {form::StrToInt(TuneKpVEdit.Text), form::StrToInt(TuneKiVEdit.Text),
               form::StrToInt(TuneKdVEdit.Text), form::StrToInt(TuneILimitEdit.Text)};
    t.StepAmplitudeRpm = form::StrToFloat(TuneAmplitudeEdit.Text);
    t.SwitchingTimeMs = form::StrToFloat(TuneSwitchingEdit.Text);
    t.Cycle = form::StrToInt(TuneCycleEdit.Text);
    TuningApplyClick();
}

void TFrmMain::TuneRevertButtonClick() {
    if (const auto row = singleRow(*this)) {
        TuningRevertClick(*row);
    }
}

void TFrmMain::TuneRefButtonClick() {
    if (const auto row = singleRow(*this)) {
        TuningSetReference(*row);
    }
}

void TFrmMain::TuneRefClearButtonClick() {
    TuningClearReference();
}

void TFrmMain::TuneCompareButtonClick() {
    const std::vector<int>& rows = TuneHistoryGrid.Selected;
    if (rows.size() != 2) {
        Services.showMessage(form::texts::TuneSelectTwoRows.in(EnglishUi));
        return;
    }
    TuningCompare(static_cast<std::size_t>(rows[0]), static_cast<std::size_t>(rows[1]));
}

void TFrmMain::TuneCompareClearButtonClick() {
    TuningClearCompare();
}

} // namespace pellam::ui
