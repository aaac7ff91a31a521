#pragma once
// The whole program without its Qt view, against the simulated drive: the real TComm on the
// drive's pseudo-terminal, the window model started as the program starts it, and a
// HeadlessLoop that runs the model's timers and delivers the serial notifications on the
// test thread. Every block the serial component raises is recorded (and then handed to the
// window's own handler).
//
// Waits have generous limits so that a loaded machine only makes a test slower; nothing
// here judges how fast a thing happens.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "simulated_drive.h"
#include "support/fake_ui_services.h"
#include "transport/comm.h"
#include "transport/waking_notify_sink.h"
#include "ui/frm_main.h"
#include "ui/headless_loop.h"

namespace pellam::testing {

using namespace std::chrono_literals;
using Bytes = std::vector<std::uint8_t>;

// Long enough for anything the drive does in well under a second, on a busy machine.
inline constexpr std::chrono::milliseconds kPatience = 10s;

class DriveE2e : public ::testing::Test {
protected:
    explicit DriveE2e(sim::SimulatedDrive::Options options = {}) : drive(options) {
        const auto handler = comm.OnReceiveData;
        comm.OnReceiveData = [this, handler](transport::CommPort& sender,
                                             transport::CommSessionNumber session,
                                             const std::uint8_t* buffer, std::uint16_t length) {
            blocks.emplace_back(buffer, buffer + length);
            handler(sender, session, buffer, length);
        };
    }

    void SetUp() override {
        drive.start();
        startProgram(drive.devicePath());
    }

    // The program starts with `port` as the only serial port present.
    void startProgram(const std::string& port) {
        services.ports = {port};
        window.FormCreate();
    }

    // Opens the port with the toggle, as the user does.
    void openPort() {
        ASSERT_EQ(window.InSwitch.Caption, "打开串口");
        window.InSwitch.click();
        ASSERT_TRUE(comm.isOpen());
    }
    void closePort() {
        ASSERT_EQ(window.InSwitch.Caption, "关闭串口");
        window.InSwitch.click();
        ASSERT_FALSE(comm.isOpen());
    }

    // Sets the speed, runs the motor and waits until the smoothed speed shown is within
    // 30 rpm of it.
    void runMotorAt(int rpm) {
        window.Speed_SetEdit.Text = std::to_string(rpm);
        window.SpeedSetButton.click();
        ASSERT_TRUE(runUntil([&] { return window.Sequencer.RequestedAction == 0; }));
        window.RunSwitch.click();
        ASSERT_TRUE(runUntil([&] {
            return window.StatusLabel.Caption == "运行" &&
                   std::abs(std::stoi(window.Vfb_tempEdit.Text) - rpm) < 30;
        }));
    }

    // Opens the port and waits until the program has read the drive's version and all its
    // parameters, as it does by itself after opening.
    void connect() {
        openPort();
        ASSERT_TRUE(runUntil([this] { return parameterBlocks() > 0; }))
            << "no parameter block after opening";
    }

    // Reads all parameters again (the "读取全部参数" button) and waits for the block.
    void readAll() {
        const auto before = parameterBlocks();
        window.ReadSwitch.click();
        ASSERT_TRUE(runUntil([&] { return parameterBlocks() > before; }))
            << "no parameter block after reading all";
    }

    // Blocks received so far that have the parameter block's header and length.
    std::size_t parameterBlocks() const {
        std::size_t n = 0;
        for (const auto& b : blocks) {
            n += b.size() > 2 && b[0] == 0x49 && b[1] == 0x49 && (b.size() - 2) % 4 == 0;
        }
        return n;
    }

    // Nothing under way but, at most, a status poll.
    bool idle() const {
        const auto& w = window;
        return (w.Sequencer.ActiveCommand == 0 || w.Sequencer.ActiveCommand == 128) &&
               w.Sequencer.RequestedAction == 0 && w.Sequencer.WriteAllStage == 0 &&
               w.Sequencer.PositionGroupWrite == 0 && w.Sequencer.SpeedGroupWrite == 0 &&
               w.Sequencer.CurrentGroupWrite == 0 && w.Sequencer.GeneralGroupWrite == 0 &&
               w.Sequencer.FactoryGroupWrite == 0 && w.Sequencer.ScopeCaptureStage == 0 &&
               w.Sequencer.StepTestStage == 0;
    }

    // Frames the drive received since its log was cleared, status polls left out.
    std::vector<std::uint8_t> commandsWithoutPolls() const {
        auto codes = drive.commandCodes();
        std::erase(codes, std::uint8_t{0x80});
        return codes;
    }

    // The same with re-sent frames counted once: on a loaded machine a reply can be handled
    // after the 16-tick resend, and the drive then receives the frame twice in a row.
    std::vector<std::uint8_t> commandsWithoutPollsOrResends() const {
        auto codes = commandsWithoutPolls();
        codes.erase(std::unique(codes.begin(), codes.end()), codes.end());
        return codes;
    }

    // Stops the model's timers, so that only the frames a test sends itself reach the drive.
    void stopTimers() {
        window.Timer1.Enabled = false;
        window.Timer2.Enabled = false;
    }

    bool runUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = kPatience) {
        return loop.runUntil(done, limit);
    }

    static std::string frame(std::initializer_list<int> bytes) {
        std::string s;
        for (int b : bytes) {
            s.push_back(static_cast<char>(b));
        }
        return s;
    }

    // Declared first: the program closes its port before the drive goes away.
    sim::SimulatedDrive drive;
    transport::WakingNotifySink sink;
    transport::TComm comm{sink};
    FakeUiServices services;
    ui::TFrmMain window{comm, services};
    ui::HeadlessLoop loop{window, sink};
    std::vector<Bytes> blocks; // every received block, in order
};

// The drive sends at the line's real speed, 57600 bit/s.
class PacedDriveE2e : public DriveE2e {
protected:
    PacedDriveE2e() : DriveE2e({.paced = true}) {}
};

} // namespace pellam::testing
