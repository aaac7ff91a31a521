// The step test's "写入": the two frames, their values in each control mode, the numbers
// refused before anything is sent, and a text spoilt after the press.
#include <gtest/gtest.h>

#include "form/errors.h"
#include "protocol/link_fixture.h"
#include "scope/step_test_values.h"

namespace pellam::testing {
namespace {

using Frames = std::vector<std::string>;

TEST(StepTestValues, OnlyNumbersThatReachTheDriveAsTyped) {
    EXPECT_TRUE(scope::stepAmplitudeFits(32767));
    EXPECT_TRUE(scope::stepAmplitudeFits(-32767));
    EXPECT_FALSE(scope::stepAmplitudeFits(32768));
    EXPECT_FALSE(scope::stepAmplitudeFits(-40000));

    const struct {
        int time;
        int mode;
        bool fits;
    } times[] = {
        {0, 1, true},           {49151, 2, true}, {49152, 2, false}, {-1, 2, false},
        {8999, 4, true},        {9000, 4, false}, {3000, 4, true},   {49151, 4, false},
        {2000000000, 4, false}, // beyond what 32 bits hold once scaled
    };
    for (const auto& t : times) {
        EXPECT_EQ(scope::stepTimeFits(t.time, t.mode), t.fits) << t.time << " mode " << t.mode;
    }
}

class StepTest : public LinkTest {
protected:
    // Presses "写入" and answers both frames; the frames sent.
    Frames pressAndRun() {
        form.Button10.click();
        Frames sent;
        for (int i = 0; i < 10 && form.Sequencer.StepTestStage != 0; ++i) {
            for (const std::string& frame : tick()) {
                sent.push_back(frame);
                receive(frame.substr(0, 2) == "10" ? bytes("10 00") : bytes("11 00"));
            }
        }
        return sent;
    }
};

TEST_F(StepTest, SendsTheAmplitudeThenTheTime) {
    const struct {
        const char* amplitude;
        const char* time;
        int mode;
        Frames frames;
    } cases[] = {
        {"-1000", "10", 2, {"10 FC 18 24", "11 40 0A 5B"}}, // two's complement; 16394
        {"500", "3000", 4, {"10 01 F4 05", "11 80 00 91"}}, // 3000 x 16384 / 3000 + 16384
        {"500", "10", 4, {"10 01 F4 05", "11 40 36 87"}},   // 54 + 16384 = 16438
        {"0", "300", 4, {"10 00 00 10", "11 46 66 BD"}},    // 1638 + 16384 = 18022
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amplitude + std::string(" ") + c.time);
        form.DataEdit.Text = c.amplitude;
        form.TimeEdit.Text = c.time;
        form.ControlMode = static_cast<std::int16_t>(c.mode);
        EXPECT_EQ(pressAndRun(), c.frames);
        EXPECT_EQ(form.ProgressBar1.Position, 100);
    }
    EXPECT_TRUE(services.messages.empty());
}

TEST_F(StepTest, APressDuringTheSetUpStartsItOver) {
    form.DataEdit.Text = "7";
    form.TimeEdit.Text = "1";
    form.Button10.click();
    EXPECT_EQ(form.ProgressBar1.Position, 0);
    EXPECT_EQ(tick(), Frames{"10 00 07 17"});
    EXPECT_EQ(form.ProgressBar1.Position, 100);
    receive(bytes("10 00"));
    form.DataEdit.Text = "8"; // read when the frame is built
    form.Button10.click();
    EXPECT_EQ(tick(), Frames{"10 00 08 18"});
}

TEST_F(StepTest, NumbersThatWouldChangeOnTheWayAreRefusedBeforeAnythingIsSent) {
    const struct {
        const char* amplitude;
        const char* time;
        int mode;
    } refused[] = {
        {"40000", "10", 2}, {"-32768", "10", 2}, {"100", "49152", 1}, {"100", "9000", 4}};
    for (const auto& r : refused) {
        form.DataEdit.Text = r.amplitude;
        form.TimeEdit.Text = r.time;
        form.ControlMode = static_cast<std::int16_t>(r.mode);
        form.Button10Click();
        EXPECT_EQ(form.Sequencer.StepTestStage, 0) << r.amplitude << " " << r.time;
    }
    EXPECT_EQ(services.messages, std::vector<std::string>(4, "输入数据有误！"));
    EXPECT_TRUE(tick(3).empty());

    form.DataEdit.Text = "1.5";
    try {
        form.Button10Click();
        ADD_FAILURE() << "no error";
    } catch (const form::EConvertError& e) {
        EXPECT_STREQ(e.what(), "'1.5' is not a valid integer value");
    }
    EXPECT_EQ(form.Sequencer.StepTestStage, 0);
}

// A text spoilt between the press and its frame is reported once while the frame waits for
// it, and the tick goes on.
TEST_F(StepTest, ATextSpoiltAfterThePressIsReportedOnceAndItsFrameDropped) {
    form.DataEdit.Text = "100";
    form.TimeEdit.Text = "10";
    form.Button10Click();
    form.DataEdit.Text = "1 0";
    Frames sent;
    for (int k = 0; k < 40 && sent.empty(); ++k) {
        tickCollecting();
        sent = sentHex();
    }
    // The amplitude never leaves; the set-up goes on with the switching time.
    EXPECT_EQ(reported, std::vector<std::string>{"'1 0' is not a valid integer value"});
    EXPECT_EQ(sent, Frames{"11 40 0A 5B"});
}

} // namespace
} // namespace pellam::testing
