// A capture on the simulated drive at 57600 bit/s: the scope block arrives, is plotted, and
// the line goes back to its normal end-of-reply pause.
#include <gtest/gtest.h>

#include "drive_fixture.h"

namespace pellam::testing {
namespace {

using ScopeE2e = PacedDriveE2e;

TEST_F(ScopeE2e, ACaptureIsPlottedAndTheLineReturnsToItsShortPause) {
    connect();
    const auto revision = window.Chart1.Revision;
    window.CH1ComboBox.ItemIndex = 7; // VFDB, plotted in rpm
    // At cycle 1 the start is repeated after 320 ms, before the block can be recognised
    // (20 ms sampling, 174 ms on the line, 250 ms end-of-block pause), and this drive answers
    // the repeat with a second block that runs into the first. From cycle 2 on the wait
    // covers it.
    window.CycleEdit.Text = "3";
    window.Sequencer.ScopeCaptureStage = 1; // as "开始采集" does
    window.Sequencer.ScopeWaitTicks = 0;
    window.Sequencer.ResendTicks = 0;
    comm.setReadIntervalTimeout(250);
    ASSERT_TRUE(runUntil([&] { return window.Chart1.Revision != revision; }));
    EXPECT_EQ(window.Sequencer.ActiveCommand, 0);
    EXPECT_EQ(window.Sequencer.ScopeWaitTicks, 0);
    EXPECT_EQ(comm.ReadIntervalTimeout(), 100u);
    EXPECT_EQ(window.ProgressBar1.Position, 100);
    EXPECT_TRUE(loop.errors.empty()) << loop.errors.front();
}

} // namespace
} // namespace pellam::testing
