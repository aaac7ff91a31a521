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

// Groups that write-all runs end in its notice, which tells the two failures apart.
TEST_F(WriteResult, WriteAllTellsUnconfirmedFromNotSent) {
    form.EncPprEdit.Text = "2500";
    form.Enc_PolesEdit.Text = "4";
    form.Held.Enc_Poles = 4;
    form.WriteSwitchClick();
    tick();
    form.KdVEdit.Text = "99999";
    runAnswering(allBut(26));
    EXPECT_EQ(services.messages, std::vector<std::string>{"参数写入未完成！\n"
                                                          "未被驱动器确认：KpP\n"
                                                          "未发送（数值无效）：KdV"});
    EXPECT_EQ(shown(), "");
}

} // namespace
} // namespace pellam::testing
