#pragma once
// The About window: not modal, one instance, hidden until the menu shows it.

#include "form/form.h"

namespace pellam::ui {

class TAbout : public form::Form {
public:
    TAbout();

    form::Image AboutImage{this, "AboutImage", "about"};
    form::Label MakerChineseLabel{this, "MakerChineseLabel"};
    form::Label MakerEnglishLabel{this, "MakerEnglishLabel"};
    form::Label ProductLabel{this, "ProductLabel", "Pellam Servo"};
    form::Label VerLabel{this, "VerLabel", "Ver："};
    // Nothing changes it at run time; the waveform file copies its text, blanks included.
    form::Label Soft_versionLabel{this, "Soft_versionLabel", "1.6  "};
    form::Label WebLabel{this, "WebLabel"};
    form::Label PhoneLabel{this, "PhoneLabel"};
    form::Label FaxLabel{this, "FaxLabel"};

    // Set when the window is to be raised above the others (showing it again while shown).
    bool BringToFront = false;
    void show();
};

} // namespace pellam::ui
