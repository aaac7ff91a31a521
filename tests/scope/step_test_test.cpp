// The step test's "写入": the two frames, their values in each control mode, the numbers
// refused before anything is sent, and a text spoilt after the press.
#include <gtest/gtest.h>

#include "drive/field_value.h"
#include "drive/parameter_table.h"
#include "drive/scaling.h"
#include "form/errors.h"
#include "protocol/link_fixture.h"

namespace pellam::testing {
namespace {

using Frames = std::vector<std::string>;

// The switching time goes as 16384 + the time (speed-scaled in mode 4), which the drive reads
// as unsigned 16-bit: the range reaches exactly as far as the frame value 65535 in each mode.
TEST(StepTestRange, ReachesAsFarAsTheFrameInEveryMode) {
    const drive::ParameterRow& time = *drive::rowsForWriteCode(17)[0];
    const struct {
        int mode;
        std::int32_t top;
    } modes[] = {{1, 49151}, {2, 49151}, {4, 8999}, {7, 49151}};
    for (const auto& m : modes) {
        SCOPED_TRACE(m.mode);
        const drive::ValueRange range = drive::fieldRange(time, m.mode);
        EXPECT_EQ(range.low, 0);
        EXPECT_EQ(range.high, m.top);
        EXPECT_LE(drive::stepTimeToRegister(m.top, m.mode), 65535);
        EXPECT_GT(drive::stepTimeToRegister(m.top + 1, m.mode), 65535);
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

// The press checks both values against the ranges their frames are checked with: what it
// accepts goes out whole, what it refuses sends nothing (not the amplitude alone).
TEST_F(StepTest, BothValuesAreCheckedBeforeTheFirstFrameWithTheFramesRanges) {
    const struct {
        const char* amplitude;
        const char* time;
        int mode;
        const char* refusal; // the range message; none when both frames go out
    } cases[] = {
        {"100", "49151", 1, nullptr},
        {"100", "16384", 2, nullptr},
        {"-32767", "8999", 4, nullptr},
        {"100", "49152", 1, "阶跃切换时间 \"49152\" （0~49151）"},
        {"100", "9000", 4, "阶跃切换时间 \"9000\" （0~8999）"},
        {"40000", "10", 2, "正负给定数字量 \"40000\" （-32767~32767）"},
        {"-32768", "10", 2, "正负给定数字量 \"-32768\" （-32767~32767）"},
        {"1.5", "-1", 2,
         "正负给定数字量 \"1.5\" （-32767~32767）\n阶跃切换时间 \"-1\" （0~49151）"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amplitude + std::string(" ") + c.time);
        form.DataEdit.Text = c.amplitude;
        form.TimeEdit.Text = c.time;
        form.ControlMode = static_cast<std::int16_t>(c.mode);
        services.messages.clear();
        const Frames frames = pressAndRun();
        if (c.refusal == nullptr) {
            EXPECT_EQ(frames.size(), 2u);
            EXPECT_TRUE(services.messages.empty());
        } else {
            EXPECT_EQ(frames, Frames{});
            EXPECT_EQ(services.messages,
                      std::vector<std::string>{"参数超出范围：\n" + std::string(c.refusal)});
        }
        EXPECT_TRUE(reported.empty()) << reported.front();
    }
}

// A time read back from the drive is written again as the same frame, in digital speed mode
// too, where the write scales it: write, read all, write again.
TEST_F(StepTest, ATimeReadBackIsWrittenAgainAsTheSameFrame) {
    const struct {
        int mode;
        std::uint16_t conWord;
        std::vector<std::int32_t> times;
    } modes[] = {
        {4, 0x04, {0, 1, 2, 250, 1365, 3000, 8998, 8999}},
        {1, 0x00, {0, 1, 250, 16383, 16384, 49150, 49151}},
    };
    for (const auto& m : modes) {
        for (const std::int32_t time : m.times) {
            SCOPED_TRACE(std::to_string(time) + " mode " + std::to_string(m.mode));
            form.ControlMode = static_cast<std::int16_t>(m.mode);
            form.DataEdit.Text = "100";
            form.TimeEdit.Text = std::to_string(time);
            const Frames written = pressAndRun();
            ASSERT_EQ(written.size(), 2u);
            const std::string frame = bytes(written[1]);
            const int value =
                static_cast<std::uint8_t>(frame[1]) * 256 + static_cast<std::uint8_t>(frame[2]);

            form.TimeEdit.Text = "";
            receive(bytes("49 49") + group(130, m.conWord) + group(145, value));
            EXPECT_EQ(form.TimeEdit.Text, std::to_string(time));
            EXPECT_EQ(pressAndRun()[1], written[1]);
        }
    }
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
