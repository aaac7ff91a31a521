#pragma once
// TFrmMain: the main window as a form model. Every control is a member named as the window
// names it, holding its initial caption or text; the state that several subsystems read
// and write sits beside the controls, grouped by the subsystem that owns it, each group
// with the queries its readers share; the handlers are methods, each defined in the folder
// of the subsystem it belongs to (protocol/, drive/, ui/ ...).
//
// Everything here runs on the user-interface thread. The serial component delivers its
// received blocks to Comm1ReceiveData on that thread; the shell calls Timer1Timer and
// Timer2Timer while Timer1 and Timer2 are enabled. An exception leaving a handler is shown
// by the top-level error report and leaves the program running.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "drive/drive_identity.h"
#include "drive/held_values.h"
#include "drive/live_readings.h"
#include "files/parameter_compare.h"
#include "form/chart.h"
#include "form/form.h"
#include "form/grid.h"
#include "form/texts.h"
#include "protocol/sequencer_state.h"
#include "scope/scope_trace.h"
#include "transport/comm_port.h"
#include "transport/reconnect_watcher.h"
#include "ui/about.h"
#include "ui/commissioning_record.h"
#include "ui/tuning/workbench.h"
#include "ui/ui_services.h"

namespace pellam::ui {

class TFrmMain : public form::Form {
public:
    TFrmMain(transport::CommPort& comm, UiServices& services);

    // ---- Non-visual members ------------------------------------------------------------
    transport::CommPort& Comm1;
    UiServices& Services;
    TAbout About;
    form::Timer Timer1;                    // command sequencer tick
    form::Timer Timer2;                    // status poll scheduler
    form::Timer Timer3;                    // looks for a device that went away, until it is back
    transport::ReconnectWatcher Reconnect; // what Timer3 looks with
    transport::WatchedDevice WatchedPort;  // the open device, as the watcher will know it
    bool CloseRequested = false;           // the window is to close (exit command)

    // ---- Shared state ------------------------------------------------------------------
    bool EnglishUi = false;
    std::int32_t RxCount = 0;
    std::int32_t TxCount = 0;
    bool StayOnTop = false;
    bool BackupFailureShown = false; // a failed backup was reported since the port opened
    // What changed on the drive since the newest backup of the same device and drive
    // version: found at the first whole read after the port opened, before that read is
    // backed up (ui/files/drift_since_backup.h); none when there was no such backup.
    struct DriftSinceBackup {
        std::string backup;                      // the backup's path
        std::vector<files::ComparisonRow> rows;  // every parameter, for the compare window
        std::vector<files::ComparisonRow> drift; // those whose value changed
    };
    std::optional<DriftSinceBackup> LastVisitDrift;
    bool DriftChecked = false;
    // The file keys the parameter file opened last held no line for, until a whole read of
    // the drive's set: write-all would send what their controls show, not the file's values.
    std::vector<std::string> FileKeysMissing;

    // Grouped state: the sequencer's, the drive's identity, the live status, the scope trace.
    protocol::SequencerState Sequencer; // pending command, request, ticks, stage counters
    drive::DriveIdentity Drive;         // the drive's software version
    drive::LiveReadings Live;           // status word, position high words, speed history
    scope::ScopeTrace Scope;            // the samples of the last capture

    // The message StatusMessageLabel shows, in both languages (the switch shows it again).
    form::Message StatusMessage;

    // Drive parameters and control
    drive::HeldValues Held;
    std::int16_t ControlMode = 0; // 1..7; 0 while no entry was applied

    // The commissioning record: event log, alarm history, link statistics (ui/).
    CommissioningRecord Record;
    // Logs one event; a failed log write is shown once in the status line.
    void recordEvent(RecordKind kind, std::string text);
    bool LogWindowRequested = false; // the shell shows the log window and clears this
    void LogMenuItemClick();
    void ReportMenuItemClick(); // saves the session report as an HTML page
    // "检查连接": the port to check (ui/connection_check.h); the shell runs the check on a
    // thread of its own, shows its report and clears this.
    std::string ConnectionCheckRequested;
    void CheckConnectionMenuItemClick();
    // The compare window's "采用文件值": the file's value of one key into its control, as
    // opening the file would put it there; sent only by a later write.
    void TakeFileValue(const std::string& key, const std::string& value);

