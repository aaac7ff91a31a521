// The sequencer and the decoder against the simulated drive: the real serial component on a
// pseudo-terminal, bytes paced at 57600 bit/s, both timers on the clock.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

#include "simulated_drive.h"
#include "support/fake_ui_services.h"
#include "support/headless_loop.h"
#include "transport/comm.h"
#include "transport/notify_sink.h"
#include "ui/frm_main.h"

namespace pellam::testing {
namespace {

using namespace std::chrono_literals;

class DriveLink : public ::testing::Test {
protected:
    DriveLink() {
        drive.start();
        services.ports = {drive.devicePath()};
        form.FormCreate();
    }
    ~DriveLink() override { comm.ClosePort(); }

    // Opens the port and waits until the version and every parameter have been read.
    void connect() {
        form.InSwitchClick();
        ASSERT_TRUE(loop.runUntil([this] { return form.Drive.DriveVersion != 0 && idle(); }, 10s));
    }
    bool idle() const {
        return (form.Sequencer.ActiveCommand == 0 || form.Sequencer.ActiveCommand == 128) &&
               form.Sequencer.RequestedAction == 0 && form.Sequencer.WriteAllStage == 0 &&
               form.Sequencer.PositionGroupWrite == 0 && form.Sequencer.SpeedGroupWrite == 0 &&
               form.Sequencer.CurrentGroupWrite == 0 && form.Sequencer.GeneralGroupWrite == 0 &&
               form.Sequencer.FactoryGroupWrite == 0 && form.Sequencer.ScopeCaptureStage == 0;
    }

    sim::SimulatedDrive drive{{.paced = true}};
    transport::ManualNotifySink sink;
    transport::TComm comm{sink};
    FakeUiServices services;
    ui::TFrmMain form{comm, services};
    HeadlessLoop loop{form, sink};
};

TEST_F(DriveLink, OpeningReadsVersionAndParameters) {
    drive.setRegister(26, 321);   // KpP
    drive.setRegister(29, 8000);  // VLimit, register units
    drive.setRegister(9, 0x0A14); // position ramps
    drive.setRegister(2, 0xC4);   // Con_word: mode 4, both ramps
    connect();
    EXPECT_EQ(form.versionEdit.Text, "2.03");
    EXPECT_EQ(form.KpPEdit.Text, "321");
    EXPECT_EQ(form.VLimitEdit.Text, "1464");
    EXPECT_EQ(form.PosAccEdit.Text, "10");
    EXPECT_EQ(form.PosDecEdit.Text, "20");
    EXPECT_EQ(form.ControlMode, 4);
    EXPECT_TRUE(form.Spd_Slope_ONCheckBox.checked());
    // The status poll then keeps the display live.
    ASSERT_TRUE(loop.runUntil([this] { return form.StatusLabel.Caption == "停止"; }, 3s));
    EXPECT_TRUE(loop.errors.empty());
}

TEST_F(DriveLink, WriteAllReachesTheDrive) {
    connect();
    form.KpPEdit.Text = "1234";
    form.VLimitEdit.Text = "3000";
    form.SpdAccEdit.Text = "1";
    form.SpdDecEdit.Text = "300";
    form.Ele_gear_NumEdit.Text = "40000";
    form.ILimitEdit.Text = "300";
    form.current_scaleEdit.Text = "2.5";
    form.EncPprEdit.Text = "2500";
    form.Enc_Offset_tempEdit.Text = "90";
    form.Enc_PolesEdit.Text = "4";
    drive.clearReceivedFrames();
    form.WriteSwitchClick();
    ASSERT_TRUE(loop.runUntil([this] { return !services.messages.empty(); }, 30s));
    EXPECT_EQ(services.messages, std::vector<std::string>{"参数写入完毕！"});

    std::vector<std::uint8_t> writes = drive.commandCodes();
    writes.erase(std::remove(writes.begin(), writes.end(), 0x80), writes.end());
    // A frame re-sent after 16 ticks (a reply handled late on a loaded machine) counts once.
    writes.erase(std::unique(writes.begin(), writes.end()), writes.end());
    EXPECT_EQ(writes, (std::vector<std::uint8_t>{2,  1,  9,  49, 50, 26, 27, 28, 29, 5,  2,  10,
                                                 64, 65, 66, 6,  35, 18, 22, 23, 19, 8,  20, 51,
                                                 86, 83, 84, 80, 32, 33, 34, 85, 48, 24, 21, 36}));
    EXPECT_EQ(drive.registerValue(26), 1234);
    EXPECT_EQ(drive.registerValue(29), 16384);
    EXPECT_EQ(drive.registerValue(10), 556);
    EXPECT_EQ(drive.registerValue(49), static_cast<std::int16_t>(40000 - 65536));
    EXPECT_EQ(drive.registerValue(18), 7500);
    EXPECT_EQ(drive.registerValue(85), 25);
    // The pole pairs read at opening converted the angle.
    const int poles = drive.registerValue(34);
    ASSERT_EQ(poles, 4);
    EXPECT_EQ(drive.registerValue(33), 625);
    EXPECT_TRUE(loop.errors.empty());
}

TEST_F(DriveLink, WriteAllReportsASilentDrive) {
    connect();
    form.WriteSwitchClick();
    ASSERT_TRUE(loop.runUntil([this] { return form.Sequencer.GeneralGroupWrite != 0; }, 10s));
    drive.setSilent(true);
    ASSERT_TRUE(loop.runUntil([this] { return form.StatusLabel.Caption == "通讯故障"; }, 5s));
    drive.setSilent(false);
    ASSERT_TRUE(loop.runUntil([this] { return !services.messages.empty(); }, 20s));
    EXPECT_EQ(services.messages,
              std::vector<std::string>{"参数写入未完成！部分参数未被驱动器确认。"});
}

TEST_F(DriveLink, CaptureIsPlotted) {
    connect();
    const auto revision = form.Chart1.Revision;
    form.CH1ComboBox.ItemIndex = 7; // VFDB, plotted in rpm
    // At cycle 1 the start is repeated after 320 ms, before the block can be recognised
    // (20 ms sampling, 174 ms on the line, 250 ms end-of-block pause), and this drive answers
    // the repeat with a second block that runs into the first. From cycle 2 on the wait
    // covers it.
    form.CycleEdit.Text = "3";
    form.Sequencer.ScopeCaptureStage = 1; // as "开始采集" does
    form.Sequencer.ScopeWaitTicks = 0;
    form.Sequencer.ResendTicks = 0;
    comm.setReadIntervalTimeout(250);
    ASSERT_TRUE(loop.runUntil([this, revision] { return form.Chart1.Revision != revision; }, 10s));
    EXPECT_EQ(form.Sequencer.ActiveCommand, 0);
    EXPECT_EQ(form.Sequencer.ScopeWaitTicks, 0);
    EXPECT_EQ(comm.ReadIntervalTimeout(), 100u);
    EXPECT_EQ(form.ProgressBar1.Position, 100);
    EXPECT_TRUE(loop.errors.empty());
}

} // namespace
} // namespace pellam::testing
