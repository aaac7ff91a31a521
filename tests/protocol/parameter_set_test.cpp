// Write-all writes only a parameter set the window holds whole: read since the port was
// opened with every group passing its check, or loaded from a parameter file.
#include <gtest/gtest.h>

#include "protocol/link_fixture.h"

namespace pellam::testing {
namespace {

class ParameterSet : public LinkTest {
protected:
    ParameterSet() {
        comm.ClosePort();
        form.InSwitchClick(); // a fresh connection: nothing read yet
        tick();               // the version request
        comm.takeSent();
    }

    // Presses write-all; whether it started.
    bool writeAll() {
        services.messages.clear();
        form.WriteSwitchClick();
        return form.Sequencer.WriteAllStage == 1;
    }

    // A parameter block of two groups, the second with its checksum spoiled when asked.
    static std::string parameterBlock(bool spoilSecond) {
        std::string second = group(192, 1000);
        if (spoilSecond) {
            second[3] = static_cast<char>(second[3] + 1);
        }
        return bytes("49 49") + group(154, 300) + second;
    }

    const std::string notRead = "参数尚未读取，不能写入全部参数。请先读取全部参数或打开参数文件。";
};

TEST_F(ParameterSet, WriteAllIsRefusedUntilAWholeSetArrived) {
    EXPECT_FALSE(writeAll());
    EXPECT_EQ(services.messages, std::vector<std::string>{notRead});
    EXPECT_EQ(tick(20), std::vector<std::string>{"4A 00 00 4A"}); // its resend only

    // A block with a group that failed its check is reported once and counts as not read.
    receive(parameterBlock(true));
    EXPECT_EQ(form.KpPEdit.Text, "300");
    EXPECT_EQ(form.KpVEdit.Text, "0");
    EXPECT_EQ(form.StatusMessageLabel.Caption, "参数读取不完整（1 组校验错误）");
    EXPECT_FALSE(writeAll());

    form.BitBtn3Click();
    EXPECT_EQ(form.StatusMessageLabel.Caption, "Parameter read incomplete (groups failed: 1)");

    receive(parameterBlock(false));
    EXPECT_EQ(form.KpVEdit.Text, "1000");
    EXPECT_TRUE(writeAll());
    EXPECT_TRUE(services.messages.empty());

    // A later incomplete read: the window holds a mix again.
    form.Sequencer.WriteAllStage = 0;
    receive(parameterBlock(true));
    EXPECT_FALSE(writeAll());
}

TEST_F(ParameterSet, AnOpenedParameterFileCountsAsAWholeSet) {
    form.Drive.markParameterSetKnown(); // what opening a parameter file does
    EXPECT_TRUE(writeAll());
}

TEST_F(ParameterSet, ANewConnectionHasToReadAgain) {
    receive(parameterBlock(false));
    form.InSwitchClick();
    form.InSwitchClick();
    EXPECT_FALSE(writeAll());
    EXPECT_EQ(services.messages, std::vector<std::string>{notRead});
}

} // namespace
} // namespace pellam::testing
