/*
 * Checks the main window's editing buttons. Set-point buttons leave a request only for values
 * within range, and otherwise show one input-error message. Group buttons start their group write
 * and reset the resend count and the progress bar. Write-all clears every running group and marks
 * both ramps, and the ramp boxes mark SlopeChanged. SetPoint pairs an edit field with its click
 * handler and request number through member pointers, so one table covers all three set points.
 */
#include <functional>
#include <string>
#include <vector>

#include "form/errors.h"
#include "ui/window_fixture.h"

namespace pellam::testing {
namespace {

using Editing = WindowTest;

struct SetPoint {
    const char* name;
    form::Edit ui::TFrmMain::*edit;
    void (ui::TFrmMain::*click)();
    std::int32_t request;
};

// The ranges are ±32767 for position, ±5500 for speed and ±300 for torque; the table below tries
// each bound and one past it.
const SetPoint Position{"position", &ui::TFrmMain::Pos_SetEdit,
                        &ui::TFrmMain::LocationSetButtonClick, 7};
const SetPoint Speed{"speed", &ui::TFrmMain::Speed_SetEdit, &ui::TFrmMain::SpeedSetButtonClick, 8};
const SetPoint Torque{"torque", &ui::TFrmMain::Iq_SetEdit, &ui::TFrmMain::Button3Click, 9};

TEST_F(Editing, SetPointsAreRequestedOnlyWithinTheirRanges) {
    const struct {
        const SetPoint& point;
        const char* text;
        bool accepted;
    } cases[] = {
        {Position, "32767", true},   {Position, "-32767", true}, {Position, "32768", false},
        {Position, "-32768", false}, {Speed, "5500", true},      {Speed, "-5500", true},
        {Speed, "5501", false},      {Speed, "-5501", false},    {Torque, "300", true},
        {Torque, "-300", true},      {Torque, "301", false},     {Torque, "-301", false},
        {Position, " 12", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.point.name) + " " + c.text);
        window.Sequencer.RequestedAction = 0;
        services.messages.clear();
        (window.*c.point.edit).Text = c.text;
        (window.*c.point.click)();
        const auto refusal = std::vector<std::string>{"输入数据有误！"};
        // A refused value leaves no request and exactly one message. The edit text is left as
        // typed, even " 12" with its leading blank.
        EXPECT_EQ(window.Sequencer.RequestedAction, c.accepted ? c.point.request : 0);
        EXPECT_EQ(services.messages, c.accepted ? std::vector<std::string>{} : refusal);
        EXPECT_EQ((window.*c.point.edit).Text, c.text);
    }
    window.EnglishUi = true;
    services.messages.clear();
    window.Iq_SetEdit.Text = "400";
    window.Button3.click();
    EXPECT_EQ(services.messages, std::vector<std::string>{"Input data Error!"});
}

// A trailing blank, a decimal or an empty text makes the click throw EConvertError before any
// request or message, while a leading blank (" 12" above) is accepted.
TEST_F(Editing, SetPointTextThatIsNoWholeNumberRaisesTheConversionError) {
    for (const char* text : {"12 ", "1.5", ""}) {
        window.Speed_SetEdit.Text = text;
        try {
            window.SpeedSetButton.click();
            ADD_FAILURE() << "no error for '" << text << "'";
        } catch (const form::EConvertError& e) {
            EXPECT_EQ(e.what(), "'" + std::string(text) + "' is not a valid integer value");
        }
        EXPECT_EQ(window.Sequencer.RequestedAction, 0);
        EXPECT_TRUE(services.messages.empty());
    }
}

// The write starts when torque reached is at most the current limit, and -1 is refused. A start
// sets SpeedGroupWrite to 1 and zeroes ResendTicks and the progress bar, while a refusal leaves
// all three as they were.
TEST_F(Editing, SpeedGroupStartsOnlyWithTorqueReachedWithinTheCurrentLimit) {
    const struct {
        const char* torqueReached;
        const char* currentLimit;
        bool starts;
    } cases[] = {{"150", "150", true},
                 {"151", "150", false},
                 {"0", "0", true},
                 {"-1", "150", false},
                 {"20", "150", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.torqueReached) + " / " + c.currentLimit);
        window.Sequencer.SpeedGroupWrite = 0;
        window.Sequencer.ResendTicks = 5;
        window.ProgressBar1.Position = 40;
        services.messages.clear();
        window.T_ReEdit.Text = c.torqueReached;
        window.ILimitEdit.Text = c.currentLimit;
        window.Button4.click();
        EXPECT_EQ(window.Sequencer.SpeedGroupWrite, c.starts ? 1 : 0);
        EXPECT_EQ(window.Sequencer.ResendTicks, c.starts ? 0 : 5);
        EXPECT_EQ(window.ProgressBar1.Position, c.starts ? 0 : 40);
        EXPECT_EQ(services.messages, c.starts ? std::vector<std::string>{}
                                              : std::vector<std::string>{"输入数据有误！"});
    }
    window.Sequencer.SpeedGroupWrite = 0;
    window.ILimitEdit.Text = "abc";
    // A current limit that is no number throws out of the click and starts nothing.
    EXPECT_THROW(window.Button4.click(), form::EConvertError);
    EXPECT_EQ(window.Sequencer.SpeedGroupWrite, 0);
}

