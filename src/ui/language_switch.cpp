// The two language buttons: "English" and "中文" rewrite the main window's captions, list
// entries and state texts in one step, at any moment, connected or not. The language
// lasts until the other button is pressed; nothing stores it.
#include <array>

#include "form/caption.h"
#include "form/texts.h"
#include "ui/frm_main.h"

namespace pellam::ui {

namespace {

// The port button's caption is the port's state: keep the state, change the language.
void translatePortButton(TFrmMain& w, bool english) {
    const std::string& shown = w.InSwitch.Caption;
    const form::TextPair& closed = form::texts::OpenPortCaption;
    const bool portClosed = shown == closed.chinese || shown == closed.english;
    w.InSwitch.Caption = (portClosed ? closed : form::texts::ClosePortCaption).in(english);
}

void applyCaptionTable(TFrmMain& w, bool english) {
    for (const form::CaptionRow& row : form::kCaptions) {
        form::Control* control = w.find(std::string(row.control));
        if (std::string* caption = control != nullptr ? form::captionOf(*control) : nullptr) {
            *caption = row.text.in(english);
        }
    }
}

// The entries change language; the selection stays where it was. The lists show the state
// in force (or the user's pick not yet applied), so a later "设置" or "控制切换" sends what
// it would have sent before the switch.
void translateList(form::ComboBox& list, bool english) {
    const int selected = list.ItemIndex;
    list.Items = form::listEntries(list.name(), english);
    list.ItemIndex = selected < static_cast<int>(list.Items.size()) ? selected : -1;
}

// A state text is translated only when it is exactly the other language's form of one of
// the pairs; any other text stays until its owner next writes it.
template <std::size_t N>
void translateStateText(std::string& caption, const std::array<const form::TextPair*, N>& pairs,
                        bool english) {
    for (const form::TextPair* pair : pairs) {
        if (caption == pair->in(!english)) {
            caption = pair->in(english);
            return;
        }
    }
}

void switchLanguage(TFrmMain& w, bool english) {
    // Set first, so every text written from here on is in the new language.
    w.EnglishUi = english;
    translatePortButton(w, english);
    applyCaptionTable(w, english);
    translateList(w.ControlComboBox, english);
    translateList(w.ControlModeComboBox, english);
    translateStateText(w.ControlLabel.Caption,
                       std::array{&form::texts::ControlExternal, &form::texts::ControlPc}, english);
    // "运行" / "Run" is not among them: the next status reply writes it in the new language.
    translateStateText(w.StatusLabel.Caption,
                       std::array{&form::texts::StatusFail, &form::texts::StatusStop,
                                  &form::texts::StatusComError, &form::texts::StatusNoConnection},
                       english);
    w.ShowStatusMessage(w.StatusMessage);
    w.ShowUnsentEdits(); // their tool tips
    w.ShowAlarmLampHints();
    // Replaces the sample period a capture or a loaded trace may have put there.
    w.Chart1.BottomAxisTitle = form::texts::ChartBottomAxisTitle.in(english);
    w.showStepFigures();
    w.showCursorsAndTimeAxis();
    w.fillChartMenu();
    w.showTuningPage();
}

} // namespace

void TFrmMain::BitBtn3Click() {
    switchLanguage(*this, true);
}

void TFrmMain::BitBtn2Click() {
    switchLanguage(*this, false);
}

} // namespace pellam::ui
