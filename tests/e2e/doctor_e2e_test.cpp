// The connection check against the simulated drive over a pseudo-terminal: every branch,
// each made by one of the drive's fault switches or by another holder of the device.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "cli/command_line.h"
#include "cli/commands.h"
#include "simulated_drive.h"
#include "support/temp_dir.h"
#include "transport/device_lock.h"
#include "transport/unique_fd.h"
#include "ui/connection_check.h"

namespace pellam::testing {
namespace {

using ui::CheckOutcome;
using ui::CheckStep;
using ui::LineHeard;

class Doctor : public ::testing::Test {
protected:
    void SetUp() override { drive.start(); }

    ui::ConnectionReport check(const std::string& port) {
        ui::ConnectionCheckOptions options;
        options.lockDirectory = locks.path().string();
        options.ttyClassDir = (locks.path() / "no-tty-class").string();
        return ui::checkConnection(port, options);
    }

    static CheckOutcome outcome(const ui::ConnectionReport& report, CheckStep step) {
        return report.steps.at(static_cast<std::size_t>(step)).outcome;
    }

    // The step that failed, and that every step before it passed and every one after it
    // was skipped.
    static CheckStep failedStep(const ui::ConnectionReport& report) {
        std::optional<CheckStep> failed;
        for (const ui::CheckStepResult& step : report.steps) {
            if (!failed) {
                if (step.outcome == CheckOutcome::Failed) {
                    failed = step.step;
                } else {
                    EXPECT_EQ(step.outcome, CheckOutcome::Passed) << ui::checkStepKey(step.step);
                }
            } else {
                EXPECT_EQ(step.outcome, CheckOutcome::Skipped) << ui::checkStepKey(step.step);
            }
        }
        return failed.value_or(CheckStep::DeviceExists);
    }