    // ---- Handlers and methods ----------------------------------------------------------
    // Start-up and window (ui/)
    void FormCreate();
    void BitBtn1Click(); // exit
    void N6Click();      // menu exit
    // The program ends (exit button, menu exit, or the window's frame): logs the closing of
    // a port still open. The caller closes it.
    void ProgramExit();
    void N8Click();      // menu about
    void BitBtn3Click(); // English
    void BitBtn2Click(); // 中文
    void SpeedButton1Click();
    void Button5Click(); // reset the counters
    void ShowRxCount();
    void ShowTxCount();
    // Shows a message in the status message label (and its hint, where a long one can be
    // read whole); an empty one clears it.
    void ShowStatusMessage(const form::Message& message);
    // Port selection and connection (ui/)
    void ListSerialPorts(std::vector<std::string>& list);
    void ComboBox1Change();
    void InSwitchClick();
    void ShowPortStatus();
    void SendToDrive(const std::string& frame);
    void Timer2Timer();
    // The open device went away (hang-up): closed as the port button closes it, then
    // watched for by Timer3 and opened again when it is back.
    void Comm1RequestHangup();
    // A line error; the one the window tells of is the receive queue overflowing (blocks
    // arrived faster than they were handled, the oldest dropped): said once per open port.
    void Comm1ReceiveError(std::uint32_t flags);
    void Timer3Timer();
    // Drive protocol (protocol/)
    void Timer1Timer();
    void Comm1ReceiveData(const std::uint8_t* buffer, std::uint16_t length);
    // Live status (drive/): one status group of a status block
    void ShowStatusValue(int code, std::int16_t value);
    // Each alarm lamp's tool tip: the alarm, its meaning and the first check, in the
    // window's language.
    void ShowAlarmLampHints();
    // Greys the live values and alarm lamps (disabled) while they are not current: the port
    // closed or the drive silent; the next status block shows them current again.
    void ShowLiveValuesStale(bool stale);
    // Parameter editing and group writes (drive/)
    void LocationSetButtonClick();
    void SpeedSetButtonClick();
    void Button3Click();  // torque set-point
    void Button1Click();  // position group write
    void Button4Click();  // speed group write
    void Button6Click();  // current group write
    void Button11Click(); // general group write
    void WriteSwitchClick();
    void ReadSwitchClick();
    void Pos_Slope_ONCheckBoxClick();
    void Spd_Slope_ONCheckBoxClick();
    // Drive control and control mode (drive/)
    void RunSwitchClick();
    void StopSwitchClick();
    void PosRestSwitchClick();
    void RestSwitchClick();
    void ControlChangeButtonClick();
    void Button7Click(); // apply the control mode
    void ControlModeRefresh();
    // The control source in ControlLabel, with RUN and STOP enabled only under PC control:
    // while connected, the drive's source as last reported or sent (Drive.ExternalSource);
    // otherwise, or before the drive's is known, the source list's choice.
    void ShowControlSource();
    // Factory parameters (drive/)
    void Button12Click(); // unlock
    void Button14Click(); // factory group write
    // Oscilloscope (scope/)
    void Button2Click(); // start a capture
    // The silence limit ended a capture that got no scope block: says so; the chart keeps
    // the last trace and its title.
    void ScopeCaptureGivenUp();
    void OSCShow();
    void showStepFigures(); // the step-response panel over the chart
    // Trace tools (scope/)
    void RefSetButtonClick();   // keep the trace as the reference
    void RefClearButtonClick(); // drop the reference
    void RefLoadButtonClick();  // a reference from a waveform file
    void loadReferenceFile(const std::string& path);
    void CsvExportButtonClick();
    void PictureExportButtonClick(); // PNG
    void exportChartPicture(PictureFormat format);
    void ZoomResetButtonClick();
    // Cursors and the millisecond time axis (scope/)
    void CursorsCheckBoxClick();
    void MsAxisCheckBoxClick();
    void moveCursor(int cursor, int sample);
    void placeCursor(int cursor, int sample); // from the context menu: shows them too
    void showCursorsAndTimeAxis(); // the readout and the axis, after every change of the trace
    void fillChartMenu();          // the chart's context menu in the window's language
    void CH1_AutRadioButtonClick();
    void CH2_AutRadioButtonClick();
    void CH1_FixedRadioButtonClick();
    void CH2_FixedRadioButtonClick();
    // A limit edit changed, typed or stepped with its arrows (after the change).
    void CH1_MaximamEditKeyPress();
    void CH1_MinimamEditKeyPress();
    void CH2_MaximamEditKeyPress();
    void CH2_MinimamEditKeyPress();
    void ShareScaleCheckBoxClick();
    // The chart's one scale for same-unit channels, after any change of the trace, the
    // reference, the axes or the box.
    void showSharedScale();
    // Step test (scope/)
    void Button10Click();
    // Waveform file (scope/)
    void AddOSCToMemo();
    void AddMemoToOSC();
    void Button8Click();                            // save the trace
    void Button9Click();                            // load a trace
    void loadWaveformFile(const std::string& path); // what a load does once a file is chosen
    // Parameter file (files/)
    void AddToMemo();
    void AddAllData();
    void Button15Click(); // open
    void N2Click();       // menu open
    void Button16Click(); // save
    void N3Click();       // menu save
    // What an open does once a file is chosen; the button's open also refreshes the mode.
    void openParameterFile(const std::string& path, bool refreshMode);
    void N9Click(); // menu compare: picks a file, then shows the comparison
    // The drive's whole set has been applied from a parameter block: keeps it as the drive's
    // last reported values, shows the unsent edits again and saves a backup of it.
    void ParameterSetRead();
    // A write of all parameters was confirmed in full: the values written are the drive's.
    void ParameterSetWritten();
    // A group write was confirmed in full: the values its edits show are the drive's now.
    void ParameterGroupWritten(protocol::Sequence group);
    // While the port is open, tints each parameter edit whose text differs from what the
    // drive last reported, with the drive's value in its tool tip; otherwise clears the tints.
    void ShowUnsentEdits();
    // Tuning workbench (tuning/): the state the page shows, and its commands.
    TuningWorkbench Tuning;
    // "应用并测量": writes the gains that changed, re-arms the step test when needed,
    // captures, aligns, measures and appends a history row. Never starts the motor: a drive
    // not running in speed mode under PC control gets a question first.
    void TuningApplyClick();
    // "回退到此行": the row's gains through the same apply-and-measure.
    void TuningRevertClick(std::size_t row);
    void TuningSetReference(std::size_t row);
    void TuningClearReference();
    void TuningCompare(std::size_t rowA, std::size_t rowB);
    void TuningClearCompare();
    // The sequencer's tick and the reply handling move the apply-and-measure on.
    void advanceTuning();
    // A scope block arrived for the workbench's capture (called after OSCShow).
    void TuningCaptureArrived();
    // The drive's identity is known (or changed): loads its history.
    void loadTuningHistory();

