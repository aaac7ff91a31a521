#include <optional>
#include <string>
#include <vector>

#include "form/errors.h"
#include "protocol/frame_codec.h"
#include "transport/line_events.h"
#include "ui/window_fixture.h"

namespace pellam::testing {
namespace {

using Connection = WindowTest;

TEST_F(Connection, OpenAndCloseInEitherLanguage) {
    const struct {
        bool english;
        const char* closed;
        const char* open;
        const char* noConnection;
    } languages[] = {{false, "打开串口", "关闭串口", "未连接"},
                     {true, "Open COM", "Close COM", "NO Connection"}};
    for (const auto& l : languages) {
        SCOPED_TRACE(l.closed);
        window.EnglishUi = l.english;
        window.InSwitch.Caption = l.closed;
        window.ComboBox1.select(1);
        window.Sequencer.ActiveCommand = 5;
        window.Sequencer.ResendTicks = 7;
        window.Sequencer.SilentTicks = 40;
        window.ProgressBar1.Position = 60;

        window.InSwitch.click();
        EXPECT_TRUE(comm.isOpen());
        EXPECT_EQ(comm.commName, "COM3");
        EXPECT_EQ(window.InSwitch.Caption, l.open);
        EXPECT_FALSE(window.ComboBox1.Enabled);
        EXPECT_TRUE(window.Image1On.Visible);
        EXPECT_FALSE(window.Image1Off.Visible);
        EXPECT_EQ(window.Sequencer.ActiveCommand, 74);
        EXPECT_EQ(window.Sequencer.ResendTicks, 0);
        EXPECT_EQ(window.Sequencer.SilentTicks, 0);
        EXPECT_EQ(window.ProgressBar1.Position, 0);
        EXPECT_TRUE(window.Timer1.Enabled);
        EXPECT_EQ(window.Timer1.Interval, 20);
        EXPECT_TRUE(window.Timer2.Enabled);
        EXPECT_EQ(window.Timer2.Interval, 155);
        EXPECT_EQ(window.InStatus.Text, " STATUS: COM3 Opened ");

        window.StatusONImage.Visible = true;
        window.StatusOFFImage.Visible = false;
        window.InSwitch.click();
        EXPECT_FALSE(comm.isOpen());
        EXPECT_EQ(window.InSwitch.Caption, l.closed);
        EXPECT_TRUE(window.ComboBox1.Enabled);
        EXPECT_FALSE(window.Image1On.Visible);
        EXPECT_TRUE(window.Image1Off.Visible);
        EXPECT_FALSE(window.Timer1.Enabled);
        EXPECT_FALSE(window.Timer2.Enabled);
        EXPECT_EQ(window.StatusLabel.Caption, l.noConnection);
        EXPECT_FALSE(window.StatusONImage.Visible);
        EXPECT_TRUE(window.StatusOFFImage.Visible);
        EXPECT_EQ(window.InStatus.Text, " STATUS: COM Port Closed");
    }
}

TEST_F(Connection, FailedOpenLeavesEverythingAsItWasAndCanBeRetried) {
    comm.failOpen = true;
    window.Sequencer.ActiveCommand = 5;
    try {
        window.InSwitch.click();
        FAIL() << "no error";
    } catch (const form::ECommsError& e) {
        EXPECT_STREQ(e.what(), "Error opening serial port");
    }
    EXPECT_EQ(comm.closeCalls, 1); // the port was closed before the attempt
    EXPECT_FALSE(comm.isOpen());
    EXPECT_EQ(window.InSwitch.Caption, "打开串口");
    EXPECT_TRUE(window.ComboBox1.Enabled);
    EXPECT_TRUE(window.Image1Off.Visible);
    EXPECT_FALSE(window.Image1On.Visible);
    EXPECT_EQ(window.Sequencer.ActiveCommand, 5);
    EXPECT_FALSE(window.Timer1.Enabled);
    EXPECT_TRUE(window.Timer2.Enabled);
    EXPECT_EQ(window.Timer2.Interval, 1000);
    EXPECT_EQ(window.InStatus.Text, " STATUS:COM Port Closed");

    comm.failOpen = false;
    window.InSwitch.click();
    EXPECT_TRUE(comm.isOpen());
    EXPECT_EQ(window.InSwitch.Caption, "关闭串口");
}

TEST_F(Connection, ReopeningRestartsWithTheVersionRequestAndForgetsWhatWasPending) {
    window.InSwitch.click();
    window.Sequencer.ActiveCommand = 64;
    window.Sequencer.SpeedGroupWrite = 4;
    window.InSwitch.click();
    EXPECT_EQ(window.Sequencer.ActiveCommand, 64); // frozen while closed
    // A write under way stops with the port and says how far it got.
    EXPECT_EQ(window.Sequencer.SpeedGroupWrite, 0);
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_TRUE(services.messages[0].starts_with("速度环：串口已关闭，写入中断；KiV、KdV、"))
        << services.messages[0];

    // Clicks made while the port is closed: run, a group write, write-all, a capture.
    window.RunSwitch.click();
    window.Button6.click();
    window.WriteSwitch.click();
    window.Sequencer.ScopeCaptureStage = 1;
    window.Sequencer.ScopeWaitTicks = 30;
    window.Sequencer.StepTestStage = 2;
    comm.readIntervalTimeout = 250;
    window.InSwitch.click();
    EXPECT_EQ(window.Sequencer.ActiveCommand, 74);
    EXPECT_EQ(window.Sequencer.RequestedAction, 0);
    EXPECT_EQ(window.Sequencer.WriteAllStage + window.Sequencer.PositionGroupWrite +
                  window.Sequencer.SpeedGroupWrite + window.Sequencer.CurrentGroupWrite +
                  window.Sequencer.GeneralGroupWrite + window.Sequencer.FactoryGroupWrite +
                  window.Sequencer.ScopeCaptureStage + window.Sequencer.StepTestStage +
                  window.Sequencer.ScopeWaitTicks,
              0);
    EXPECT_EQ(comm.readIntervalTimeout, 100u);

    // Only the version request goes out, then the reads; the motor is not started.
    for (int i = 0; i < 40; ++i) {
        window.Timer1Timer();
    }
    std::vector<std::string> sent = comm.takeSent();
    ASSERT_FALSE(sent.empty());
    for (const std::string& frame : sent) {
        EXPECT_EQ(static_cast<std::uint8_t>(frame[0]), 0x4A);
    }
}

TEST_F(Connection, SendToDriveCountsOnlyWhatTheLineTook) {
    window.SendToDrive(std::string("\x40\x00\x10\x50", 4));
    EXPECT_EQ(window.TxCount, 0);
    EXPECT_EQ(window.edTx.Text, "Tx:0");
    EXPECT_TRUE(comm.sent.empty());

    window.InSwitch.click();
    window.SendToDrive(std::string("\x40\x00\x10\x50", 4));
    window.SendToDrive(std::string("\x80\x00\x80", 3));
    EXPECT_EQ(window.TxCount, 7);
    EXPECT_EQ(window.edTx.Text, "Tx:7");
    EXPECT_EQ(comm.takeSent(), (std::vector<std::string>{std::string("\x40\x00\x10\x50", 4),
                                                         std::string("\x80\x00\x80", 3)}));
}

TEST_F(Connection, StatusPollOnlyWhenNothingElseIsPending) {
    using Member = std::int32_t protocol::SequencerState::*;
    const struct {
        const char* name;
        Member member;
        bool blocksPoll;
    } cases[] = {
        {"ActiveCommand", &protocol::SequencerState::ActiveCommand, true},
        {"RequestedAction", &protocol::SequencerState::RequestedAction, true},
        {"PositionGroupWrite", &protocol::SequencerState::PositionGroupWrite, true},
        {"SpeedGroupWrite", &protocol::SequencerState::SpeedGroupWrite, true},
        {"CurrentGroupWrite", &protocol::SequencerState::CurrentGroupWrite, true},
        {"GeneralGroupWrite", &protocol::SequencerState::GeneralGroupWrite, true},
        {"FactoryGroupWrite", &protocol::SequencerState::FactoryGroupWrite, true},
        {"ScopeCaptureStage", &protocol::SequencerState::ScopeCaptureStage, true},
        {"WriteAllStage", &protocol::SequencerState::WriteAllStage, false},
        {"StepTestStage", &protocol::SequencerState::StepTestStage, false},
    };
    for (const auto& c : cases) {
        FakeCommPort line;
        ui::TFrmMain w(line, services);
        w.Sequencer.*c.member = 3;
        w.Sequencer.ResendTicks = 9;
        w.Timer2Timer();
        const bool polled = w.Sequencer.ActiveCommand == 128;
        EXPECT_EQ(polled, !c.blocksPoll) << c.name;
        EXPECT_EQ(w.Sequencer.ResendTicks, polled ? 0 : 9) << c.name;
    }
    window.Timer2Timer();
    EXPECT_EQ(window.Sequencer.ActiveCommand, 128);
}

// A block posted just before the port closed arrives after the close, or after a reopen as
// if it were the new session's first reply: it is dropped either way.
TEST_F(Connection, BlocksOfAnEndedSessionAreDropped) {
    window.InSwitch.click();
    const transport::CommSessionNumber first = comm.session();
    const std::string version = protocol::HexTextToBytes("4A 4A 4A 00 CA 14");
    window.InSwitch.click();
    comm.receive(version, first); // after the close
    EXPECT_EQ(window.RxCount, 0);
    window.InSwitch.click();
    comm.receive(version, first); // after the reopen
    EXPECT_EQ(window.RxCount, 0);
    EXPECT_EQ(window.versionEdit.Text, "0");
    EXPECT_EQ(window.Sequencer.ActiveCommand, 74); // still waiting for its own reply

    comm.receive(version); // the session's own
    EXPECT_EQ(window.RxCount, 6);
    EXPECT_EQ(window.versionEdit.Text, "2.02");
}

// A hang-up closes the port as the button would and says so; one of an ended session does
// nothing.
TEST_F(Connection, AHangUpClosesThePortAndSaysTheDeviceWasDisconnected) {
    window.InSwitch.click();
    const transport::CommSessionNumber first = comm.session();
    window.InSwitch.click();
    window.InSwitch.click();
    comm.OnRequestHangup(comm, first); // the earlier session's, posted late
    EXPECT_TRUE(comm.isOpen());
    EXPECT_EQ(window.StatusMessageLabel.Caption, "");

    window.BitBtn3.click();
    comm.OnRequestHangup(comm, comm.session());
    EXPECT_FALSE(comm.isOpen());
    EXPECT_EQ(window.InSwitch.Caption, "Open COM");
    EXPECT_TRUE(window.ComboBox1.Enabled);
    EXPECT_FALSE(window.Timer1.Enabled);
    EXPECT_FALSE(window.Timer2.Enabled);
    EXPECT_EQ(window.StatusLabel.Caption, "NO Connection");
    EXPECT_EQ(window.InStatus.Text, " STATUS: COM Port Closed");
    EXPECT_EQ(window.StatusMessageLabel.Caption, "Device disconnected, waiting for it to return");
    EXPECT_TRUE(window.Timer3.Enabled);
    EXPECT_EQ(window.Timer3.Interval, 500);

    window.InSwitch.click(); // the button opens it at once and the watch ends
    EXPECT_TRUE(comm.isOpen());
    EXPECT_FALSE(window.Timer3.Enabled);
    EXPECT_EQ(window.StatusMessageLabel.Caption, "") << "the notice ends with the open";
}

// Blocks that came faster than they were handled: the port stays open and the window says
// so; other line errors are counted by the component only.
TEST_F(Connection, AnOverflowingReceiveQueueIsSaidAndThePortStaysOpen) {
    window.BitBtn3.click();
    window.InSwitch.click();
    comm.OnReceiveError(comm, comm.session(), transport::line_error::kParity);
    EXPECT_EQ(window.StatusMessageLabel.Caption, "");
    comm.OnReceiveError(comm, comm.session(), transport::line_error::kInputOverflow);
    EXPECT_TRUE(comm.isOpen());
    EXPECT_EQ(window.StatusMessageLabel.Caption,
              "Data arrived too fast; the oldest blocks were dropped");
}

// The device comes back but does not open yet (its permissions still being set): the
// window goes on watching, and opens it at a later look.
TEST_F(Connection, AnAutomaticReopenThatFailsKeepsWatchingForTheDevice) {
    transport::DeviceStamp node{1, 1};
    window.Reconnect =
        transport::ReconnectWatcher({[&node](const std::string&) { return std::optional(node); },
                                     [](const std::string& path) { return std::optional(path); },
                                     [](const std::string&) { return std::vector<std::string>{}; }},
                                    "/no-by-id");
    comm.commName = "/dev/ttyUSB0";
    window.InSwitch.click();
    comm.OnRequestHangup(comm, comm.session());
    ASSERT_TRUE(window.Timer3.Enabled);

    node = {1, 2}; // plugged in again
    comm.failOpen = true;
    window.Timer3Timer();
    EXPECT_FALSE(comm.isOpen());
    EXPECT_TRUE(window.Timer3.Enabled);
    EXPECT_TRUE(window.Reconnect.watching());
    window.Timer3Timer();
    EXPECT_FALSE(comm.isOpen());
    EXPECT_TRUE(window.Timer3.Enabled);

    comm.failOpen = false;
    window.Timer3Timer();
    EXPECT_TRUE(comm.isOpen());
    EXPECT_FALSE(window.Timer3.Enabled);
    EXPECT_EQ(window.StatusMessageLabel.Caption, "设备已重新连接");
}

// A drive switched on after the port was opened: its version request was given up at the
// silence limit; when it answers the poll, it is read as on connect.
TEST_F(Connection, ADriveThatAnswersLateIsReadAsOnConnect) {
    window.InSwitch.click();
    for (int tick = 0; tick < 150; ++tick) {
        window.Timer1Timer();
    }
    EXPECT_EQ(window.StatusLabel.Caption, "通讯故障");
    EXPECT_EQ(window.Sequencer.ActiveCommand, 0);
    comm.takeSent();
    window.Timer2Timer();
    window.Timer1Timer();
    EXPECT_EQ(comm.takeSent(), std::vector<std::string>{protocol::HexTextToBytes("80 00 80")});
    comm.receive(protocol::BuildCommandFrame(0x80, 0)); // switched on: it answers
    EXPECT_EQ(window.Sequencer.ActiveCommand, 74);
    window.Timer1Timer();
    EXPECT_EQ(comm.takeSent(), std::vector<std::string>{protocol::HexTextToBytes("4A 00 00 4A")});
    comm.receive(protocol::HexTextToBytes("4A 4A 4A 00 CB 15"));
    EXPECT_EQ(window.versionEdit.Text, "2.03");
    EXPECT_EQ(window.Sequencer.ActiveCommand, 73); // then every parameter

    // A drive already read that falls silent and answers again is not read again.
    comm.receive(protocol::HexTextToBytes("49 49") + protocol::BuildCommandFrame(154, 300));
    for (int tick = 0; tick < 150; ++tick) {
        window.Timer1Timer();
    }
    window.Timer2Timer();
    comm.receive(protocol::BuildCommandFrame(0x80, 0));
    EXPECT_EQ(window.Sequencer.ActiveCommand, 0);
}

} // namespace
} // namespace pellam::testing