    sim::SimulatedDrive drive{{.paced = true}};
    TempDir locks;
};

TEST_F(Doctor, AnAnsweringDrivePassesEveryStepWithItsFigures) {
    const ui::ConnectionReport report = check(drive.devicePath());
    EXPECT_TRUE(report.passed()) << ui::connectionReportText(report, true);
    EXPECT_EQ(report.version, "2.03");
    EXPECT_EQ(report.pollsSent, 20);
    EXPECT_EQ(report.pollsRecognised, 20);
    EXPECT_EQ(report.checksumErrors, 0);
    ASSERT_TRUE(report.medianReplyMs && report.highestReplyMs);
    EXPECT_LE(*report.medianReplyMs, *report.highestReplyMs);
    EXPECT_EQ(report.heard, LineHeard::Replies);
    EXPECT_TRUE(ui::likelyCauses(report.heard).empty());
}

// When nothing answers, what came back tells the causes apart.
TEST_F(Doctor, ASilentLineIsToldApartByWhatCameBack) {
    const struct {
        const char* name;
        std::function<void(sim::SimulatedDrive&)> fault;
        LineHeard heard;
        const char* firstCause;
    } cases[] = {
        {"silent", [](sim::SimulatedDrive& d) { d.setSilent(true); }, LineHeard::Nothing,
         "The drive is off"},
        {"echo", [](sim::SimulatedDrive& d) { d.setEcho(true); }, LineHeard::OwnFrames,
         "A loopback plug, or TX tied to RX"},
        {"garbage",
         [](sim::SimulatedDrive& d) { d.setGarbage(sim::SimulatedDrive::Garbage::replace); },
         LineHeard::Unformed, "The drive's bit rate is not 57600"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        drive.setSilent(false);
        drive.setEcho(false);
        drive.setGarbage(sim::SimulatedDrive::Garbage::off);
        c.fault(drive);
        const ui::ConnectionReport report = check(drive.devicePath());
        EXPECT_EQ(failedStep(report), CheckStep::VersionReply);
        EXPECT_EQ(report.heard, c.heard);
        ASSERT_FALSE(ui::likelyCauses(report.heard).empty());
        EXPECT_STREQ(ui::likelyCauses(report.heard).front()->english, c.firstCause);
        const std::string text = ui::connectionReportText(report, true);
        EXPECT_NE(text.find(ui::lineHeardText(c.heard)->english), std::string::npos) << text;
        EXPECT_NE(text.find(std::string("1. ") + c.firstCause), std::string::npos) << text;
    }
}

TEST_F(Doctor, ChecksumErrorsFailThePolls) {
    drive.setBadChecksums(true);
    const ui::ConnectionReport report = check(drive.devicePath());
    EXPECT_EQ(failedStep(report), CheckStep::StatusPolls);
    EXPECT_EQ(report.pollsRecognised, 20);
    EXPECT_GT(report.checksumErrors, 0);
    EXPECT_EQ(report.heard, LineHeard::Replies);
}

TEST_F(Doctor, AMissingDeviceNamesThePortsThereAre) {
    const ui::ConnectionReport report = check(drive.devicePath() + "-gone");
    EXPECT_EQ(failedStep(report), CheckStep::DeviceExists);
    EXPECT_TRUE(report.portsThere.empty()); // the test's tty class folder has none
    EXPECT_EQ(report.steps.front().found.english, "No serial port was found.");
}

// Another holder is named by program and process id: by the lock file it left, or by the
// lock it holds on the open device.
TEST_F(Doctor, AnotherHolderIsNamedByProgramAndProcess) {
    const pid_t parent = ::getppid(); // a process that runs, and is not this one
    const std::string parentText = "(process " + std::to_string(parent) + ")";
    {
        const std::string lockFile =
            (locks.path() / transport::DeviceLock::lockName(drive.devicePath())).string();
        char content[16];
        std::snprintf(content, sizeof content, "%10d\n", static_cast<int>(parent));
        std::ofstream(lockFile) << content;
        const ui::ConnectionReport report = check(drive.devicePath());
        EXPECT_EQ(failedStep(report), CheckStep::NotHeld);
        const std::string& found = report.steps[2].found.english;
        EXPECT_NE(found.find(parentText), std::string::npos) << found;
        EXPECT_NE(found.find(lockFile), std::string::npos) << found;
        std::filesystem::remove(lockFile);
    }
    {
        transport::UniqueFd other(::open(drive.devicePath().c_str(), O_RDWR | O_NOCTTY));
        ASSERT_EQ(::flock(other.get(), LOCK_EX | LOCK_NB), 0);
        const ui::ConnectionReport report = check(drive.devicePath());
        EXPECT_EQ(failedStep(report), CheckStep::NotHeld);
        // This very process holds it; the check names the others only, and says that a
        // program holds it when it finds none it may name.
        EXPECT_FALSE(report.steps[2].found.english.empty());
    }
    EXPECT_TRUE(check(drive.devicePath()).steps[2].outcome == CheckOutcome::Passed);
}

// pellam doctor: the same check, as text in the language asked for or as JSON with English
// keys; the exit status says whether every step passed.
TEST_F(Doctor, PellamDoctorPrintsTheStepsAndExitsByThem) {
    const auto run = [&](std::vector<std::string> args) {
        args.insert(args.end(), {"--port", drive.devicePath()});
        const auto parsed = cli::parseCommandLine(args, [](const std::string&) { return ""; });
        EXPECT_EQ(parsed.error, "");
        std::ostringstream out;
        std::ostringstream err;
        const cli::ExitCode code = cli::runCommand(parsed.invocation, out, err);
        return std::make_pair(code, out.str());
    };
    const auto [passed, json] = run({"doctor", "--json"});
    EXPECT_EQ(passed, cli::ExitCode::Success);
    EXPECT_NE(json.find("\"passed\":true"), std::string::npos) << json;
    EXPECT_NE(json.find("\"step\":\"versionReply\",\"outcome\":\"passed\""), std::string::npos)
        << json;

    drive.setSilent(true);
    const auto [failed, text] = run({"doctor", "--lang", "zh"});
    EXPECT_EQ(failed, cli::ExitCode::DriveFailed);
    EXPECT_NE(text.find("[失败] 驱动器在 3 秒内回答版本请求"), std::string::npos) << text;
    EXPECT_NE(text.find("[未检查] 20 次状态查询"), std::string::npos) << text;
    EXPECT_NE(text.find("线路上没有收到任何字节。"), std::string::npos) << text;
}

} // namespace
} // namespace pellam::testing
