// The trace tools on the window model: the step-response panel over the chart.
#include <gtest/gtest.h>

#include <string>

#include "protocol/link_fixture.h"

namespace pellam::testing {
namespace {

class TraceTools : public LinkTest {
protected:
    // A speed step from -1000 to 1000 rpm at sample 20 and a feedback that follows it with
    // 10 % overshoot; the reference on channel 1 unless the lists say otherwise.
    void captureSpeedStep(int channel1 = 6, int channel2 = 7) {
        form.CH1ComboBox.ItemIndex = channel1;
        form.CH2ComboBox.ItemIndex = channel2;
        const bool referenceFirst = channel1 == 6;
        auto reference = referenceFirst ? form.Scope.channel1() : form.Scope.channel2();
        auto feedback = referenceFirst ? form.Scope.channel2() : form.Scope.channel1();
        constexpr std::int32_t kFeedbackAfterJump[] = {0, 1200, 1100};
        for (std::size_t i = 0; i < reference.size(); ++i) {
            reference[i] = i < 20 ? -1000 : 1000;
            feedback[i] = i < 20 ? -1000 : (i < 23 ? kFeedbackAfterJump[i - 20] : 1000);
        }
        form.Scope.SamplePeriodUs = 800;
        form.OSCShow();
    }
};

TEST_F(TraceTools, TheStepPanelShowsTheFiguresOfAReferenceAndItsFeedback) {
    captureSpeedStep();
    EXPECT_EQ(form.Chart1.Notes,
              "本次  阶跃 2000 rpm  上升 1.17 ms  超调 10.0 %  调节 2.08 ms  稳态误差 0 rpm");
    form.BitBtn3.click(); // English
    EXPECT_EQ(form.Chart1.Notes, "Trace  step 2000 rpm  rise 1.17 ms  overshoot 10.0 %  settling "
                                 "2.08 ms  error 0 rpm");
}

TEST_F(TraceTools, TheStepPanelIsEmptyWithoutAPairOrAStep) {
    captureSpeedStep(6, 5); // VREF against PFDB: not its feedback
    EXPECT_EQ(form.Chart1.Notes, "");
    captureSpeedStep(7, 6); // feedback on channel 1, reference on channel 2
    EXPECT_NE(form.Chart1.Notes, "");
    form.Scope.ScopeSamples.fill(5); // flat: no step
    form.OSCShow();
    EXPECT_EQ(form.Chart1.Notes, "");
}

} // namespace
} // namespace pellam::testing
