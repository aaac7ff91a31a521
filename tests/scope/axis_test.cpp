// The chart's value axes: "Automatic" and "Fixed", the limit edits typed or stepped, the
// maximum before the minimum, and the chart's refusal of inverted limits.
#include <gtest/gtest.h>

#include <string>

#include "form/errors.h"
#include "protocol/link_fixture.h"

namespace pellam::testing {
namespace {

class Axes : public LinkTest {
protected:
    // Runs a handler; the text of the error it reports, "" when none.
    template <typename Action> std::string errorOf(Action action) {
        try {
            action();
        } catch (const form::Exception& e) {
            return e.what();
        }
        return "";
    }
    // Replaces an edit's text as the user does, which reports the change.
    static void type(form::Edit& edit, const std::string& text) {
        edit.Text = text;
        edit.OnChange();
    }
    void expectLeft(double minimum, double maximum) {
        EXPECT_EQ(form.Chart1.LeftAxis.minimum(), minimum);
        EXPECT_EQ(form.Chart1.LeftAxis.maximum(), maximum);
    }
};

TEST_F(Axes, FixedTakesTheEditsAndRefusesAnInvertedLimit) {
    form.CH1_FixedRadioButton.click();
    EXPECT_FALSE(form.Chart1.LeftAxis.Automatic);
    EXPECT_TRUE(form.Chart1.RightAxis.Automatic);
    expectLeft(-100, 100);

    EXPECT_EQ(errorOf([&] { type(form.CH1_MaximamEdit, "-200"); }),
              "Axis Maximum Value must be >= Minimum");
    expectLeft(-100, 100);
    EXPECT_EQ(errorOf([&] { type(form.CH1_MinimamEdit, "150"); }),
              "Axis Minimum Value must be <= Maximum");
    expectLeft(-100, 100);

    // Typed numbers apply at once, the whole text as the edit shows it.
    EXPECT_EQ(errorOf([&] { type(form.CH1_MaximamEdit, "2500"); }), "");
    EXPECT_EQ(errorOf([&] { type(form.CH1_MinimamEdit, "-0.5"); }), "");
    expectLeft(-0.5, 2500);

    // Automatic: the axis follows the trace again, the edits keep their text, and typing
    // changes only the edit.
    form.CH1_AutRadioButton.click();
    EXPECT_TRUE(form.Chart1.LeftAxis.Automatic);
    EXPECT_EQ(errorOf([&] { type(form.CH1_MaximamEdit, "-"); }), "");
    expectLeft(-0.5, 2500);
    EXPECT_EQ(form.CH1_MaximamEdit.Text, "-");
}

TEST_F(Axes, ATextThatIsNoNumberLeavesTheLimits) {
    form.CH2_FixedRadioButton.click();
    // A lone "-" on the way to a negative number, and an emptied edit.
    EXPECT_EQ(errorOf([&] { type(form.CH2_MinimamEdit, "-"); }),
              "'-' is not a valid floating point value");
    EXPECT_EQ(errorOf([&] { type(form.CH2_MaximamEdit, ""); }),
              "'' is not a valid floating point value");
    EXPECT_EQ(form.Chart1.RightAxis.minimum(), -100);
    EXPECT_EQ(form.Chart1.RightAxis.maximum(), 100);

    // "Fixed" and the plot apply the maximum first: a failing maximum leaves the minimum
    // unapplied.
    form.CH2_AutRadioButton.click();
    form.CH2_MaximamEdit.Text = "x";
    form.CH2_MinimamEdit.Text = "-5";
    EXPECT_EQ(errorOf([&] { form.CH2_FixedRadioButton.click(); }),
              "'x' is not a valid floating point value");
    EXPECT_FALSE(form.Chart1.RightAxis.Automatic);
    EXPECT_EQ(form.Chart1.RightAxis.minimum(), -100);
    EXPECT_EQ(errorOf([&] { form.OSCShow(); }), "'x' is not a valid floating point value");
    EXPECT_EQ(form.Chart1.RightAxis.minimum(), -100);

    // An inverted pair: the maximum is refused, the minimum is not applied.
    form.CH2_MaximamEdit.Text = "-300";
    form.CH2_MinimamEdit.Text = "-400";
    EXPECT_EQ(errorOf([&] { form.OSCShow(); }), "Axis Maximum Value must be >= Minimum");
    EXPECT_EQ(form.Chart1.RightAxis.minimum(), -100);
}

TEST_F(Axes, TheArrowsStepTheEditAndAFixedAxisTakesTheNewNumber) {
    form.CH1_FixedRadioButton.click();
    form.UpDown1.click(true);
    EXPECT_EQ(form.CH1_MaximamEdit.Text, "101");
    expectLeft(-100, 101);
    form.UpDown2.click(false);
    EXPECT_EQ(form.CH1_MinimamEdit.Text, "-101");
    expectLeft(-101, 101);

    // From a typed number, up to the end of the range and no further.
    type(form.CH1_MaximamEdit, "32766");
    form.UpDown1.click(true);
    form.UpDown1.click(true);
    EXPECT_EQ(form.CH1_MaximamEdit.Text, "32767");
    expectLeft(-101, 32767);
    form.CH1_MinimamEdit.Text = "-32767";
    form.UpDown2.click(false);
    EXPECT_EQ(form.CH1_MinimamEdit.Text, "-32767");
    expectLeft(-32767, 32767);

    // Channel 2's arrows, on an automatic axis: only the edits move.
    form.UpDown3.click(false);
    form.UpDown4.click(true);
    EXPECT_EQ(form.CH2_MaximamEdit.Text, "99");
    EXPECT_EQ(form.CH2_MinimamEdit.Text, "-99");
    EXPECT_TRUE(form.Chart1.RightAxis.Automatic);
    form.CH2_FixedRadioButton.click();
    EXPECT_EQ(form.Chart1.RightAxis.maximum(), 99);
    EXPECT_EQ(form.Chart1.RightAxis.minimum(), -99);
}

} // namespace
} // namespace pellam::testing
