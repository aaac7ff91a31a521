// Placeholder bodies, replaced as the handlers are built. Delete this file when empty.
#include "ui/frm_main.h"

namespace pellam::ui {

// Gives the status display, each listed button and check-box click handler, the control-mode
// refresh and the key-filter installer of TFrmMain a body that does nothing, so any call returns
// at once without touching the window or the drive; ShowStatusValue ignores both its code and its
// value.
void TFrmMain::ShowStatusValue(int /*code*/, std::int16_t /*value*/) {}
void TFrmMain::LocationSetButtonClick() {}
void TFrmMain::SpeedSetButtonClick() {}
void TFrmMain::Button3Click() {}
void TFrmMain::Button1Click() {}
void TFrmMain::Button4Click() {}
void TFrmMain::Button6Click() {}
void TFrmMain::Button11Click() {}
void TFrmMain::WriteSwitchClick() {}
void TFrmMain::ReadSwitchClick() {}
void TFrmMain::Pos_Slope_ONCheckBoxClick() {}
void TFrmMain::Spd_Slope_ONCheckBoxClick() {}
void TFrmMain::RunSwitchClick() {}
void TFrmMain::StopSwitchClick() {}
void TFrmMain::PosRestSwitchClick() {}
void TFrmMain::RestSwitchClick() {}
void TFrmMain::ControlChangeButtonClick() {}
void TFrmMain::Button7Click() {}
void TFrmMain::ControlModeRefresh() {}
void TFrmMain::Button12Click() {}
void TFrmMain::Button14Click() {}
void TFrmMain::installKeyFilters() {}

} // namespace pellam::ui
