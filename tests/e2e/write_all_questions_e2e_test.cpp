// Write-all in the window asks before it sends what the person may not expect: the values
// the window shows for keys the parameter file opened last lacked, and set-points to a
// drive that reports it is running. No sends nothing; Yes writes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "drive_fixture.h"
#include "support/temp_dir.h"

namespace pellam::testing {
namespace {

namespace fs = std::filesystem;

class WriteAllQuestionsE2e : public PacedDriveE2e {
protected:
    // Whether any parameter frame reached the drive since its log was cleared.
    bool anythingWritten() const {
        for (const std::uint8_t code : commandsWithoutPolls()) {
            if (code != 0x49 && code != 0x4A) {
                return true;
            }
        }
        return false;
    }

    // The window's own save of the set it shows, cut after its first `keyLines` key lines.
    fs::path savedAndCut(int keyLines) {
        const fs::path path = dir.path() / "half.par";
        window.Button16Click();
        services.choose(path.string());
        std::ifstream in(path, std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(in), {}};
        in.close();
        std::size_t end = 0;
        for (int line = 0; line < 3 + keyLines; ++line) {
            end = text.find("\r\n", end) + 2;
        }
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text.substr(0, end);
        return path;
    }

    TempDir dir;
};

TEST_F(WriteAllQuestionsE2e, AFileThatLacksKeysIsNamedAndWriteAllAsksFirst) {
    connect();
    const fs::path half = savedAndCut(32); // through T_Re: Iq_Set, KpIq and KiIq missing
    window.Button15Click();
    services.choose(half.string());
    EXPECT_EQ(window.StatusMessageLabel.Caption, "参数文件缺少参数（32/35）：Iq_Set KpIq KiIq");
    ASSERT_TRUE(runUntil([&] { return idle(); }));
    drive.clearReceivedFrames();

    window.WriteSwitch.click();
    ASSERT_EQ(services.questions.size(), 1u);
    EXPECT_EQ(services.questions[0],
              "最近打开的参数文件缺少以下参数，将按窗口显示的值写入：Iq_Set，KpIq，KiIq\n\n"
              "仍然写入全部参数？");
    services.answer(false);
    loop.runFor(500ms);
    EXPECT_FALSE(anythingWritten());

    window.WriteSwitch.click();
    services.answer(true);
    EXPECT_EQ(window.Sequencer.WriteAllStage, 1);
    ASSERT_TRUE(runUntil([&] { return idle(); }));
    EXPECT_TRUE(anythingWritten());

    // A whole read: every control shows the drive's value again, nothing to ask.
    readAll();
    ASSERT_TRUE(runUntil([&] { return idle(); }));
    window.WriteSwitch.click();
    EXPECT_EQ(services.questions.size(), 2u);
    EXPECT_EQ(window.Sequencer.WriteAllStage, 1);
}

TEST_F(WriteAllQuestionsE2e, WriteAllOntoARunningDriveNamesTheSetPointsFirst) {
    connect();
    runMotorAt(1500);
    ASSERT_TRUE(runUntil([&] { return idle(); }));
    drive.clearReceivedFrames();
    window.WriteSwitch.click();
    ASSERT_EQ(services.questions.size(), 1u);
    EXPECT_EQ(services.questions[0], "驱动器正在运行。写入全部参数会发送以下设定值：位置给定 0，"
                                     "转速给定 1500 rpm，转矩给定 0 %\n\n仍然写入全部参数？");
    services.answer(false);
    loop.runFor(500ms);
    EXPECT_FALSE(anythingWritten());
    EXPECT_TRUE(drive.running());
}

} // namespace
} // namespace pellam::testing