    // The tuning page (tuning/page*.cpp): its buttons hand the edits and the selected
    // rows to the workbench's commands above; showTuningPage() shows the workbench, after
    // each of its changes and a language switch.
    void TuneApplyButtonClick();
    void TuneRefButtonClick();
    void TuneRefClearButtonClick();
    void TuneCompareButtonClick();
    void TuneCompareClearButtonClick();
    void TuneRevertButtonClick();
    void TuneEditChange(); // a gain, the step test or the cycle typed: into the workbench
    void TuneChannelChange();
    void showTuningPage();

    // ---- Menu --------------------------------------------------------------------------
    form::MenuItem N1{this, "N1", "文件"};
    form::MenuItem N2{this, "N2", "打开"};
    form::MenuItem N3{this, "N3", "保存"};
    form::MenuItem N9{this, "N9", "比较..."};
    form::MenuItem ReportMenuItem{this, "ReportMenuItem", "导出报告"};
    form::MenuItem N4{this, "N4", "-"};
    form::MenuItem N6{this, "N6", "退出"};
    form::MenuItem ViewMenu{this, "ViewMenu", "查看"};
    form::MenuItem LogMenuItem{this, "LogMenuItem", "记录"};
    form::MenuItem CheckConnectionMenuItem{this, "CheckConnectionMenuItem", "检查连接"};
    form::MenuItem N7{this, "N7", "帮助"};
    form::MenuItem N8{this, "N8", "关于"};

    // ---- Top bar: port and files -------------------------------------------------------
    form::GroupBox GroupBox1{this, "GroupBox1"};
    form::Image Image1Off{this, "Image1Off", "port-off"};
    form::Image Image1On{this, "Image1On", "port-on"};
    form::ComboBox ComboBox1{this, "ComboBox1"};
    form::Button InSwitch{this, "InSwitch", "打开串口"};
    form::Button ReadSwitch{this, "ReadSwitch", "读取全部参数"};
    form::Button WriteSwitch{this, "WriteSwitch", "写入全部参数"};
    form::Button Button15{this, "Button15", "打开"};
    form::Button Button16{this, "Button16", "保存"};
    form::Button BitBtn2{this, "BitBtn2", "中文"};
    form::Button BitBtn3{this, "BitBtn3", "English"};
    form::Button BitBtn1{this, "BitBtn1", "退出"};

    // ---- Second bar: drive control -----------------------------------------------------
    form::GroupBox GroupBox2{this, "GroupBox2"};
    form::Label Label3{this, "Label3", "控制来源："};
    form::ComboBox ControlComboBox{this, "ControlComboBox"};
    form::Button ControlChangeButton{this, "ControlChangeButton", "控制切换"};
    form::Button RunSwitch{this, "RunSwitch", "启动"};
    form::Button StopSwitch{this, "StopSwitch", "停止"};
    form::Button PosRestSwitch{this, "PosRestSwitch", "位置清零"};
    form::Button RestSwitch{this, "RestSwitch", "驱动器复位"};
    // What just happened, without a box to close: a write's result, a disconnected device.
    form::Label StatusMessageLabel{this, "StatusMessageLabel", ""};

