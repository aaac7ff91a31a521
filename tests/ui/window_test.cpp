/*
 * Checks, through the fixture, the state a started main window is left in: the defaults FormCreate
 * sets on the window, its lists, chart and timers, and on the fake serial port, then how the pin
 * button, the two exit commands and the Rx/Tx counters behave. Each WindowStart test gets a fresh
 * window whose FormCreate has already run with COM1 and COM3 present. One test builds its own
 * window with no ports listed. WindowStart only renames the fixture so the tests read by what they
 * check.
 */
#include <algorithm>
#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "ui/window_fixture.h"

namespace pellam::testing {
namespace {

using WindowStart = WindowTest;

// A list whose entries are numbered from 1 in list order ("1、...", "2、...").
void expectNumberedInOrder(const std::vector<std::string>& items, std::size_t count) {
    // On a wrong size this returns from the helper alone, before any entry is read; with a count
    // of 7 the entries must begin "1、" up to "7、".
    ASSERT_EQ(items.size(), count);
    for (std::size_t i = 0; i < items.size(); ++i) {
        EXPECT_TRUE(items[i].starts_with(std::to_string(i + 1) + "、")) << items[i];
    }
}

TEST_F(WindowStart, FormCreateSetsTheStartDefaults) {
    const ui::TFrmMain& w = window;
    EXPECT_EQ(w.MinWidth, 627);
    EXPECT_EQ(w.MinHeight, 444);
    EXPECT_FALSE(w.EnglishUi);
    EXPECT_EQ(w.Held.EncoderN, 0);
    EXPECT_FALSE(w.EncoderN1RadioButton.checked());
    EXPECT_TRUE(w.EncoderN2RadioButton.checked());
    EXPECT_EQ(w.RxCount, 0);
    EXPECT_EQ(w.TxCount, 0);
    EXPECT_EQ(w.edRx.Text, "Rx:0");
    EXPECT_EQ(w.edTx.Text, "Tx:0");

    EXPECT_EQ(w.ComboBox1.Items, (std::vector<std::string>{"COM1", "COM3"}));
    EXPECT_EQ(w.ComboBox1.ItemIndex, 0);
    EXPECT_EQ(comm.commName, "COM1");
    EXPECT_EQ(comm.baudRate, 57600u);
    EXPECT_EQ(comm.parity, transport::TParity::None);
    EXPECT_EQ(comm.byteSize, transport::TByteSize::_8);
    EXPECT_EQ(comm.stopBits, transport::TStopBits::_1);
    EXPECT_FALSE(comm.inXonXoff);
    EXPECT_FALSE(comm.outXonXoff);
    EXPECT_EQ(comm.readIntervalTimeout, 100u);
    EXPECT_FALSE(comm.isOpen());

    EXPECT_EQ(w.ControlComboBox.Items, (std::vector<std::string>{"PC控制", "外部控制"}));
    EXPECT_EQ(w.ControlComboBox.ItemIndex, 0);
    // The mode list numbers the modes in list order, so that an entry's index + 1 is its
    // mode; likewise the rated voltages.
    expectNumberedInOrder(w.ControlModeComboBox.Items, 7);
    EXPECT_EQ(w.ControlModeComboBox.ItemIndex, 0);
    expectNumberedInOrder(w.RatedVoltageComboBox.Items, 3);
    // Both scope channels list the same eight signals in the same order (the index is what
    // the capture request carries) and one more of their own.
    ASSERT_EQ(w.CH1ComboBox.Items.size(), 9u);
    ASSERT_EQ(w.CH2ComboBox.Items.size(), 9u);
    // end() - 1 leaves out CH1's ninth entry, so the first eight entries of both channels are
    // compared one to one and each channel's own last entry is checked apart.
    EXPECT_TRUE(std::equal(w.CH1ComboBox.Items.begin(), w.CH1ComboBox.Items.end() - 1,
                           w.CH2ComboBox.Items.begin()));
    EXPECT_EQ(w.CH1ComboBox.Items.back(), "Analog");
    EXPECT_EQ(w.CH2ComboBox.Items.back(), "ActPos");
    EXPECT_EQ(w.CH1ComboBox.text(), "PREF");
    EXPECT_EQ(w.CH2ComboBox.text(), "PFDB");
    EXPECT_EQ(w.RatedVoltageComboBox.ItemIndex, 0);

    EXPECT_FALSE(w.FactoryGroupBox.Enabled);
    EXPECT_EQ(w.StatusLabel.Caption, "失败");
    EXPECT_FALSE(w.StatusONImage.Visible);
    EXPECT_TRUE(w.StatusOFFImage.Visible);
    EXPECT_EQ(w.InStatus.Text, " STATUS:COM Port Closed");
    EXPECT_FALSE(w.Timer1.Enabled);
    EXPECT_TRUE(w.Timer2.Enabled);
    EXPECT_EQ(w.Timer2.Interval, 1000);
    // Every group write counter and the active command start at 0, so no group write is pending on
    // a new window.
    for (const std::int32_t counter : {w.Sequencer.PositionGroupWrite, w.Sequencer.SpeedGroupWrite,
                                       w.Sequencer.CurrentGroupWrite, w.Sequencer.FactoryGroupWrite,
                                       w.Sequencer.GeneralGroupWrite, w.Sequencer.ActiveCommand}) {
        EXPECT_EQ(counter, 0);
    }

    EXPECT_EQ(w.Chart1.Title, "Oscilloscope");
    EXPECT_EQ(w.Chart1.BottomAxisTitle, "Timer=N*采样周期");
    const struct {
        const form::ChartSeries& series;
        const char* title;
        form::TColor colour;
        bool right;
    } series[] = {{w.Chart1.Series1, "CH1", 0xFF0000u, false},
                  {w.Chart1.Series2, "CH2", 0x008000u, true}};
    for (const auto& s : series) {
        EXPECT_EQ(s.series.Title, s.title);
        EXPECT_EQ(s.series.Color, s.colour);
        EXPECT_EQ(s.series.OnRightAxis, s.right);
        // 251 points for each series, indices 0 to 250, each labelled with its own index as text,
        // so point 250 carries the label "250".
        ASSERT_EQ(s.series.Points.size(), 251u);
        for (std::size_t i = 0; i < s.series.Points.size(); ++i) {
            EXPECT_EQ(s.series.Points[i].Y, 0.0);
            EXPECT_EQ(s.series.Points[i].Label, std::to_string(i));
            EXPECT_EQ(s.series.Points[i].Color, s.colour);
        }
    }
    EXPECT_TRUE(w.CH1_AutRadioButton.checked());
    EXPECT_FALSE(w.CH1_FixedRadioButton.checked());
    EXPECT_TRUE(w.Chart1.LeftAxis.Automatic);
    EXPECT_TRUE(w.CH2_AutRadioButton.checked());
    EXPECT_TRUE(w.Chart1.RightAxis.Automatic);
}

TEST(WindowStartWithoutPorts, LeavesThePortListEmptyAndTheNameBlank) {
    // Checking for an empty name below shows that FormCreate overwrote the fake's own port name
    // when no port was found.
    FakeCommPort comm; // names a port of its own until told otherwise
    FakeUiServices services;
    ui::TFrmMain window(comm, services);
    window.FormCreate();
    EXPECT_TRUE(window.ComboBox1.Items.empty());
    EXPECT_EQ(window.ComboBox1.ItemIndex, -1);
    EXPECT_EQ(comm.commName, "");
}

TEST_F(WindowStart, PinButtonTogglesStayOnTopAndItsGlyph) {
    // Down is set as a press would leave it; the click turns stay-on-top on with glyph 1 and
    // clears Down, and a second click turns it off with glyph 0.
    window.SpeedButton1.Down = true;
    window.SpeedButton1.click();
    EXPECT_TRUE(window.StayOnTop);
    EXPECT_EQ(window.SpeedButton1.GlyphIndex, 1);
    EXPECT_FALSE(window.SpeedButton1.Down);
    window.SpeedButton1.click();
    EXPECT_FALSE(window.StayOnTop);
    EXPECT_EQ(window.SpeedButton1.GlyphIndex, 0);
}

TEST_F(WindowStart, BothExitCommandsCloseThePortBeforeTheWindow) {
    const struct {
        const char* name;
        std::function<void()> click;
    } exits[] = {{"BitBtn1", [this] { window.BitBtn1.click(); }},
                 {"N6", [this] { window.N6.click(); }}};
    for (const auto& exit : exits) {
        // Both the flag and the port are reset on each pass, so each exit command is checked from
        // an open port and an unset flag.
        window.CloseRequested = false;
        comm.OpenPort();
        exit.click();
        EXPECT_FALSE(comm.isOpen()) << exit.name;
        EXPECT_TRUE(window.CloseRequested) << exit.name;
    }
}

TEST_F(WindowStart, CountersResetAndWrapInsteadOfOverflowing) {
    window.InSwitch.click();
    window.TxCount = INT_MAX;
    window.SendToDrive("\x01\x02\x03\x04");
    // Four bytes are counted from INT_MAX: the first wraps to INT_MIN and the next three give
    // INT_MIN + 3, which is -2147483645.
    EXPECT_EQ(window.TxCount, INT_MIN + 3);
    EXPECT_EQ(window.edTx.Text, "Tx:-2147483645");

    window.RxCount = 17;
    // Button5Click zeroes both counters and rewrites both texts, whatever values they held.
    window.Button5Click();
    EXPECT_EQ(window.RxCount, 0);
    EXPECT_EQ(window.TxCount, 0);
    EXPECT_EQ(window.edRx.Text, "Rx:0");
    EXPECT_EQ(window.edTx.Text, "Tx:0");
}

} // namespace
} // namespace pellam::testing
