// The tuning workbench against the simulated drive at 57600 bit/s: after the offer to start
// the motor is taken, the drive's frame log holds only the changed gains, the step test when
// it must be set up again, the capture's frames; two captures' edges land on the same
// sample; KpV 1000 -> 2000 lowers the overshoot; an alarm raised mid-measure stops the drive
// and the last good gains go back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>

#include "drive_fixture.h"
#include "tuning/edge_alignment.h"
#include "tuning/step_units.h"

namespace pellam::testing {
namespace {

class TuningE2e : public PacedDriveE2e {
protected:
    // Apply and measure, answering Yes to the offer to start the motor; false when it did
    // not end.
    bool applyAndMeasure() {
        window.TuningApplyClick();
        if (services.openQuestion) {
            services.answer(true);
        }
        return runUntil([&] { return !window.Tuning.busy() && idle(); });
    }

    std::vector<std::uint8_t> codesWithoutPolls() { return commandsWithoutPollsOrResends(); }
};

TEST_F(TuningE2e, OnlyTheChangedGainsTheStepTestAndTheCaptureReachTheDrive) {
    connect();
    // The drive's own step test: 100 units (18.3 rpm), every 100 x 80 us.
    window.Tuning.Gains = {1000, 50, 0, 300};
    window.Tuning.StepAmplitudeRpm = tuning::amplitudeDriveToRpm(100);
    window.Tuning.SwitchingTimeMs = 8;
    ASSERT_TRUE(applyAndMeasure());
    ASSERT_EQ(window.Tuning.State, ui::TuningState::Done) << window.Tuning.Status.english;
    const double overshoot1000 = window.Tuning.History.back().figures->step.overshootPercent;

    const struct {
        tuning::Gains gains;
        double amplitudeRpm;
        std::vector<std::uint8_t> codes;
    } steps[] = {
        {{2000, 50, 0, 300}, tuning::amplitudeDriveToRpm(100), {64, 15, 14, 0}},
        {{2000, 50, 0, 300}, 150, {16, 17, 15, 14, 0}},
        {{2000, 60, 5, 250}, 150, {65, 66, 18, 15, 14, 0}},
    };
    for (const auto& s : steps) {
        drive.clearReceivedFrames();
        window.Tuning.Gains = s.gains;
        window.Tuning.StepAmplitudeRpm = s.amplitudeRpm;
        ASSERT_TRUE(applyAndMeasure());
        EXPECT_EQ(window.Tuning.State, ui::TuningState::Done) << window.Tuning.Status.english;
        EXPECT_EQ(codesWithoutPolls(), s.codes);
        EXPECT_EQ(drive.registerValue(64), s.gains.kpv);
    }
    const auto& rows = window.Tuning.History;
    ASSERT_EQ(rows.size(), 4u);
    // Every row's reference edge on the same sample, within one.
    for (const tuning::HistoryRow& row : rows) {
        const auto edge = tuning::referenceEdge(row.channel1);
        ASSERT_TRUE(edge);
        EXPECT_LE(std::abs(static_cast<int>(*edge) - static_cast<int>(tuning::AlignedEdgeSample)),
                  1);
    }
    const double overshoot2000 = rows[1].figures->step.overshootPercent;
    RecordProperty("overshoot_kpv1000", std::to_string(overshoot1000));
    RecordProperty("overshoot_kpv2000", std::to_string(overshoot2000));
    std::cout << "overshoot KpV 1000: " << overshoot1000 << " %, KpV 2000: " << overshoot2000
              << " %\n";
    EXPECT_LT(overshoot2000, overshoot1000);
}

TEST_F(TuningE2e, AnAlarmMidMeasureStopsTheDriveAndTheLastGoodGainsGoBack) {
    connect();
    window.Tuning.Gains = {1000, 50, 0, 300};
    ASSERT_TRUE(applyAndMeasure());
    ASSERT_EQ(window.Tuning.State, ui::TuningState::Done);
    drive.clearReceivedFrames();
    window.Tuning.Gains = {3000, 50, 0, 300};
    window.TuningApplyClick();
    // The alarm comes on once the new gain is in the drive.
    ASSERT_TRUE(runUntil([&] { return drive.registerValue(64) == 3000; }));
    drive.setAlarmBits(0x04);
    ASSERT_TRUE(runUntil([&] { return !window.Tuning.busy() && idle(); }));
    EXPECT_EQ(window.Tuning.State, ui::TuningState::Tripped);
    const auto frames = drive.receivedFrames();
    const auto stop = std::find_if(frames.begin(), frames.end(),
                                   [](const auto& f) { return f.code == 0 && f.value == 0; });
    ASSERT_NE(stop, frames.end());
    const auto resent = std::find_if(stop, frames.end(),
                                     [](const auto& f) { return f.code == 64 && f.value == 1000; });
    EXPECT_NE(resent, frames.end());
    EXPECT_EQ(drive.registerValue(64), 1000);
    EXPECT_FALSE(window.Tuning.GuardEvent.empty());
}

} // namespace
} // namespace pellam::testing