    // ---- Left panel: live values -------------------------------------------------------
    form::Panel Panel5{this, "Panel5"};
    form::Label Label12{this, "Label12", "驱动软件版本："};
    form::Edit versionEdit{this, "versionEdit", "0"};
    form::Label Label4{this, "Label4", "母线电压："};
    form::Edit VoltageEdit{this, "VoltageEdit", "0"};
    form::Label VoltageUnitLabel{this, "VoltageUnitLabel", "V DC"};
    form::Label Label6{this, "Label6", "驱动器温度："};
    form::Edit TemperatureEdit{this, "TemperatureEdit", "0"};
    form::Label TemperatureUnitLabel{this, "TemperatureUnitLabel", "°"};
    form::Label Label7{this, "Label7", "电机转速："};
    form::Edit Vfb_tempEdit{this, "Vfb_tempEdit", "0"};
    form::Label SpeedUnitLabel{this, "SpeedUnitLabel", "rpm"};
    form::Label Label5{this, "Label5", "输出电流："};
    form::Edit CurrentEdit{this, "CurrentEdit", "0"};
    form::Label CurrentUnitLabel{this, "CurrentUnitLabel", "A"};
    form::Label Label22{this, "Label22", "位置给定："};
    form::Edit PrefEdit{this, "PrefEdit", "0"};
    form::Label Label24{this, "Label24", "位置反馈："};
    form::Edit PfdbEdit{this, "PfdbEdit", "0"};
    form::Label Label26{this, "Label26", "模拟量输入："};
    form::Edit AnalogEdit{this, "AnalogEdit", "0"};
    // Hidden and never shown: traffic counters.
    form::Label Label20{this, "Label20", "输出电流："};
    form::Edit edTx{this, "edTx", "Tx:0"};
    form::Edit edRx{this, "edRx", "Rx:0"};
    form::Button Button5{this, "Button5", "计数清零"};

    // ---- Tabs --------------------------------------------------------------------------
    form::PageControl PageControl1{this, "PageControl1"};
    form::TabSheet TabSheet1{this, "TabSheet1", "参数设置"};
    form::TabSheet TabSheet2{this, "TabSheet2", "示波器"};
    form::TabSheet TabSheet3{this, "TabSheet3", "厂家参数"};
    form::TabSheet TabSheet4{this, "TabSheet4", "整定"}; // tuning workbench

    // ---- Parameter tab: control mode ---------------------------------------------------
    form::Label Label19{this, "Label19", "控制模式："};
    form::ComboBox ControlModeComboBox{this, "ControlModeComboBox"};
    form::Button Button7{this, "Button7", "设置"};
    form::Image Image1{this, "Image1", "mode-1"};
    form::Image Image2{this, "Image2", "mode-2"};
    form::Image Image3{this, "Image3", "mode-3"};
    form::Image Image4{this, "Image4", "mode-4"};
    form::Image Image5{this, "Image5", "mode-5"};
    form::Image Image6{this, "Image6", "mode-6"};

    // ---- Parameter tab: position loop --------------------------------------------------
    form::GroupBox GroupBox3{this, "GroupBox3", "位置环配置"};
    form::Panel Panel1{this, "Panel1"};
    form::Edit Pos_SetEdit{this, "Pos_SetEdit", "0"};
    form::Button LocationSetButton{this, "LocationSetButton", "位置给定"};
    form::Label Pos_SetRangeLabel{this, "Pos_SetRangeLabel", "-32767~32767"};
    form::GroupBox GroupBox7{this, "GroupBox7", "位置斜坡(1~255)"};
    form::Label Label31{this, "Label31", "加速度："};
    form::Edit PosAccEdit{this, "PosAccEdit", "0"};
    form::Label Label32{this, "Label32", "减速度："};
    form::Edit PosDecEdit{this, "PosDecEdit", "0"};
    form::CheckBox Pos_Slope_ONCheckBox{this, "Pos_Slope_ONCheckBox", "ON"};
    form::GroupBox GroupBox8{this, "GroupBox8", "电子齿轮（1~65535）"};
    form::Label Label35{this, "Label35", "方向取反"};
    form::CheckBox Pulse_REVCheckBox{this, "Pulse_REVCheckBox", "ON"};
    form::Label Label33{this, "Label33", "    分子："};
    form::Edit Ele_gear_NumEdit{this, "Ele_gear_NumEdit", "0"};
    form::Label Label34{this, "Label34", "    分母："};
    form::Edit Ele_gear_DenEdit{this, "Ele_gear_DenEdit", "0"};
    form::GroupBox GroupBox9{this, "GroupBox9", "位置环调节参数（0~32767）"};
    form::Label KpPLabel{this, "KpPLabel", "KpP："};
    form::Edit KpPEdit{this, "KpPEdit", "0"};
    form::Label KdPLabel{this, "KdPLabel", "KdP："};
    form::Edit KdPEdit{this, "KdPEdit", "0"};
    form::Label KfPLabel{this, "KfPLabel", "KfP："};
    form::Edit KfPEdit{this, "KfPEdit", "0"};
    form::Label VLimitLabel{this, "VLimitLabel", "VLimit："};
    form::Edit VLimitEdit{this, "VLimitEdit", "0"};
    form::Label VLimitRangeLabel{this, "VLimitRangeLabel", "（0~5000rpm）"};
    form::Button Button1{this, "Button1", "写入"};

