// Placeholder bodies, replaced as the handlers are built. Delete this file when empty.
#include "ui/frm_main.h"

namespace pellam::ui {

void TFrmMain::Timer1Timer() {}
void TFrmMain::Comm1ReceiveData(const std::uint8_t* /*buffer*/, std::uint16_t /*length*/) {}

} // namespace pellam::ui
