// Write-all writes only a parameter set the window holds whole: every reply code of the
// parameter table arrived in a group that passed its check since the port was opened, or a
// parameter file was opened.
#include <gtest/gtest.h>

#include "drive/parameter_set_arrival.h"
#include "protocol/link_fixture.h"

namespace pellam::testing {
namespace {

// One good group for every reply code a whole set is made of, in code order, as a drive
// answers the read of all parameters; values the write-all's checks accept.
std::vector<std::string> wholeSetGroups() {
    std::vector<std::string> groups;
    for (const int code : drive::expectedParameterReplyCodes()) {
        const int value = code == 177 || code == 178 ? 1 : code == 162 ? 4 : 0;
        groups.push_back(group(code, value));
    }
    return groups;
}

std::string joined(const std::vector<std::string>& groups, std::size_t from, std::size_t to) {
    std::string block;
    for (std::size_t i = from; i < to; ++i) {
        block += groups[i];
    }
    return block;
}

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
        form.Sequencer.WriteAllStage = 0;
        form.WriteSwitchClick();
        return form.Sequencer.WriteAllStage == 1;
    }

    void receiveWholeSet() { receive(bytes("49 49") + joined(groups, 0, groups.size())); }

    const std::vector<std::string> groups = wholeSetGroups();
    const std::string notRead = "参数尚未读取，不能写入全部参数。请先读取全部参数或打开参数文件。";
};

TEST_F(ParameterSet, AWholeSetIsEveryReplyCodeOfTheTable) {
    EXPECT_EQ(groups.size(), 38u); // 35 file keys (two ramp pairs share a code), 5 without
}

TEST_F(ParameterSet, WriteAllIsRefusedUntilEveryParameterArrivedWithAGoodCheck) {
    EXPECT_FALSE(writeAll());
    EXPECT_EQ(services.messages, std::vector<std::string>{notRead});
    EXPECT_EQ(tick(20), std::vector<std::string>{"4A 00 00 4A"}); // its resend only

    // Every group, one of them failing its check: reported, not read.
    std::string spoilt = groups[20];
    spoilt[3] = static_cast<char>(spoilt[3] + 1);
    receive(bytes("49 49") + joined(groups, 0, 20) + spoilt + joined(groups, 21, groups.size()));
    EXPECT_EQ(form.StatusMessageLabel.Caption, "参数读取不完整（1 组校验错误）");
    EXPECT_FALSE(writeAll());
    form.BitBtn3Click();
    EXPECT_EQ(form.StatusMessageLabel.Caption, "Parameter read incomplete (groups failed: 1)");
    form.BitBtn2Click();

    // The missing group alone completes the set read since the port was opened.
    receive(bytes("49 49") + groups[20]);
    EXPECT_TRUE(writeAll());
    EXPECT_TRUE(services.messages.empty());
}

// Only some groups, each with a good check (a drive that sends part of its set, a reply
// cut short): the window would write its unfilled zeros for the rest.
TEST_F(ParameterSet, APartialBlockWithGoodChecksDoesNotCountAsRead) {
    receive(bytes("49 49") + group(177, 2) + group(178, 3)); // the two gear groups only
    EXPECT_EQ(form.Ele_gear_NumEdit.Text, "2");
    EXPECT_EQ(form.StatusMessageLabel.Caption, "参数读取不完整（缺少 36 个参数）");
    EXPECT_FALSE(writeAll());
    EXPECT_EQ(services.messages, std::vector<std::string>{notRead});
    EXPECT_TRUE(tick(20).empty());
}

// A reply split at a group boundary: its first part passes for a parameter block of fewer
// groups and ends the read; the second part is no block the window knows. Wherever the cut
// falls, the set is not read until the rest has arrived.
TEST_F(ParameterSet, AReplySplitAtAGroupBoundaryLeavesTheSetUnread) {
    // The split reply reports external control (Enb_word, its first group): kept as the
    // drive's report it would show in the report's words.
    std::vector<std::string> split = groups;
    split[0] = group(129, 0x20);
    for (const std::size_t cut : {std::size_t{1}, std::size_t{19}, groups.size() - 1}) {
        SCOPED_TRACE(cut);
        form.InSwitchClick();
        form.InSwitchClick(); // a new connection each time
        form.Sequencer.ActiveCommand = 73;
        const auto reportedBefore = form.Drive.Reported;
        receive(bytes("49 49") + joined(split, 0, cut));
        receive(joined(split, cut, split.size()));
        EXPECT_EQ(form.Sequencer.ActiveCommand, 0);
        EXPECT_FALSE(form.Drive.ParameterSetKnown);
        EXPECT_FALSE(writeAll());
        EXPECT_EQ(form.Drive.Reported, reportedBefore) << "a part kept as the drive's report";

        receiveWholeSet();
        EXPECT_TRUE(writeAll());
        EXPECT_EQ(form.Drive.Reported.at("Enb_word"), "0");
    }
}

TEST_F(ParameterSet, AnOpenedParameterFileCountsAsAWholeSet) {
    form.Drive.markParameterSetKnown(); // what opening a parameter file does
    EXPECT_TRUE(writeAll());
}

TEST_F(ParameterSet, ANewConnectionHasToReadAgain) {
    receiveWholeSet();
    EXPECT_TRUE(writeAll());
    form.InSwitchClick();
    form.InSwitchClick();
    EXPECT_FALSE(writeAll());
    EXPECT_EQ(services.messages, std::vector<std::string>{notRead});
}

} // namespace
} // namespace pellam::testing
