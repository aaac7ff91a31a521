// Where every control of the main window sits: its container, its place in pixels relative
// to that container, and its docking; and which label names which edit or list. One row per
// control, region by region, in tab order.
//
// Five regions: the two bars dock at the top, the status bar at the bottom, the live-value
// panel at the left and the tab control fills the rest. Inside them places are fixed, sized
// for the longer of the Chinese and English captions in a 9 pt CJK font.
#include "ui/frm_main.h"

namespace pellam::ui {

namespace {

using form::Alignment;

// One row of the layout table. The control is held by reference and the parent by pointer, both to
// members of the form, so building the table copies no control and the loop below writes straight
// into the live ones. Because of the reference member a Placement cannot be default-built or
// reassigned, so rows are only ever brace-initialized in place inside the array.
struct Placement {
    // Every kind of control binds here through form::Control&, so one table covers labels, edits,
    // images, charts and containers alike. The binding is made once, at aggregate initialization,
    // and never reseated.
    form::Control& control;
    // Container the control goes into. Only the five region rows pass nullptr. Every other row
    // names a control whose own row comes earlier in the table, so a container always gets its
    // parent and bounds before its children do.
    form::Control* parent;
    // The rows use it as left, top, width, height relative to the parent, and the regions stack by
    // these numbers. GroupBox1 is 49 high at y 0, so GroupBox2 starts at 49. Panel5 and
    // PageControl1 start at 49 + 49 = 98. Panel5 is 553 high, so Panel2 starts at 98 + 553 = 651,
    // and its 35 pixels end at 686.
    form::Rect bounds;
    // Defaults to None, so a row that gives only three values keeps its fixed bounds. Just the
    // five region rows set Top, Bottom, Left or Client.
    Alignment align = Alignment::None;
};

// Pairs a caption label with the control it names, for the FocusControl pass at the end of
// layoutControls. Both members are references, so a pair can never hold a null side.
struct Buddy {
    // The caption that names the control. Unit, range and status labels are not listed as buddies
    // and keep whatever FocusControl they already had.
    form::Label& label;
    // Control the label points at. Besides edits and combo boxes this can be a check box, as with
    // Label35, or a radio button: Label49 names only EncoderN1RadioButton of its pair.
    form::Control& names;
};

} // namespace

// Makes two passes over fixed tables. The first gives every listed control its container, bounds
// and alignment. The second gives each caption label its focus target. Nothing here creates, shows
// or hides a control, and all of them must already exist as members of TFrmMain. Calling it again
// writes the same values once more.
void TFrmMain::layoutControls() {
    // Row order is assignment order. Containers come before their contents, and the docked regions
    // are aligned in the order listed: the two Top bars first, then Bottom, then Left, with Client
    // last. Several pairs share one rectangle, such as Image1Off and Image1On at {8, 8, 32, 32},
    // or each alarm OFF image and its partner. This table puts both in the same spot and does not
    // choose which one is visible. The three tab sheets get a {} Rect, where every other row gives
    // an explicit one.
    const Placement placements[] = {
        // ---- Top bar: port and files ---------------------------------------------------
        {GroupBox1, nullptr, {0, 0, 1025, 49}, Alignment::Top},
        {Image1Off, &GroupBox1, {8, 8, 32, 32}},
        {Image1On, &GroupBox1, {8, 8, 32, 32}},
        {ComboBox1, &GroupBox1, {46, 12, 150, 24}},
        {InSwitch, &GroupBox1, {204, 10, 88, 28}},
        {ReadSwitch, &GroupBox1, {296, 10, 100, 28}},
        {WriteSwitch, &GroupBox1, {400, 10, 100, 28}},
        {Button15, &GroupBox1, {512, 10, 70, 28}},
        {Button16, &GroupBox1, {586, 10, 70, 28}},
        {BitBtn2, &GroupBox1, {668, 10, 70, 28}},
        {BitBtn3, &GroupBox1, {742, 10, 70, 28}},
        {BitBtn1, &GroupBox1, {824, 10, 70, 28}},

        // ---- Second bar: drive control -------------------------------------------------
        {GroupBox2, nullptr, {0, 49, 1025, 49}, Alignment::Top},
        {Label3, &GroupBox2, {10, 15, 64, 18}},
        {ControlComboBox, &GroupBox2, {76, 12, 110, 24}},
        {ControlChangeButton, &GroupBox2, {194, 10, 100, 28}},
        {RunSwitch, &GroupBox2, {306, 10, 80, 28}},
        {StopSwitch, &GroupBox2, {390, 10, 80, 28}},
        {PosRestSwitch, &GroupBox2, {474, 10, 90, 28}},
        {RestSwitch, &GroupBox2, {568, 10, 96, 28}},
        // The status bar is full; the bar's free right end takes the status message.
        {StatusMessageLabel, &GroupBox2, {676, 15, 340, 18}},

        // ---- Status bar (docked before the middle so the middle gets what is left) ----
        {Panel2, nullptr, {0, 651, 1025, 35}, Alignment::Bottom},
        {SpeedButton1, &Panel2, {4, 5, 25, 25}},
        {InStatus, &Panel2, {33, 6, 180, 22}},
        {StatusOFFImage, &Panel2, {217, 8, 18, 18}},
        {StatusONImage, &Panel2, {217, 8, 18, 18}},
        {Label25, &Panel2, {239, 8, 40, 18}},
        {StatusLabel, &Panel2, {281, 8, 84, 18}},
        {Label23, &Panel2, {369, 8, 60, 18}},
        {ProgressBar1, &Panel2, {431, 9, 70, 16}},
        {Label1, &Panel2, {507, 8, 60, 18}},
        {ControlLabel, &Panel2, {569, 8, 60, 18}},
        {OvervoltageOFFImage, &Panel2, {635, 9, 16, 16}},
        {OvervoltageImage, &Panel2, {635, 9, 16, 16}},
        {Label13, &Panel2, {653, 8, 36, 18}},
        {OvercurrentOFFImage, &Panel2, {693, 9, 16, 16}},
        {OvercurrentImage, &Panel2, {693, 9, 16, 16}},
        {Label14, &Panel2, {711, 8, 36, 18}},
        {OvertemperatureOFFImage, &Panel2, {751, 9, 16, 16}},
        {OvertemperatureImage, &Panel2, {751, 9, 16, 16}},
        {Label18, &Panel2, {769, 8, 36, 18}},
        {UndervoltageOFFImage, &Panel2, {809, 9, 16, 16}},
        {UndervoltageImage, &Panel2, {809, 9, 16, 16}},
        {Label16, &Panel2, {827, 8, 42, 18}},
        {OverloadOFFImage, &Panel2, {873, 9, 16, 16}},
        {OverloadImage, &Panel2, {873, 9, 16, 16}},
        {Label15, &Panel2, {891, 8, 36, 18}},
        {EncoderfaultOFFImage, &Panel2, {931, 9, 16, 16}},
        {EncoderfaultImage, &Panel2, {931, 9, 16, 16}},
        {Label17, &Panel2, {949, 8, 66, 18}},

        // ---- Left panel: live values, a caption above each value and its unit after ----
        {Panel5, nullptr, {0, 98, 169, 553}, Alignment::Left},
        {Label12, &Panel5, {10, 8, 150, 18}},
        {versionEdit, &Panel5, {10, 28, 96, 22}},
        {Label4, &Panel5, {10, 64, 150, 18}},
        {VoltageEdit, &Panel5, {10, 84, 96, 22}},
        {VoltageUnitLabel, &Panel5, {110, 86, 52, 18}},
        {Label6, &Panel5, {10, 120, 150, 18}},
        {TemperatureEdit, &Panel5, {10, 140, 96, 22}},
        {TemperatureUnitLabel, &Panel5, {110, 142, 52, 18}},
        {Label7, &Panel5, {10, 176, 150, 18}},
        {Vfb_tempEdit, &Panel5, {10, 196, 96, 22}},
        {SpeedUnitLabel, &Panel5, {110, 198, 52, 18}},
        {Label5, &Panel5, {10, 232, 150, 18}},
        {CurrentEdit, &Panel5, {10, 252, 96, 22}},
        {CurrentUnitLabel, &Panel5, {110, 254, 52, 18}},
        {Label22, &Panel5, {10, 288, 150, 18}},
        {PrefEdit, &Panel5, {10, 308, 96, 22}},
        {Label24, &Panel5, {10, 344, 150, 18}},
        {PfdbEdit, &Panel5, {10, 364, 96, 22}},
        {Label26, &Panel5, {10, 400, 150, 18}},
        {AnalogEdit, &Panel5, {10, 420, 96, 22}},
        {edTx, &Panel5, {10, 456, 72, 22}},
        {edRx, &Panel5, {86, 456, 72, 22}},
        {Button5, &Panel5, {10, 484, 90, 26}},
        {Label20, &Panel5, {10, 516, 80, 18}},

        // ---- Tab control ---------------------------------------------------------------
        {PageControl1, nullptr, {169, 98, 825, 553}, Alignment::Client},
        {TabSheet1, &PageControl1, {}},
        {TabSheet2, &PageControl1, {}},
        {TabSheet3, &PageControl1, {}},

        // ---- Parameter tab: control mode and the loop diagram --------------------------
        {Label19, &TabSheet1, {8, 14, 86, 18}},
        {ControlModeComboBox, &TabSheet1, {96, 10, 170, 24}},
        {Button7, &TabSheet1, {274, 8, 72, 28}},
        {Image1, &TabSheet1, {372, 4, 60, 36}},
        {Image2, &TabSheet1, {440, 4, 60, 36}},
        {Image6, &TabSheet1, {508, 4, 60, 36}},
        {Image3, &TabSheet1, {576, 4, 60, 36}},
        {Image4, &TabSheet1, {644, 4, 60, 36}},
        {Image5, &TabSheet1, {712, 4, 60, 36}},

        // ---- Parameter tab: position loop ----------------------------------------------
        {GroupBox3, &TabSheet1, {4, 46, 218, 470}},
        {Panel1, &GroupBox3, {8, 22, 202, 58}},
        {Pos_SetEdit, &Panel1, {6, 6, 84, 22}},
        {LocationSetButton, &Panel1, {96, 4, 98, 26}},
        {Pos_SetRangeLabel, &Panel1, {6, 34, 120, 18}},
        {GroupBox7, &GroupBox3, {8, 86, 202, 76}},
        {Label31, &GroupBox7, {8, 24, 64, 18}},
        {PosAccEdit, &GroupBox7, {74, 22, 60, 22}},
        {Label32, &GroupBox7, {8, 50, 64, 18}},
        {PosDecEdit, &GroupBox7, {74, 48, 60, 22}},
        {Pos_Slope_ONCheckBox, &GroupBox7, {142, 23, 52, 20}},
        {GroupBox8, &GroupBox3, {8, 168, 202, 102}},
        {Label35, &GroupBox8, {8, 24, 84, 18}},
        {Pulse_REVCheckBox, &GroupBox8, {96, 23, 52, 20}},
        {Label33, &GroupBox8, {8, 50, 84, 18}},
        {Ele_gear_NumEdit, &GroupBox8, {96, 48, 90, 22}},
        {Label34, &GroupBox8, {8, 76, 84, 18}},
        {Ele_gear_DenEdit, &GroupBox8, {96, 74, 90, 22}},
        {GroupBox9, &GroupBox3, {8, 276, 202, 148}},
        {KpPLabel, &GroupBox9, {8, 24, 52, 18}},
        {KpPEdit, &GroupBox9, {62, 22, 70, 22}},
        {KdPLabel, &GroupBox9, {8, 50, 52, 18}},
        {KdPEdit, &GroupBox9, {62, 48, 70, 22}},
        {KfPLabel, &GroupBox9, {8, 76, 52, 18}},
        {KfPEdit, &GroupBox9, {62, 74, 70, 22}},
        {VLimitLabel, &GroupBox9, {8, 102, 52, 18}},
        {VLimitEdit, &GroupBox9, {62, 100, 70, 22}},
        {VLimitRangeLabel, &GroupBox9, {62, 124, 120, 18}},
        {Button1, &GroupBox3, {118, 432, 84, 28}},

        // ---- Parameter tab: speed loop -------------------------------------------------
        {GroupBox4, &TabSheet1, {226, 46, 218, 470}},
        {Panel3, &GroupBox4, {8, 22, 202, 58}},
        {Speed_SetEdit, &Panel3, {6, 6, 84, 22}},
        {SpeedSetButton, &Panel3, {96, 4, 98, 26}},
        {Speed_SetRangeLabel, &Panel3, {6, 34, 120, 18}},
        {GroupBox10, &GroupBox4, {8, 86, 202, 76}},
        {Label41, &GroupBox10, {8, 24, 64, 18}},
        {SpdAccEdit, &GroupBox10, {74, 22, 60, 22}},
        {Label42, &GroupBox10, {8, 50, 64, 18}},
        {SpdDecEdit, &GroupBox10, {74, 48, 60, 22}},
        {Spd_Slope_ONCheckBox, &GroupBox10, {142, 23, 52, 20}},
        {GroupBox11, &GroupBox4, {8, 168, 202, 128}},
        {KpVLabel, &GroupBox11, {8, 24, 52, 18}},
        {KpVEdit, &GroupBox11, {62, 22, 70, 22}},
        {KiVLabel, &GroupBox11, {8, 50, 52, 18}},
        {KiVEdit, &GroupBox11, {62, 48, 70, 22}},
        {KdVLabel, &GroupBox11, {8, 76, 52, 18}},
        {KdVEdit, &GroupBox11, {62, 74, 70, 22}},
        {ILimitLabel, &GroupBox11, {8, 102, 52, 18}},
        {ILimitEdit, &GroupBox11, {62, 100, 70, 22}},
        {ILimitRangeLabel, &GroupBox11, {136, 102, 58, 18}},
        {GroupBox21, &GroupBox4, {8, 302, 202, 52}},
        {T_ReLabel, &GroupBox21, {8, 26, 52, 18}},
        {T_ReEdit, &GroupBox21, {62, 24, 70, 22}},
        {T_ReUnitLabel, &GroupBox21, {136, 26, 30, 18}},
        {Button4, &GroupBox4, {118, 432, 84, 28}},

        // ---- Parameter tab: current loop -----------------------------------------------
        {GroupBox5, &TabSheet1, {448, 46, 180, 470}},
        {Panel4, &GroupBox5, {8, 22, 164, 66}},
        {Iq_SetEdit, &Panel4, {6, 6, 64, 22}},
        {Iq_SetUnitLabel, &Panel4, {74, 8, 16, 18}},
        {Iq_SetRangeLabel, &Panel4, {92, 8, 64, 18}},
        {Button3, &Panel4, {6, 34, 100, 26}},
        {GroupBox13, &GroupBox5, {8, 94, 164, 78}},
        {KpIqLabel, &GroupBox13, {8, 24, 50, 18}},
        {KpIqEdit, &GroupBox13, {60, 22, 80, 22}},
        {KiIqLabel, &GroupBox13, {8, 50, 50, 18}},
        {KiIqEdit, &GroupBox13, {60, 48, 80, 22}},
        {Button6, &GroupBox5, {88, 432, 84, 28}},

        // ---- Parameter tab: general parameters -----------------------------------------
        {GroupBox14, &TabSheet1, {632, 46, 182, 470}},
        {GroupBox15, &GroupBox14, {8, 22, 166, 72}},
        {Pos_Mode0RadioButton, &GroupBox15, {10, 22, 140, 20}},
        {Pos_Mode1RadioButton, &GroupBox15, {10, 46, 140, 20}},
        {GroupBox17, &GroupBox14, {8, 100, 166, 102}},
        {Label57, &GroupBox17, {8, 24, 72, 18}},
        {AI_deadEdit, &GroupBox17, {82, 22, 74, 22}},
        {Label58, &GroupBox17, {8, 50, 72, 18}},
        {AI_repairPEdit, &GroupBox17, {82, 48, 74, 22}},
        {Label59, &GroupBox17, {8, 76, 72, 18}},
        {AI_repairNEdit, &GroupBox17, {82, 74, 74, 22}},
        {GroupBox6, &GroupBox14, {8, 208, 166, 52}},
        {Pos_completeEdit, &GroupBox6, {8, 24, 90, 22}},
        {Pos_completeUnitLabel, &GroupBox6, {102, 26, 30, 18}},
        {Button11, &GroupBox14, {90, 432, 84, 28}},

        // ---- Oscilloscope tab: channels and period on top, the chart below, the
        //      capture buttons, step test and axis groups in a column at the right -----
        {CH1Label, &TabSheet2, {8, 12, 30, 18}},
        {CH1ComboBox, &TabSheet2, {40, 8, 90, 24}},
        {CH2Label, &TabSheet2, {142, 12, 30, 18}},
        {CH2ComboBox, &TabSheet2, {174, 8, 90, 24}},
        {Label83, &TabSheet2, {280, 12, 90, 18}},
        {CycleEdit, &TabSheet2, {372, 9, 50, 22}},
        {Label84, &TabSheet2, {426, 12, 60, 18}},
        {Label85, &TabSheet2, {8, 38, 30, 18}},
        {Label86, &TabSheet2, {600, 38, 30, 18}},
        {Chart1, &TabSheet2, {4, 58, 626, 458}},
        {Button2, &TabSheet2, {638, 8, 174, 28}},
        {Button8, &TabSheet2, {638, 40, 85, 28}},
        {Button9, &TabSheet2, {727, 40, 85, 28}},
        {GroupBox20, &TabSheet2, {638, 76, 174, 150}},
        {Label90, &GroupBox20, {8, 22, 158, 18}},
        {DataEdit, &GroupBox20, {8, 42, 90, 22}},
        {Label91, &GroupBox20, {8, 70, 158, 18}},
        {TimeEdit, &GroupBox20, {8, 90, 90, 22}},
        {Label96, &GroupBox20, {102, 92, 50, 18}},
        {Button10, &GroupBox20, {96, 116, 70, 26}},
        {CH1AxisGroupBox, &TabSheet2, {638, 232, 174, 112}},
        {CH1_AutRadioButton, &CH1AxisGroupBox, {8, 22, 84, 20}},
        {CH1_FixedRadioButton, &CH1AxisGroupBox, {96, 22, 70, 20}},
        {CH1MaxLabel, &CH1AxisGroupBox, {8, 54, 30, 18}},
        {CH1_MaximamEdit, &CH1AxisGroupBox, {40, 52, 96, 22}},
        {UpDown1, &CH1AxisGroupBox, {136, 52, 18, 22}},
        {CH1MinLabel, &CH1AxisGroupBox, {8, 82, 30, 18}},
        {CH1_MinimamEdit, &CH1AxisGroupBox, {40, 80, 96, 22}},
        {UpDown2, &CH1AxisGroupBox, {136, 80, 18, 22}},
        {CH2AxisGroupBox, &TabSheet2, {638, 350, 174, 112}},
        {CH2_AutRadioButton, &CH2AxisGroupBox, {8, 22, 84, 20}},
        {CH2_FixedRadioButton, &CH2AxisGroupBox, {96, 22, 70, 20}},
        {CH2MaxLabel, &CH2AxisGroupBox, {8, 54, 30, 18}},
        {CH2_MaximamEdit, &CH2AxisGroupBox, {40, 52, 96, 22}},
        {UpDown3, &CH2AxisGroupBox, {136, 52, 18, 22}},
        {CH2MinLabel, &CH2AxisGroupBox, {8, 82, 30, 18}},
        {CH2_MinimamEdit, &CH2AxisGroupBox, {40, 80, 96, 22}},
        {UpDown4, &CH2AxisGroupBox, {136, 80, 18, 22}},

        // ---- Factory tab ---------------------------------------------------------------
        {Label2, &TabSheet3, {8, 14, 70, 18}},
        {Factory_OpenEdit, &TabSheet3, {80, 10, 120, 22}},
        {Button12, &TabSheet3, {208, 8, 72, 28}},
        {FactoryGroupBox, &TabSheet3, {8, 48, 620, 240}},
        {GroupBox18, &FactoryGroupBox, {10, 24, 295, 170}},
        {Label66, &GroupBox18, {8, 26, 96, 18}},
        {EncPprEdit, &GroupBox18, {106, 24, 70, 22}},
        {EncPprUnitLabel, &GroupBox18, {180, 26, 26, 18}},
        {EncPprRangeLabel, &GroupBox18, {208, 26, 78, 18}},
        {Label67, &GroupBox18, {8, 54, 96, 18}},
        {Enc_Offset_tempEdit, &GroupBox18, {106, 52, 70, 22}},
        {Enc_OffsetUnitLabel, &GroupBox18, {180, 54, 26, 18}},
        {Enc_OffsetRangeLabel, &GroupBox18, {208, 54, 78, 18}},
        {Label68, &GroupBox18, {8, 82, 96, 18}},
        {Enc_PolesEdit, &GroupBox18, {106, 80, 70, 22}},
        {Enc_PolesRangeLabel, &GroupBox18, {208, 82, 78, 18}},
        {Label49, &GroupBox18, {8, 110, 96, 18}},
        {EncoderN1RadioButton, &GroupBox18, {106, 109, 96, 20}},
        {EncoderN2RadioButton, &GroupBox18, {206, 109, 80, 20}},
        {GroupBox19, &FactoryGroupBox, {315, 24, 295, 170}},
        {Label71, &GroupBox19, {8, 26, 96, 18}},
        {RatedVoltageComboBox, &GroupBox19, {106, 23, 120, 24}},
        {Label69, &GroupBox19, {8, 54, 96, 18}},
        {current_scaleEdit, &GroupBox19, {106, 52, 70, 22}},
        {current_scaleUnitLabel, &GroupBox19, {180, 54, 26, 18}},
        {Label70, &GroupBox19, {8, 82, 96, 18}},
        {Uart_IqNEdit, &GroupBox19, {106, 80, 70, 22}},
        {Uart_IqNUnitLabel, &GroupBox19, {180, 82, 26, 18}},
        {Uart_IqNRangeLabel, &GroupBox19, {208, 82, 78, 18}},
        {IqLimitLabel, &GroupBox19, {8, 110, 96, 18}},
        {IqLimitEdit, &GroupBox19, {106, 108, 70, 22}},
        {IqLimitRangeLabel, &GroupBox19, {208, 110, 78, 18}},
        {Button14, &FactoryGroupBox, {526, 202, 84, 28}},
        {Memo1, &TabSheet3, {640, 48, 170, 120}},
    };
    // p is const, but its members are a reference and a pointer, and constness does not reach the
    // objects they refer to. Assigning through p.control therefore still changes the control,
    // while the table itself stays unmodified.
    for (const Placement& p : placements) {
        // Set before Bounds in each row, because the row's pixel values are given relative to this
        // container. The region rows receive nullptr here.
        p.control.Parent = p.parent;
        // For docked regions these bounds give the starting size along the docked edge. For
        // example, the left panel is 169 wide and the tab control's row starts at x 169. In the
        // left panel the rows step 56 pixels: caption at y 8 and value at 28, then the next
        // caption at 64 and its value at 84. On the parameter tab the group boxes sit 4 pixels
        // apart: 4 + 218 + 4 = 226 for GroupBox4, then 448 and 632.
        p.control.Bounds = p.bounds;
        // Applied last in each row, after parent and bounds are in place. Rows that left align out
        // write None here, which overrides any alignment the control had before this call.
        p.control.Align = p.align;
    }

    // Each edit and list is the buddy of the label before it, so keyboard users (Alt+letter,
    // Tab order by region) and screen readers find it by its caption.
    const Buddy buddies[] = {
        {Label3, ControlComboBox},
        {Label12, versionEdit},
        {Label4, VoltageEdit},
        {Label6, TemperatureEdit},
        {Label7, Vfb_tempEdit},
        {Label5, CurrentEdit},
        {Label22, PrefEdit},
        {Label24, PfdbEdit},
        {Label26, AnalogEdit},
        {Label19, ControlModeComboBox},
        {Label31, PosAccEdit},
        {Label32, PosDecEdit},
        {Label35, Pulse_REVCheckBox},
        {Label33, Ele_gear_NumEdit},
        {Label34, Ele_gear_DenEdit},
        {KpPLabel, KpPEdit},
        {KdPLabel, KdPEdit},
        {KfPLabel, KfPEdit},
        {VLimitLabel, VLimitEdit},
        {Label41, SpdAccEdit},
        {Label42, SpdDecEdit},
        {KpVLabel, KpVEdit},
        {KiVLabel, KiVEdit},
        {KdVLabel, KdVEdit},
        {ILimitLabel, ILimitEdit},
        {T_ReLabel, T_ReEdit},
        {KpIqLabel, KpIqEdit},
        {KiIqLabel, KiIqEdit},
        {Label57, AI_deadEdit},
        {Label58, AI_repairPEdit},
        {Label59, AI_repairNEdit},
        {CH1Label, CH1ComboBox},
        {CH2Label, CH2ComboBox},
        {Label83, CycleEdit},
        {Label90, DataEdit},
        {Label91, TimeEdit},
        {CH1MaxLabel, CH1_MaximamEdit},
        {CH1MinLabel, CH1_MinimamEdit},
        {CH2MaxLabel, CH2_MaximamEdit},
        {CH2MinLabel, CH2_MinimamEdit},
        {Label2, Factory_OpenEdit},
        {Label66, EncPprEdit},
        {Label67, Enc_Offset_tempEdit},
        {Label68, Enc_PolesEdit},
        {Label49, EncoderN1RadioButton},
        {Label71, RatedVoltageComboBox},
        {Label69, current_scaleEdit},
        {Label70, Uart_IqNEdit},
        {IqLimitLabel, IqLimitEdit},
    };
    // Runs only after every control has been placed, so each target already sits in its container
    // when a label is pointed at it. Each label appears once in this table. A repeated label would
    // keep only its last pairing, since each pass overwrites FocusControl.
    for (const Buddy& b : buddies) {
        // Stores the address of the named control, which is a member of this form. The pointer
        // therefore stays valid for as long as the form's members do, and this table never sets it
        // to null.
        b.label.FocusControl = &b.names;
    }
}

} // namespace pellam::ui