    // ---- Parameter tab: speed loop -----------------------------------------------------
    form::GroupBox GroupBox4{this, "GroupBox4", "速度环配置"};
    form::Panel Panel3{this, "Panel3"};
    form::Edit Speed_SetEdit{this, "Speed_SetEdit", "0"};
    form::Button SpeedSetButton{this, "SpeedSetButton", "转速给定"};
    form::Label Speed_SetRangeLabel{this, "Speed_SetRangeLabel", "-5000~5000"};
    form::GroupBox GroupBox10{this, "GroupBox10", "速度斜坡(1~255)"};
    form::Label Label41{this, "Label41", "加速度："};
    form::Edit SpdAccEdit{this, "SpdAccEdit", "0"};
    form::Label Label42{this, "Label42", "减速度："};
    form::Edit SpdDecEdit{this, "SpdDecEdit", "0"};
    form::CheckBox Spd_Slope_ONCheckBox{this, "Spd_Slope_ONCheckBox", "ON"};
    form::GroupBox GroupBox11{this, "GroupBox11", "速度环调节参数（0~32767）"};
    form::Label KpVLabel{this, "KpVLabel", "KpV："};
    form::Edit KpVEdit{this, "KpVEdit", "0"};
    form::Label KiVLabel{this, "KiVLabel", "KiV："};
    form::Edit KiVEdit{this, "KiVEdit", "0"};
    form::Label KdVLabel{this, "KdVLabel", "KdV："};
    form::Edit KdVEdit{this, "KdVEdit", "0"};
    form::Label ILimitLabel{this, "ILimitLabel", "ILimit："};
    form::Edit ILimitEdit{this, "ILimitEdit", "0"};
    form::Label ILimitRangeLabel{this, "ILimitRangeLabel", "% (0~300)"};
    form::GroupBox GroupBox21{this, "GroupBox21", "转矩到达(0~ILimit))"};
    form::Label T_ReLabel{this, "T_ReLabel", "T_Re："};
    form::Edit T_ReEdit{this, "T_ReEdit", "0"};
    form::Label T_ReUnitLabel{this, "T_ReUnitLabel", "% "};
    form::Button Button4{this, "Button4", "写入"};

    // ---- Parameter tab: current loop ---------------------------------------------------
    form::GroupBox GroupBox5{this, "GroupBox5", "电流环配置"};
    form::Panel Panel4{this, "Panel4"};
    form::Edit Iq_SetEdit{this, "Iq_SetEdit", "0"};
    form::Label Iq_SetUnitLabel{this, "Iq_SetUnitLabel", "% "};
    form::Button Button3{this, "Button3", "转矩给定"};
    form::Label Iq_SetRangeLabel{this, "Iq_SetRangeLabel", "(-300~300)"};
    form::GroupBox GroupBox13{this, "GroupBox13", "电流环调节参数(0~32767)"};
    form::Label KpIqLabel{this, "KpIqLabel", "KpIq："};
    form::Edit KpIqEdit{this, "KpIqEdit", "0"};
    form::Label KiIqLabel{this, "KiIqLabel", "KiIq："};
    form::Edit KiIqEdit{this, "KiIqEdit", "0"};
    form::Button Button6{this, "Button6", "写入"};

    // ---- Parameter tab: general parameters ---------------------------------------------
    form::GroupBox GroupBox14{this, "GroupBox14", "常规参数设置"};
    form::GroupBox GroupBox15{this, "GroupBox15", "脉冲输入方式选择"};
    form::RadioButton Pos_Mode0RadioButton{this, "Pos_Mode0RadioButton", "脉冲+方向", "PosMode"};
    form::RadioButton Pos_Mode1RadioButton{this, "Pos_Mode1RadioButton", "双脉冲", "PosMode"};
    form::GroupBox GroupBox17{this, "GroupBox17", "模拟量输入(0~16384)"};
    form::Label Label57{this, "Label57", "零点死区："};
    form::Edit AI_deadEdit{this, "AI_deadEdit", "0"};
    form::Label Label58{this, "Label58", "偏移校正+："};
    form::Edit AI_repairPEdit{this, "AI_repairPEdit", "0"};
    form::Label Label59{this, "Label59", "偏移校正-："};
    form::Edit AI_repairNEdit{this, "AI_repairNEdit", "0"};
    form::GroupBox GroupBox6{this, "GroupBox6", "定位完成范围(0~32767)"};
    form::Edit Pos_completeEdit{this, "Pos_completeEdit", "0"};
    form::Label Pos_completeUnitLabel{this, "Pos_completeUnitLabel", "ppr"};
    form::Button Button11{this, "Button11", "写入"};

