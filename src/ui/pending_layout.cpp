// Placeholder bodies, replaced as the handlers are built. Delete this file when empty.
#include "ui/frm_main.h"

namespace pellam::ui {

void TFrmMain::layoutControls() {}
TAbout::TAbout() {}
void TAbout::show() {}

} // namespace pellam::ui
