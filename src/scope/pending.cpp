// Placeholder bodies, replaced as the handlers are built. Delete this file when empty.
#include "ui/frm_main.h"

namespace pellam::ui {

void TFrmMain::OSCShow() {}

} // namespace pellam::ui
