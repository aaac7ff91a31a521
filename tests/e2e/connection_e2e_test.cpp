// Port selection and connection with the real serial component on the simulated drive's
// pseudo-terminal: opening and closing, a frame out and its reply back as one block, and a
// drive whose line goes away while the port is open.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "drive_fixture.h"

namespace pellam::testing {
namespace {

namespace fs = std::filesystem;

using ConnectionE2e = PacedDriveE2e;

void expectClosedTexts(const ui::TFrmMain& window) {
    EXPECT_EQ(window.InSwitch.Caption, "打开串口");
    EXPECT_EQ(window.InStatus.Text, " STATUS: COM Port Closed");
    EXPECT_EQ(window.StatusLabel.Caption, "未连接");
    EXPECT_TRUE(window.ComboBox1.Enabled);
    EXPECT_FALSE(window.Timer1.Enabled);
    EXPECT_FALSE(window.Timer2.Enabled);
}

TEST_F(ConnectionE2e, OpensTheDrivesLineAndClosesItAgain) {
    openPort();
    EXPECT_EQ(window.InSwitch.Caption, "关闭串口");
    EXPECT_EQ(window.InStatus.Text, " STATUS: " + drive.devicePath() + " Opened ");
    EXPECT_FALSE(window.ComboBox1.Enabled);
    EXPECT_TRUE(window.Timer1.Enabled);
    EXPECT_EQ(window.Timer1.Interval, 20);
    EXPECT_TRUE(window.Timer2.Enabled);
    EXPECT_EQ(window.Timer2.Interval, 155);
    loop.runFor(300ms);

    closePort();
    expectClosedTexts(window);
    // Closed for real: a frame is refused and not counted, and nothing reaches the drive.
    const auto sent = drive.framesReceived();
    const auto tx = window.TxCount;
    window.SendToDrive(frame({0x4A, 0x00, 0x00, 0x4A}));
    loop.runFor(300ms);
    EXPECT_EQ(window.TxCount, tx);
    EXPECT_EQ(drive.framesReceived(), sent);

    // The device was released: the same line opens again.
    openPort();
    EXPECT_EQ(window.InStatus.Text, " STATUS: " + drive.devicePath() + " Opened ");
    EXPECT_TRUE(loop.errors.empty()) << loop.errors.front();
}

TEST_F(ConnectionE2e, AFrameGoesOutAndTheWholeReplyArrivesAsOneBlock) {
    // The version reply is short; the parameter block takes about 27 ms on the wire at
    // 57600 bit/s, arriving piecemeal, and must still come as one block.
    const struct {
        const char* what;
        std::string request;
        std::uint8_t code;
        std::size_t replyLength;
        Bytes start; // the reply's first bytes
    } exchanges[] = {
        {"version", frame({0x4A, 0x00, 0x00, 0x4A}), 74, 6, {0x4A, 0x4A, 0x4A, 0x00, 0xCB, 0x15}},
        {"read all", frame({0x49, 0x00, 0x00, 0x49}), 73, 2 + 4 * 38, {0x49, 0x49, 0x81}},
    };
    openPort();
    stopTimers(); // only the frames below go out
    for (const auto& e : exchanges) {
        SCOPED_TRACE(e.what);
        blocks.clear();
        drive.clearReceivedFrames();
        const auto tx = window.TxCount;

        window.SendToDrive(e.request);
        EXPECT_EQ(window.TxCount, tx + 4);
        EXPECT_EQ(window.edTx.Text, "Tx:" + std::to_string(tx + 4));
        ASSERT_TRUE(runUntil([&] { return !blocks.empty(); }));
        loop.runFor(400ms); // a second part would come within the drive's reply time

        EXPECT_EQ(drive.commandCodes(), std::vector<std::uint8_t>{e.code});
        ASSERT_EQ(blocks.size(), 1u);
        ASSERT_EQ(blocks[0].size(), e.replyLength);
        EXPECT_EQ(Bytes(blocks[0].begin(), blocks[0].begin() + e.start.size()), e.start);
    }
    EXPECT_TRUE(loop.errors.empty()) << loop.errors.front();
}

// The program's only port is a fixed name that follows the drive from line to line, as a
// USB adapter keeps its name when it is plugged in again.
class ReplugE2e : public PacedDriveE2e {
protected:
    void SetUp() override {
        drive.start();
        dir_ = fs::temp_directory_path() /
               ("pellam-e2e-" + std::to_string(::getpid()) + "-" + std::to_string(++count_));
        fs::create_directories(dir_);
        link_ = dir_ / "ttyDrive";
        pointLinkAtDrive();
        startProgram(link_.string());
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }
    void pointLinkAtDrive() {
        const auto fresh = dir_ / "ttyDrive.new";
        fs::create_symlink(drive.devicePath(), fresh);
        fs::rename(fresh, link_);
    }