TEST_F(Editing, GroupButtonsStartTheirGroupWrite) {
    const struct {
        const char* button;
        std::int32_t protocol::SequencerState::*counter;
    } groups[] = {{"Button1", &protocol::SequencerState::PositionGroupWrite},
                  {"Button4", &protocol::SequencerState::SpeedGroupWrite},
                  {"Button6", &protocol::SequencerState::CurrentGroupWrite},
                  {"Button11", &protocol::SequencerState::GeneralGroupWrite},
                  {"Button14", &protocol::SequencerState::FactoryGroupWrite}};
    window.FactoryGroupBox.Enabled = true; // as after unlocking
    for (const auto& g : groups) {
        window.Sequencer.ResendTicks = 5;
        window.ProgressBar1.Position = 40;
        // Each button is looked up by name; dynamic_cast on a reference throws std::bad_cast if
        // that control is not a Button.
        dynamic_cast<form::Button&>(*window.find(g.button)).click();
        EXPECT_EQ(window.Sequencer.*g.counter, 1) << g.button;
        EXPECT_EQ(window.Sequencer.ResendTicks, 0) << g.button;
        EXPECT_EQ(window.ProgressBar1.Position, 0) << g.button;
    }
}

// Group writes in progress at any stage are dropped to 0, WriteAllStage becomes 1, and
// SlopeChanged gets 0xC0, the position bit 0x40 and the speed bit 0x80 together.
TEST_F(Editing, WriteAllAbandonsRunningGroupsAndMarksBothRamps) {
    window.Sequencer.PositionGroupWrite = 6;
    window.Sequencer.SpeedGroupWrite = 3;
    window.Sequencer.CurrentGroupWrite = 2;
    window.Sequencer.GeneralGroupWrite = 4;
    window.Sequencer.FactoryGroupWrite = 5;
    window.ProgressBar1.Position = 48;
    window.WriteSwitch.click();
    EXPECT_EQ(window.Sequencer.WriteAllStage, 1);
    EXPECT_EQ(window.Sequencer.PositionGroupWrite + window.Sequencer.SpeedGroupWrite +
                  window.Sequencer.CurrentGroupWrite + window.Sequencer.GeneralGroupWrite +
                  window.Sequencer.FactoryGroupWrite,
              0);
    EXPECT_EQ(window.Sequencer.SlopeChanged, 0xC0);
    EXPECT_EQ(window.ProgressBar1.Position, 0);

    // The read button leaves request 10.
    window.ReadSwitch.click();
    EXPECT_EQ(window.Sequencer.RequestedAction, 10);
}

// Each change ORs its ramp bit into SlopeChanged, so turning a box back does not clear the bit,
// and the two boxes add up to 0xC0.
TEST_F(Editing, RampBoxChangesMarkTheControlWordWhicheverWayTheyTurn) {
    window.Pos_Slope_ONCheckBox.click();
    window.Pos_Slope_ONCheckBox.click(); // back to unchecked: the mark stays
    EXPECT_EQ(window.Sequencer.SlopeChanged, 0x40);
    window.Sequencer.SlopeChanged = 0;
    window.Spd_Slope_ONCheckBox.setChecked(true); // a program change counts as a click
    EXPECT_EQ(window.Sequencer.SlopeChanged, 0x80);
    window.Pos_Slope_ONCheckBox.setChecked(true);
    EXPECT_EQ(window.Sequencer.SlopeChanged, 0xC0);
}

} // namespace
} // namespace pellam::testing
