// Placeholder bodies, replaced as the handlers are built. Delete this file when empty.
#include "ui/frm_main.h"

namespace pellam::ui {

void TFrmMain::FormCreate() {}
void TFrmMain::BitBtn1Click() {}
void TFrmMain::N6Click() {}
void TFrmMain::N8Click() {}
void TFrmMain::SpeedButton1Click() {}
void TFrmMain::Button5Click() {}
void TFrmMain::ShowRxCount() {}
void TFrmMain::ShowTxCount() {}
void TFrmMain::ListSerialPorts(std::vector<std::string>& /*list*/) {}
void TFrmMain::ComboBox1Change() {}
void TFrmMain::InSwitchClick() {}
void TFrmMain::ShowPortStatus() {}
void TFrmMain::Timer2Timer() {}

} // namespace pellam::ui