    // ---- Oscilloscope tab --------------------------------------------------------------
    form::Label CH1Label{this, "CH1Label", "CH1:"};
    form::ComboBox CH1ComboBox{this, "CH1ComboBox"};
    form::Label CH2Label{this, "CH2Label", "CH2:"};
    form::ComboBox CH2ComboBox{this, "CH2ComboBox"};
    form::Label Label83{this, "Label83", "采样周期："};
    form::Edit CycleEdit{this, "CycleEdit", "1"};
    form::Label Label84{this, "Label84", "*80us"};
    form::Chart Chart1{this, "Chart1"};
    form::Label Label85{this, "Label85", "CH1"};
    form::Label Label86{this, "Label86", "CH2"};
    form::Button Button2{this, "Button2", "开始采集"};
    form::Button Button8{this, "Button8", "保存数据"};
    form::Button Button9{this, "Button9", "装载数据"};
    form::GroupBox GroupBox20{this, "GroupBox20", "阶跃测试"};
    form::Label Label90{this, "Label90", "正负给定数字量："};
    form::Edit DataEdit{this, "DataEdit", "0"};
    form::Label Label91{this, "Label91", "阶跃切换时间："};
    form::Edit TimeEdit{this, "TimeEdit", "0"};
    form::Label Label96{this, "Label96", "×80us"};
    form::Button Button10{this, "Button10", "写入"};
    form::Button RefSetButton{this, "RefSetButton", "设为参考"};
    form::Button RefClearButton{this, "RefClearButton", "清除参考"};
    form::Button RefLoadButton{this, "RefLoadButton", "装载参考"};
    form::Button CsvExportButton{this, "CsvExportButton", "导出CSV"};
    form::Button PictureExportButton{this, "PictureExportButton", "导出图片"};
    form::Button ZoomResetButton{this, "ZoomResetButton", "复位缩放"};
    form::CheckBox MsAxisCheckBox{this, "MsAxisCheckBox", "毫秒"};
    form::CheckBox CursorsCheckBox{this, "CursorsCheckBox", "光标"};
    // Two channels of one unit (VREF and VFDB, IqREF and IqFDB) on one scale; checked at start.
    form::CheckBox ShareScaleCheckBox{this, "ShareScaleCheckBox", "两通道同一刻度"};
    form::GroupBox CH1AxisGroupBox{this, "CH1AxisGroupBox", "CH1 Axis"};
    form::RadioButton CH1_AutRadioButton{this, "CH1_AutRadioButton", "Automatic", "CH1Axis"};
    form::RadioButton CH1_FixedRadioButton{this, "CH1_FixedRadioButton", "Fixed", "CH1Axis"};
    form::Label CH1MaxLabel{this, "CH1MaxLabel", "Max"};
    form::Edit CH1_MaximamEdit{this, "CH1_MaximamEdit", "100"};
    form::UpDown UpDown1{this, "UpDown1"};
    form::Label CH1MinLabel{this, "CH1MinLabel", "Min"};
    form::Edit CH1_MinimamEdit{this, "CH1_MinimamEdit", "-100"};
    form::UpDown UpDown2{this, "UpDown2"};
    form::GroupBox CH2AxisGroupBox{this, "CH2AxisGroupBox", "CH2 Axis"};
    form::RadioButton CH2_AutRadioButton{this, "CH2_AutRadioButton", "Automatic", "CH2Axis"};
    form::RadioButton CH2_FixedRadioButton{this, "CH2_FixedRadioButton", "Fixed", "CH2Axis"};
    form::Label CH2MaxLabel{this, "CH2MaxLabel", "Max"};
    form::Edit CH2_MaximamEdit{this, "CH2_MaximamEdit", "100"};
    form::UpDown UpDown3{this, "UpDown3"};
    form::Label CH2MinLabel{this, "CH2MinLabel", "Min"};
    form::Edit CH2_MinimamEdit{this, "CH2_MinimamEdit", "-100"};
    form::UpDown UpDown4{this, "UpDown4"};