    fs::path dir_;
    fs::path link_;
    static inline int count_ = 0;
};

// Unplugged: the window closes the port as the port button would and says so; plugged in
// again (the link re-created, pointing at a new terminal): it opens the port by itself and
// reads the drive as on any connect.
TEST_F(ReplugE2e, ADriveThatVanishesIsShownClosedAndReopenedWhenItIsBack) {
    connect();
    ASSERT_TRUE(runUntil([&] { return window.Live.StatusWord != 0 || window.RxCount > 200; }));

    drive.vanish();
    fs::remove(link_);
    ASSERT_TRUE(runUntil([&] { return window.InSwitch.Caption == "打开串口"; }));
    expectClosedTexts(window);
    EXPECT_FALSE(comm.isOpen());
    EXPECT_EQ(window.StatusMessageLabel.Caption, "设备已断开，等待重新连接……");
    EXPECT_TRUE(window.Timer3.Enabled);
    loop.runFor(1200ms); // the watcher sees the device gone
    EXPECT_FALSE(comm.isOpen());

    const std::size_t readsBefore = parameterBlocks();
    window.versionEdit.Text = "0";
    drive.start();
    pointLinkAtDrive();
    ASSERT_TRUE(runUntil([&] { return parameterBlocks() > readsBefore; }))
        << "not reopened and read after the device came back";
    EXPECT_EQ(window.InSwitch.Caption, "关闭串口");
    EXPECT_EQ(window.InStatus.Text, " STATUS: " + link_.string() + " Opened ");
    EXPECT_EQ(window.versionEdit.Text, "2.03");
    EXPECT_EQ(window.StatusMessageLabel.Caption, "设备已重新连接");
    EXPECT_FALSE(window.Timer3.Enabled);
    EXPECT_TRUE(window.Drive.ParameterSetKnown);
    EXPECT_TRUE(loop.errors.empty()) << loop.errors.front();
}

// Unplugged during write-all and plugged in again: the write is not dropped without a word,
// a box says what the drive confirmed and what it never got.
TEST_F(ReplugE2e, AWriteAllCutByTheDeviceGoingAwaySaysWhatWasWritten) {
    connect();
    drive.clearReceivedFrames();
    window.WriteSwitch.click();
    ASSERT_TRUE(runUntil([&] { return commandsWithoutPolls().size() >= 6; }));
    drive.vanish();
    fs::remove(link_);
    ASSERT_TRUE(runUntil([&] { return window.InSwitch.Caption == "打开串口"; }));
    loop.runFor(1200ms); // the watcher sees the device gone
    drive.start();
    pointLinkAtDrive();
    ASSERT_TRUE(runUntil([&] { return window.StatusMessageLabel.Caption == "设备已重新连接"; }));

    ASSERT_EQ(services.messages.size(), 1u);
    const std::string& notice = services.messages[0];
    EXPECT_TRUE(notice.starts_with("参数写入未完成！\n设备已断开，写入中断\n已被驱动器确认："))
        << notice;
    EXPECT_NE(notice.find("\n未发送："), std::string::npos) << notice;
    EXPECT_EQ(window.Sequencer.WriteAllStage, 0);
    EXPECT_FALSE(window.Sequencer.groupWriteRunning());
    EXPECT_TRUE(loop.errors.empty()) << loop.errors.front();
}

// While the window waits for the device, the port button opens it at once.
TEST_F(ReplugE2e, ThePortButtonWorksWhileTheWindowWaits) {
    openPort();
    drive.vanish();
    ASSERT_TRUE(runUntil([&] { return window.InSwitch.Caption == "打开串口"; }));
    drive.start();
    pointLinkAtDrive();
    openPort();
    EXPECT_FALSE(window.Timer3.Enabled);
    ASSERT_TRUE(runUntil([&] { return parameterBlocks() > 0; }));
    EXPECT_TRUE(loop.errors.empty()) << loop.errors.front();
}

} // namespace
} // namespace pellam::testing
