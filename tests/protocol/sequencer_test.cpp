#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <set>

#include "form/errors.h"
#include "protocol/link_fixture.h"
#include "protocol/write_all_order.h"

namespace pellam::testing {
namespace {

using Codes = std::vector<int>;
using Frames = std::vector<std::string>;

class Sequencer : public LinkTest {
protected:
    void writeAllPressed() { form.WriteSwitchClick(); }
    // Factory values that convert: line count, pole pairs held from an earlier read, angle.
    void factoryReady() {
        form.EncPprEdit.Text = "2500";
        form.Enc_PolesEdit.Text = "4";
        form.Held.Enc_Poles = 4;
        form.Enc_Offset_tempEdit.Text = "90";
    }
    static auto allBut(int code, int times = 1 << 30) {
        return [code, times](const std::string& frame) mutable {
            return static_cast<std::uint8_t>(frame[0]) != code || times-- <= 0;
        };
    }
};

TEST_F(Sequencer, ConnectionReadsVersionThenEveryParameter) {
    form.InSwitchClick(); // opening the port asks for the version
    EXPECT_EQ(tick(), Frames{"4A 00 00 4A"});
    receive(bytes("4A 4A 4A 00 CA 14"));
    EXPECT_EQ(tick(), Frames{"49 00 00 49"});
    receive(bytes("49 49") + group(154, 300));
    EXPECT_EQ(form.KpPEdit.Text, "300");
    EXPECT_EQ(form.versionEdit.Text, "2.02");
    EXPECT_TRUE(idle());
    EXPECT_EQ(tick(20), Frames{});
    EXPECT_EQ(form.TxCount, 8);
}

TEST_F(Sequencer, RequestsBecomeFrames) {
    form.Pos_SetEdit.Text = "12";
    form.Speed_SetEdit.Text = "1000";
    form.Iq_SetEdit.Text = "-4";
    form.Held.Enb_word = 0x20;
    form.Held.Con_word = 0x44;
    const struct {
        int request;
        const char* frame;
    } cases[] = {{1, "01 00 20 21"}, {2, "00 00 01 01"}, {3, "00 00 00 00"}, {4, "57 00 00 57"},
                 {5, "52 00 00 52"}, {6, "02 00 44 46"}, {7, "05 00 0C 11"}, {8, "06 15 55 70"},
                 {9, "08 FF 9C A3"}, {10, "49 00 00 49"}};
    for (const auto& c : cases) {
        form.Sequencer.RequestedAction = c.request;
        form.ProgressBar1.Position = 40;
        EXPECT_EQ(tick(), Frames{c.frame}) << c.request;
        EXPECT_EQ(form.Sequencer.RequestedAction, 0);
        EXPECT_EQ(form.ProgressBar1.Position, 0);
        receive(bytes("00 00"));
    }
    form.Sequencer.RequestedAction = 11; // consumed without effect
    EXPECT_EQ(tick(), Frames{});
    EXPECT_EQ(form.Sequencer.RequestedAction, 0);
    EXPECT_EQ(form.Sequencer.ActiveCommand, 0);
}

TEST_F(Sequencer, RequestWaitsForTheResendSlot) {
    form.Sequencer.ResendTicks = 5;
    form.RunSwitchClick();
    EXPECT_EQ(tick(11), Frames{}); // the request is taken, the frame waits for slot 0
    EXPECT_EQ(form.Sequencer.ActiveCommand, 254);
    EXPECT_EQ(tick(), Frames{"00 00 01 01"});
    receive(bytes("00 00"));
    EXPECT_EQ(form.Sequencer.ActiveCommand, 0);
}

TEST_F(Sequencer, ResendEvery16TicksUntilTheSilenceLimit) {
    form.Sequencer.ActiveCommand = 26;
    form.Held.KpP = 300;
    int frames = 0;
    std::string lamp;
    for (int k = 1; k <= 149; ++k) {
        const Frames sent = tick();
        if (!sent.empty()) {
            EXPECT_EQ(sent, Frames{"1A 01 2C 47"});
            EXPECT_EQ(k % 16, 1) << k;
            ++frames;
        }
        lamp += form.StatusONImage.Visible ? '+' : '-';
        EXPECT_NE(form.StatusONImage.Visible, form.StatusOFFImage.Visible);
    }
    EXPECT_EQ(frames, 10);
    // Lit for 50 ticks, then dark during ticks 11-19 of every 20.
    EXPECT_EQ(lamp.substr(0, 50), std::string(50, '+'));
    EXPECT_EQ(lamp.substr(50, 30), "---------+"
                                   "+++++++++"
                                   "+---------+");
    EXPECT_EQ(form.Sequencer.ActiveCommand, 26);
    EXPECT_EQ(form.StatusLabel.Caption, "失败");

    tick();
    EXPECT_EQ(form.StatusLabel.Caption, "通讯故障");
    EXPECT_EQ(form.Sequencer.ActiveCommand, 0);
    EXPECT_EQ(form.Sequencer.SilentTicks, 0);

    form.EnglishUi = true;
    form.Sequencer.ScopeCaptureStage = 3;
    form.Sequencer.ActiveCommand = 14;
    tick(150);
    EXPECT_EQ(form.StatusLabel.Caption, "COM Error");
    EXPECT_EQ(form.Sequencer.ScopeCaptureStage, 0);
}

TEST_F(Sequencer, RequestIsServedBetweenTwoGroupStages) {
    form.Button1Click();
    EXPECT_EQ(tick(), Frames{}); // no ramp box clicked: no control word
    EXPECT_EQ(tick(), Frames{"01 00 00 01"});
    form.RunSwitchClick();
    receive(bytes("01 00"));
    EXPECT_EQ(tick(), Frames{"00 00 01 01"});
    EXPECT_EQ(tick(10), Frames{});
    EXPECT_EQ(form.Sequencer.PositionGroupWrite, 3); // the group waits for the request's answer
    receive(bytes("00 00"));
    EXPECT_EQ(tick(), Frames{"09 00 00 09"});
    EXPECT_EQ(form.ProgressBar1.Position, 32);
}

TEST_F(Sequencer, EachGroupClearsOnlyItsOwnRampMark) {
    form.Pos_Slope_ONCheckBox.setChecked(true);
    form.Spd_Slope_ONCheckBox.setChecked(true);
    form.Sequencer.SlopeChanged = 0x80; // as if only the speed box had been clicked
    form.Sequencer.PositionGroupWrite = 1;
    EXPECT_EQ(tick(), Frames{"02 00 40 42"});
    EXPECT_EQ(form.Sequencer.SlopeChanged, 0x80);
    form.Sequencer.PositionGroupWrite = 0;
    receive(bytes("02 00"));
    form.Sequencer.SpeedGroupWrite = 1;
    EXPECT_EQ(tick(), Frames{"02 00 C0 C2"});
    EXPECT_EQ(form.Sequencer.SlopeChanged, 0);
}

TEST_F(Sequencer, StepTestSendsAmplitudeThenTime) {
    form.DataEdit.Text = "-1000";
    form.TimeEdit.Text = "300";
    form.ControlMode = 4;
    form.Sequencer.StepTestStage = 1;
    EXPECT_EQ(runAnswering(), (Codes{16, 17}));
    form.Sequencer.StepTestStage = 1;
    form.ControlMode = 2;
    tick();
    EXPECT_EQ(form.ProgressBar1.Position, 100);
    receive(bytes("10 00"));
    EXPECT_EQ(tick(), Frames{"11 41 2C 7E"}); // 300 + 16384
}

TEST_F(Sequencer, WriteAllSendsEveryGroupAndReportsAtTheEnd) {
    factoryReady();
    writeAllPressed();
    std::size_t messagesAtLastFrame = 99;
    const Codes codes = runAnswering([&](const std::string& frame) {
        if (frame[0] == 36) {
            messagesAtLastFrame = services.messages.size();
        }
        return true;
    });
    EXPECT_EQ(codes, writeAllCodes());
    EXPECT_EQ(messagesAtLastFrame, 0u);
    EXPECT_EQ(services.messages, std::vector<std::string>{"参数写入完毕！"});
    EXPECT_TRUE(reported.empty());
}

// Each group's last frame is waited for like any other: an unanswered 18 is sent again
// before the current group starts.
TEST_F(Sequencer, WriteAllWaitsForTheLastFrameOfEachGroup) {
    factoryReady();
    writeAllPressed();
    form.EnglishUi = true;
    const Codes codes = runAnswering(allBut(18, 1));
    const auto first18 = std::find(codes.begin(), codes.end(), 18);
    ASSERT_NE(first18, codes.end());
    EXPECT_EQ(*(first18 + 1), 18);
    EXPECT_EQ(*(first18 + 2), 22);
    EXPECT_EQ(codes.size(), writeAllCodes().size() + 1);
    EXPECT_EQ(services.messages, std::vector<std::string>{"Parameter is saved!"});
}

// With the status poll running, polls come only between groups; write-all waits for them.
TEST_F(Sequencer, WriteAllUnderStatusPolling) {
    factoryReady();
    writeAllPressed();
    Codes codes;
    for (int k = 0; k < 400; ++k) {
        if (k % 8 == 0) {
            form.Timer2Timer();
        }
        tickCollecting();
        for (const std::string& frame : comm.takeSent()) {
            codes.push_back(static_cast<std::uint8_t>(frame[0]));
            receive(answerTo(frame));
        }
    }
    Codes writes;
    std::copy_if(codes.begin(), codes.end(), std::back_inserter(writes),
                 [](int code) { return code != 0x80; });
    EXPECT_EQ(writes, writeAllCodes());
    EXPECT_GE(codes.size() - writes.size(), 4u); // polls did come
    std::set<int> groupEnds;
    for (const auto& group : groupWriteCodes()) {
        groupEnds.insert(group.back());
    }
    for (std::size_t i = 1; i + 1 < codes.size(); ++i) {
        if (codes[i] == 0x80 && codes[i - 1] != 0x80 && codes[i + 1] != 0x80) {
            // A poll sits after a group's last frame (or before the first group).
            EXPECT_TRUE(groupEnds.contains(codes[i - 1])) << "poll after " << codes[i - 1];
        }
    }
    EXPECT_EQ(services.messages, std::vector<std::string>{"参数写入完毕！"});
}

TEST_F(Sequencer, WriteAllSaysSoWhenAFrameWasNeverConfirmed) {
    factoryReady();
    writeAllPressed();
    const Codes codes = runAnswering(allBut(80));
    EXPECT_EQ(std::count(codes.begin(), codes.end(), 80), 10);
    EXPECT_EQ(codes.back(), 36); // the factory group still follows
    EXPECT_EQ(form.StatusLabel.Caption, "通讯故障");
    EXPECT_EQ(services.messages,
              std::vector<std::string>{"参数写入未完成！\n未被驱动器确认：定位完成范围"});

    // A later write-all that goes through is reported as saved again.
    services.messages.clear();
    writeAllPressed();
    runAnswering();
    EXPECT_EQ(services.messages, std::vector<std::string>{"参数写入完毕！"});
}

// A status poll that goes unanswered between two groups is no parameter left unsaved.
TEST_F(Sequencer, WriteAllIsSavedWhenOnlyAPollBetweenGroupsWasDropped) {
    factoryReady();
    writeAllPressed();
    for (int k = 0;
         k < 100 && (form.Sequencer.WriteAllStage != 2 || form.Sequencer.PositionGroupWrite != 0 ||
                     form.Sequencer.ActiveCommand != 0);
         ++k) {
        tickCollecting();
        for (const std::string& frame : comm.takeSent()) {
            receive(answerTo(frame));
        }
    }
    ASSERT_EQ(form.Sequencer.WriteAllStage,
              2); // the position group is through, the speed group not begun
    form.Timer2Timer();
    Frames sent;
    for (int k = 0; k < 200 && form.StatusLabel.Caption != "通讯故障"; ++k) {
        const Frames now = tick();
        sent.insert(sent.end(), now.begin(), now.end());
    }
    EXPECT_EQ(sent, Frames(10, "80 00 80")); // the poll, never answered until given up
    runAnswering();
    EXPECT_EQ(services.messages, std::vector<std::string>{"参数写入完毕！"});
}

// A text changed during the write is converted when its stage comes up.
TEST_F(Sequencer, WriteAllWithAParameterThatNoLongerConverts) {
    factoryReady();
    form.EnglishUi = true;
    writeAllPressed();
    tick();
    form.KpPEdit.Text = "abc";
    const Codes codes = runAnswering();
    EXPECT_EQ(std::count(codes.begin(), codes.end(), 26), 0);
    EXPECT_EQ(codes.size(), 35u);
    EXPECT_EQ(reported, std::vector<std::string>{"'abc' is not a valid integer value"});
    EXPECT_EQ(services.messages,
              std::vector<std::string>{"Parameters not all saved!\nNot sent (invalid value): KpP"});
}

TEST_F(Sequencer, CaptureWaitsForTheScopeBlock) {
    form.CH1ComboBox.ItemIndex = 4;
    form.CH2ComboBox.ItemIndex = 5;
    form.CycleEdit.Text = "3";
    form.Sequencer.ScopeCaptureStage = 1;
    EXPECT_EQ(tick(), Frames{"0F 00 98 A7"});
    EXPECT_EQ(form.ProgressBar1.Position, 50);
    receive(bytes("0F 00"));
    EXPECT_EQ(tick(), Frames{"0E 00 03 11"});
    EXPECT_EQ(form.ProgressBar1.Position, 75);
    receive(bytes("0E 00"));
    EXPECT_EQ(tick(), Frames{"00 00 10 10"});
    EXPECT_EQ(form.ProgressBar1.Position, 100);
    EXPECT_EQ(form.Sequencer.ScopeCaptureStage, 0);
    const int wait = form.Sequencer.ScopeWaitTicks;
    EXPECT_EQ(wait, 34); // 35 ticks, this one included

    const int silent = form.Sequencer.SilentTicks;
    EXPECT_EQ(tick(wait), Frames{});
    EXPECT_EQ(form.Sequencer.SilentTicks, silent); // the wait does not count as silence
    Frames sent;
    int slotTicks = 0;
    while (sent.empty() && slotTicks < 16) { // waiting for the resend slot
        sent = tick();
        ++slotTicks;
    }
    EXPECT_EQ(sent, Frames{"00 00 10 10"}); // no data: started again, with a new wait
    EXPECT_EQ(form.Sequencer.SilentTicks, silent + slotTicks - 1);
    EXPECT_EQ(form.Sequencer.ScopeWaitTicks, wait);

    std::string block(1004, '\0');
    block[0] = 7;
    receive(block);
    EXPECT_EQ(form.Sequencer.ActiveCommand, 0);
    EXPECT_EQ(form.Sequencer.ScopeWaitTicks, 0);
    EXPECT_EQ(form.Scope.ScopeSamples[0], 7);
    EXPECT_EQ(tick(20), Frames{});
}

// The wait after the start frame covers the recording (251 x cycle x 80 us), the block's
// 1006 bytes on the line, the 250 ms end pause and a 200 ms margin, and is never shorter
// than cycle x 10 ticks.
TEST_F(Sequencer, CaptureWaitCoversTheRecordingTheLineAndTheEndPause) {
    const struct {
        const char* cycle;
        std::uint32_t baudRate;
        int ticks; // the whole wait in ticks
    } cases[] = {
        {"1", 57600, 33},                      // 20 + 175 + 250 + 200 ms
        {"3", 57600, 35},                      // 60 + 175 + 450 ms
        {"0", 57600, 32},                      // no recording, still the line and the pause
        {"10", 57600, 100},                    // 10 x 200 ms is longer than 826 ms
        {"100", 57600, 1000}, {"1", 9600, 76}, // 1048 ms on a slow line
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cycle);
        comm.baudRate = c.baudRate;
        form.CycleEdit.Text = c.cycle;
        form.Sequencer.ActiveCommand = 253;
        form.Sequencer.ResendTicks = 0;
        form.Sequencer.ScopeWaitTicks = 0;
        EXPECT_EQ(tick(), Frames{"00 00 10 10"});
        EXPECT_EQ(form.Sequencer.ScopeWaitTicks + 1, c.ticks);
    }
}

TEST_F(Sequencer, SilenceDuringAGroupWriteSkipsToTheNextStage) {
    factoryReady();
    form.Button14Click();
    const Codes codes = runAnswering(allBut(33));
    EXPECT_EQ(codes, (Codes{32, 33, 33, 33, 33, 33, 33, 33, 33, 33, 33, 34, 85, 48, 24, 21, 36}));
    EXPECT_EQ(form.StatusLabel.Caption, "通讯故障");
    EXPECT_EQ(form.Held.Enc_Poles, 4);
    EXPECT_EQ(form.current_scaleEdit.Text, "0.0");
}

// A set-point text that does not convert when its frame is due is a local failure, not a
// line fault: reported once, naming the field, and the command is dropped at once.
TEST_F(Sequencer, FrameThatDoesNotConvertIsReportedOnceAndDropped) {
    form.Pos_SetEdit.Text = "1.5";
    form.Sequencer.RequestedAction = 7;
    try {
        tick();
        ADD_FAILURE() << "no error reported";
    } catch (const form::EConvertError& e) {
        EXPECT_STREQ(e.what(), "'1.5' is not a valid integer value");
        EXPECT_EQ(e.detail().chinese, "输入框：位置给定");
        EXPECT_EQ(e.detail().english, "Field: Pos given");
    }
    EXPECT_EQ(form.Sequencer.ActiveCommand, 0);
    form.Timer2Timer(); // the status poll is not held up
    EXPECT_EQ(form.Sequencer.ActiveCommand, 128);
    EXPECT_EQ(tick(), Frames{"80 00 80"});
    receive(group(0x80, 0));
    EXPECT_TRUE(idle());

    // Within a group write: that frame is not sent, the group goes on at the next tick and
    // nothing waits for the silence limit.
    form.Sequencer.PositionGroupWrite = 1;
    EXPECT_EQ(runAnswering(), (Codes{1, 9, 49, 50, 26, 27, 28, 29}));
    EXPECT_EQ(reported, std::vector<std::string>{"'1.5' is not a valid integer value"});
    EXPECT_NE(form.StatusLabel.Caption, "通讯故障");
    EXPECT_LT(form.Sequencer.SilentTicks, 20);
}

TEST_F(Sequencer, FailureIsReportedAgainOnceTheCommandHasEnded) {
    form.CycleEdit.Text = "";
    form.Sequencer.ActiveCommand = 253; // the capture start needs its wait
    for (int k = 0; k < 150; ++k) {
        tickCollecting();
    }
    EXPECT_EQ(reported, std::vector<std::string>{"'' is not a valid integer value"});
    EXPECT_TRUE(sentHex().empty());             // no capture started without its wait
    EXPECT_EQ(form.Sequencer.ActiveCommand, 0); // dropped at the silence limit

    form.Sequencer.ActiveCommand = 253;
    form.Sequencer.ResendTicks = 0;
    tickCollecting();
    EXPECT_EQ(reported.size(), 2u);
}

TEST_F(Sequencer, StageThatDoesNotConvertIsSkipped) {
    form.KpPEdit.Text = "abc"; // typed after the button's check
    form.Sequencer.PositionGroupWrite = 1;
    EXPECT_EQ(runAnswering(), (Codes{1, 9, 49, 50, 27, 28, 29, 5}));
    EXPECT_EQ(reported, std::vector<std::string>{"'abc' is not a valid integer value"});

    // A failing last stage still ends its group, so the line goes idle again.
    reported.clear();
    form.ILimitEdit.Text = "1 0";
    form.Sequencer.SpeedGroupWrite = 1;
    EXPECT_EQ(runAnswering(), (Codes{10, 64, 65, 66, 6, 35}));
    EXPECT_EQ(reported, std::vector<std::string>{"'1 0' is not a valid integer value"});
    EXPECT_EQ(form.Sequencer.SpeedGroupWrite, 0);
}

TEST_F(Sequencer, OffsetWithoutPolePairsIsSkippedUntilTheyAreKnown) {
    factoryReady();
    form.Held.Enc_Poles = 0;
    form.Button14Click();
    EXPECT_EQ(runAnswering(), (Codes{32, 34, 85, 48, 24, 21, 36}));
    EXPECT_EQ(reported, std::vector<std::string>{"Floating point division by zero"});
    form.Button14Click();
    EXPECT_EQ(runAnswering(), (Codes{32, 33, 34, 85, 48, 24, 21, 36}));
    EXPECT_EQ(form.Held.Enc_Offset, 625);
}

} // namespace
} // namespace pellam::testing