    // ---- Factory tab -------------------------------------------------------------------
    form::Label Label2{this, "Label2", "开放密码："};
    form::Edit Factory_OpenEdit{this, "Factory_OpenEdit", "CLOSE"};
    form::Button Button12{this, "Button12", "开放"};
    form::GroupBox FactoryGroupBox{this, "FactoryGroupBox", "厂家参数设置"};
    form::GroupBox GroupBox18{this, "GroupBox18", "电机编码器"};
    form::Label Label66{this, "Label66", " 编码器线数："};
    form::Edit EncPprEdit{this, "EncPprEdit", "0"};
    form::Label EncPprUnitLabel{this, "EncPprUnitLabel", "ppr"};
    form::Label EncPprRangeLabel{this, "EncPprRangeLabel", "（0~10000）"};
    form::Label Label67{this, "Label67", "角度偏移："};
    form::Edit Enc_Offset_tempEdit{this, "Enc_Offset_tempEdit", "0"};
    form::Label Enc_OffsetUnitLabel{this, "Enc_OffsetUnitLabel", "°"};
    form::Label Enc_OffsetRangeLabel{this, "Enc_OffsetRangeLabel", "（0~360）"};
    form::Label Label68{this, "Label68", "极对数："};
    form::Edit Enc_PolesEdit{this, "Enc_PolesEdit", "0"};
    form::Label Enc_PolesRangeLabel{this, "Enc_PolesRangeLabel", "（0~255）"};
    form::Label Label49{this, "Label49", "编码器类型："};
    form::RadioButton EncoderN1RadioButton{this, "EncoderN1RadioButton", "省线式", "EncoderN"};
    form::RadioButton EncoderN2RadioButton{this, "EncoderN2RadioButton", "普通", "EncoderN"};
    form::GroupBox GroupBox19{this, "GroupBox19", "驱动器设置"};
    form::Label Label71{this, "Label71", "  额定电压："};
    form::ComboBox RatedVoltageComboBox{this, "RatedVoltageComboBox"};
    form::Label Label69{this, "Label69", " 额定输出电流："};
    form::Edit current_scaleEdit{this, "current_scaleEdit", "0"};
    form::Label current_scaleUnitLabel{this, "current_scaleUnitLabel", "A"};
    form::Label Label70{this, "Label70", "  过载系数："};
    form::Edit Uart_IqNEdit{this, "Uart_IqNEdit", "0"};
    form::Label Uart_IqNUnitLabel{this, "Uart_IqNUnitLabel", "%"};
    form::Label Uart_IqNRangeLabel{this, "Uart_IqNRangeLabel", "（0~300）"};
    form::Label IqLimitLabel{this, "IqLimitLabel", "IqLimit："};
    form::Edit IqLimitEdit{this, "IqLimitEdit", "32000"};
    form::Label IqLimitRangeLabel{this, "IqLimitRangeLabel", "（0~32767）"};
    form::Button Button14{this, "Button14", "写入"};
    form::Memo Memo1{this, "Memo1"}; // file text buffer, never shown

    // ---- Tuning tab: the workbench (Tuning) as the person edits and reads it -------------
    form::GroupBox TuneGainsGroupBox{this, "TuneGainsGroupBox", "速度环增益(0~32767)"};
    form::Label TuneKpVLabel{this, "TuneKpVLabel", "KpV："};
    form::Edit TuneKpVEdit{this, "TuneKpVEdit", "0"};
    form::Label TuneKiVLabel{this, "TuneKiVLabel", "KiV："};
    form::Edit TuneKiVEdit{this, "TuneKiVEdit", "0"};
    form::Label TuneKdVLabel{this, "TuneKdVLabel", "KdV："};
    form::Edit TuneKdVEdit{this, "TuneKdVEdit", "0"};
    form::Label TuneILimitLabel{this, "TuneILimitLabel", "ILimit："};
    form::Edit TuneILimitEdit{this, "TuneILimitEdit", "0"};
    form::Label TuneILimitUnitLabel{this, "TuneILimitUnitLabel", "% (0~300)"};
    form::GroupBox TuneStepGroupBox{this, "TuneStepGroupBox", "阶跃测试"};
    form::Label TuneAmplitudeLabel{this, "TuneAmplitudeLabel", "幅值："};
    form::Edit TuneAmplitudeEdit{this, "TuneAmplitudeEdit", "0"};
    form::Label TuneAmplitudeUnitLabel{this, "TuneAmplitudeUnitLabel", "rpm"};
    form::Label TuneAmplitudeDriveLabel{this, "TuneAmplitudeDriveLabel", ""};
    form::Label TuneSwitchingLabel{this, "TuneSwitchingLabel", "切换时间："};
    form::Edit TuneSwitchingEdit{this, "TuneSwitchingEdit", "0"};
    form::Label TuneSwitchingUnitLabel{this, "TuneSwitchingUnitLabel", "ms"};
    form::Label TuneSwitchingDriveLabel{this, "TuneSwitchingDriveLabel", ""};
    form::GroupBox TuneCaptureGroupBox{this, "TuneCaptureGroupBox", "采集"};
    form::Label TuneCH1Label{this, "TuneCH1Label", "参考："};
    form::ComboBox TuneCH1ComboBox{this, "TuneCH1ComboBox"};
    form::Label TuneCH2Label{this, "TuneCH2Label", "反馈："};
    form::ComboBox TuneCH2ComboBox{this, "TuneCH2ComboBox"};
    form::Label TuneCycleLabel{this, "TuneCycleLabel", "周期："};
    form::Edit TuneCycleEdit{this, "TuneCycleEdit", "1"};
    form::Label TuneCycleUnitLabel{this, "TuneCycleUnitLabel", "*80us"};
    form::Button TuneApplyButton{this, "TuneApplyButton", "应用并测量"};
    form::ProgressBar TuneProgressBar{this, "TuneProgressBar"};
    form::Label TuneStatusLabel{this, "TuneStatusLabel", ""};
    form::Label TuneGuardLabel{this, "TuneGuardLabel", ""};
    form::Chart TuneChart{this, "TuneChart"};
    form::Label TuneFiguresLabel{this, "TuneFiguresLabel", "阶跃指标："};
    form::Grid TuneFiguresGrid{this, "TuneFiguresGrid"};
    form::Button TuneRefButton{this, "TuneRefButton", "设为参考"};
    form::Button TuneRefClearButton{this, "TuneRefClearButton", "清除参考"};
    form::Button TuneCompareButton{this, "TuneCompareButton", "比较两行"};
    form::Button TuneCompareClearButton{this, "TuneCompareClearButton", "结束比较"};
    form::Button TuneRevertButton{this, "TuneRevertButton", "回退到此行"};
    form::Label TuneHistoryLabel{this, "TuneHistoryLabel", "历史记录："};
    form::Grid TuneHistoryGrid{this, "TuneHistoryGrid"};

