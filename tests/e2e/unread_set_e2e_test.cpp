// Write-all on the simulated drive when the parameter read after connecting did not come
// back whole: with bad checksums, or split in two parts, the window refuses to write the
// zeros of its unfilled edits, says so, and writes once a whole read has arrived.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "drive_fixture.h"

namespace pellam::testing {
namespace {

using UnreadSetE2e = PacedDriveE2e;

const std::string kNotRead = "参数尚未读取，不能写入全部参数。请先读取全部参数或打开参数文件。";

// No parameter write reached the drive: nothing but reads and polls.
::testing::AssertionResult nothingWritten(const std::vector<std::uint8_t>& codes) {
    for (std::uint8_t code : codes) {
        if (code != 0x49 && code != 0x4A && code != 0x80) {
            return ::testing::AssertionFailure() << "frame " << int(code) << " reached the drive";
        }
    }
    return ::testing::AssertionSuccess();
}

TEST_F(UnreadSetE2e, BadChecksumsLeaveTheSetUnreadUntilAWholeReadArrives) {
    drive.setBadChecksums(true);
    connect();
    EXPECT_TRUE(window.StatusMessageLabel.Caption.starts_with("参数读取不完整（"))
        << window.StatusMessageLabel.Caption;
    EXPECT_EQ(window.KpVEdit.Text, "0"); // unfilled
    window.WriteSwitch.click();
    EXPECT_EQ(services.messages, std::vector<std::string>{kNotRead});
    loop.runFor(1s);
    EXPECT_TRUE(nothingWritten(drive.commandCodes()));

    drive.setBadChecksums(false);
    readAll();
    EXPECT_EQ(window.KpVEdit.Text, "1000");
    window.WriteSwitch.click();
    EXPECT_EQ(window.Sequencer.WriteAllStage, 1);
    EXPECT_EQ(services.messages.size(), 1u);
}

TEST_F(UnreadSetE2e, SplitRepliesLeaveTheSetUnread) {
    drive.setSplitReplies(true);
    openPort();
    loop.runFor(2s); // the version and the read-all come in halves, neither recognised
    EXPECT_EQ(parameterBlocks(), 0u);
    window.WriteSwitch.click();
    EXPECT_EQ(services.messages, std::vector<std::string>{kNotRead});
    loop.runFor(1s);
    EXPECT_TRUE(nothingWritten(drive.commandCodes()));

    drive.setSplitReplies(false);
    ASSERT_TRUE(runUntil([&] { return window.Drive.ParameterSetKnown; }))
        << "the resent request was not answered whole";
    window.WriteSwitch.click();
    EXPECT_EQ(window.Sequencer.WriteAllStage, 1);
    EXPECT_TRUE(loop.errors.empty()) << loop.errors.front();
}

} // namespace
} // namespace pellam::testing
