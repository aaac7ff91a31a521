#pragma once
// Every text the program shows in Chinese and in English, in one place: the messages and
// state texts that handlers pick by EnglishUi when they show them, and the caption table
// that the two language buttons apply to the main window's controls.
//
// Texts are exact, byte for byte: blanks, ASCII and full-width colons and brackets matter.
//
// Adding a message: one line in the message section,
//     inline constexpr TextPair ValueOutOfRange{"参数超出范围：", "Value out of range:"};
// and where it is shown, texts::ValueOutOfRange.in(EnglishUi) (a const char*; for a text
// with a value after it, std::string(texts::ValueOutOfRange.in(EnglishUi)) + value).
//
// Adding a control with a caption: a row in kCaptions (its Chinese, its English, and the
// caption the window starts with where that differs from the Chinese one), or its name in
// kSameInBothLanguages when no switch changes it. The table tests refuse a captioned
// control of the main window that is in neither.
//
// Header only, so every folder can read the texts without linking to the window.

#include <string>
#include <string_view>
#include <vector>

namespace pellam::form {

struct TextPair {
    const char* chinese;
    const char* english;
    constexpr const char* in(bool inEnglish) const { return inEnglish ? english : chinese; }
};

// A text composed while the program runs (a message with names or numbers in it), in both
// languages, so that it can be shown again after a language switch.
struct Message {
    std::string chinese;
    std::string english;
    const std::string& in(bool inEnglish) const { return inEnglish ? english : chinese; }
    bool empty() const { return chinese.empty() && english.empty(); }
};

// A fixed pair as a message.
inline Message message(const TextPair& pair) {
    return {pair.chinese, pair.english};
}

namespace texts {

// ---- Port button: the caption is the port's state -----------------------------------------
inline constexpr TextPair OpenPortCaption{"打开串口", "Open COM"};   // port closed
inline constexpr TextPair ClosePortCaption{"关闭串口", "Close COM"}; // port open

// ---- Status label ---------------------------------------------------------------------------
inline constexpr TextPair StatusFail{"失败", "Fail"};
inline constexpr TextPair StatusRun{"运行", "Run"};
inline constexpr TextPair StatusStop{"停止", "Stop"};
inline constexpr TextPair StatusComError{"通讯故障", "COM Error"};
inline constexpr TextPair StatusNoConnection{"未连接", "NO Connection"};

// ---- Control-source label -------------------------------------------------------------------
inline constexpr TextPair ControlExternal{"外部控制", "External"};
inline constexpr TextPair ControlPc{"PC控制", "PC Control"};

// ---- Oscilloscope ---------------------------------------------------------------------------
// The bottom axis title before any capture and after every language switch.
inline constexpr TextPair ChartBottomAxisTitle{"Timer=N*采样周期", "Timer=N * Sampling Cycle"};

// The step-response panel over the chart: one line for the trace, one for the reference.
inline constexpr TextPair StepFiguresOfTrace{"本次", "Trace"};
inline constexpr TextPair StepFiguresOfReference{"参考", "Ref."};
inline constexpr TextPair StepSize{"阶跃", "step"};
inline constexpr TextPair StepRise{"上升", "rise"};
inline constexpr TextPair StepOvershoot{"超调", "overshoot"};
inline constexpr TextPair StepSettling{"调节", "settling"};
inline constexpr TextPair StepError{"稳态误差", "error"};
inline constexpr TextPair StepNotReached{"未达到", "not reached"};

// The cursors' readout under the chart's title: a name for each cursor and the separator
// after its sample and time.
inline constexpr TextPair CursorFirst{"光标1", "C1"};
inline constexpr TextPair CursorSecond{"光标2", "C2"};
inline constexpr TextPair CursorValuesFollow{"：", ": "};
inline constexpr TextPair CursorValueSeparator{"，", ", "};
// The bottom axis while it counts milliseconds; the sample period follows.
inline constexpr TextPair MillisecondAxisTitle{"时间 (ms)", "Time (ms)"};

// The chart's context menu.
inline constexpr TextPair MenuSetReference{"设为参考", "Set as reference"};
inline constexpr TextPair MenuClearReference{"清除参考", "Clear reference"};
inline constexpr TextPair MenuLoadReference{"装载参考…", "Load reference…"};
inline constexpr TextPair MenuExportCsv{"导出 CSV…", "Export CSV…"};
inline constexpr TextPair MenuExportPng{"导出 PNG 图片…", "Export PNG picture…"};
inline constexpr TextPair MenuExportSvg{"导出 SVG 图片…", "Export SVG picture…"};
inline constexpr TextPair MenuResetView{"复位缩放", "Reset zoom"};
inline constexpr TextPair MenuMillisecondAxis{"时间轴用毫秒", "Time axis in ms"};
inline constexpr TextPair MenuCursors{"光标", "Cursors"};
inline constexpr TextPair MenuFirstCursorHere{"光标1 放在此处", "Cursor 1 here"};
inline constexpr TextPair MenuSecondCursorHere{"光标2 放在此处", "Cursor 2 here"};

// ---- Tuning page ------------------------------------------------------------------------------
// The step test's values in the drive's units, beside the rpm and the milliseconds typed:
// "= {n} 驱动器单位" / "= {n} drive units", "= {n} ×80us".
inline constexpr TextPair TuneDriveUnits{"= {n} 驱动器单位", "= {n} drive units"};
inline constexpr TextPair TuneTimeUnits{"= {n} ×80us", "= {n} ×80us"};
inline constexpr TextPair TuneChartTitle{"阶跃响应", "Step response"};
// The legend over the chart: the trace of the last row, a row kept as the reference, or the
// two rows compared; {n} is the row's number in the history.
inline constexpr TextPair TuneLegendLast{"本次：第 {n} 行", "This: row {n}"};
inline constexpr TextPair TuneLegendReference{"参考（浅色）：第 {n} 行",
                                              "Reference (light): row {n}"};
inline constexpr TextPair TuneLegendCompareA{"A（浅色）：第 {n} 行", "A (light): row {n}"};
inline constexpr TextPair TuneLegendCompareB{"B：第 {n} 行", "B: row {n}"};
// The figures table: its heading row, while showing the last row against the reference and
// while comparing two rows; and one row per figure, its unit in its name.
inline constexpr TextPair TuneFigureColumn{"指标", "Figure"};
inline constexpr TextPair TuneThisColumn{"本次", "This"};
inline constexpr TextPair TuneReferenceColumn{"参考", "Ref."};
inline constexpr TextPair TuneDifferenceColumn{"差值", "Diff."};
inline constexpr TextPair TuneFigureRise{"上升时间 ms", "Rise ms"};
inline constexpr TextPair TuneFigureOvershoot{"超调 %", "Overshoot %"};
inline constexpr TextPair TuneFigureSettling{"调节时间 ms", "Settling ms"};
inline constexpr TextPair TuneFigureError{"稳态误差", "Error"};
inline constexpr TextPair TuneFigureIae{"IAE", "IAE"};
// The history table's heading row (the gains' names are the drive's own in both languages).
inline constexpr TextPair TuneHistoryTime{"时间", "Time"};
inline constexpr TextPair TuneHistoryRise{"上升ms", "Rise ms"};
inline constexpr TextPair TuneHistoryOvershoot{"超调%", "Over %"};
inline constexpr TextPair TuneHistorySettling{"调节ms", "Settle ms"};
inline constexpr TextPair TuneHistoryError{"误差", "Error"};
inline constexpr TextPair TuneHistoryTrace{"波形", "Trace"};
// The picture cell of a row, as a screen reader reads it; a row the guard stopped.
inline constexpr TextPair TuneTracePicture{"参考与反馈波形", "reference and feedback trace"};
inline constexpr TextPair TuneTripped{"已停机", "tripped"};
// The page's row buttons want a row, or two rows, selected first.
inline constexpr TextPair TuneSelectOneRow{"请先在历史记录中选择一行。",
                                           "Select a row of the history first."};
inline constexpr TextPair TuneSelectTwoRows{"请在历史记录中选择要比较的两行（按住 Ctrl 点选）。",
                                            "Select the two rows to compare in the history "
                                            "(Ctrl+click)."};

// ---- Message boxes --------------------------------------------------------------------------
// A drive alarm came on (a box that does not block the window); {alarm} is one of the names
// after it. drive::alarmNotice makes the text.
inline constexpr TextPair AlarmRaisedNotice{"驱动器报警：{alarm}", "Drive alarm: {alarm}"};
inline constexpr TextPair AlarmOvervoltage{"过压", "overvoltage"};
inline constexpr TextPair AlarmOvercurrent{"过流", "overcurrent"};
inline constexpr TextPair AlarmOvertemperature{"过温", "overtemperature"};
inline constexpr TextPair AlarmUndervoltage{"欠压", "undervoltage"};
inline constexpr TextPair AlarmOverload{"过载", "overload"};
inline constexpr TextPair AlarmEncoderFault{"编码器故障", "encoder fault"};
inline constexpr TextPair InputDataError{"输入数据有误！", "Input data Error!"};
inline constexpr TextPair ParameterSaved{"参数写入完毕！", "Parameter is saved!"};
// Write-all's notice when not every parameter went through; a line follows for the
// parameters the drive did not confirm and one for those not sent for an invalid value.
inline constexpr TextPair ParametersNotAllSaved{"参数写入未完成！", "Parameters not all saved!"};
// A write-all that was stopped says why on the line after the first (a text of the status
// message's "why a write stopped" below), then lists what the drive confirmed and what it
// never got.
inline constexpr TextPair ConfirmedByDrive{"已被驱动器确认：", "Confirmed by the drive: "};
inline constexpr TextPair NotConfirmedByDrive{"未被驱动器确认：", "Not confirmed by the drive: "};
inline constexpr TextPair NotSentStopped{"未发送：", "Not sent: "};
inline constexpr TextPair NotSentInvalid{"未发送（数值无效）：", "Not sent (invalid value): "};

// A group write, a set-point or write-all refused before its first frame: one line per
// field follows, "<caption> "<text>" (<range>)".
inline constexpr TextPair ValueOutOfRange{"参数超出范围：", "Value out of range:"};
// The detail under a conversion error: the field whose text failed, its caption after it.
inline constexpr TextPair FieldDetail{"输入框：", "Field: "};
// In place of a range: an encoder offset whose counts (degrees x lines x 4 / pole pairs /
// 360) do not fit their frame; {counts} and {range} are filled in.
inline constexpr TextPair OffsetCountsBeyond{"换算为 {counts} 个计数，超出 {range}",
                                             "{counts} counts, beyond {range}"};

// Write-all refused: the window does not hold a whole parameter set read since the port
// was opened (or loaded from a file).
inline constexpr TextPair ParametersNotRead{
    "参数尚未读取，不能写入全部参数。请先读取全部参数或打开参数文件。",
    "The parameters have not been read: read all data or open a parameter file before "
    "writing all."};

// ---- Status message: what happened, without a box to close --------------------------------
// A parameter block in which some groups failed their check, or after which some of the
// set's parameters have still not arrived; one of the two details follows, {n} filled in.
inline constexpr TextPair ParameterReadIncomplete{"参数读取不完整", "Parameter read incomplete"};
inline constexpr TextPair ParameterGroupsFailed{"（{n} 组校验错误）", " (groups failed: {n})"};
inline constexpr TextPair ParametersMissing{"（缺少 {n} 个参数）", " (parameters missing: {n})"};
// A parameter file opened while a drive is connected, saved from another drive version:
// {file} and {drive} are the two versions as shown. The connected drive's stays in force.
inline constexpr TextPair FileFromOtherVersion{
    "参数文件来自驱动软件版本 {file}，已连接的驱动器为 {drive}",
    "The parameter file is from drive software {file}; the connected drive has {drive}"};
// A capture the drive never answered (the silence limit ended it): the chart keeps its trace.
inline constexpr TextPair CaptureUnanswered{
    "驱动器未回应采集，波形未更新", "The drive did not answer the capture; the trace is unchanged"};

// How a group write or a set command ended: "<what>：已写入", or the parameters after
// "<what>：" that the drive did not confirm or that were not sent.
inline constexpr TextPair WriteDone{"已写入", "written"};
inline constexpr TextPair WriteNotConfirmed{"未被驱动器确认", "not confirmed"};
inline constexpr TextPair WriteNotSentInvalid{"数值无效，未发送", "invalid, not sent"};
// A write stopped before its end: why, then what the drive confirmed ("已写入") and what
// was not sent.
inline constexpr TextPair WriteNotSent{"未发送", "not sent"};
inline constexpr TextPair WriteStoppedForCommand{"因驱动器命令而中止",
                                                 "stopped for a drive command"};
inline constexpr TextPair WriteStoppedForSilence{"驱动器无应答，已中止",
                                                 "stopped, the drive did not answer"};
inline constexpr TextPair WriteStoppedPortClosed{"串口已关闭，写入中断",
                                                 "interrupted, the port was closed"};
inline constexpr TextPair WriteStoppedDisconnected{"设备已断开，写入中断",
                                                   "interrupted, the device was disconnected"};
// A capture or a step-test set-up that a command the person clicked went ahead of.
inline constexpr TextPair CaptureAbandoned{"采集已放弃：驱动器命令优先",
                                           "Capture abandoned: a drive command went first"};
inline constexpr TextPair StepTestAbandoned{
    "阶跃测试设置已放弃：驱动器命令优先", "Step test set-up abandoned: a drive command went first"};
inline constexpr TextPair PositionGroupName{"位置环", "Position loop"};
inline constexpr TextPair SpeedGroupName{"速度环", "Speed loop"};
inline constexpr TextPair CurrentGroupName{"电流环", "Current loop"};
inline constexpr TextPair GeneralGroupName{"常规参数", "General"};
inline constexpr TextPair FactoryGroupName{"厂家参数", "Factory"};
inline constexpr TextPair ControlSourceName{"控制来源", "Control source"};
inline constexpr TextPair ControlModeName{"控制模式", "Control mode"};

// The open device went away (an unplugged adapter); and it came back and was opened again.
inline constexpr TextPair DeviceDisconnected{"设备已断开，等待重新连接……",
                                             "Device disconnected, waiting for it to return"};
inline constexpr TextPair DeviceReconnected{"设备已重新连接", "Device reconnected"};
// The device sent faster than the window could handle; the port stays open.
inline constexpr TextPair ReceiveOverflow{"接收数据过多，已丢弃最早的数据块",
                                          "Data arrived too fast; the oldest blocks were dropped"};

// ---- Parameter backup and unsent edits -------------------------------------------------------
inline constexpr TextPair BackupFailed{"参数备份失败", "Backup failed"};
inline constexpr TextPair DriveReportedValue{"驱动器：", "Drive: "}; // tool tip of an unsent edit
// A check box's state in that tool tip.
inline constexpr TextPair SwitchedOn{"开", "on"};
inline constexpr TextPair SwitchedOff{"关", "off"};

// ---- Compare window ------------------------------------------------------------------------
inline constexpr TextPair CompareTitle{"参数比较", "Compare parameters"};
inline constexpr TextPair CompareParameter{"参数", "Parameter"};
inline constexpr TextPair CompareUnit{"单位", "Unit"};
inline constexpr TextPair CompareShown{"窗口", "Window"};
inline constexpr TextPair CompareDrive{"驱动器", "Drive"};
inline constexpr TextPair CompareFile{"文件", "File"};
inline constexpr TextPair CompareDiffering{"不同的参数：", "Parameters that differ: "};
inline constexpr TextPair CompareDifferencesOnly{"只显示差异", "Differences only"};
// Per row: the file's value into the main window's control, tinted as unsent; nothing is
// written until a write.
inline constexpr TextPair CompareTakeFileValue{"采用文件值", "Take the file's value"};

// ---- Files: what the open and save commands refuse --------------------------------------------
// A name that is not a regular file: the kind follows in brackets ("不是普通文件（设备）").
inline constexpr TextPair NotARegularFile{"不是普通文件", "Not a regular file"};
inline constexpr TextPair KindDevice{"设备", "a device"};
inline constexpr TextPair KindPipe{"管道", "a pipe"};
inline constexpr TextPair KindSocket{"套接字", "a socket"};
inline constexpr TextPair KindFolder{"文件夹", "a folder"};
// {size} and {limit} in bytes.
inline constexpr TextPair FileTooLarge{"文件过大：{size} 字节（最多 {limit} 字节）",
                                       "File too large: {size} bytes (at most {limit})"};
inline constexpr TextPair FileReadStalled{"读取文件在 {seconds} 秒内没有完成",
                                          "Reading the file did not finish within {seconds} s"};
// The detail under a refused open: the file it was.
inline constexpr TextPair FileNamed{"文件：", "File: "};
// The detail under "File access denied".
inline constexpr TextPair NoReadPermission{"没有读取此文件的权限。",
                                           "You have no permission to read this file."};
// A save refused; {file} is the full path, the reason follows.
inline constexpr TextPair CannotCreateFile{"无法创建文件“{file}”：",
                                           "Cannot create file \"{file}\". "};
inline constexpr TextPair FolderNotWritable{"文件夹“{folder}”不可写",
                                            "The folder \"{folder}\" is not writable"};
// The save dialog's question when the forced extension names another existing file.
inline constexpr TextPair ReplaceExistingFile{"“{file}”已存在。要替换它吗？",
                                              "\"{file}\" already exists. Do you want to replace "
                                              "it?"};

// ---- Serial port: the detail under "Error opening serial port" -----------------------------
// A lock file names a running process; {pid} and {file} are filled in.
inline constexpr TextPair LockedByProcess{"设备正被进程 {pid} 使用（锁文件 {file}）。",
                                          "The device is in use by process {pid} (lock file "
                                          "{file})."};
// A lock file without a process id in it.
inline constexpr TextPair LockedUnknown{
    "设备已被锁定：锁文件 {file} 中没有进程号。确认没有程序在使用该设备后，可以删除这个文件。",
    "The device is locked: the lock file {file} holds no process id. Once no program uses the "
    "device, the file can be removed."};
// Another program holds the device open (flock).
inline constexpr TextPair DeviceInUse{"设备正被另一个程序使用。",
                                      "The device is in use by another program."};
// After a permission error.
inline constexpr TextPair JoinDialout{
    "请把当前用户加入 dialout 组（sudo usermod -aG dialout 用户名），然后重新登录。",
    "Add your user to the dialout group (sudo usermod -aG dialout USER), then log in again."};

// ---- Commissioning record: the log window, link statistics, alarm history -------------------
inline constexpr TextPair LogWindowTitle{"记录", "Log"};
inline constexpr TextPair LogAllKinds{"全部", "All"};
inline constexpr TextPair LogEventsHeading{"事件", "Events"};
inline constexpr TextPair AlarmHistoryHeading{"报警记录", "Alarm history"};
inline constexpr TextPair LinkStatisticsHeading{"通讯统计", "Link statistics"};
inline constexpr TextPair AlarmStillOn{"仍在", "still on"};
inline constexpr TextPair LinkFramesSent{"发送帧：", "Frames sent: "};
inline constexpr TextPair LinkFramesResent{"重发帧：", "Re-sent: "};
inline constexpr TextPair LinkUnanswered{"无应答：", "Unanswered: "};
inline constexpr TextPair LinkReplies{"应答 (确认/参数/版本/状态/示波器)：",
                                      "Replies (ack/parameters/version/status/scope): "};
inline constexpr TextPair LinkNotRecognised{"无法识别的数据块：", "Blocks not recognised: "};
inline constexpr TextPair LinkReplyTime{"应答时间 (中位/最长)：", "Reply time (median/worst): "};
inline constexpr TextPair LogWriteFailed{"记录写入失败：", "Log write failed: "};

// ---- Session report: the File menu's and the log window's "导出报告" and the page it saves ----
inline constexpr TextPair ExportReportCaption{"导出报告", "Export report"};
inline constexpr TextPair ReportTitle{"调试报告", "Commissioning report"};
inline constexpr TextPair ReportCreated{"生成时间", "Created"};
inline constexpr TextPair ReportPort{"串口", "Port"};
inline constexpr TextPair ReportPortOpen{"已打开", "open"};
inline constexpr TextPair ReportPortClosed{"已关闭", "closed"};
inline constexpr TextPair ReportDriveVersion{"驱动软件版本", "Drive software version"};
inline constexpr TextPair ReportNotRead{"未读取", "not read"};
inline constexpr TextPair ReportNone{"无", "None"};
inline constexpr TextPair ReportParametersHeading{"参数", "Parameters"};
inline constexpr TextPair ReportKey{"代号", "Key"};
inline constexpr TextPair ReportName{"名称", "Name"};
inline constexpr TextPair ReportShownValue{"窗口中的值", "In the window"};
inline constexpr TextPair ReportDriveValue{"驱动器（最近报告）", "Drive (last reported)"};
inline constexpr TextPair ReportUnit{"单位", "Unit"};
inline constexpr TextPair ReportChangedColumn{"本次修改", "Changed this session"};
inline constexpr TextPair ReportChangesHeading{"本次修改的参数", "Changes this session"};
inline constexpr TextPair ReportTime{"时间", "Time"};
inline constexpr TextPair ReportOldNew{"原值 → 新值", "Old → new"};
inline constexpr TextPair ReportResult{"结果", "Result"};
inline constexpr TextPair ReportConfirmed{"已确认", "confirmed"};
inline constexpr TextPair ReportNotConfirmed{"未确认", "not confirmed"};
inline constexpr TextPair ReportAlarm{"报警", "Alarm"};
inline constexpr TextPair ReportRaised{"出现", "Raised"};
inline constexpr TextPair ReportCleared{"清除", "Cleared"};
inline constexpr TextPair ReportDuration{"持续", "Duration"};
inline constexpr TextPair ReportTracesHeading{"波形", "Traces"};
inline constexpr TextPair ReportNoPicture{"（未能生成图片）", "(no picture could be drawn)"};
inline constexpr TextPair ReportTracesLeftOut{"更早的波形未保留：", "Earlier traces not kept: "};
inline constexpr TextPair ReportKind{"类型", "Kind"};
inline constexpr TextPair ReportDetails{"内容", "Details"};
inline constexpr TextPair ReportEventsLeftOut{"更早的事件未列出：", "Earlier events not listed: "};
inline constexpr TextPair ReportSaved{"报告已保存：", "Report saved: "};

// ---- Write-all: the questions before it, and a parameter file that lacks keys ---------------
// The file opened last holds fewer than all keys: the count, the total and the missing keys
// follow ("参数文件缺少参数（20/35）：KpP …").
inline constexpr TextPair FileLacksKeys{"参数文件缺少参数", "The parameter file lacks parameters"};
// Write-all after opening such a file: the missing keys follow, then WriteAnyway.
inline constexpr TextPair WriteAllMissingKeys{
    "最近打开的参数文件缺少以下参数，将按窗口显示的值写入：",
    "The parameter file opened last lacks these parameters; the values the window shows are "
    "written for them: "};
// Write-all while the drive reports it is running: the set-points follow, then WriteAnyway.
inline constexpr TextPair WriteAllWhileRunning{
    "驱动器正在运行。写入全部参数会发送以下设定值：",
    "The drive is running. Write-all sends these set-points: "};
inline constexpr TextPair WriteAnyway{"仍然写入全部参数？", "Write all parameters anyway?"};

// ---- Tuning workbench: apply and measure, the guard, the history ---------------------------
inline constexpr TextPair TuningPortClosed{"请先打开串口", "Open the port first"};
inline constexpr TextPair TuningGainOutOfRange{"增益超出范围：", "Gain out of range: "};
inline constexpr TextPair TuningAlarmOn{"驱动器报警，请先复位",
                                        "The drive reports an alarm; reset it first"};
// The drive is not running in speed mode under PC control: what to do, then the offer.
inline constexpr TextPair TuningNotReady{
    "阶跃测试只在PC控制、速度数字给定模式下运行时起作用：请切换到PC控制、模式4并启动。",
    "The step test acts only while the drive runs in digital speed mode under PC control: "
    "switch to PC control, mode 4, and RUN."};
inline constexpr TextPair TuningOfferRun{
    "现在发送PC控制、模式4和启动吗？电机将会转动。",
    "Send PC control, mode 4 and RUN now? The motor will turn."};
inline constexpr TextPair TuningWriting{"正在写入增益…", "Writing the gains..."};
inline constexpr TextPair TuningArming{"正在设置阶跃测试…", "Setting up the step test..."};
inline constexpr TextPair TuningCapturing{"正在采集…", "Capturing..."};
inline constexpr TextPair TuningMeasured{"测量完成", "Measured"};
inline constexpr TextPair TuningNoStep{"采集到的参考信号中没有阶跃",
                                       "The captured reference holds no step"};
inline constexpr TextPair TuningInterrupted{"应用并测量被中断：",
                                            "Apply and measure interrupted: "};
inline constexpr TextPair TuningDriveCommand{"驱动器命令优先", "a drive command went first"};
inline constexpr TextPair TuningNoAnswer{"驱动器没有应答", "the drive does not answer"};
inline constexpr TextPair TuningValuesRefused{"阶跃测试或采集的设置超出范围",
                                              "a step-test or capture value is out of range"};
inline constexpr TextPair TuningCaptureLost{"采集没有完成", "the capture did not complete"};
// The guard stopped the drive: why, then the gains written back.
inline constexpr TextPair TuningGuardStopped{"已停机并写回上次正常的增益：",
                                             "Stopped, and the last good gains written back: "};
inline constexpr TextPair TuningTripAlarm{"测量中驱动器报警",
                                          "the drive raised an alarm during the measurement"};
inline constexpr TextPair TuningTripCurrentLimit{
    "IqREF 保持在电流限幅超过窗口的十分之一",
    "IqREF held at the current limit for more than a tenth of the window"};
inline constexpr TextPair TuningTripOscillation{"振荡逐沿增大",
                                                "the oscillation grows from edge to edge"};
inline constexpr TextPair TuningHistoryUnreadable{"整定历史无法读取：",
                                                  "The tuning history cannot be read: "};
inline constexpr TextPair TuningHistoryUnsaved{"整定历史无法保存：",
                                               "The tuning history cannot be saved: "};

// ---- pellam, the command line: its messages on standard error ------------------------------
// "{1}", "{2}" ... stand for the values filled in (cli::fill).
inline constexpr TextPair CliDriveSilent{"{1}：驱动器没有应答", "{1}: the drive does not answer"};
inline constexpr TextPair CliDeviceGone{"{1}：设备已断开", "{1}: the device went away"};
inline constexpr TextPair CliPortNotOpen{"{1}：串口没有打开", "{1}: the port did not open"};
inline constexpr TextPair CliWaitedTooLong{
    "{1}：驱动器有应答，但 {2} 秒内没有收到命令等待的回复",
    "{1}: the drive answers, but what the command waits for did not come within {2} s"};
inline constexpr TextPair CliSetNotWhole{
    "{1}：读取两次仍未得到完整的参数组，校验错误或未收到：{2}",
    "{1}: the drive's parameter set did not come whole in two reads; failed their check or "
    "did not come: {2}"};
inline constexpr TextPair CliReadSaved{"驱动器版本 {1} 的参数已保存到 {2}",
                                       "parameters of drive version {1} saved to {2}"};
inline constexpr TextPair CliParametersDiffer{"{1} 个参数不同", "{1} parameter(s) differ"};
inline constexpr TextPair CliParametersDifferFrom{"{1} 个参数与 {2} 不同",
                                                  "{1} parameter(s) differ from {2}"};
inline constexpr TextPair CliFileLacksKeys{"{1} 只含 {3} 个参数中的 {2} 个，缺少：{4}",
                                           "{1} holds {2} of the {3} parameters; missing: {4}"};
inline constexpr TextPair CliPartialRefused{
    "未写入：文件缺少参数（加 --partial 仍然写入，缺少的参数写入驱动器自己的值）",
    "nothing written: the file lacks parameters (--partial writes it, the drive's own values "
    "going out for those)"};
inline constexpr TextPair CliRunningRefused{
    "未写入：驱动器正在运行，写入全部参数会发送设定值 {1}（加 --running-ok 仍然写入）",
    "nothing written: the drive is running, and write-all sends the set-points {1} "
    "(--running-ok writes anyway)"};
inline constexpr TextPair CliRunningSending{"驱动器正在运行；写入全部参数发送设定值 {1}",
                                            "the drive is running; write-all sends the "
                                            "set-points {1}"};
inline constexpr TextPair CliWriteStopped{"写入在线上的帧完成后停止",
                                          "the write stopped after the frame on the line"};
inline constexpr TextPair CliWrittenConfirmed{"已写入并经驱动器确认：{1}",
                                              "written and confirmed by the drive: {1}"};
inline constexpr TextPair CliNotConfirmed{"未写入或未经驱动器确认：{1}",
                                          "not written or not confirmed: {1}"};
inline constexpr TextPair CliWritten{"{1} 已写入驱动器", "{1} written to the drive"};
inline constexpr TextPair CliVerifyPassed{"校验通过", "verify passed"};
inline constexpr TextPair CliVerifyFailed{"校验失败", "verify FAILED"};
inline constexpr TextPair CliNotReadBack{
    "未能读回（两次读取均校验错误或未收到）：{1}",
    "not read back (failed their check or did not come, in two reads): {1}"};
inline constexpr TextPair CliNothingWritten{"（未写入）", " (nothing written)"};
inline constexpr TextPair CliCaptureSaved{"采集数据已保存到 {1}", "capture saved to {1}"};
inline constexpr TextPair CliNotAChannel{"{1} {2}：不是通道，可选：{3}",
                                         "{1} {2}: not a channel; one of {3}"};
inline constexpr TextPair CliCannotWrite{"{1}：无法写入", "{1}: cannot be written"};
inline constexpr TextPair CliNone{"无", "none"};
// run, stop, step, measure: the tuning workbench on the command line.
inline constexpr TextPair CliRunNeedsYes{"启动电机需要 --yes", "starting the motor needs --yes"};
inline constexpr TextPair CliRunSent{"已发送PC控制、模式4和启动",
                                     "PC control, mode 4 and RUN sent"};
inline constexpr TextPair CliStopSent{"已发送停止", "STOP sent"};
inline constexpr TextPair CliStepSent{"阶跃测试已设置：{1} rpm（{2}），{3} ms（{4}×80us）",
                                      "step test set: {1} rpm ({2}), {3} ms ({4} x 80us)"};
inline constexpr TextPair CliGainsWritten{"已写入的增益：{1}", "gains written: {1}"};
inline constexpr TextPair CliMeasureNotRunning{
    "驱动器没有在PC控制、速度数字给定模式下运行：请先执行 pellam run",
    "the drive is not running in digital speed mode under PC control: run pellam run first"};

// ---- Auto-tune: why an identification or a design stops, and what to change ----------------
inline constexpr TextPair TuneNoEdge{"采集窗口中没有给定的阶跃",
                                     "no edge of the speed reference in the window"};
inline constexpr TextPair TuneNoEdgeRemedy{
    "在阶跃测试运行时采集，并使切换时间短于采集窗口（251 × 采样周期）",
    "capture while the step test runs, with a switching time shorter than the window "
    "(251 x the sample period)"};
inline constexpr TextPair TuneFewSamples{"阶跃后的过渡过程采样点太少",
                                         "too few samples in the response after an edge"};
inline constexpr TextPair TuneFewSamplesRemedy{"减小采样周期（较小的周期倍数）",
                                               "use a shorter sample period (a smaller cycle)"};
inline constexpr TextPair TuneCurrentAtLimit{"电流在限幅值上的时间超过窗口的十分之一",
                                             "the current is at its limit for more than a "
                                             "tenth of the window"};
inline constexpr TextPair TuneCurrentAtLimitRemedy{"减小阶跃幅值，或提高电流限幅 ILimit",
                                                   "use a smaller step amplitude, or a higher "
                                                   "ILimit"};
inline constexpr TextPair TuneTooNoisy{"噪声太大，模型拟合不可信",
                                       "too much noise: the fit cannot be trusted"};
inline constexpr TextPair TuneTooNoisyRemedy{"增大阶跃幅值后再采集", "use a larger step amplitude"};
inline constexpr TextPair TuneNotPiForm{"驱动器的速度环不符合比例积分形式",
                                        "the drive's speed loop does not fit a PI form"};
inline constexpr TextPair TuneNotPiFormRemedy{
    "在电流不饱和、KdV 为 0、采样周期为 1 时采集；此驱动器不能自动整定",
    "capture with the current off its limit, KdV 0 and cycle 1; otherwise this drive cannot be "
    "tuned automatically"};
inline constexpr TextPair TuneGainZero{"KpV 或 KiV 为 0，无法求出其比例",
                                       "KpV or KiV is 0: its scale cannot be learned"};
inline constexpr TextPair TuneGainZeroRemedy{"KpV 和 KiV 都不为 0 时采集",
                                             "capture with KpV and KiV both above 0"};
inline constexpr TextPair TuneUnreachable{"所要求的响应在此轴上无法达到",
                                          "the response asked for cannot be reached on this "
                                          "axis"};
inline constexpr TextPair TuneUnreachableRemedy{"要求较低的带宽或较大的超调",
                                                "ask for a lower bandwidth or more overshoot"};
inline constexpr TextPair TuneNoWholePeriods{"采样周期与切换时间无法使窗口包含整数个周期",
                                             "no cycle and switching time put whole periods "
                                             "in the window"};
inline constexpr TextPair TuneNoWholePeriodsRemedy{"选择另一个最低频率",
                                                   "ask for another lowest frequency"};
inline constexpr TextPair TuneBadInput{"数据不完整：通道长度不同或缺少通道",
                                       "the data are incomplete: channels missing or of "
                                       "different lengths"};
inline constexpr TextPair TuneBadInputRemedy{"采集 VREF、VFDB 和 IqREF（或 IqFDB）",
                                             "capture VREF, VFDB and IqREF (or IqFDB)"};

// ---- Alarm guide: what each alarm means, its likely causes, what to check -----------------
// One entry per alarm of the status word, the checks in the order a field engineer makes
// them (the first one is the notice's). drive/alarm_guide.h ties them to the status bits.
struct AlarmGuideEntry {
    TextPair meaning;
    TextPair causes[3];
    TextPair checks[4];
};

inline constexpr AlarmGuideEntry AlarmGuideOvervoltage{
    {"直流母线电压超过了驱动器的上限。", "The DC bus voltage rose above the drive's limit."},
    {{"减速太快或负载倒拖，回馈的能量无处释放", "Braking energy with nowhere to go: too fast a "
                                                "deceleration or an overhauling load"},
     {"制动电阻断开、阻值不对或没有接", "Braking resistor open, of the wrong value or not "
                                        "fitted"},
     {"供电电压高于驱动器的额定电压", "Supply voltage above the drive's rating"}},
    {{"在驱动器端子上测量供电电压，与额定电压比较", "Measure the supply at the drive's "
                                                    "terminals against its rating"},
     {"看母线电压：是否在减速时跳闸", "Watch the bus voltage: does it trip while "
                                      "decelerating?"},
     {"断电后检查制动电阻的接线和阻值", "Power off, then check the braking resistor's "
                                        "wiring and resistance"},
     {"加长减速斜坡，或减小负载惯量", "Lengthen the deceleration ramp or reduce the load's "
                                      "inertia"}}};

inline constexpr AlarmGuideEntry AlarmGuideOvercurrent{
    {"输出电流超过了功率级的瞬时上限。", "The output current exceeded the power stage's "
                                         "instantaneous limit."},
    {{"电机电缆或电机绕组短路、对地短路", "A short in the motor cable or winding, or to "
                                          "earth"},
     {"电机相序或编码器零位偏移不对", "Wrong motor phase order or encoder zero offset"},
     {"电流环增益过高，电流振荡", "Current-loop gains too high: the current oscillates"}},
    {{"断电，拆下电机线，测量相间和对地绝缘", "Power off, disconnect the motor, measure "
                                              "insulation phase to phase and to earth"},
     {"检查电机电缆和 U、V、W 相序", "Check the motor cable and the U, V, W order"},
     {"核对角度偏移和极对数", "Check the zero offset and the pole pairs"},
     {"把 KpIq、KiIq 恢复到出厂值再试", "Set KpIq and KiIq back to their factory values and "
                                        "try again"}}};

inline constexpr AlarmGuideEntry AlarmGuideOvertemperature{
    {"驱动器散热器温度超过了上限。", "The drive's heatsink is hotter than its limit."},
    {{"风扇停转或风道堵塞", "Fan stopped or air path blocked"},
     {"柜内或环境温度过高", "Cabinet or ambient temperature too high"},
     {"长时间超过额定电流运行", "Running above the rated current for a long time"}},
    {{"看驱动器温度：是否仍然很高", "Read the drive temperature: is it still high?"},
     {"检查风扇是否转动、风道是否通畅", "Check that the fan turns and the air path is "
                                        "clear"},
     {"测量柜内温度", "Measure the temperature in the cabinet"},
     {"比较输出电流和额定输出电流；冷却后再复位", "Compare the output current with the rated "
                                                  "current; reset only once cooled"}}};

inline constexpr AlarmGuideEntry AlarmGuideUndervoltage{
    {"直流母线电压低于驱动器的下限。", "The DC bus voltage fell below the drive's limit."},
    {{"供电断开、缺相或电压太低", "Supply off, a missing phase or too low a supply"},
     {"供电接线松动或接触器接触不良", "Loose supply wiring or a poor contactor"},
     {"额定电压设置与实际供电不符", "Rated voltage setting does not match the supply"}},
    {{"在驱动器端子上测量每一相的供电电压", "Measure every phase of the supply at the "
                                            "drive's terminals"},
     {"检查供电接线和接触器", "Check the supply wiring and the contactor"},
     {"核对“额定电压”设置", "Check the \"Rated voltage\" setting"},
     {"看母线电压：是否在加速时跌落", "Watch the bus voltage: does it sag while "
                                      "accelerating?"}}};

inline constexpr AlarmGuideEntry AlarmGuideOverload{
    {"电机电流长时间高于额定电流。", "The motor current stayed above the rated current for "
                                     "too long."},
    {{"机械卡死、负载过重或抱闸没有松开", "Mechanics jammed, too heavy a load or a brake "
                                          "not released"},
     {"加速太快", "Too steep an acceleration"},
     {"额定输出电流或过载系数设置过低", "Rated current or overload factor set too low"}},
    {{"断电后用手转动轴，检查抱闸和机械", "Power off, turn the shaft by hand, check the "
                                          "brake and the mechanics"},
     {"比较输出电流和额定输出电流", "Compare the output current with the rated current"},
     {"核对“额定输出电流”和“过载系数”", "Check the \"Rated current\" and \"Overload "
                                        "factor\" settings"},
     {"加长加速斜坡；采集电流波形看是否振荡", "Lengthen the acceleration ramp; capture the "
                                              "current to see whether it oscillates"}}};

inline constexpr AlarmGuideEntry AlarmGuideEncoder{
    {"编码器信号丢失或不一致。", "The encoder's signals are missing or inconsistent."},
    {{"编码器电缆松脱、断线或屏蔽没有接地", "Encoder cable loose, broken or its shield not "
                                            "earthed"},
     {"编码器电源缺失", "No supply to the encoder"},
     {"编码器线数或类型设置与电机不符", "Encoder lines or type set unlike the motor's"}},
    {{"检查编码器插头两端和电缆", "Check the encoder plug at both ends and the cable"},
     {"在电机端测量编码器电源（通常 5 V）", "Measure the encoder supply at the motor (5 V "
                                            "as a rule)"},
     {"核对编码器线数和类型与电机铭牌", "Check the encoder lines and type against the "
                                        "motor's plate"},
     {"编码器电缆远离电机电缆走线，屏蔽层接地", "Route the encoder cable away from the motor "
                                                "cable, earth its shield"}}};

// The alarm notice's second and third parts, and the full entry's headings. {check} is the
// first check.
inline constexpr TextPair AlarmFirstCheck{"先检查：{check}", "Check first: {check}"};
inline constexpr TextPair AlarmLikelyCauses{"可能的原因：", "Likely causes:"};
inline constexpr TextPair AlarmChecksInOrder{"依次检查：", "Checks, in order:"};
inline constexpr TextPair AlarmGuideAlarm{"报警", "Alarm"};
inline constexpr TextPair AlarmGuideMeaning{"含义", "Meaning"};
inline constexpr TextPair AlarmGuideCauses{"可能的原因", "Likely causes"};
inline constexpr TextPair AlarmGuideChecks{"依次检查", "Checks, in order"};
// The event log's text of an alarm's rise: the live values of that moment follow.
inline constexpr TextPair AlarmLiveValues{"当时：", "at the time: "};

// ---- The event log's kinds as the log window and the report name them ----------------------
// In the order of record::EventKind. The English names are the day files' own words, which
// stay English in the files (they are read back by them).
inline constexpr TextPair EventKindNames[] = {
    {"打开串口", "port-opened"},
    {"关闭串口", "port-closed"},
    {"设备断开", "port-disconnected"},
    {"重新连接", "port-reconnected"},
    {"驱动器版本", "drive-version"},
    {"读取参数", "parameters-read"},
    {"写入参数", "parameter-written"},
    {"控制模式", "control-mode"},
    {"控制来源", "control-source"},
    {"启动", "run"},
    {"停止", "stop"},
    {"复位", "reset"},
    {"位置清零", "position-clear"},
    {"报警出现", "alarm-raised"},
    {"报警清除", "alarm-cleared"},
    {"通讯故障", "comm-fault"},
    {"采集", "capture"},
    {"阶跃测试", "step-test"},
    {"保存文件", "file-saved"},
    {"打开文件", "file-opened"},
};

// ---- pellam info and watch: the words of their text output ---------------------------------
inline constexpr TextPair CliInfoDriveVersion{"驱动器版本：", "Drive version: "};
inline constexpr TextPair CliInfoControlMode{"控制模式：", "Control mode: "};
inline constexpr TextPair CliInfoControlSource{"控制来源：", "Control source: "};
inline constexpr TextPair CliInfoStatusWord{"状态字：", "Status word: "};
inline constexpr TextPair CliRunning{"运行", "running"};
inline constexpr TextPair CliStopped{"停止", "stopped"};
inline constexpr TextPair CliAlarmOn{"报警", "ALARM"};
inline constexpr TextPair CliAlarmOff{"正常", "ok"};
inline constexpr TextPair CliAlarmsLabel{"报警：", "alarms: "};

// ---- What changed since the last visit: the drive's set against its newest backup -----------
// {file} is the backup's name; one line per parameter follows ("KpP：500 → 1234").
inline constexpr TextPair DriftSinceBackup{"与上次备份（{file}）相比，驱动器上的参数有变化：",
                                           "Changed on the drive since the last backup ({file}):"};
inline constexpr TextPair DriftCompareButton{"比较...", "Compare..."};
// pellam diff --last-backup when the device has no backup of this drive version yet.
inline constexpr TextPair CliNoBackupYet{"{1}：还没有这个驱动器版本的备份，无从比较",
                                         "{1}: no backup of this drive version yet; nothing to "
                                         "compare with"};

// ---- Connection check ("检查连接", pellam doctor): its steps, what each found, the causes ----
inline constexpr TextPair CheckConnectionCaption{"检查连接", "Check connection"};
inline constexpr TextPair CheckConnectionTitle{"连接检查：{port}", "Connection check: {port}"};
inline constexpr TextPair CheckPassed{"通过", "passed"};
inline constexpr TextPair CheckFailed{"失败", "FAILED"};
inline constexpr TextPair CheckSkipped{"未检查", "not checked"};
inline constexpr TextPair CheckStepExists{"设备存在", "The device exists"};
inline constexpr TextPair CheckStepOpen{"可以打开设备", "The device may be opened"};
inline constexpr TextPair CheckStepFree{"没有其他程序占用", "No other program holds it"};
inline constexpr TextPair CheckStepLine{"线路设置生效（57600 8N1，无流控）",
                                        "The line settings took (57600 8N1, no flow control)"};
inline constexpr TextPair CheckStepVersion{"驱动器在 3 秒内回答版本请求",
                                           "The drive answers the version request within 3 s"};
inline constexpr TextPair CheckStepPolls{"20 次状态查询", "20 status polls"};
// What a step found; {…} filled in.
inline constexpr TextPair CheckNoSuchDevice{"没有这个设备。现有的串口：",
                                            "No such device. The serial ports there are:"};
inline constexpr TextPair CheckNoPorts{"没有找到任何串口。", "No serial port was found."};
inline constexpr TextPair CheckHeldBy{"被进程 {name}（进程号 {pid}）占用",
                                      "held by {name} (process {pid})"};
inline constexpr TextPair CheckLineKept{"设备没有接受设置：{what}",
                                        "the device did not take: {what}"};
inline constexpr TextPair CheckVersionFound{"版本 {version}，{ms} 毫秒后", "version {version}, "
                                                                           "after {ms} ms"};
inline constexpr TextPair CheckNoVersion{"3 秒内没有可识别的回答",
                                         "no recognised reply within 3 s"};
inline constexpr TextPair CheckPollFigures{
    "识别的回答 {recognised}/{sent}，回答时间中位 {median} 毫秒、最长 {highest} 毫秒，"
    "校验错误 {errors}",
    "replies recognised {recognised}/{sent}, reply time median {median} ms, highest "
    "{highest} ms, checksum errors {errors}"};
// When nothing answers: what came back, then the likely causes in order.
inline constexpr TextPair CheckHeardEcho{
    "线路送回了本程序自己发出的帧：回环，或 RS-485 适配器听到了自己的发送，没有驱动器回答。",
    "The line sends back this program's own frames: a loopback, or an RS-485 adapter hearing "
    "its own frames with no drive answering."};
inline constexpr TextPair CheckHeardNothing{"线路上没有收到任何字节。",
                                            "Not a single byte came back."};
inline constexpr TextPair CheckHeardGarbage{
    "收到了字节，但组不成驱动器的回答：波特率不对，或这不是驱动器。",
    "Bytes came back, but never formed a reply: a wrong bit rate, or not the drive."};
inline constexpr TextPair CheckLikelyCauses{"可能的原因，依次：", "Likely causes, in order:"};
inline constexpr TextPair CheckCauseEchoLoopback{"接了回环插头，或 TX 与 RX 短接",
                                                 "A loopback plug, or TX tied to RX"};
inline constexpr TextPair CheckCauseEchoNoDrive{
    "RS-485 适配器的回显：驱动器没有上电，或 A、B 线接反、没有接上",
    "An RS-485 adapter's echo: the drive is off, or A and B are swapped or not connected"};
inline constexpr TextPair CheckCauseEchoOtherPort{"驱动器接在另一个串口上",
                                                  "The drive is on another port"};
inline constexpr TextPair CheckCauseDriveOff{"驱动器没有上电", "The drive is off"};
inline constexpr TextPair CheckCauseWiring{"TX 和 RX 接反或没有接，或没有接地线",
                                           "TX and RX swapped or not connected, or no ground "
                                           "wire"};
inline constexpr TextPair CheckCauseAdapterKind{
    "适配器类型不对（RS-232、TTL、RS-485）或电平不符",
    "An adapter of the wrong kind (RS-232, TTL, RS-485) or the wrong levels"};
inline constexpr TextPair CheckCauseWrongPort{"选错了串口：驱动器接在另一个适配器上",
                                              "The wrong port: the drive is on another adapter"};
inline constexpr TextPair CheckCauseWrongRate{"驱动器的波特率不是 57600",
                                              "The drive's bit rate is not 57600"};
inline constexpr TextPair CheckCauseWrongDevice{"这个串口上接的不是驱动器",
                                                "Another device than the drive is on this port"};
inline constexpr TextPair CheckCauseNoise{"线路干扰：地线、屏蔽、电缆长度",
                                          "Noise on the line: ground, shield, cable length"};
} // namespace texts

// ---- Parameter fields as messages name them ------------------------------------------------
// Range refusals, conversion errors and write results name a field by the control that holds
// it; lists and boxes that carry a packed word or a choice are named by what they write.
// The unit is the one the window shows beside the field (the same in both languages); the
// comparisons list it with each value.
struct FieldCaption {
    std::string_view control;
    TextPair text;
    std::string_view unit = "";
};

// clang-format off
inline constexpr FieldCaption kFieldCaptions[] = {
    {"Pos_SetEdit", {"位置给定", "Pos given"}},
    {"PosAccEdit", {"位置斜坡加速度", "Pos ramp Acc"}},
    {"PosDecEdit", {"位置斜坡减速度", "Pos ramp Dec"}},
    {"Ele_gear_NumEdit", {"电子齿轮分子", "Gear numerator"}},
    {"Ele_gear_DenEdit", {"电子齿轮分母", "Gear denominator"}},
    {"KpPEdit", {"KpP", "KpP"}},
    {"KdPEdit", {"KdP", "KdP"}},
    {"KfPEdit", {"KfP", "KfP"}},
    {"VLimitEdit", {"VLimit", "VLimit"}, "rpm"},
    {"Speed_SetEdit", {"转速给定", "Speed given"}, "rpm"},
    {"SpdAccEdit", {"速度斜坡加速度", "Speed ramp Acc"}},
    {"SpdDecEdit", {"速度斜坡减速度", "Speed ramp Dec"}},
    {"KpVEdit", {"KpV", "KpV"}},
    {"KiVEdit", {"KiV", "KiV"}},
    {"KdVEdit", {"KdV", "KdV"}},
    {"ILimitEdit", {"ILimit", "ILimit"}, "%"},
    {"T_ReEdit", {"T_Re", "T_Re"}, "%"},
    {"Iq_SetEdit", {"转矩给定", "Torque given"}, "%"},
    {"KpIqEdit", {"KpIq", "KpIq"}},
    {"KiIqEdit", {"KiIq", "KiIq"}},
    {"AI_deadEdit", {"零点死区", "Zero dead"}},
    {"AI_repairPEdit", {"偏移校正+", "+Offset"}},
    {"AI_repairNEdit", {"偏移校正-", "-Offset"}},
    {"Pos_completeEdit", {"定位完成范围", "Pos OK range"}, "ppr"},
    {"EncPprEdit", {"编码器线数", "Encoder lines"}, "ppr"},
    {"Enc_Offset_tempEdit", {"角度偏移", "Zero offset"}, "°"},
    {"Enc_PolesEdit", {"极对数", "Pole pairs"}},
    {"current_scaleEdit", {"额定输出电流", "Rated current"}, "A"},
    {"Uart_IqNEdit", {"过载系数", "Overload factor"}, "%"},
    {"IqLimitEdit", {"IqLimit", "IqLimit"}},
    {"DataEdit", {"正负给定数字量", "+-Digital given"}},
    {"TimeEdit", {"阶跃切换时间", "Switching time"}},
    {"CycleEdit", {"采样周期", "Sampling cycle"}},
    {"CH1ComboBox", {"示波器通道", "Scope channels"}},
    {"ControlModeComboBox", {"控制字", "Control word"}},
    {"ControlComboBox", {"使能字", "Enable word"}},
    {"Pos_Mode0RadioButton", {"脉冲输入方式", "Pulse input mode"}},
    {"EncoderN1RadioButton", {"编码器类型", "Encoder type"}},
    {"RatedVoltageComboBox", {"额定电压", "Rated voltage"}},
};
// clang-format on

// The caption of the field a control holds; nullptr for a control that holds none.
inline const TextPair* fieldCaption(std::string_view control) {
    for (const FieldCaption& row : kFieldCaptions) {
        if (row.control == control) {
            return &row.text;
        }
    }
    return nullptr;
}

// The unit of the field a control holds; "" for none.
inline std::string_view fieldUnit(std::string_view control) {
    for (const FieldCaption& row : kFieldCaptions) {
        if (row.control == control) {
            return row.unit;
        }
    }
    return "";
}

// One captioned control of the main window, by name: its caption in each language, and
// the caption the window starts with where that differs from the Chinese one ("" where it
// starts with the Chinese caption).
struct CaptionRow {
    std::string_view control;
    TextPair text;
    std::string_view atStart = "";
    constexpr std::string_view startCaption() const {
        return atStart.empty() ? std::string_view(text.chinese) : atStart;
    }
};

// clang-format off
inline constexpr CaptionRow kCaptions[] = {
    // ---- Menu ----------------------------------------------------------------------------
    {"N1", {"文件", "File"}},
    {"N2", {"打开", "Open"}},
    {"N3", {"保存", "Save"}},
    {"N9", {"比较...", "Compare..."}},
    {"ReportMenuItem", texts::ExportReportCaption},
    {"N6", {"退出", "Exit"}},
    {"N7", {"帮助", "Help"}},
    {"N8", {"关于", "About"}},
    {"ViewMenu", {"查看", "View"}},
    {"LogMenuItem", {"记录", "Log"}},
    {"CheckConnectionMenuItem", texts::CheckConnectionCaption},
    // ---- Top bar: port and files (the port button follows the port's state) ----------------
    {"ReadSwitch", {"读取全部参数", "Read All data"}},
    {"WriteSwitch", {"写入全部参数", "Write All data"}},
    {"Button15", {"打开", "Open"}},
    {"Button16", {"保存", "Save"}},
    {"BitBtn1", {"退出", "Exit"}},
    // ---- Second bar: drive control ---------------------------------------------------------
    {"Label3", {"控制来源:", "Control:"}, "控制来源："},
    {"ControlChangeButton", {"控制切换", "Control Change"}},
    {"RunSwitch", {"启动", "RUN"}},
    {"StopSwitch", {"停止", "STOP"}},
    {"PosRestSwitch", {"位置清零", "PosRest"}},
    {"RestSwitch", {"驱动器复位", "Rest Servo"}},
    // ---- Left panel: live values -----------------------------------------------------------
    {"Label12", {"驱动软件版本:", "Software Ver:"}, "驱动软件版本："},
    {"Label4", {"母线电压:", "Bus voltage:"}, "母线电压："},
    {"Label6", {"驱动器温度:", "Temperature:"}, "驱动器温度："},
    {"Label7", {"电机转速:", "Speed:"}, "电机转速："},
    {"Label5", {"输出电流:", "current:"}, "输出电流："},
    {"Label22", {"位置给定:", "Pos REF:"}, "位置给定："},
    {"Label24", {"位置反馈:", "Pos FDB:"}, "位置反馈："},
    {"Label26", {"模拟量输入:", "Analog enter:"}, "模拟量输入："},
    // ---- Status bar (the status and control-source labels follow the state) ---------------
    {"Label25", {"状态:", "Status:"}, "状态："},
    {"Label23", {"执行进度:", "Schedule:"}, "执行进度："},
    {"Label1", {"控制状态:", "Control:"}, "控制状态："},
    {"Label13", {" 过压", "OverV"}},
    {"Label14", {" 过流", "OverI"}},
    {"Label18", {" 过温", "OverT"}},
    {"Label16", {" 欠压", "UnderV"}},
    {"Label15", {" 过载", "OverL"}},
    {"Label17", {" 编码器故障", "Encoder"}},
    // ---- Tabs ------------------------------------------------------------------------------
    {"TabSheet1", {"参数设置", "Parameter settings"}},
    {"TabSheet2", {"示波器", "Oscilloscope"}},
    {"TabSheet3", {"厂家参数", "Factory Parameter"}},
    // ---- Parameter tab: control mode -------------------------------------------------------
    {"Label19", {"控制模式:", "Control mode:"}, "控制模式："},
    {"Button7", {"设置", "Set up"}},
    // ---- Parameter tab: position loop ------------------------------------------------------
    {"GroupBox3", {"位置环配置", "Position loop configuration"}},
    {"LocationSetButton", {"位置给定", "Pos given"}},
    {"GroupBox7", {"位置斜坡(0~255)", "Location ramp(0~255)"}, "位置斜坡(1~255)"},
    {"Label31", {"加速度：", "   Acc:"}},
    {"Label32", {"减速度：", "   Dec:"}},
    {"GroupBox8", {"电子齿轮(1~65535)", "Electronic gear(1~65535)"}, "电子齿轮（1~65535）"},
    {"Label35", {"方向取反", "nverse"}},
    {"Label33", {"    分子：", " Molecular:"}},
    {"Label34", {"    分母：", "Denominator:"}},
    {"GroupBox9", {"位置环调节参数(0~32767)", "Pos loop parameters(0~32767)"},
     "位置环调节参数（0~32767）"},
    {"Button1", {"写入", "Write"}},
    // ---- Parameter tab: speed loop ---------------------------------------------------------
    {"GroupBox4", {"速度环配置", "Speed loop configuration"}},
    {"SpeedSetButton", {"速度给定", "Speed given"}, "转速给定"},
    {"GroupBox10", {"速度斜坡(0~255)", "Speed ramp(0~255)"}, "速度斜坡(1~255)"},
    {"Label41", {"加速度：", "   Acc:"}},
    {"Label42", {"减速度：", "   Dec:"}},
    {"GroupBox11", {"速度环调节参数(0~32767)", "Speed loop parameters"},
     "速度环调节参数（0~32767）"},
    {"Button4", {"写入", "Write"}},
    {"GroupBox21", {"转矩到达(0~ILimit)", "Torque reaches(0~ILimit)"}, "转矩到达(0~ILimit))"},
    // ---- Parameter tab: current loop -------------------------------------------------------
    {"GroupBox5", {"电流环配置", "Current loop configuration"}},
    {"Button3", {"转矩给定", "Torque given"}},
    {"GroupBox13", {"电流环调节参数", "Current loop parameters"}, "电流环调节参数(0~32767)"},
    {"Button6", {"写入", "Write"}},
    // ---- Parameter tab: general parameters -------------------------------------------------
    {"GroupBox14", {"常规参数设置", "General parameter settings"}},
    {"GroupBox15", {"脉冲输入方式选择", "Pulse Input Mode"}},
    {"Pos_Mode0RadioButton", {"脉冲+方向", "Pulse+DIR"}},
    {"Pos_Mode1RadioButton", {"双脉冲", "CW+CCW"}},
    {"GroupBox17", {"模拟量输入(0~16384)", "Analog Input(0~16384)"}},
    {"Label57", {"零点死区：", "Zero Dead:"}},
    {"Label58", {"偏移校正+：", "+Offset:"}},
    {"Label59", {"偏移校正-：", "-Offset:"}},
    {"GroupBox6", {"定位完成范围(0~32767)", "Pos OK range(0~32767)"}},
    {"Button11", {"写入", "Write"}},
    // ---- Oscilloscope tab (the chart's bottom axis title is texts::ChartBottomAxisTitle) ---
    {"Label83", {"采样周期：", "Sampling Cycle:"}},
    {"Button2", {"开始采集", "Start"}},
    {"Button8", {"保存数据", "Save"}},
    {"Button9", {"装载数据", "Open"}},
    {"GroupBox20", {"阶跃测试", "Step Test"}},
    {"Label90", {"正负给定数字量：", "+-Digital given:"}},
    {"Label91", {"阶跃切换时间：", "Switching time:"}},
    {"Button10", {"写入", "Write"}},
    // ---- Oscilloscope tab: the trace tools in the row above the chart --------------------
    {"RefSetButton", {"设为参考", "Set as reference"}},
    {"RefClearButton", {"清除参考", "Clear reference"}},
    {"RefLoadButton", {"装载参考", "Load reference"}},
    {"CsvExportButton", {"导出CSV", "Export CSV"}},
    {"PictureExportButton", {"导出图片", "Export picture"}},
    {"ZoomResetButton", {"复位缩放", "Reset zoom"}},
    {"MsAxisCheckBox", {"毫秒", "ms"}},
    {"CursorsCheckBox", {"光标", "Cursors"}},
    {"ShareScaleCheckBox", {"两通道同一刻度", "One scale for both"}},
    // ---- Tuning tab (the figures' and the history's heading rows are texts::Tune...) ------
    {"TabSheet4", {"整定", "Tuning"}},
    {"TuneGainsGroupBox", {"速度环增益(0~32767)", "Speed loop gains(0~32767)"}},
    {"TuneStepGroupBox", {"阶跃测试", "Step test"}},
    {"TuneAmplitudeLabel", {"幅值：", "Amplitude:"}},
    {"TuneSwitchingLabel", {"切换时间：", "Switching:"}},
    {"TuneCaptureGroupBox", {"采集", "Capture"}},
    {"TuneCH1Label", {"参考：", "Ref.:"}},
    {"TuneCH2Label", {"反馈：", "Fdb.:"}},
    {"TuneCycleLabel", {"周期：", "Cycle:"}},
    {"TuneApplyButton", {"应用并测量", "Apply and measure"}},
    {"TuneFiguresLabel", {"阶跃指标：", "Step figures:"}},
    {"TuneHistoryLabel", {"历史记录：", "History:"}},
    {"TuneRefButton", {"设为参考", "As reference"}},
    {"TuneRefClearButton", {"清除参考", "Clear ref."}},
    {"TuneCompareButton", {"比较两行", "Compare"}},
    {"TuneCompareClearButton", {"结束比较", "End compare"}},
    {"TuneRevertButton", {"回退到此行", "Revert to this row"}},
    // ---- Factory tab -----------------------------------------------------------------------
    {"Label2", {"开放密码：", "Password:"}},
    {"Button12", {"开放", "Unlock"}},
    {"FactoryGroupBox", {"厂家参数设置", "Factory parameter set"}},
    {"GroupBox18", {"电机编码器", "Motor encoder"}},
    {"Label66", {" 编码器线数：", "Encoder lines:"}},
    {"Label67", {"角度偏移：", "Zero Offset:"}},
    {"Label68", {"极对数：", "pole pairs:"}},
    {"Label49", {"编码器类型", "Encoder type："}, "编码器类型："},
    {"EncoderN1RadioButton", {"省线式", "Province Line"}},
    {"EncoderN2RadioButton", {"普通", "General"}},
    {"GroupBox19", {"驱动器设置", "Drive Set"}},
    {"Label71", {"  额定电压：", "Rated voltage:"}},
    {"Label69", {" 额定输出电流：", "Rated Current:"}},
    {"Label70", {"  过载系数：", "Overload factor:"}},
    {"Button14", {"写入", "Write"}},
};

// The entries of the two lists the switch rewrites, by list and index.
struct ListEntryRow {
    std::string_view list;
    int index;
    TextPair text;
    std::string_view atStart = "";
    constexpr std::string_view startText() const {
        return atStart.empty() ? std::string_view(text.chinese) : atStart;
    }
};

inline constexpr ListEntryRow kListEntries[] = {
    {"ControlComboBox", 0, {"PC 控制", "PC Control"}, "PC控制"},
    {"ControlComboBox", 1, {"外部控制", "External"}},
    {"ControlModeComboBox", 0, {"1、外部脉冲控制", "1.External pulse given"}},
    {"ControlModeComboBox", 1, {"2、位置数字给定", "2.Position figures given"}},
    {"ControlModeComboBox", 2, {"3、模拟量控制位置", "3.Position analog given"}},
    {"ControlModeComboBox", 3, {"4、速度数字给定", "4.Speed figures given"}},
    {"ControlModeComboBox", 4, {"5、模拟量控制速度", "5.Speed analog given"}},
    {"ControlModeComboBox", 5, {"6、转矩数字给定", "6.Torque figures given"}},
    {"ControlModeComboBox", 6, {"7、模拟量控制转矩", "7.Torque analog given"}},
};

// Captions that stay as the window defines them in both languages: parameter names, ranges
// and units, the "ON" boxes, the oscilloscope's channel and axis captions, the language
// buttons themselves, the hidden counter controls and the menu separator.
inline constexpr std::string_view kSameInBothLanguages[] = {
    "N4", "BitBtn2", "BitBtn3", "Label20", "Button5",
    "VoltageUnitLabel", "TemperatureUnitLabel", "SpeedUnitLabel", "CurrentUnitLabel",
    "Pos_SetRangeLabel", "Pos_Slope_ONCheckBox", "Pulse_REVCheckBox",
    "KpPLabel", "KdPLabel", "KfPLabel", "VLimitLabel", "VLimitRangeLabel",
    "Speed_SetRangeLabel", "Spd_Slope_ONCheckBox",
    "KpVLabel", "KiVLabel", "KdVLabel", "ILimitLabel", "ILimitRangeLabel",
    "T_ReLabel", "T_ReUnitLabel",
    "Iq_SetUnitLabel", "Iq_SetRangeLabel", "KpIqLabel", "KiIqLabel",
    "Pos_completeUnitLabel",
    "CH1Label", "CH2Label", "Label84", "Label85", "Label86", "Label96",
    "CH1AxisGroupBox", "CH1_AutRadioButton", "CH1_FixedRadioButton", "CH1MaxLabel", "CH1MinLabel",
    "CH2AxisGroupBox", "CH2_AutRadioButton", "CH2_FixedRadioButton", "CH2MaxLabel", "CH2MinLabel",
    "EncPprUnitLabel", "EncPprRangeLabel", "Enc_OffsetUnitLabel", "Enc_OffsetRangeLabel",
    "Enc_PolesRangeLabel", "current_scaleUnitLabel",
    "Uart_IqNUnitLabel", "Uart_IqNRangeLabel", "IqLimitLabel", "IqLimitRangeLabel",
    "TuneKpVLabel", "TuneKiVLabel", "TuneKdVLabel", "TuneILimitLabel", "TuneILimitUnitLabel",
    "TuneAmplitudeUnitLabel", "TuneSwitchingUnitLabel",
};

// Captions that follow a state and are translated by the rules of the switch: the port
// button (texts::OpenPortCaption / ClosePortCaption), the control-source label
// (texts::ControlExternal / ControlPc), the status label (texts::Status...) and the status
// message (a form::Message).
// The status message beside the drive commands shows form::Message texts (what happened to
// the device, how a write ended) and is shown again in the new language by the switch.
inline constexpr std::string_view kCaptionsByState[] = {"InSwitch", "ControlLabel", "StatusLabel",
                                                        "StatusMessageLabel",
    // The tuning page shows its workbench's state: the step test in the drive's units, the
    // cycle's base period, the legend, what the measurement is doing and the guard's word.
    "TuneAmplitudeDriveLabel", "TuneSwitchingDriveLabel", "TuneCycleUnitLabel",
    "TuneStatusLabel", "TuneGuardLabel"};
// clang-format on

// The entries of a list in one language, or as the window fills it at start.
inline std::vector<std::string> listEntries(std::string_view list, bool english) {
    std::vector<std::string> out;
    for (const ListEntryRow& row : kListEntries) {
        if (row.list == list) {
            out.emplace_back(row.text.in(english));
        }
    }
    return out;
}
inline std::vector<std::string> listEntriesAtStart(std::string_view list) {
    std::vector<std::string> out;
    for (const ListEntryRow& row : kListEntries) {
        if (row.list == list) {
            out.emplace_back(row.startText());
        }
    }
    return out;
}

} // namespace pellam::form
