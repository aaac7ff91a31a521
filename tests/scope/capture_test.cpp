// "开始采集" on the window: what the press sets, the title of the sample period, a press
// during a capture, and the plot of the block.
#include <gtest/gtest.h>

#include "form/errors.h"
#include "protocol/link_fixture.h"
#include "scope/sample_period_title.h"

namespace pellam::testing {
namespace {

using Frames = std::vector<std::string>;

TEST(SamplePeriodTitle, IsCycleTimesBasePeriodInItsShortestForm) {
    const struct {
        const char* basePeriod;
        const char* cycle;
        const char* title;
    } cases[] = {
        {"*80us", "1", "Timer=N*80us"},      {"*62.5us", "2", "Timer=N*125us"},
        {"*62.5us", "3", "Timer=N*187.5us"}, {"*80us", "0.1", "Timer=N*8us"},
        {"*80us", " 25 ", "Timer=N*2000us"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(scope::samplePeriodTitle(c.basePeriod, c.cycle), c.title) << c.cycle;
    }
    EXPECT_THROW(
        {
            try {
                scope::samplePeriodTitle("*80us", "1,5");
            } catch (const form::EConvertError& e) {
                EXPECT_STREQ(e.what(), "'1,5' is not a valid floating point value");
                throw;
            }
        },
        form::EConvertError);
}

class Capture : public LinkTest {};

TEST_F(Capture, ThePressStartsTheSetUpAndTheBlockNamesTheSamplePeriod) {
    form.Drive.DriveVersion = 800; // a drive that samples every 62.5 us
    form.CycleEdit.Text = "3";
    form.ProgressBar1.Position = 40;
    form.Sequencer.ResendTicks = 7;
    form.Chart1.BottomAxisTitle = "Timer=N*80us";
    form.Button2.click();
    EXPECT_EQ(form.Sequencer.ScopeCaptureStage, 1);
    EXPECT_EQ(comm.ReadIntervalTimeout(), 250u);
    EXPECT_EQ(form.Sequencer.ResendTicks, 0);
    EXPECT_EQ(form.ProgressBar1.Position, 0);
    EXPECT_EQ(form.Chart1.BottomAxisTitle, "Timer=N*80us"); // until the block is in

    // The lists and the cycle are read when the frames are built, not at the press.
    form.CH1ComboBox.ItemIndex = 0; // Iu
    form.CH2ComboBox.ItemIndex = 8; // ActPos
    EXPECT_EQ(tick(), Frames{"0F 00 E0 EF"});
    form.CycleEdit.Text = "2";
    receive(bytes("0F 00"));
    EXPECT_EQ(tick(), Frames{"0E 00 02 10"});
    receive(bytes("0E 00"));
    EXPECT_EQ(tick(), Frames{"00 00 10 10"});
    receive(std::string(1004, '\0'));
    EXPECT_EQ(form.Chart1.BottomAxisTitle, "Timer=N*187.5us");
}

// The cycle goes out in its own frame: a number it cannot carry, or no whole number, is
// refused at the press with the range message, and nothing is sent or changed.
TEST_F(Capture, ACycleTheFrameCannotCarryIsRefusedBeforeTheFirstFrame) {
    form.Chart1.BottomAxisTitle = "Timer=N*80us";
    for (const char* cycle : {"32768", "400000", "-1", "2.", ""}) {
        SCOPED_TRACE(cycle);
        form.CycleEdit.Text = cycle;
        services.messages.clear();
        form.Button2.click();
        EXPECT_EQ(services.messages,
                  std::vector<std::string>{"参数超出范围：\n采样周期 \"" + std::string(cycle) +
                                           "\" （0~32767）"});
        EXPECT_EQ(form.Sequencer.ScopeCaptureStage, 0);
        EXPECT_EQ(comm.ReadIntervalTimeout(), 100u);
        EXPECT_EQ(tick(20), Frames{});
        EXPECT_EQ(form.Chart1.BottomAxisTitle, "Timer=N*80us");
    }
    form.CycleEdit.Text = "32767";
    form.Button2.click();
    EXPECT_EQ(form.Sequencer.ScopeCaptureStage, 1);
}

// A drive that never answers the capture: at the silence limit the window says so, the
// chart keeps its trace and its title, and the progress bar does not claim it was done.
TEST_F(Capture, ACaptureTheDriveNeverAnswersSaysSoAndKeepsTheTrace) {
    form.Scope.ScopeSamples[0] = 123;
    form.OSCShow();
    form.Chart1.BottomAxisTitle = "Timer=N*80us";
    form.CycleEdit.Text = "5";
    form.Button2.click();
    for (int i = 0; i < 20000 && form.Sequencer.ScopeCaptureStage + form.Sequencer.ActiveCommand;
         ++i) {
        for (const std::string& frame : tick()) {
            if (frame != "00 00 10 10") {
                receive(bytes(frame).substr(0, 1) + std::string(1, '\0'));
            }
        }
    }
    EXPECT_EQ(form.StatusLabel.Caption, "通讯故障");
    EXPECT_EQ(form.StatusMessageLabel.Caption, "驱动器未回应采集，波形未更新");
    EXPECT_EQ(form.Chart1.BottomAxisTitle, "Timer=N*80us");
    EXPECT_EQ(form.Chart1.Series1.Points[0].Y, 123.0);
    EXPECT_EQ(form.ProgressBar1.Position, 0);
    EXPECT_EQ(comm.ReadIntervalTimeout(), 100u);
}

// A trace loaded from a file brings its period caption; the next capture is titled with the
// connected drive's period again.
TEST_F(Capture, AfterALoadedTraceTheNextCaptureFollowsTheConnectedDrive) {
    form.Drive.DriveVersion = 203;    // an 80 us drive
    form.Label84.Caption = "*62.5us"; // as a trace from an 8.00 drive leaves it
    form.Chart1.BottomAxisTitle = "Timer=N*250us";
    form.CycleEdit.Text = "4";
    form.Button2.click();
    EXPECT_EQ(tick(), Frames{"0F 00 98 A7"});
    receive(bytes("0F 00"));
    EXPECT_EQ(tick(), Frames{"0E 00 04 12"});
    receive(bytes("0E 00"));
    EXPECT_EQ(tick(), Frames{"00 00 10 10"});
    receive(std::string(1004, '\0'));
    EXPECT_EQ(form.Label84.Caption, "*80us");
    EXPECT_EQ(form.Chart1.BottomAxisTitle, "Timer=N*320us");
}

TEST_F(Capture, APressDuringTheSetUpStartsItOver) {
    form.Button2Click();
    EXPECT_EQ(tick(), Frames{"0F 00 98 A7"});
    receive(bytes("0F 00"));
    EXPECT_EQ(tick(), Frames{"0E 00 01 0F"});
    form.Button2Click(); // 14 still pending: it goes out again first
    EXPECT_EQ(tick(), Frames{"0E 00 01 0F"});
    receive(bytes("0E 00"));
    EXPECT_EQ(tick(), Frames{"0F 00 98 A7"});
    EXPECT_EQ(form.ProgressBar1.Position, 50);
}

// A start frame already out keeps its wait, so the block under way can arrive whole; the
// block ends it and the set-up runs again.
TEST_F(Capture, APressWhileWaitingForTheBlockLetsTheBlockArriveFirst) {
    form.Sequencer.ActiveCommand = 253;
    EXPECT_EQ(tick(), Frames{"00 00 10 10"});
    const int wait = form.Sequencer.ScopeWaitTicks;
    tick(5);
    form.Button2Click();
    EXPECT_EQ(form.Sequencer.ScopeWaitTicks, wait - 5);
    EXPECT_EQ(tick(10), Frames{});

    std::string block(1004, '\0');
    block[0] = 9;
    receive(block);
    EXPECT_EQ(form.Chart1.Series1.Points[0].Y, 9.0);
    EXPECT_EQ(tick(), Frames{"0F 00 98 A7"});

    // A wait that has run out is not kept: the start goes out again at once.
    form.Sequencer.ScopeCaptureStage = 0;
    form.Sequencer.ActiveCommand = 253;
    form.Sequencer.ScopeWaitTicks = 0;
    form.Button2Click();
    EXPECT_EQ(tick(), Frames{"00 00 10 10"});
}

// A capture that never answers leaves the trace on the chart with the period it was taken
// at; the block brings its own.
TEST_F(Capture, TheTraceTakesTheCapturesPeriodWhenItsBlockArrives) {
    form.MsAxisCheckBox.click();
    form.CycleEdit.Text = "10";
    form.Button2Click();
    EXPECT_EQ(form.Scope.SamplePeriodUs, 80);
    EXPECT_DOUBLE_EQ(form.Chart1.MillisecondsPerSample, 0.08);
    tick();
    receive(bytes("0F 00"));
    tick();
    receive(bytes("0E 00"));
    EXPECT_EQ(tick(), Frames{"00 00 10 10"});
    receive(std::string(1004, '\0'));
    EXPECT_EQ(form.Chart1.BottomAxisTitle, "Timer=N*800us");
    EXPECT_EQ(form.Scope.SamplePeriodUs, 800);
    EXPECT_DOUBLE_EQ(form.Chart1.MillisecondsPerSample, 0.8);
}

TEST_F(Capture, ThePlotReplacesBothSeriesAndFixedAxesKeepTheirLimits) {
    // Before any capture both series are flat at 0 over 0 to 250.
    ASSERT_EQ(form.Chart1.Series1.Points.size(), 251u);
    ASSERT_EQ(form.Chart1.Series2.Points.size(), 251u);
    EXPECT_EQ(form.Chart1.Series1.Points[250].Label, "250");
    for (const auto* series : {&form.Chart1.Series1, &form.Chart1.Series2}) {
        for (const auto& point : series->Points) {
            ASSERT_EQ(point.Y, 0.0);
        }
    }

    form.CH1_FixedRadioButton.click();
    for (int i = 0; i < 502; ++i) {
        form.Scope.ScopeSamples[static_cast<std::size_t>(i)] = i < 251 ? 1000 + i : -i;
    }
    const auto revision = form.Chart1.Revision;
    form.OSCShow();
    EXPECT_GT(form.Chart1.Revision, revision);
    EXPECT_EQ(form.Chart1.Series1.Points[250].Y, 1250.0);
    EXPECT_EQ(form.Chart1.Series2.Points[0].Y, -251.0);
    EXPECT_EQ(form.Chart1.Series2.Points[250].Y, -501.0);
    EXPECT_FALSE(form.Chart1.LeftAxis.Automatic);
    EXPECT_EQ(form.Chart1.LeftAxis.maximum(), 100.0);
    EXPECT_EQ(form.Chart1.LeftAxis.minimum(), -100.0);
    EXPECT_TRUE(form.Chart1.RightAxis.Automatic);
}

} // namespace
} // namespace pellam::testing