    // ---- Status bar --------------------------------------------------------------------
    form::Panel Panel2{this, "Panel2"};
    form::SpeedButton SpeedButton1{this, "SpeedButton1"};
    form::Edit InStatus{this, "InStatus", " STATUS:COM Port Closed"};
    form::Image StatusOFFImage{this, "StatusOFFImage", "link-off"};
    form::Image StatusONImage{this, "StatusONImage", "link-on"};
    form::Label Label25{this, "Label25", "状态："};
    form::Label StatusLabel{this, "StatusLabel", "失败"};
    form::Label Label23{this, "Label23", "执行进度："};
    form::ProgressBar ProgressBar1{this, "ProgressBar1"};
    form::Label Label1{this, "Label1", "控制状态："};
    form::Label ControlLabel{this, "ControlLabel", "外部控制"};
    form::Image OvervoltageOFFImage{this, "OvervoltageOFFImage", "alarm-off"};
    form::Image OvervoltageImage{this, "OvervoltageImage", "alarm-on"};
    form::Label Label13{this, "Label13", " 过压"};
    form::Image OvercurrentOFFImage{this, "OvercurrentOFFImage", "alarm-off"};
    form::Image OvercurrentImage{this, "OvercurrentImage", "alarm-on"};
    form::Label Label14{this, "Label14", " 过流"};
    form::Image OvertemperatureOFFImage{this, "OvertemperatureOFFImage", "alarm-off"};
    form::Image OvertemperatureImage{this, "OvertemperatureImage", "alarm-on"};
    form::Label Label18{this, "Label18", " 过温"};
    form::Image UndervoltageOFFImage{this, "UndervoltageOFFImage", "alarm-off"};
    form::Image UndervoltageImage{this, "UndervoltageImage", "alarm-on"};
    form::Label Label16{this, "Label16", " 欠压"};
    form::Image OverloadOFFImage{this, "OverloadOFFImage", "alarm-off"};
    form::Image OverloadImage{this, "OverloadImage", "alarm-on"};
    form::Label Label15{this, "Label15", " 过载"};
    form::Image EncoderfaultOFFImage{this, "EncoderfaultOFFImage", "alarm-off"};
    form::Image EncoderfaultImage{this, "EncoderfaultImage", "alarm-on"};
    form::Label Label17{this, "Label17", " 编码器故障"};

private:
    // Where each control sits (parent, place, docking) and which label names which edit;
    // the window's initial definition of states that differ from the control defaults.
    void layoutControls();
    // Connects the controls' events to the handlers above.
    void wireHandlers();
    // Gives every filtered edit its key filter.
    void installKeyFilters();
    // Shows the unsent-edit tint as the person types in a parameter edit.
    void wireUnsentEdits();
    // The tuning page's controls: their start states and their handlers.
    void wireTuningPage();
};

} // namespace pellam::ui
