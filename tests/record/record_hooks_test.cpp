// Scenario tests: each event kind the window logs, once, with its values.
#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "drive/control_word.h"
#include "drive/parameter_table.h"
#include "files/text_file.h"
#include "protocol/link_fixture.h"
#include "record/event_line.h"
#include "support/temp_dir.h"
#include "transport/reconnect_watcher.h"

namespace pellam::testing {
namespace {

using record::EventKind;

// Keeps only the lines, and hands out a set failure once.
struct ListSink : record::LineSink {
    void write(const std::string&, const std::string& line) override { lines.push_back(line); }
    std::optional<std::string> takeFailure() override {
        return std::exchange(failure, std::nullopt);
    }
    std::vector<std::string> lines;
    std::optional<std::string> failure;
};

class RecordHooks : public LinkTest {
protected:
    // The sink is attached before any action, so it sees every event of each test.
    RecordHooks() { form.Record.Log.setSink(&sink); }

    // Texts of one kind, in recorded order, from the events the log keeps in memory.
    std::vector<std::string> textsOf(EventKind kind) const {
        std::vector<std::string> out;
        for (const record::Event& e : form.Record.Log.events()) {
            if (e.kind == kind) {
                out.push_back(e.text);
            }
        }
        return out;
    }
    // The drive reports one parameter (its reply code from the table) in a read-all block.
    void report(const char* key, int value) {
        receive(bytes("49 49") + group(drive::rowForKey(key)->replyCode, value));
    }

