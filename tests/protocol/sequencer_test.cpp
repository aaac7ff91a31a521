#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <set>

#include "form/errors.h"
#include "form/text_lines.h"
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

// A drive command goes out on the tick after the click; reading all parameters is taken on
// that tick and waits for the resend slot.
TEST_F(Sequencer, ADriveCommandGoesOutOnTheNextTickAReadWaitsForTheResendSlot) {
    form.Sequencer.ResendTicks = 5;
    form.RunSwitchClick();
    EXPECT_EQ(tick(), Frames{"00 00 01 01"});
    receive(bytes("00 00"));
    EXPECT_EQ(form.Sequencer.ActiveCommand, 0);

    form.Sequencer.ResendTicks = 5;
    form.ReadSwitchClick();
    EXPECT_EQ(tick(11), Frames{}); // the request is taken, the frame waits for slot 0
    EXPECT_EQ(form.Sequencer.ActiveCommand, 73);
    EXPECT_EQ(tick(), Frames{"49 00 00 49"});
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

// STOP (like every drive command a person clicks) goes out on the next tick, whatever set-up
// or write is under way; what it went ahead of is abandoned and says so.
TEST_F(Sequencer, ADriveCommandGoesAheadOfEverySetUpAndWrite) {
    factoryReady();
    form.CycleEdit.Text = "1000";
    form.DataEdit.Text = "100";
    form.TimeEdit.Text = "300";
    struct Case {
        const char* what;
        std::function<void()> start;
        int framesBefore; // frames the set-up or write sends (and has answered but the last)
        const char* says; // the status message afterwards
    };
    const Case cases[] = {
        {"capture waiting for its block", [this] { form.Button2Click(); }, 3,
         "采集已放弃：驱动器命令优先"},
        {"capture set-up", [this] { form.Button2Click(); }, 1, "采集已放弃：驱动器命令优先"},
        {"step test", [this] { form.Sequencer.start(protocol::Sequence::StepTest); }, 1,
         "阶跃测试设置已放弃：驱动器命令优先"},
        {"group write", [this] { form.Button6Click(); }, 2,
         "电流环：因驱动器命令而中止；KpIq 已写入；KiIq 未被驱动器确认；"
         "KpIq、转矩给定、KiIq 未发送"},
        {"write-all", [this] { form.WriteSwitchClick(); }, 4, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        form.Sequencer = {};
        services.messages.clear();
        form.ShowStatusMessage({});
        c.start();
        for (int sent = 0, ticks = 0; sent < c.framesBefore && ticks < 100; ++ticks) {
            for (const std::string& frame : tick()) {
                if (++sent < c.framesBefore) {
                    receive(answerTo(bytes(frame))); // the last frame stays unanswered
                }
            }
        }
        form.StopSwitchClick();
        EXPECT_EQ(tick(), Frames{"00 00 00 00"});
        EXPECT_EQ(form.StatusMessageLabel.Caption, c.says);
        receive(bytes("00 00"));
        EXPECT_EQ(tick(40), Frames{}) << "the abandoned work goes on";
        EXPECT_TRUE(idle());
        EXPECT_EQ(form.Sequencer.ScopeWaitTicks, 0);
        EXPECT_EQ(comm.ReadIntervalTimeout(), 100u);
    }
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_TRUE(services.messages[0].starts_with("参数写入未完成！\n因驱动器命令而中止\n"))
        << services.messages[0];
}

// A drive command does not cut into a poll, a read or another request: their replies would
// end any exchange. It goes out on the tick after the reply.
TEST_F(Sequencer, ADriveCommandWaitsForAPendingPollThenGoesOutAtOnce) {
    form.Timer2Timer();
    EXPECT_EQ(tick(3), Frames{"80 00 80"});
    form.StopSwitchClick();
    EXPECT_EQ(tick(), Frames{});
    receive(group(0x80, 0));
    EXPECT_EQ(tick(), Frames{"00 00 00 00"});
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

// At the silence limit write-all stops where it is: the rest of the set is not sent, and its
// notice says what the drive confirmed, what it did not and what was never sent.
TEST_F(Sequencer, WriteAllStopsAtTheSilenceLimitAndSaysHowFarItGot) {
    factoryReady();
    form.EnglishUi = true;
    writeAllPressed();
    const Codes codes = runAnswering(allBut(80));
    EXPECT_EQ(std::count(codes.begin(), codes.end(), 80), 10);
    EXPECT_EQ(codes.back(), 80); // the factory group is never sent
    EXPECT_EQ(form.StatusLabel.Caption, "COM Error");
    EXPECT_EQ(tick(300), Frames{});
    ASSERT_EQ(services.messages.size(), 1u);
    const std::vector<std::string> lines = splitLines(services.messages[0]);
    ASSERT_EQ(lines.size(), 5u) << services.messages[0];
    EXPECT_EQ(lines[0], "Parameters not all saved!");
    EXPECT_EQ(lines[1], "stopped, the drive did not answer");
    EXPECT_TRUE(lines[2].starts_with("Confirmed by the drive: ")) << lines[2];
    for (const char* confirmed : {"KpP", "KpV", "KpIq", "-Offset"}) {
        EXPECT_NE(lines[2].find(confirmed), std::string::npos) << confirmed;
    }
    EXPECT_EQ(lines[3], "Not confirmed by the drive: Pos OK range");
    EXPECT_EQ(lines[4], "Not sent: Encoder lines, Zero offset, Pole pairs, Rated current, "
                        "Overload factor, IqLimit, Encoder type");

    // A later write-all that goes through is reported as saved again.
    services.messages.clear();
    writeAllPressed();
    runAnswering();
    EXPECT_EQ(services.messages, std::vector<std::string>{"Parameter is saved!"});
}

// A status poll that goes unanswered between two groups is no parameter left unconfirmed,
// but 3 s of silence stop write-all all the same.
TEST_F(Sequencer, WriteAllStopsWhenThePollBetweenGroupsIsNeverAnswered) {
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
    EXPECT_TRUE(idle());
    ASSERT_EQ(services.messages.size(), 1u);
    const std::vector<std::string> lines = splitLines(services.messages[0]);
    ASSERT_EQ(lines.size(), 4u) << services.messages[0];
    EXPECT_TRUE(lines[2].starts_with("已被驱动器确认：")) << lines[2];
    EXPECT_TRUE(lines[3].starts_with("未发送：")) << lines[3];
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
    EXPECT_EQ(form.Sequencer.ScopeWaitTicks, wait);
    // The wait after a start sent again counts as silence, from the tick that sent it on.
    EXPECT_EQ(form.Sequencer.SilentTicks, silent + slotTicks);
    tick(3);
    EXPECT_EQ(form.Sequencer.SilentTicks, silent + slotTicks + 3);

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

// A capture whose block never comes (or always comes garbled) ends at the silence limit with
// "COM Error", counted from the end of its first wait, and the line goes back to normal.
TEST_F(Sequencer, ACaptureWhoseBlockNeverComesEndsAtTheSilenceLimit) {
    for (const char* cycle : {"1", "1000"}) {
        SCOPED_TRACE(cycle);
        form.Sequencer = {};
        form.StatusLabel.Caption = "";
        form.CycleEdit.Text = cycle;
        form.Button2Click();
        runAnswering([](const std::string& frame) { return frame[0] != 0; }, 3);
        ASSERT_EQ(form.Sequencer.ActiveCommand, 253);
        const int firstWait = form.Sequencer.ScopeWaitTicks + 1; // the tick that sent it
        int ticks = 1;
        int starts = 1;
        for (; ticks < 100000 && form.StatusLabel.Caption != "通讯故障"; ++ticks) {
            starts += static_cast<int>(tick().size());
        }
        EXPECT_LE(ticks, firstWait + 150 + 16);
        EXPECT_GE(starts, 2); // started again once the first wait was over
        EXPECT_TRUE(idle());
        EXPECT_EQ(form.Sequencer.ScopeWaitTicks, 0);
        EXPECT_EQ(comm.ReadIntervalTimeout(), 100u);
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

// The offset is converted with the pole pairs the group writes with it, so a drive that
// never reported any gets it with the first write.
TEST_F(Sequencer, OffsetGoesWithThePolePairsWrittenWithIt) {
    factoryReady();
    form.Held.Enc_Poles = 0;
    form.Button14Click();
    EXPECT_EQ(runAnswering(), (Codes{32, 33, 34, 85, 48, 24, 21, 36}));
    EXPECT_TRUE(reported.empty());
    EXPECT_EQ(form.Held.Enc_Offset, 625);
}

} // namespace
} // namespace pellam::testing
