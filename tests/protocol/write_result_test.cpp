// Every write says how it ended: a group write or a set command leaves a short result in the
// status message, written or naming what the drive did not confirm or what was not sent.
#include <gtest/gtest.h>

#include "protocol/link_fixture.h"

namespace pellam::testing {
namespace {

class WriteResult : public LinkTest {
protected:
    static auto allBut(int code) {
        return [code](const std::string& frame) {
            return static_cast<std::uint8_t>(frame[0]) != code;
        };
    }
    const std::string& shown() const { return form.StatusMessageLabel.Caption; }
};

TEST_F(WriteResult, AGroupWriteSaysWrittenOnceEveryFrameWasAnswered) {
    form.Button6Click();
    runAnswering();
    EXPECT_EQ(shown(), "电流环：已写入");
    form.BitBtn3Click(); // shown again in the other language
    EXPECT_EQ(shown(), "Current loop: written");
    EXPECT_EQ(form.StatusMessageLabel.Hint, shown());
}

TEST_F(WriteResult, AGroupWriteNamesTheParameterTheDriveDidNotConfirm) {
    form.Button11Click();
    runAnswering(allBut(83)); // the drive never answers AI_repairP
    EXPECT_EQ(shown(), "常规参数：偏移校正+ 未被驱动器确认");

    // The last frame of a group counts too, and so does a value that no longer converts.
    form.EnglishUi = true;
    form.Button4Click();
    tick(); // the first stage
    form.KiVEdit.Text = "x";
    runAnswering(allBut(18));
    EXPECT_EQ(shown(), "Speed loop: ILimit not confirmed; KiV invalid, not sent");
}

TEST_F(WriteResult, ASetCommandSaysHowItEnded) {
    form.Speed_SetEdit.Text = "1000";
    form.SpeedSetButtonClick();
    EXPECT_EQ(shown(), ""); // nothing until it has ended
    runAnswering();
    EXPECT_EQ(shown(), "转速给定：已写入");

    form.ControlModeComboBox.ItemIndex = 2;
    form.Button7Click();
    runAnswering(allBut(2));
    EXPECT_EQ(shown(), "控制模式：控制字 未被驱动器确认");

    // A set-point whose text no longer converts when its frame is due is not sent.
    form.Pos_SetEdit.Text = "5";
    form.LocationSetButtonClick();
    form.Pos_SetEdit.Text = "1.5";
    runAnswering();
    EXPECT_EQ(shown(), "位置给定：位置给定 数值无效，未发送");
}

// Run, stop and the polls are no writes: their ends change nothing in the message.
TEST_F(WriteResult, CommandsThatWriteNoParameterSayNothing) {
    form.RunSwitchClick();
    runAnswering(allBut(0));
    form.Timer2Timer();
    runAnswering();
    EXPECT_EQ(shown(), "");
}

// Groups that write-all runs end in its notice, which tells apart what the drive confirmed,
// what it did not, what was never sent, and what was not sent for an invalid value.
TEST_F(WriteResult, WriteAllTellsConfirmedUnconfirmedNotSentAndInvalidApart) {
    form.EncPprEdit.Text = "2500";
    form.Enc_PolesEdit.Text = "4";
    form.Held.Enc_Poles = 4;
    form.EnglishUi = true;
    form.WriteSwitchClick();
    tick();
    form.KdPEdit.Text = "99999";
    runAnswering(allBut(29)); // VLimit is never answered: the silence limit stops write-all
    ASSERT_EQ(services.messages.size(), 1u);
    const std::string& notice = services.messages[0];
    EXPECT_TRUE(notice.starts_with("Parameters not all saved!\n"
                                   "stopped, the drive did not answer\n"
                                   "Confirmed by the drive: Control word, Enable word, "))
        << notice;
    EXPECT_NE(notice.find(", KpP, KfP\n"
                          "Not confirmed by the drive: VLimit\n"
                          "Not sent: Pos given, Control word, Speed ramp Acc, "),
              std::string::npos)
        << notice;
    EXPECT_TRUE(notice.ends_with("\nNot sent (invalid value): KdP")) << notice;
    EXPECT_EQ(shown(), "");
}

// A clicked drive command stops a group write; the port closing stops any write, and then a
// box says how far it got, since the status line speaks of the port.
TEST_F(WriteResult, AStoppedWriteSaysWhatWasWrittenAndWhatWasNot) {
    form.InSwitchClick(); // opened with the port button, so that it can be lost
    runAnswering();
    form.EnglishUi = true;
    form.Button11Click();
    runAnswering(allBut(86), 4); // Pos_Mode answered, AI_dead pending
    form.RunSwitchClick();
    tick();
    EXPECT_EQ(shown(), "General: stopped for a drive command; Pulse input mode written; Zero "
                       "dead not confirmed; +Offset, -Offset, Pos OK range not sent");

    receive(bytes("00 00"));
    form.Speed_SetEdit.Text = "100";
    form.SpeedSetButtonClick();
    tick();
    form.Comm1RequestHangup();
    EXPECT_EQ(
        services.messages,
        std::vector<std::string>{
            "Speed given: interrupted, the device was disconnected; Speed given not confirmed"});
}

} // namespace
} // namespace pellam::testing