    ListSink sink;
};

TEST_F(RecordHooks, ConnectionVersionAndParameterRead) {
    comm.ClosePort();
    comm.commName = "COM2";
    form.InSwitch.click();
    tick();
    // A version reply of 203 is logged as 2.03.
    receive(bytes("4A 4A") + group(0x4A, 203));
    tick();
    // The second group fails its check, so the read is logged as one value with one failure.
    receive(bytes("49 49") + group(154, 300) + bytes("9B 00 00 00")); // second group bad
    form.InSwitch.click();

    EXPECT_EQ(textsOf(EventKind::PortOpened), std::vector<std::string>{"COM2"});
    EXPECT_EQ(textsOf(EventKind::DriveVersion), std::vector<std::string>{"2.03"});
    EXPECT_EQ(textsOf(EventKind::ParametersRead),
              std::vector<std::string>{"1 values, 1 failed their check"});
    EXPECT_EQ(textsOf(EventKind::PortClosed), std::vector<std::string>{"COM2"});
    // Each event in memory reached the sink as exactly one line.
    EXPECT_EQ(sink.lines.size(), form.Record.Log.events().size());
    EXPECT_NE(sink.lines[0].find(" port-opened COM2"), std::string::npos);
    EXPECT_EQ(form.Record.Link.replies(record::ReplyCategory::VersionReply), 1u);
}

// An unplugged adapter, the same adapter back, then the exit button and the window's frame:
// each logged once, the reconnection as its own kind, not as an opening by the person.
TEST_F(RecordHooks, DisconnectionReconnectionAndExit) {
    transport::DeviceStamp node{1, 1};
    // The first lookup returns the current stamp, the second maps a path to itself and the third
    // lists nothing. Changing node is what makes the adapter look plugged in again.
    form.Reconnect =
        transport::ReconnectWatcher({[&node](const std::string&) { return std::optional(node); },
                                     [](const std::string& path) { return std::optional(path); },
                                     [](const std::string&) { return std::vector<std::string>{}; }},
                                    "/no-by-id");
    comm.ClosePort();
    comm.commName = "/dev/ttyUSB0";
    form.InSwitch.click();
    form.RunSwitch.click();
    runAnswering();
    EXPECT_GT(form.Record.Link.framesSent(), 0u);

    const transport::CommSessionNumber session = comm.session();
    comm.OnRequestHangup(comm, session); // the device is gone; the serial component says so
    // A second hangup of the same session must not log a second disconnection.
    comm.OnRequestHangup(comm, session); // late news of the same session
    node = {1, 2};                       // plugged in again
    // The timer's check finds the adapter and reopens the port, logging a reconnection, not an
    // opening.
    form.Timer3Timer();
    ASSERT_TRUE(comm.isOpen());
    EXPECT_EQ(form.Record.Link.framesSent(), 0u); // counted afresh on the new connection

    form.BitBtn1.click();
    // Closing the frame after the exit button must not log a second close.
    form.ProgramExit(); // the window's frame closes after the button's exit

    EXPECT_EQ(textsOf(EventKind::PortOpened), std::vector<std::string>{"/dev/ttyUSB0"});
    EXPECT_EQ(textsOf(EventKind::PortDisconnected), std::vector<std::string>{"/dev/ttyUSB0"});
    EXPECT_EQ(textsOf(EventKind::PortReconnected), std::vector<std::string>{"/dev/ttyUSB0"});
    EXPECT_EQ(textsOf(EventKind::PortClosed), std::vector<std::string>{"/dev/ttyUSB0 (exit)"});
    EXPECT_EQ(sink.lines.size(), form.Record.Log.events().size());
    EXPECT_NE(sink.lines.back().find(" port-closed /dev/ttyUSB0 (exit)"), std::string::npos);
}

TEST_F(RecordHooks, ParameterWritesWithTheDrivesOldValueConfirmedOrNot) {
    // The drive's reported value gives the log its old value.
    report("KpV", 100);
    form.KpVEdit.Text = "120";
    form.Button4.click();
    runAnswering();
    const auto first = textsOf(EventKind::ParameterWritten);
    EXPECT_EQ(std::count(first.begin(), first.end(), "KpV 100 -> 120 confirmed"), 1);

    form.KpVEdit.Text = "130"; // the drive's last word is now 120
    form.Button4.click();
    const int kpvCode = drive::rowForKey("KpV")->writeCode;
    // KpV frames go unanswered: the write is logged as not confirmed, with one comm fault and one
    // unanswered command.
    runAnswering([kpvCode](const std::string& f) { return f[0] != kpvCode; });
    const auto written = textsOf(EventKind::ParameterWritten);
    EXPECT_EQ(std::count(written.begin(), written.end(), "KpV 120 -> 130 not confirmed"), 1);
    EXPECT_EQ(textsOf(EventKind::CommFault).size(), 1u);
    EXPECT_EQ(form.Record.Link.unanswered(), 1u);
    EXPECT_GT(form.Record.Link.framesResent(), 0u); // re-sent every 16 ticks meanwhile
}

// The report's changes are in the window's units, one per parameter whose value a write
// changed; the drive's column follows confirmed writes.
TEST_F(RecordHooks, ChangesForTheReportInTheWindowsUnits) {
    // The drive's 2500 for ILimit appears as 100 in the window, so its change reads 100 -> 120.
    report("KpV", 100);
    report("KiV", 0); // written as it is: no change
    report("ILimit", 2500);
    form.KpVEdit.Text = "120";
    form.ILimitEdit.Text = "120";
    form.Button4.click();
    runAnswering();

    std::vector<std::string> changes;
    for (const record::ReportChange& c : form.Record.Changes) {
        changes.push_back(c.key + " " + c.before.value_or("?") + " -> " + c.after +
                          (c.confirmed ? "" : " not confirmed"));
    }
    EXPECT_NE(std::find(changes.begin(), changes.end(), "KpV 100 -> 120"), changes.end());
    EXPECT_NE(std::find(changes.begin(), changes.end(), "ILimit 100 -> 120"), changes.end());
    EXPECT_EQ(std::count_if(changes.begin(), changes.end(),
                            [](const std::string& c) { return c.starts_with("KiV"); }),
              0);
    // The drive's column takes the confirmed value, while a parameter never reported has none.
    EXPECT_EQ(ui::driveValue(form, *drive::rowForKey("ILimit")), "120");
    EXPECT_EQ(ui::driveValue(form, *drive::rowForKey("KpIq")), std::nullopt);
}

// Each scope block keeps the chart's picture; only the newest are kept.
TEST_F(RecordHooks, TracePicturesOfTheNewestCaptures) {
    // A block of 1004 zero bytes counts as one scope capture; one more than are kept makes the
    // oldest go, while TracesTaken counts all of them.
    std::string block(1004, '\0');
    for (std::size_t i = 0; i <= ui::TracePicturesKept; ++i) {
        receive(block);
    }
    EXPECT_EQ(form.Record.TracesTaken, ui::TracePicturesKept + 1);
    ASSERT_EQ(form.Record.Traces.size(), ui::TracePicturesKept);
    EXPECT_EQ(form.Record.Traces.back().png, "PNG of Chart1");
    EXPECT_EQ(form.Record.Traces.back().settings, "CH1 PREF, CH2 PFDB, 80 µs/sample");
    EXPECT_EQ(services.pictures.back().format, ui::PictureFormat::Png);
}

// The last capture before an alarm came on stays however many captures follow; the others go
// oldest first.
TEST_F(RecordHooks, TheLastTraceBeforeATripStays) {
    const std::string block(1004, '\0');
    receive(block);
    receive(block); // the last one before the trip
    const auto beforeTrip = form.Record.Traces.back().time;
    // An overcurrent status marks the capture just before it as the last before the alarm.
    receive(group(0x80, drive::StatusOvercurrent));
    for (std::size_t i = 0; i < 2 * ui::TracePicturesKept; ++i) {
        receive(block);
    }
    ASSERT_EQ(form.Record.Traces.size(), ui::TracePicturesKept);
    // Twice the kept count of later captures still leave that marked one at the front, and only
    // one is marked.
    EXPECT_TRUE(form.Record.Traces.front().beforeAlarm);
    EXPECT_EQ(form.Record.Traces.front().time, beforeTrip);
    EXPECT_EQ(std::count_if(form.Record.Traces.begin(), form.Record.Traces.end(),
                            [](const record::ReportTrace& t) { return t.beforeAlarm; }),
              1);
}

TEST_F(RecordHooks, ExportReportSavesAnHtmlPageUnderItsExtension) {
    TempDir dir;
    comm.commName = "COM5";
    // The report asks for a save dialog with an HTML filter. A name chosen without the extension
    // is saved with .html added, and that full path is logged and shown.
    form.ReportMenuItem.click();
    ASSERT_TRUE(services.openDialog);
    EXPECT_TRUE(services.openDialog->save);
    EXPECT_EQ(services.openDialog->filter, "(HTML)*.html|*.html");
    services.choose(dir.file("machine 7"));
    const std::string path = dir.file("machine 7.html");
    const std::string page = files::readWholeFile(path);
    EXPECT_EQ(page.rfind("<!DOCTYPE html>", 0), 0u);
    EXPECT_NE(page.find("COM5"), std::string::npos);
    EXPECT_NE(page.find("<td>KpV</td>"), std::string::npos);
    EXPECT_EQ(textsOf(EventKind::FileSaved), std::vector<std::string>{path});
    EXPECT_EQ(form.StatusMessageLabel.Caption, "报告已保存：" + path);
}

TEST_F(RecordHooks, DriveControlRequestsAreLoggedWhenTheyGoOut) {
    const struct {
        // Each button with the kind and text it should log. Combo index 1 logs external and mode
        // index 3 logs mode 4.
        form::Button ui::TFrmMain::*button;
        EventKind kind;
        const char* text;
    } cases[] = {
        {&ui::TFrmMain::RunSwitch, EventKind::Run, ""},
        {&ui::TFrmMain::StopSwitch, EventKind::Stop, ""},
        {&ui::TFrmMain::RestSwitch, EventKind::Reset, ""},
        {&ui::TFrmMain::PosRestSwitch, EventKind::PositionClear, ""},
        {&ui::TFrmMain::ControlChangeButton, EventKind::ControlSource, "external"},
        {&ui::TFrmMain::Button7, EventKind::ControlMode, "mode 4"},
    };
    form.ControlComboBox.ItemIndex = 1;
    form.ControlModeComboBox.ItemIndex = 3;
    for (const auto& c : cases) {
        SCOPED_TRACE(record::kindWord(c.kind));
        (form.*c.button).click();
        // Nothing is logged at the click; the event is logged only once its frame has gone out.
        EXPECT_TRUE(textsOf(c.kind).empty()); // not before it goes out
        runAnswering();
        EXPECT_EQ(textsOf(c.kind), std::vector<std::string>{c.text});
    }
}

TEST_F(RecordHooks, AlarmLampsRaisedAndClearedOnceWithTheirNames) {
    const int overvoltage = drive::StatusOvervoltage;
    receive(group(0x80, overvoltage));
    // A repeated word logs no second raise, and a zero word logs the clear.
    receive(group(0x80, overvoltage)); // still lit: nothing new
    receive(group(0x80, 0));           // a quiet word puts the lamps out
    // The rise with the live values of that moment.
    const auto raised = textsOf(EventKind::AlarmRaised);
    ASSERT_EQ(raised.size(), 1u);
    // The raise text names the alarm, then the live values of that moment, starting with the bus
    // voltage.
    EXPECT_EQ(raised[0].rfind("过压/OverV, 当时：母线电压 ", 0), 0u) << raised[0];
    EXPECT_EQ(textsOf(EventKind::AlarmCleared), std::vector<std::string>{"过压/OverV"});
    ASSERT_EQ(form.Record.Alarms.entries().size(), 1u);
    EXPECT_TRUE(form.Record.Alarms.entries()[0].cleared);
}

TEST_F(RecordHooks, CaptureAndStepTestWithTheirSettings) {
    form.CycleEdit.Text = "3";
    form.Button2.click();
    // The capture is logged at the click, with its cycle.
    EXPECT_EQ(textsOf(EventKind::Capture).size(), 1u);
    EXPECT_NE(textsOf(EventKind::Capture)[0].find("cycle 3"), std::string::npos);
    runAnswering();
    form.DataEdit.Text = "100";
    form.TimeEdit.Text = "50";
    form.ControlMode = 4;
    form.Button10.click();
    // The step test is logged at the click, with amplitude, time and mode.
    EXPECT_EQ(textsOf(EventKind::StepTest),
              std::vector<std::string>{"amplitude 100, time 50, mode 4"});
}

TEST_F(RecordHooks, FilesSavedAndOpened) {
    TempDir dir;
    const std::string path = dir.file("set.par");
    form.Button16.click();
    services.choose(path);
    form.Button15.click();
    services.choose(path);
    // Saving and then opening the same path logs each kind once, with that path.
    EXPECT_EQ(textsOf(EventKind::FileSaved), std::vector<std::string>{path});
    EXPECT_EQ(textsOf(EventKind::FileOpened), std::vector<std::string>{path});
}

TEST_F(RecordHooks, AFailedLogWriteIsShownOnce) {
    // The sink's failure text reaches the status message after the next event.
    sink.failure = "cannot open /x/2025-01-01.log: Permission denied";
    form.RunSwitch.click();
    runAnswering();
    EXPECT_NE(form.StatusMessageLabel.Caption.find("Permission denied"), std::string::npos);
    form.StatusMessageLabel.Caption = "";
    sink.failure = "again";
    form.StopSwitch.click();
    runAnswering();
    // A second failure does not come back into the message, so only the first is shown.
    EXPECT_EQ(form.StatusMessageLabel.Caption, "");
}

TEST_F(RecordHooks, LogMenuAsksForTheWindowAndTheStatusLampShowsTheStatistics) {
    form.LogMenuItem.click();
    // The menu only sets the request flag.
    EXPECT_TRUE(form.LogWindowRequested);
    form.RunSwitch.click();
    runAnswering();
    // The lamp hints carry the statistics text, here with the one frame sent, and both lamps show
    // the same hint.
    EXPECT_NE(form.StatusONImage.Hint.find("发送帧：1"), std::string::npos)
        << form.StatusONImage.Hint;
    EXPECT_EQ(form.StatusOFFImage.Hint, form.StatusONImage.Hint);
}

} // namespace
} // namespace pellam::testing
