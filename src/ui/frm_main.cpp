/*
 * Builds the main window: its caption and size, its timers, and the initial states of its
 * controls. It then has the controls laid out, connects every control event and serial-port
 * callback to its handler, and shows the live values as stale. wireHandlers adapts each
 * parameterless handler through one small adapter. It drops serial notifications whose session
 * number is not the port's current one, so a block, error or hang-up from a port already closed
 * never reaches the handlers.
 */
#include "ui/frm_main.h"

#include "drive/key_filters.h"
#include "transport/line_timing.h"

namespace pellam::ui {

// The port and services are held by reference, so both must outlive the window.
TFrmMain::TFrmMain(transport::CommPort& comm, UiServices& services)
    : Comm1(comm), Services(services) {
    Caption = "Pellam Servo";
    Width = 1025;
    Height = 751;

    Timer1.Enabled = false;
    // Only the status poll runs from the start; the sequencer tick stays off until a command needs
    // it.
    Timer2.Enabled = true;
    Timer2.Interval = transport::StartUpPollMs;
    Timer3.Enabled = false;
    // The reconnect interval is set now, so the timer only has to be enabled when a device goes
    // away.
    Timer3.Interval = transport::ReconnectLookMs;

    // Initial states of the window's definition (captions and texts sit with the members).
    Image1On.Visible = false;
    StatusONImage.Visible = false;
    // The lit alarm images all start hidden.
    for (form::Image* lit : {&OvervoltageImage, &OvercurrentImage, &OvertemperatureImage,
                             &UndervoltageImage, &OverloadImage, &EncoderfaultImage}) {
        lit->Visible = false;
    }
    // The element type is spelled out because the controls are of different types, and a braced
    // list would not deduce one common pointer type.
    for (form::Control* hidden :
         std::initializer_list<form::Control*>{&Label20, &edTx, &edRx, &Button5, &Memo1}) {
        hidden->Visible = false;
    }
    for (form::Edit* readOnly : {&edTx, &edRx, &InStatus}) {
        readOnly->ReadOnly = true;
    }
    SpeedButton1.Hint = "固定窗体";
    Label85.FontColor = form::clRed;
    Label86.FontColor = form::clGreen;
    // Each arrow's range is ±32767, and its start position matches its edit's initial text (100 or
    // -100).
    for (form::UpDown* arrows : {&UpDown1, &UpDown2, &UpDown3, &UpDown4}) {
        arrows->Min = -32767;
        arrows->Max = 32767;
    }
    UpDown1.Associate = &CH1_MaximamEdit;
    UpDown1.Position = 100;
    UpDown2.Associate = &CH1_MinimamEdit;
    UpDown2.Position = -100;
    UpDown3.Associate = &CH2_MaximamEdit;
    UpDown3.Position = 100;
    UpDown4.Associate = &CH2_MinimamEdit;
    UpDown4.Position = -100;
    ShareScaleCheckBox.setChecked(true);
    // Index 0 of this order is TabSheet1, the parameter tab.
    PageControl1.Pages = {&TabSheet1, &TabSheet2, &TabSheet3, &TabSheet4};
    PageControl1.ActivePageIndex = 0;
    // The File menu's items, in menu order; N4 is the separator.
    for (form::MenuItem* item : {&N2, &N3, &N9, &ReportMenuItem, &N4, &N6}) {
        item->ParentMenu = &N1;
    }
    N8.ParentMenu = &N7;
    LogMenuItem.ParentMenu = &ViewMenu;
    CheckConnectionMenuItem.ParentMenu = &ViewMenu;

    layoutControls();
    wireHandlers();
    ShowLiveValuesStale(true); // nothing has been read from a drive yet
}

void TFrmMain::wireHandlers() {
    // Turns a member-function pointer into a callable taking no arguments, bound to this window.
    // The controls are members, so no handler outlives the window it calls.
    const auto on = [this](void (TFrmMain::*handler)()) {
        return [this, handler] { (this->*handler)(); };
    };
    N6.OnClick = on(&TFrmMain::N6Click);
    N8.OnClick = on(&TFrmMain::N8Click);
    LogMenuItem.OnClick = on(&TFrmMain::LogMenuItemClick);
    CheckConnectionMenuItem.OnClick = on(&TFrmMain::CheckConnectionMenuItemClick);
    ReportMenuItem.OnClick = on(&TFrmMain::ReportMenuItemClick);
    BitBtn1.OnClick = on(&TFrmMain::BitBtn1Click);
    BitBtn2.OnClick = on(&TFrmMain::BitBtn2Click);
    BitBtn3.OnClick = on(&TFrmMain::BitBtn3Click);
    SpeedButton1.OnClick = on(&TFrmMain::SpeedButton1Click);
    Button5.OnClick = on(&TFrmMain::Button5Click);
    ComboBox1.OnChange = on(&TFrmMain::ComboBox1Change);
    InSwitch.OnClick = on(&TFrmMain::InSwitchClick);
    LocationSetButton.OnClick = on(&TFrmMain::LocationSetButtonClick);
    SpeedSetButton.OnClick = on(&TFrmMain::SpeedSetButtonClick);
    Button3.OnClick = on(&TFrmMain::Button3Click);
    Button1.OnClick = on(&TFrmMain::Button1Click);
    Button4.OnClick = on(&TFrmMain::Button4Click);
    Button6.OnClick = on(&TFrmMain::Button6Click);
    Button11.OnClick = on(&TFrmMain::Button11Click);
    WriteSwitch.OnClick = on(&TFrmMain::WriteSwitchClick);
    ReadSwitch.OnClick = on(&TFrmMain::ReadSwitchClick);
    Pos_Slope_ONCheckBox.OnClick = on(&TFrmMain::Pos_Slope_ONCheckBoxClick);
    Spd_Slope_ONCheckBox.OnClick = on(&TFrmMain::Spd_Slope_ONCheckBoxClick);
    RunSwitch.OnClick = on(&TFrmMain::RunSwitchClick);
    StopSwitch.OnClick = on(&TFrmMain::StopSwitchClick);
    PosRestSwitch.OnClick = on(&TFrmMain::PosRestSwitchClick);
    RestSwitch.OnClick = on(&TFrmMain::RestSwitchClick);
    ControlChangeButton.OnClick = on(&TFrmMain::ControlChangeButtonClick);
    Button7.OnClick = on(&TFrmMain::Button7Click);
    Button12.OnClick = on(&TFrmMain::Button12Click);
    Button14.OnClick = on(&TFrmMain::Button14Click);
    Button8.OnClick = on(&TFrmMain::Button8Click);
    Button9.OnClick = on(&TFrmMain::Button9Click);
    Button15.OnClick = on(&TFrmMain::Button15Click);
    Button16.OnClick = on(&TFrmMain::Button16Click);
    N2.OnClick = on(&TFrmMain::N2Click);
    N3.OnClick = on(&TFrmMain::N3Click);
    N9.OnClick = on(&TFrmMain::N9Click);
    Button2.OnClick = on(&TFrmMain::Button2Click);
    Button10.OnClick = on(&TFrmMain::Button10Click);
    RefSetButton.OnClick = on(&TFrmMain::RefSetButtonClick);
    RefClearButton.OnClick = on(&TFrmMain::RefClearButtonClick);
    RefLoadButton.OnClick = on(&TFrmMain::RefLoadButtonClick);
    CsvExportButton.OnClick = on(&TFrmMain::CsvExportButtonClick);
    PictureExportButton.OnClick = on(&TFrmMain::PictureExportButtonClick);
    ZoomResetButton.OnClick = on(&TFrmMain::ZoomResetButtonClick);
    MsAxisCheckBox.OnClick = on(&TFrmMain::MsAxisCheckBoxClick);
    CursorsCheckBox.OnClick = on(&TFrmMain::CursorsCheckBoxClick);
    // The cursor event carries a cursor and a sample index, so it gets its own lambda instead of
    // the adapter.
    Chart1.Cursors.OnMoved = [this](int cursor, int sample) { moveCursor(cursor, sample); };
    CH1_AutRadioButton.OnClick = on(&TFrmMain::CH1_AutRadioButtonClick);
    CH2_AutRadioButton.OnClick = on(&TFrmMain::CH2_AutRadioButtonClick);
    CH1_FixedRadioButton.OnClick = on(&TFrmMain::CH1_FixedRadioButtonClick);
    CH2_FixedRadioButton.OnClick = on(&TFrmMain::CH2_FixedRadioButtonClick);
    // The arrows report their step as a change of their edit.
    CH1_MaximamEdit.OnChange = on(&TFrmMain::CH1_MaximamEditKeyPress);
    CH1_MinimamEdit.OnChange = on(&TFrmMain::CH1_MinimamEditKeyPress);
    CH2_MaximamEdit.OnChange = on(&TFrmMain::CH2_MaximamEditKeyPress);
    CH2_MinimamEdit.OnChange = on(&TFrmMain::CH2_MinimamEditKeyPress);
    ShareScaleCheckBox.OnClick = on(&TFrmMain::ShareScaleCheckBoxClick);
    wireTuningPage();
    // A notification posted before its port was closed arrives afterwards, perhaps after a
    // reopen: a block of a session that has ended is not decoded.
    Comm1.OnReceiveData = [this](transport::CommPort&, transport::CommSessionNumber session,
                                 const std::uint8_t* buffer, std::uint16_t length) {
        if (session != Comm1.session()) {
            return;
        }
        Comm1ReceiveData(buffer, length);
    };
    // The same session check keeps a closed port's line errors, including an overflow, from being
    // reported against the port opened after it.
    Comm1.OnReceiveError = [this](transport::CommPort&, transport::CommSessionNumber session,
                                  std::uint32_t flags) {
        if (session == Comm1.session()) {
            Comm1ReceiveError(flags);
        }
    };
    Comm1.OnRequestHangup = [this](transport::CommPort&, transport::CommSessionNumber session) {
        if (session != Comm1.session()) {
            return; // a hang-up of a port already closed
        }
        Comm1RequestHangup();
    };
    // Key filters and unsent-edit tints go on after the table-driven handlers, with the other edit
    // events.
    installKeyFilters();
    wireUnsentEdits();
}

void TFrmMain::installKeyFilters() {
    for (const drive::FilteredEdit& entry : drive::filteredEdits()) {
        // The set is copied into the lambda, so the filter does not depend on the table entry
        // staying in place.
        const drive::KeySet set = entry.set;
        // Each filtered edit gets its own filter, which hands every key to drive::filterKey with
        // that edit's set and returns its result.
        control<form::Edit>(entry.edit).OnKeyPress = [set](char key) {
            return drive::filterKey(set, key);
        };
    }
}

} // namespace pellam::ui
