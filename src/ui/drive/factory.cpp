// Factory parameters: unlocking the group with the access code, and starting its write.
#include "drive/access_code.h"
#include "protocol/stage_tables.h"
#include "ui/drive/field_check.h"
#include "ui/frm_main.h"

namespace pellam::ui {

void TFrmMain::Button12Click() {
    // A wrong code does nothing at all; once open, the group stays open for the run.
    if (drive::matchesFactoryAccessCode(Factory_OpenEdit.Text)) {
        FactoryGroupBox.Enabled = true;
        Factory_OpenEdit.Text = "OPEN";
    }
}

void TFrmMain::Button14Click() {
    startGroupWrite(*this, protocol::factoryGroup());
}

} // namespace pellam::ui
