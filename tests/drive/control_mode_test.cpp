/*
 * Checks how the main window's control-mode controls react to clicks and refreshes. The drive
 * buttons each leave a numbered request on the sequencer. The mode button rewrites the mode bits
 * of the held control word. ControlModeRefresh enables and colours the loop groups for each mode
 * and the feature groups for each drive version. The control-source box sets the enable word and
 * the run buttons. Each test sets the window's fields directly through the WindowTest fixture,
 * then clicks or refreshes and reads the same fields back.
 */
#include <array>
#include <string>

#include "ui/window_fixture.h"

namespace pellam::testing {
namespace {

using ControlMode = WindowTest;

// A group that is enabled must show Active and a disabled one Inactive; the tests check the colour
// together with Enabled.
constexpr form::TColor Active = form::clGradientInactiveCaption;
constexpr form::TColor Inactive = form::clScrollBar;

// RequestedAction is reset to 0 before each click, so a value left by the previous button cannot
// make a row pass.
TEST_F(ControlMode, DriveButtonsLeaveTheirRequests) {
    const struct {
        form::Button& button;
        std::int32_t request;
    } buttons[] = {{window.RunSwitch, 2},
                   {window.StopSwitch, 3},
                   {window.PosRestSwitch, 4},
                   {window.RestSwitch, 5}};
    for (const auto& b : buttons) {
        window.Sequencer.RequestedAction = 0;
        b.button.click();
        EXPECT_EQ(window.Sequencer.RequestedAction, b.request) << b.button.name();
    }
}

// item is the combo-box index and mode is item plus one, with -1 giving mode 0 and an unchanged
// word. Trace item 6: the ramp bits of 0x51 are 0x51 & 0xC0 = 0x40, and mode 7 adds 0x03, giving
// 0x43. Request 6 is left in every case, even for item -1.
TEST_F(ControlMode, SettingAModeKeepsTheRampBitsAndRequestsTheControlWord) {
    const struct {
        int item;
        std::int16_t before;
        std::int16_t after;
        std::int16_t mode;
    } cases[] = {{3, 0xC0, 0xC4, 4},
                 {0, 0xC0, 0xC0, 1},
                 {4, 0x00, 0x0C, 5},
                 {6, 0x51, 0x43, 7},
                 {-1, 0x13, 0x13, 0}};
    for (const auto& c : cases) {
        window.ControlModeComboBox.ItemIndex = c.item;
        window.Held.Con_word = c.before;
        window.Sequencer.RequestedAction = 0;
        window.Button7.click();
        EXPECT_EQ(window.ControlMode, c.mode) << c.item;
        EXPECT_EQ(window.Held.Con_word, c.after) << c.item;
        EXPECT_EQ(window.Sequencer.RequestedAction, 6) << c.item;
    }
}

// Loop groups in the order GroupBox3, Panel1, GroupBox7, GroupBox4, Panel3, GroupBox10,
// Panel4, then the pictures Image2 and Image6.
struct ModeRow {
    int mode;
    // active[i] belongs to groups[i] in the test below, in the order the comment above lists.
    std::array<bool, 7> active;
    bool image2;
    bool image6;
};

TEST_F(ControlMode, RefreshShowsTheLoopsOfEachMode) {
    const std::array<form::Control*, 7> groups{
        &window.GroupBox3, &window.Panel1,     &window.GroupBox7, &window.GroupBox4,
        &window.Panel3,    &window.GroupBox10, &window.Panel4};
    // Trace mode 4: only GroupBox4, Panel3 and GroupBox10 are active, Image2 is hidden and Image6
    // is shown. Mode 7 disables every group and hides both pictures.
    const ModeRow rows[] = {
        {1, {1, 0, 0, 1, 0, 0, 0}, true, true},   {2, {1, 1, 1, 1, 0, 0, 0}, true, true},
        {3, {1, 0, 1, 1, 0, 0, 0}, true, true},   {4, {0, 0, 0, 1, 1, 1, 0}, false, true},
        {5, {0, 0, 0, 1, 0, 1, 0}, false, true},  {6, {0, 0, 0, 0, 0, 0, 1}, false, false},
        {7, {0, 0, 0, 0, 0, 0, 0}, false, false},
    };
    for (const ModeRow& row : rows) {
        window.ControlMode = static_cast<std::int16_t>(row.mode);
        window.ControlModeRefresh();
        for (std::size_t i = 0; i < groups.size(); ++i) {
            const form::Control& g = *groups[i];
            EXPECT_EQ(g.Enabled, row.active[i]) << "mode " << row.mode << " " << g.name();
            EXPECT_EQ(g.Color, row.active[i] ? Active : Inactive)
                << "mode " << row.mode << " " << g.name();
        }
        EXPECT_EQ(window.Image2.Visible, row.image2) << "mode " << row.mode;
        EXPECT_EQ(window.Image6.Visible, row.image6) << "mode " << row.mode;
        // The current-loop gains and the general group stay usable in every mode.
        EXPECT_TRUE(window.GroupBox5.Enabled);
        EXPECT_TRUE(window.Button6.Enabled);
        EXPECT_TRUE(window.GroupBox14.Enabled);
    }

    // Without a mode the loop groups stay as they were.
    window.ControlMode = 0;
    // The last row was mode 7, which disabled everything, so mode 0 leaving the groups as they
    // were shows GroupBox3 still disabled and Inactive and Image6 still hidden.
    window.ControlModeRefresh();
    EXPECT_FALSE(window.GroupBox3.Enabled);
    EXPECT_EQ(window.GroupBox3.Color, Inactive);
    EXPECT_FALSE(window.Image6.Visible);
}

// Kept means the refresh left the control as it found it. Each row is therefore run starting from
// both off and on.
enum class Expect { On, Off, Kept };

TEST_F(ControlMode, RefreshEnablesFeaturesByDriveVersion) {
    const struct {
        std::int32_t version;
        Expect posClear;
        Expect pulseMode;
        Expect torqueReached;
        Expect encoderType;
        const char* periodUnit;
    } rows[] = {
        {0, Expect::Off, Expect::Off, Expect::Off, Expect::Off, "*80us"},
        {201, Expect::Off, Expect::Off, Expect::Off, Expect::Off, "*80us"},
        {202, Expect::Kept, Expect::Off, Expect::Off, Expect::Off, "*80us"},
        {203, Expect::On, Expect::On, Expect::On, Expect::On, "*80us"},
        {799, Expect::On, Expect::On, Expect::On, Expect::On, "*80us"},
        {800, Expect::On, Expect::On, Expect::Kept, Expect::Kept, "*62.5us"},
    };
    const auto matches = [](Expect e, bool before, bool now) {
        return e == Expect::Kept ? now == before : now == (e == Expect::On);
    };
    for (const auto& row : rows) {
        // Starting from both states is what tells Kept apart from On or Off; a single start could
        // not show the difference.
        for (const bool before : {false, true}) {
            SCOPED_TRACE("version " + std::to_string(row.version) + " from " +
                         (before ? "on" : "off"));
            window.Drive.DriveVersion = row.version;
            window.PosRestSwitch.Enabled = before;
            window.GroupBox15.Enabled = before;
            window.GroupBox21.Enabled = before;
            window.EncoderN1RadioButton.Enabled = before;
            window.EncoderN2RadioButton.Enabled = before;
            // Mode 1 is checked before each refresh. Where pulse mode turns off, the refresh moves
            // the check to mode 0.
            window.Pos_Mode1RadioButton.setChecked(true);
            window.ControlModeRefresh();

            EXPECT_TRUE(matches(row.posClear, before, window.PosRestSwitch.Enabled));
            EXPECT_TRUE(matches(row.pulseMode, before, window.GroupBox15.Enabled));
            EXPECT_TRUE(matches(row.torqueReached, before, window.GroupBox21.Enabled));
            EXPECT_TRUE(matches(row.encoderType, before, window.EncoderN1RadioButton.Enabled));
            EXPECT_TRUE(matches(row.encoderType, before, window.EncoderN2RadioButton.Enabled));
            if (row.pulseMode == Expect::Off) {
                EXPECT_EQ(window.GroupBox15.Color, Inactive);
                EXPECT_EQ(window.GroupBox21.Color, Inactive);
                EXPECT_TRUE(window.Pos_Mode0RadioButton.checked());
                EXPECT_FALSE(window.Pos_Mode1RadioButton.checked());
            } else {
                EXPECT_EQ(window.GroupBox15.Color, Active);
                EXPECT_TRUE(window.Pos_Mode1RadioButton.checked());
            }
            // Only version 800 changes Label84 to *62.5us, while Label96 keeps *80us in every row.
            EXPECT_EQ(window.Label84.Caption, row.periodUnit);
            EXPECT_EQ(window.Label96.Caption, "*80us");
        }
    }
}

// Choosing item 1 adds 0x20 to the enable word and keeps the 0x40 that reverses pulse direction,
// so 0x40 becomes 0x60. Choosing item 0 takes the 0x20 away again, giving 0x40. The label text
// follows EnglishUi, and the button leaves request 1.
TEST_F(ControlMode, ControlSourceSetsTheEnableWordLabelAndRunButtons) {
    window.Held.Enb_word = 0x40; // pulse direction reversed
    window.ControlComboBox.select(1);
    window.ControlChangeButton.click();
    EXPECT_EQ(window.Held.Enb_word, 0x60);
    EXPECT_EQ(window.ControlLabel.Caption, "外部控制");
    EXPECT_FALSE(window.RunSwitch.Enabled);
    EXPECT_FALSE(window.StopSwitch.Enabled);
    EXPECT_TRUE(window.RestSwitch.Enabled);
    EXPECT_EQ(window.Sequencer.RequestedAction, 1);

    window.EnglishUi = true;
    window.ControlComboBox.select(0);
    window.ControlChangeButton.click();
    EXPECT_EQ(window.Held.Enb_word, 0x40);
    EXPECT_EQ(window.ControlLabel.Caption, "PC Control");
    EXPECT_TRUE(window.RunSwitch.Enabled);
    EXPECT_TRUE(window.StopSwitch.Enabled);

    // The refresh applies the selection too, without a request; no selection means the PC.
    window.Sequencer.RequestedAction = 0;
    window.ControlComboBox.ItemIndex = 1;
    // A refresh applies the box's selection to the word, the label and the run buttons but leaves
    // RequestedAction at 0. ItemIndex -1 is treated like item 0.
    window.ControlModeRefresh();
    EXPECT_EQ(window.ControlLabel.Caption, "External");
    EXPECT_EQ(window.Held.Enb_word, 0x60);
    EXPECT_FALSE(window.RunSwitch.Enabled);
    EXPECT_EQ(window.Sequencer.RequestedAction, 0);
    window.ControlComboBox.ItemIndex = -1;
    window.ControlModeRefresh();
    EXPECT_EQ(window.Held.Enb_word, 0x40);
    EXPECT_TRUE(window.RunSwitch.Enabled);
}

} // namespace
} // namespace pellam::testing
