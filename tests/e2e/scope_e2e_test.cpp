// Captures on the simulated drive at 57600 bit/s, started with "开始采集": at every cycle the
// start frame goes out once, the scope block arrives whole and is plotted, and the line goes
// back to its normal end-of-reply pause. A step test written before a capture shows its
// steps in the trace. STOP does not wait for a capture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <span>

#include "drive_fixture.h"

namespace pellam::testing {
namespace {

class ScopeE2e : public PacedDriveE2e {
protected:
    // Presses "开始采集" and waits for the plot; false when none came.
    bool capture(const char* cycle) {
        window.CycleEdit.Text = cycle;
        const auto revision = window.Chart1.Revision;
        window.Button2.click();
        return runUntil([&] { return window.Chart1.Revision != revision; });
    }

    void waitUntilIdle() {
        ASSERT_TRUE(runUntil([&] { return idle(); }));
    }

    std::size_t startFrames() const {
        const auto frames = drive.receivedFrames();
        return static_cast<std::size_t>(
            std::count_if(frames.begin(), frames.end(),
                          [](const auto& f) { return f.code == 0 && f.value == 16; }));
    }

    // Blocks of at least a scope block's length: each must be one scope block.
    std::vector<std::size_t> longBlocks() const {
        std::vector<std::size_t> sizes;
        for (const auto& b : blocks) {
            if (b.size() >= 1004) {
                sizes.push_back(b.size());
            }
        }
        return sizes;
    }
};

TEST_F(ScopeE2e, ACaptureAtEachCycleArrivesWholeAndIsPlotted) {
    connect();
    window.CH1ComboBox.select(3); // IqFDB
    window.CH2ComboBox.select(7); // VFDB, plotted in rpm
    const struct {
        const char* cycle;
        const char* title;
    } cycles[] = {{"1", "Timer=N*80us"}, {"2", "Timer=N*160us"}, {"10", "Timer=N*800us"}};
    std::size_t captures = 0;
    for (const auto& c : cycles) {
        SCOPED_TRACE(c.cycle);
        drive.clearReceivedFrames();
        ASSERT_TRUE(capture(c.cycle));
        ++captures;
        // One start frame, never repeated into the block on its way.
        EXPECT_EQ(startFrames(), 1u);
        EXPECT_EQ(longBlocks(), std::vector<std::size_t>(captures, 1004));
        EXPECT_EQ(drive.registerValue(14), std::stoi(c.cycle));
        EXPECT_EQ(drive.registerValue(15), 0xC5);
        EXPECT_EQ(window.Chart1.BottomAxisTitle, c.title);
        EXPECT_EQ(window.Sequencer.ActiveCommand, 0);
        EXPECT_EQ(window.Sequencer.ScopeWaitTicks, 0);
        EXPECT_EQ(comm.ReadIntervalTimeout(), 100u);
        EXPECT_EQ(window.ProgressBar1.Position, 100);
        // The plot holds the trace: the points are the samples.
        for (std::size_t i = 0; i < 251; ++i) {
            ASSERT_EQ(window.Chart1.Series1.Points[i].Y, window.Scope.ScopeSamples[i]);
            ASSERT_EQ(window.Chart1.Series2.Points[i].Y, window.Scope.ScopeSamples[251 + i]);
        }
    }
    // The status poll goes on after the captures.
    drive.clearReceivedFrames();
    loop.runFor(500ms);
    const auto codes = drive.commandCodes();
    EXPECT_NE(std::find(codes.begin(), codes.end(), 0x80), codes.end());
    EXPECT_TRUE(loop.errors.empty()) << loop.errors.front();
}

// Digital speed mode, amplitude 500 (92 rpm), switching every 300 x 80 us = 24 ms: a capture
// of 200 ms at cycle 10 shows the reference alternating between +92 and -92 rpm and the
// speed following it.
TEST_F(ScopeE2e, AStepTestShowsItsStepsInTheNextCapture) {
    connect();
    window.ControlModeComboBox.select(3); // 4, digital speed
    window.Button7.click();
    waitUntilIdle();
    ASSERT_EQ(window.ControlMode, 4);
    window.RunSwitch.click();
    waitUntilIdle();

    window.DataEdit.Text = "500";
    window.TimeEdit.Text = "300";
    window.Button10.click();
    waitUntilIdle();
    EXPECT_EQ(drive.registerValue(16), 500);
    EXPECT_EQ(drive.registerValue(17), 18022); // 300 x 16384 / 3000 + 16384

    window.CH1ComboBox.select(6); // VREF
    window.CH2ComboBox.select(7); // VFDB
    ASSERT_TRUE(capture("10"));
    const auto reference = std::span(window.Scope.ScopeSamples).first<251>();
    const auto speed = std::span(window.Scope.ScopeSamples).last<251>();
    int switches = 0;
    for (std::size_t i = 0; i < 251; ++i) {
        ASSERT_TRUE(reference[i] == 92 || reference[i] == -92) << i << ": " << reference[i];
        switches += i > 0 && reference[i] != reference[i - 1];
    }
    EXPECT_GE(switches, 6); // some 8 in 200 ms
    EXPECT_GT(*std::max_element(speed.begin(), speed.end()), 60);
    EXPECT_LT(*std::min_element(speed.begin(), speed.end()), -60);
    EXPECT_TRUE(loop.errors.empty()) << loop.errors.front();
}

// A drive whose clock stands still: a capture it starts never ends, as a long sampling cycle
// keeps a real one recording for minutes.
class StillDriveE2e : public DriveE2e {
protected:
    StillDriveE2e() : DriveE2e({.clock = std::make_shared<sim::ManualDriveClock>()}) {}
};

// STOP goes out at once while the drive records, not after the scope block.
TEST_F(StillDriveE2e, StopGoesAheadOfACaptureThatIsRecording) {
    connect();
    window.RunSwitch.click();
    ASSERT_TRUE(runUntil([&] { return drive.running() && idle(); }));
    window.CycleEdit.Text = "1000";
    window.Button2.click();
    ASSERT_TRUE(runUntil([&] {
        const auto frames = drive.receivedFrames();
        return !frames.empty() && frames.back().code == 0 && frames.back().value == 16;
    })) << "the capture did not start";
    drive.clearReceivedFrames();

    window.StopSwitch.click();
    ASSERT_TRUE(runUntil([&] { return !drive.running(); })) << "STOP waited for the capture";
    const auto after = drive.receivedFrames();
    ASSERT_FALSE(after.empty());
    EXPECT_EQ(after.front(), (sim::SimulatedDrive::ReceivedFrame{0, 0, after.front().at}));
    EXPECT_EQ(window.StatusMessageLabel.Caption, "采集已放弃：驱动器命令优先");
    EXPECT_EQ(comm.ReadIntervalTimeout(), 100u);
    // The line goes back to the status poll.
    const auto polls = drive.framesReceived();
    ASSERT_TRUE(runUntil([&] { return drive.framesReceived() >= polls + 3 && idle(); }));
    EXPECT_TRUE(loop.errors.empty()) << loop.errors.front();
}

} // namespace
} // namespace pellam::testing
