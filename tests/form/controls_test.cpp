/*
 * Tests the form-control model with no screen involved. A form subclass declares its controls as
 * members, and each one registers with the form through the `this` pointer it is given. The tests
 * cover click counting on a check box and exclusive checking within a radio group's name. They
 * also cover finding controls by name, how a memo splits and joins lines, and how a chart axis
 * refuses limits that would invert.
 */
#include <gtest/gtest.h>

#include "form/chart.h"
#include "form/errors.h"
#include "form/form.h"

namespace pellam::form {
namespace {

struct TwoBoxes : Form {
    CheckBox box{this, "box"};
    RadioButton a{this, "a", "A", "g"};
    RadioButton b{this, "b", "B", "g"};
    RadioButton other{this, "other", "O", "h"};
    Memo memo{this, "memo"};
};

// Trace: the first setChecked(true) changes the state and counts one click. The second changes
// nothing and counts none. click() toggles back to unchecked and counts the second click.
TEST(CheckBox, AProgramChangeCountsAsAClickButNoChangeDoesNot) {
    TwoBoxes f;
    int clicks = 0;
    f.box.OnClick = [&] { ++clicks; };
    f.box.setChecked(true);
    f.box.setChecked(true);
    f.box.click();
    EXPECT_EQ(clicks, 2);
    EXPECT_FALSE(f.box.checked());
}

// "other" belongs to group "h", so checking "b" in group "g" leaves it alone. Unchecking "a"
// through the group does not run a's OnClick, so clicksA stays at 1.
TEST(RadioButton, CheckingOneUnchecksItsGroupOnly) {
    TwoBoxes f;
    int clicksA = 0;
    int clicksB = 0;
    f.a.OnClick = [&] { ++clicksA; };
    f.b.OnClick = [&] { ++clicksB; };
    f.other.setChecked(true);
    f.a.setChecked(true);
    f.b.click();
    EXPECT_FALSE(f.a.checked());
    EXPECT_TRUE(f.b.checked());
    EXPECT_TRUE(f.other.checked());
    EXPECT_EQ(clicksA, 1);
    EXPECT_EQ(clicksB, 1);
}

TEST(Form, FindsItsControlsByName) {
    TwoBoxes f;
    EXPECT_EQ(f.find("b"), &f.b);
    EXPECT_EQ(f.find("nothing"), nullptr);
    // TwoBoxes declares five controls, and each one is registered.
    EXPECT_EQ(f.controls().size(), 5u);
}

TEST(Memo, SplitsAtEveryKindOfLineEndAndJoinsWithCrLf) {
    TwoBoxes f;
    // "\r\n", a lone "\r" and a lone "\n" each end a line. A final line end adds no empty line.
    // "\r\n\r\n" in the middle yields an empty line between its neighbours.
    f.memo.setText("a\r\nb\rc\nd\r\n");
    EXPECT_EQ(f.memo.Lines, (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_EQ(f.memo.text(), "a\r\nb\r\nc\r\nd\r\n");
    f.memo.setText("x\r\n\r\ny");
    EXPECT_EQ(f.memo.Lines, (std::vector<std::string>{"x", "", "y"}));
}

// With limits -100..100, a maximum of -200 falls below the minimum and a minimum of 200 rises
// above the maximum. Each throws, and both limits keep their earlier values.
TEST(ChartAxis, RefusesInvertedLimitsAndKeepsTheOldOne) {
    ChartAxis axis;
    axis.setMaximum(100);
    axis.setMinimum(-100);
    try {
        axis.setMaximum(-200);
        FAIL();
    } catch (const ChartError& e) {
        EXPECT_STREQ(e.what(), "Axis Maximum Value must be >= Minimum");
    }
    EXPECT_THROW(axis.setMinimum(200), ChartError);
    EXPECT_EQ(axis.maximum(), 100);
    EXPECT_EQ(axis.minimum(), -100);
}

} // namespace
} // namespace pellam::form
