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

TEST_F(Capture, ThePressStartsTheSetUpAndNamesTheSamplePeriod) {
    form.Label84.Caption = "*62.5us";
    form.CycleEdit.Text = "3";
    form.ProgressBar1.Position = 40;
    form.Sequencer.ResendTicks = 7;
    form.Button2.click();
    EXPECT_EQ(form.Sequencer.ScopeCaptureStage, 1);
    EXPECT_EQ(comm.ReadIntervalTimeout(), 250u);
    EXPECT_EQ(form.Sequencer.ResendTicks, 0);
    EXPECT_EQ(form.ProgressBar1.Position, 0);
    EXPECT_EQ(form.Chart1.BottomAxisTitle, "Timer=N*187.5us");

    // The lists and the cycle are read when the frames are built, not at the press.
    form.CH1ComboBox.ItemIndex = 0; // Iu
    form.CH2ComboBox.ItemIndex = 8; // ActPos
    EXPECT_EQ(tick(), Frames{"0F 00 E0 EF"});
    form.CycleEdit.Text = "2";
    receive(bytes("0F 00"));
    EXPECT_EQ(tick(), Frames{"0E 00 02 10"});
}

TEST_F(Capture, ACycleThatIsNoNumberStillStartsItAndKeepsTheTitle) {
    form.Chart1.BottomAxisTitle = "Timer=N*80us";
    form.CycleEdit.Text = "2.";
    form.Button2.click(); // the key filter lets "." in; "2." is a decimal number
    EXPECT_EQ(form.Chart1.BottomAxisTitle, "Timer=N*160us");

    form.CycleEdit.Text = "";
    form.Sequencer.ScopeCaptureStage = 0;
    comm.setReadIntervalTimeout(100);
    form.ProgressBar1.Position = 100;
    try {
        form.Button2Click();
        ADD_FAILURE() << "no error";
    } catch (const form::EConvertError& e) {
        EXPECT_STREQ(e.what(), "'' is not a valid floating point value");
    }
    EXPECT_EQ(form.Chart1.BottomAxisTitle, "Timer=N*160us");
    EXPECT_EQ(form.Sequencer.ScopeCaptureStage, 1);
    EXPECT_EQ(comm.ReadIntervalTimeout(), 250u);
    EXPECT_EQ(form.ProgressBar1.Position, 0);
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
    EXPECT_EQ(form.Chart1.BottomAxisTitle, "Timer=N*800us");
    EXPECT_EQ(form.Scope.SamplePeriodUs, 80);
    EXPECT_DOUBLE_EQ(form.Chart1.MillisecondsPerSample, 0.08);
    tick();
    receive(bytes("0F 00"));
    tick();
    receive(bytes("0E 00"));
    EXPECT_EQ(tick(), Frames{"00 00 10 10"});
    receive(std::string(1004, '\0'));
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
