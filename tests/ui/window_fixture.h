#pragma once
// A started main window on a fake serial line, with the ports COM1 and COM3 present.

#include <gtest/gtest.h>

#include "support/fake_comm_port.h"
#include "support/fake_ui_services.h"
#include "ui/frm_main.h"

namespace pellam::testing {

class WindowTest : public ::testing::Test {
protected:
    WindowTest() {
        services.ports = {"COM1", "COM3"};
        window.FormCreate();
        // A gear of 1:1 and 4 pole pairs as drives report them; the window's 0 is refused
        // before any write.
        window.Ele_gear_NumEdit.Text = "1";
        window.Ele_gear_DenEdit.Text = "1";
        window.Enc_PolesEdit.Text = "4";
        window.Drive.markParameterSetKnown(); // as after a whole read
    }

    FakeCommPort comm;
    FakeUiServices services;
    ui::TFrmMain window{comm, services};
};

} // namespace pellam::testing
