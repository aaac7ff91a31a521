// Parameter writes on the simulated drive at 57600 bit/s: each group's write button, write
// all, the control mode and the control source reach the drive, a read of all parameters
// brings the same values back into the window, and a write-all the drive stops answering
// stops and says how far it got.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "drive_fixture.h"
#include "protocol/write_all_order.h"

namespace pellam::testing {
namespace {

using Window = ui::TFrmMain;

struct Field {
    form::Edit Window::*edit;
    const char* text;
};

// One group of the parameter tabs: the texts the user enters (all different from what the
// drive holds at first), a choice made with a box or a radio button, and the write button.
struct Group {
    const char* name;
    form::Button Window::*button;
    std::int32_t protocol::SequencerState::*counter;
    std::vector<Field> fields;
    std::function<void(Window&, bool)> choose; // true: the choice written; false: undone
    std::function<bool(const Window&)> chosen;
};

const std::vector<Group>& groups() {
    static const std::vector<Group> all = {
        {"position",
         &Window::Button1,
         &protocol::SequencerState::PositionGroupWrite,
         {{&Window::PosAccEdit, "12"},
          {&Window::PosDecEdit, "34"},
          {&Window::Ele_gear_NumEdit, "50000"},
          {&Window::Ele_gear_DenEdit, "7"},
          {&Window::KpPEdit, "222"},
          {&Window::KdPEdit, "3"},
          {&Window::KfPEdit, "4"},
          {&Window::VLimitEdit, "1500"},
          {&Window::Pos_SetEdit, "-500"}},
         [](Window& w, bool on) { w.Pulse_REVCheckBox.setChecked(on); },
         [](const Window& w) { return w.Pulse_REVCheckBox.checked(); }},
        {"speed",
         &Window::Button4,
         &protocol::SequencerState::SpeedGroupWrite,
         {{&Window::SpdAccEdit, "40"},
          {&Window::SpdDecEdit, "50"},
          {&Window::KpVEdit, "1200"},
          {&Window::KiVEdit, "70"},
          {&Window::KdVEdit, "8"},
          {&Window::Speed_SetEdit, "1500"},
          {&Window::T_ReEdit, "90"},
          {&Window::ILimitEdit, "200"}},
         [](Window& w, bool on) { w.Spd_Slope_ONCheckBox.setChecked(on); },
         [](const Window& w) { return w.Spd_Slope_ONCheckBox.checked(); }},
        {"current",
         &Window::Button6,
         &protocol::SequencerState::CurrentGroupWrite,
         {{&Window::KpIqEdit, "950"}, {&Window::KiIqEdit, "88"}, {&Window::Iq_SetEdit, "-40"}},
         nullptr,
         nullptr},
        {"general",
         &Window::Button11,
         &protocol::SequencerState::GeneralGroupWrite,
         {{&Window::AI_deadEdit, "40"},
          {&Window::AI_repairPEdit, "5"},
          {&Window::AI_repairNEdit, "6"},
          {&Window::Pos_completeEdit, "15"}},
         [](Window& w, bool on) {
             (on ? w.Pos_Mode1RadioButton : w.Pos_Mode0RadioButton).setChecked(true);
         },
         [](const Window& w) { return w.Pos_Mode1RadioButton.checked(); }},
        {"factory",
         &Window::Button14,
         &protocol::SequencerState::FactoryGroupWrite,
         // The pole pairs stay at the drive's 4, which the angle is converted with.
         {{&Window::EncPprEdit, "2000"},
          {&Window::Enc_Offset_tempEdit, "180"},
          {&Window::Enc_PolesEdit, "4"},
          {&Window::current_scaleEdit, "3.5"},
          {&Window::Uart_IqNEdit, "200"},
          {&Window::IqLimitEdit, "31000"}},
         [](Window& w, bool on) {
             (on ? w.EncoderN1RadioButton : w.EncoderN2RadioButton).setChecked(true);
         },
         [](const Window& w) { return w.EncoderN1RadioButton.checked(); }},
    };
    return all;
}

void enter(Window& w, const Group& g) {
    for (const auto& f : g.fields) {
        (w.*f.edit).Text = f.text;
    }
    if (g.choose) {
        g.choose(w, true);
    }
}

// Puts other values into the group's controls, so that a read must bring the drive's back.
void overwrite(Window& w, const Group& g) {
    for (const auto& f : g.fields) {
        (w.*f.edit).Text = "0";
    }
    if (g.choose) {
        g.choose(w, false);
    }
}

void expectShown(const Window& w, const Group& g) {
    for (const auto& f : g.fields) {
        EXPECT_EQ((w.*f.edit).Text, f.text);
    }
    if (g.chosen) {
        EXPECT_TRUE(g.chosen(w));
    }
}

class ParametersE2e : public PacedDriveE2e {
protected:
    void SetUp() override {
        // Mode 2 (digital position): the position and speed groups' buttons are usable.
        drive.setRegister(2, 0x10);
        PacedDriveE2e::SetUp();
        connect();
        window.Factory_OpenEdit.Text = "qorin";
        window.Button12.click();
        ASSERT_TRUE(window.FactoryGroupBox.Enabled);
    }
    void waitUntilIdle() {
        ASSERT_TRUE(runUntil([this] { return idle(); }, 30s));
    }
};

TEST_F(ParametersE2e, EachGroupsWriteReachesTheDriveAndReadsBack) {
    for (const auto& g : groups()) {
        SCOPED_TRACE(g.name);
        enter(window, g);
        (window.*g.button).click();
        ASSERT_EQ(window.Sequencer.*g.counter, 1) << "the write did not start";
        waitUntilIdle();
        overwrite(window, g);
        readAll();
        expectShown(window, g);
    }
    EXPECT_TRUE(services.messages.empty());
    EXPECT_TRUE(loop.errors.empty()) << loop.errors.front();
}

TEST_F(ParametersE2e, WriteAllSendsEveryGroupInOrderAndTheDriveHoldsEveryValue) {
    for (const auto& g : groups()) {
        enter(window, g);
    }
    window.Pos_Slope_ONCheckBox.setChecked(true);
    drive.clearReceivedFrames();
    window.WriteSwitch.click();
    ASSERT_TRUE(runUntil([&] { return !services.messages.empty() && idle(); }, 30s));
    EXPECT_EQ(services.messages, std::vector<std::string>{"参数写入完毕！"});
    EXPECT_THAT(commandsWithoutPollsOrResends(), ::testing::ElementsAreArray(writeAllCodes()));
    // What each register must hold, in the drive's units.
    const struct {
        int code;
        int value;
    } registers[] = {
        {1, 0x40},
        {2, 0xD0},
        {9, 12 * 256 + 34},
        {49, 50000 - 65536},
        {50, 7},
        {26, 222},
        {27, 3},
        {28, 4},
        {29, 8192},
        {5, -500},
        {10, 40 * 256 + 50},
        {64, 1200},
        {65, 70},
        {66, 8},
        {6, 8192},
        {35, 90 * 25},
        {18, 5000},
        {22, 950},
        {23, 88},
        {19, 950},
        {8, -1000},
        {20, 88},
        {51, 0},
        {86, 40},
        {83, 5},
        {84, 6},
        {80, 15},
        {32, 2000},
        {33, 1000},
        {34, 4},
        {85, 35},
        {48, 5000},
        {24, 31000},
        {21, 31000},
        {36, 1},
    };
    for (const auto& r : registers) {
        EXPECT_EQ(drive.registerValue(r.code), static_cast<std::int16_t>(r.value))
            << "register " << r.code;
    }
    EXPECT_TRUE(loop.errors.empty()) << loop.errors.front();
}

// The drive goes silent during the general group: at "COM Error" write-all stops, names what
// the drive confirmed and what it did not, and sends nothing more once the drive is back.
TEST_F(ParametersE2e, WriteAllThatTheDriveStopsAnsweringStopsAndSaysHowFarItGot) {
    window.WriteSwitch.click();
    ASSERT_TRUE(runUntil([this] { return window.Sequencer.GeneralGroupWrite != 0; }));
    drive.setSilent(true);
    ASSERT_TRUE(runUntil([this] { return window.StatusLabel.Caption == "通讯故障"; }));
    drive.clearReceivedFrames();
    drive.setSilent(false);
    ASSERT_EQ(services.messages.size(), 1u);
    const std::string& notice = services.messages[0];
    EXPECT_TRUE(notice.starts_with("参数写入未完成！\n驱动器无应答，已中止\n已被驱动器确认："))
        << notice;
    EXPECT_NE(notice.find("\n未被驱动器确认："), std::string::npos) << notice;
    EXPECT_NE(notice.find("\n未发送："), std::string::npos) << notice;
    // Status polls, answered again, and no frame of the write.
    ASSERT_TRUE(runUntil([this] { return !window.Sequencer.ComFault; }));
    const auto polled = drive.framesReceived();
    ASSERT_TRUE(runUntil([&] { return drive.framesReceived() >= polled + 5; }));
    EXPECT_TRUE(commandsWithoutPolls().empty()) << "the write went on after COM Error";
    EXPECT_EQ(services.messages.size(), 1u);
}

TEST_F(ParametersE2e, ControlModeAndControlSourceReachTheDriveAndReadBack) {
    const auto rampBits = drive.registerValue(2) & 0xC0;
    window.ControlModeComboBox.select(5); // 6, digital torque
    window.Button7.click();
    waitUntilIdle();
    EXPECT_EQ(drive.registerValue(2), rampBits | 0x01);

    window.ControlComboBox.select(1); // external
    window.ControlChangeButton.click();
    EXPECT_FALSE(window.RunSwitch.Enabled);
    waitUntilIdle();
    EXPECT_EQ(drive.registerValue(1) & 0x20, 0x20);

    window.ControlModeComboBox.select(0);
    window.ControlComboBox.select(0);
    window.ControlLabel.Caption = "";
    readAll();
    EXPECT_EQ(window.ControlMode, 6);
    EXPECT_EQ(window.ControlModeComboBox.ItemIndex, 5);
    EXPECT_EQ(window.ControlComboBox.ItemIndex, 1);
    EXPECT_EQ(window.ControlLabel.Caption, "外部控制");

    window.ControlComboBox.select(0); // back to the PC
    window.ControlChangeButton.click();
    EXPECT_TRUE(window.RunSwitch.Enabled);
    waitUntilIdle();
    EXPECT_EQ(drive.registerValue(1) & 0x20, 0);
    EXPECT_TRUE(loop.errors.empty()) << loop.errors.front();
}

} // namespace
} // namespace pellam::testing
