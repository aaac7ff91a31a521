// The About window: its captions and where they sit, and how the menu shows it.
#include "ui/about.h"

namespace pellam::ui {

TAbout::TAbout() {
    Caption = "About";
    Width = 303;
    Height = 368;

    MakerChineseLabel.Caption = "佩拉姆伺服科技";
    MakerEnglishLabel.Caption = "Pellam Servo Technology";
    WebLabel.Caption = "www.pellam-servo.example";
    PhoneLabel.Caption = "电话 Tel：+86 571 0000 0000";
    FaxLabel.Caption = "传真 Fax：+86 571 0000 0001";
    MakerChineseLabel.FontColor = form::clBlue;
    MakerEnglishLabel.FontColor = form::clBlue;

    struct Placement {
        form::Control& control;
        form::Rect bounds;
    };
    const Placement placements[] = {
        {AboutImage, {39, 14, 225, 137}},        {MakerChineseLabel, {39, 164, 225, 20}},
        {MakerEnglishLabel, {39, 188, 225, 20}}, {ProductLabel, {39, 222, 84, 20}},
        {VerLabel, {127, 222, 30, 20}},          {Soft_versionLabel, {159, 222, 60, 20}},
        {WebLabel, {39, 256, 225, 20}},          {PhoneLabel, {39, 282, 225, 20}},
        {FaxLabel, {39, 308, 225, 20}},
    };
    for (const Placement& p : placements) {
        p.control.Bounds = p.bounds;
    }
}

// Not modal and one instance: showing it again while it is shown only brings it up.
void TAbout::show() {
    Visible = true;
    BringToFront = true;
}

} // namespace pellam::ui
