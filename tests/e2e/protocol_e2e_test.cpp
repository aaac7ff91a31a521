// The conversation after opening, on the simulated drive at 57600 bit/s: the version and the
// whole parameter set land in the window, the status poll keeps the live values moving, a
// silent drive is reported every 150 ticks (3 s), and replies spoilt on the line are survived by
// the resend.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "drive_fixture.h"

namespace pellam::testing {
namespace {

using ProtocolE2e = PacedDriveE2e;
using Window = ui::TFrmMain;

TEST_F(ProtocolE2e, OpeningShowsTheVersionAndEveryParameterOfTheDrive) {
    // Register values (wire units) and the text each one must show, scaling included.
    const struct {
        int code;
        int value;
        form::Edit Window::*edit;
        const char* text;
    } parameters[] = {
        {5, -1234, &Window::Pos_SetEdit, "-1234"},
        {6, 5461, &Window::Speed_SetEdit, "1000"}, // rounded: 999.94 rpm
        {8, -1250, &Window::Iq_SetEdit, "-50"},
        {9, 0x0A14, &Window::PosAccEdit, "10"},
        {9, 0x0A14, &Window::PosDecEdit, "20"},
        {10, 0x1E05, &Window::SpdAccEdit, "30"},
        {10, 0x1E05, &Window::SpdDecEdit, "5"},
        {16, 321, &Window::DataEdit, "321"},
        {17, 16384 + 1365, &Window::TimeEdit, "250"}, // mode 4: 250 written as 1365
        {18, 6250, &Window::ILimitEdit, "250"},
        {22, 901, &Window::KpIqEdit, "901"},
        {23, 77, &Window::KiIqEdit, "77"},
        {24, 30000, &Window::IqLimitEdit, "30000"},
        {26, 321, &Window::KpPEdit, "321"},
        {27, 12, &Window::KdPEdit, "12"},
        {28, 34, &Window::KfPEdit, "34"},
        {29, 8000, &Window::VLimitEdit, "1464"}, // truncated: 1464.8 rpm
        {32, 2000, &Window::EncPprEdit, "2000"},
        {33, 1200, &Window::Enc_Offset_tempEdit, "270"}, // counts to degrees at 2000 x 4 / 5
        {34, 5, &Window::Enc_PolesEdit, "5"},
        {35, 2000, &Window::T_ReEdit, "80"},
        {48, 3000, &Window::Uart_IqNEdit, "120"},
        {49, 40000 - 65536, &Window::Ele_gear_NumEdit, "40000"}, // read unsigned
        {50, 3, &Window::Ele_gear_DenEdit, "3"},
        {64, 1500, &Window::KpVEdit, "1500"},
        {65, 60, &Window::KiVEdit, "60"},
        {66, 7, &Window::KdVEdit, "7"},
        {80, 25, &Window::Pos_completeEdit, "25"},
        {83, 11, &Window::AI_repairPEdit, "11"},
        {84, 13, &Window::AI_repairNEdit, "13"},
        {85, 25, &Window::current_scaleEdit, "2.5"},
        {86, 30, &Window::AI_deadEdit, "30"},
    };
    for (const auto& p : parameters) {
        drive.setRegister(p.code, static_cast<std::int16_t>(p.value));
    }
    drive.setRegister(1, 0x60); // Enb_word: external control, pulse direction reversed
    drive.setRegister(2, 0xC4); // Con_word: mode 4 with both ramps on
    drive.setRegister(36, 1);   // wire-saving encoder
    drive.setRegister(51, 0);   // double pulse input
    drive.setRegister(81, 1);   // rated voltage AC 380 V

    connect();
    EXPECT_EQ(window.versionEdit.Text, "2.03");
    EXPECT_EQ(window.Drive.DriveVersion, 203);
    for (const auto& p : parameters) {
        SCOPED_TRACE("register " + std::to_string(p.code));
        EXPECT_EQ((window.*p.edit).Text, p.text);
    }
    EXPECT_TRUE(window.Pulse_REVCheckBox.checked());
    EXPECT_EQ(window.ControlComboBox.ItemIndex, 1);
    EXPECT_EQ(window.ControlLabel.Caption, "外部控制");
    EXPECT_FALSE(window.RunSwitch.Enabled); // the refresh applied external control
    EXPECT_EQ(window.ControlMode, 4);
    EXPECT_EQ(window.ControlModeComboBox.ItemIndex, 3);
    EXPECT_TRUE(window.Pos_Slope_ONCheckBox.checked());
    EXPECT_TRUE(window.Spd_Slope_ONCheckBox.checked());
    EXPECT_TRUE(window.EncoderN1RadioButton.checked());
    EXPECT_TRUE(window.Pos_Mode1RadioButton.checked());
    EXPECT_EQ(window.RatedVoltageComboBox.ItemIndex, 2);
    // The exchange took exactly the two requests.
    EXPECT_EQ(commandsWithoutPolls(), (std::vector<std::uint8_t>{74, 73}));
    EXPECT_TRUE(loop.errors.empty()) << loop.errors.front();
}

TEST_F(ProtocolE2e, TheStatusPollKeepsTheLiveValuesMoving) {
    connect();
    drive.clearReceivedFrames();
    // One poll per 155 ms while each answer comes in time; a busy machine only makes it later.
    ASSERT_TRUE(runUntil([&] {
        const auto codes = drive.commandCodes();
        return std::count(codes.begin(), codes.end(), 0x80) >= 4;
    }));
    EXPECT_EQ(window.StatusLabel.Caption, "停止");
    const int volts = std::stoi(window.VoltageEdit.Text);
    EXPECT_TRUE(volts > 290 && volts < 330) << volts;

    // A speed set-point and run: the drive speeds up and the smoothed speed follows.
    runMotorAt(1500);

    // An overvoltage trips the drive; a reset clears it and the lamp goes out.
    drive.setAlarmBits(0x04);
    ASSERT_TRUE(runUntil([&] { return window.OvervoltageImage.Visible; }));
    EXPECT_EQ(window.StatusLabel.Caption, "停止");
    window.RestSwitch.click();
    ASSERT_TRUE(runUntil([&] { return !window.OvervoltageImage.Visible; }));
    EXPECT_EQ(window.StatusLabel.Caption, "停止");
    EXPECT_TRUE(loop.errors.empty()) << loop.errors.front();
}

TEST_F(ProtocolE2e, ASilentDriveIsReportedEvery150TicksUntilItAnswersAgain) {
    connect();
    drive.setSilent(true);
    std::vector<long> reportedAt; // Timer1 ticks
    for (int report = 1; report <= 3; ++report) {
        SCOPED_TRACE(report);
        window.StatusLabel.Caption = ""; // so that each report shows as a change
        ASSERT_TRUE(runUntil([&] { return window.StatusLabel.Caption == "通讯故障"; }));
        reportedAt.push_back(loop.timer1Ticks());
    }
    // 3 s of 20 ms ticks from one report to the next, counted on the program's own clock:
    // a busy machine runs the ticks late but cannot make the period shorter or longer.
    EXPECT_EQ(reportedAt[1] - reportedAt[0], 150);
    EXPECT_EQ(reportedAt[2] - reportedAt[1], 150);
    drive.setSilent(false);
    ASSERT_TRUE(runUntil([&] { return window.StatusLabel.Caption == "停止"; }));
    EXPECT_TRUE(loop.errors.empty()) << loop.errors.front();
}

TEST_F(ProtocolE2e, ASpoiltReplyIsSurvivedAndTheResendCompletesTheExchange) {
    const struct {
        const char* fault;
        std::function<void(sim::SimulatedDrive&, bool)> set;
    } faults[] = {
        {"garbage in front",
         [](sim::SimulatedDrive& d, bool on) {
             d.setGarbage(on ? sim::SimulatedDrive::Garbage::prefix
                             : sim::SimulatedDrive::Garbage::off);
         }},
        {"garbage instead",
         [](sim::SimulatedDrive& d, bool on) {
             d.setGarbage(on ? sim::SimulatedDrive::Garbage::replace
                             : sim::SimulatedDrive::Garbage::off);
         }},
        {"split in two", [](sim::SimulatedDrive& d, bool on) { d.setSplitReplies(on); }},
    };
    connect();
    std::int16_t kpp = 500;
    for (const auto& f : faults) {
        SCOPED_TRACE(f.fault);
        drive.setRegister(26, ++kpp);
        // Between two polls, so that the next reply is the one to the read-all.
        ASSERT_TRUE(runUntil([&] { return window.Sequencer.ActiveCommand == 0; }));
        f.set(drive, true);
        drive.clearReceivedFrames();
        const auto received = blocks.size();
        window.ReadSwitch.click();
        ASSERT_TRUE(runUntil([&] { return blocks.size() > received; }));
        f.set(drive, false);

        ASSERT_TRUE(runUntil([&] { return window.KpPEdit.Text == std::to_string(kpp); }));
        const auto codes = drive.commandCodes();
        EXPECT_GE(std::count(codes.begin(), codes.end(), 73), 2) << "no resend";
        EXPECT_NE(window.StatusLabel.Caption, "通讯故障");
    }
    EXPECT_TRUE(loop.errors.empty()) << loop.errors.front();
}

} // namespace
} // namespace pellam::testing
