// pellam, the command-line program, against the simulated drive at 57600 bit/s: each
// command runs as the program runs it (its command line parsed, its output captured), and
// what it prints, writes and sends is compared with what the window does.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "cli/commands.h"
#include "drive/control_word.h"
#include "drive_fixture.h"
#include "support/temp_dir.h"

namespace pellam::testing {
namespace {

struct Outcome {
    cli::ExitCode code;
    std::string out;
    std::string err;
};

class PellamE2e : public PacedDriveE2e {
protected:
    Outcome pellam(std::vector<std::string> args) {
        for (std::string& arg : args) {
            if (arg == "DEV") {
                arg = drive.devicePath();
            }
        }
        const auto parsed = cli::parseCommandLine(
            args, [](const std::string& path) { return std::filesystem::exists(path); });
        EXPECT_EQ(parsed.error, "");
        std::ostringstream out;
        std::ostringstream err;
        const cli::ExitCode code = cli::runCommand(parsed.invocation, out, err);
        return {code, out.str(), err.str()};
    }

    static std::string fileText(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // The text without its third line (the save time).
    static std::string withoutSaveTime(const std::string& text) {
        std::string out;
        std::istringstream lines(text);
        std::string line;
        for (int n = 1; std::getline(lines, line); ++n) {
            if (n != 3) {
                out += line + "\n";
            }
        }
        return out;
    }

    TempDir dir;
};

TEST_F(PellamE2e, InfoPrintsTheDriveAsTheWindowShowsIt) {
    drive.setAlarmBits(pellam::drive::StatusOvervoltage | pellam::drive::StatusEncoderFault);
    const Outcome text = pellam({"info", "--port", "DEV"});
    ASSERT_EQ(text.code, cli::ExitCode::Success) << text.err;
    EXPECT_NE(text.out.find("Drive version: 2.03\n"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("Control source: PC Control\n"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("  OverV: ALARM\n"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("  Encoder: ALARM\n"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("  OverI: ok\n"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("Bus voltage: "), std::string::npos) << text.out;
    EXPECT_NE(text.out.find(" V DC\n"), std::string::npos) << text.out;

    const Outcome json = pellam({"--json", "info", "--port", "DEV"});
    ASSERT_EQ(json.code, cli::ExitCode::Success) << json.err;
    EXPECT_NE(json.out.find("\"version\":\"2.03\""), std::string::npos) << json.out;
    EXPECT_NE(json.out.find("\"overvoltage\":true"), std::string::npos) << json.out;
    EXPECT_NE(json.out.find("\"overcurrent\":false"), std::string::npos) << json.out;
    EXPECT_EQ(json.out.back(), '\n');
    EXPECT_EQ(json.out.find('\n'), json.out.size() - 1) << "one document on one line";
}

TEST_F(PellamE2e, ReadWritesTheFileTheWindowSaves) {
    drive.setRegister(26, 1234); // KpP: a value other than the drive's start value
    const auto fromPellam = dir.path() / "pellam.par";
    const Outcome run = pellam({"read", "--port", "DEV", "-o", fromPellam.string()});
    ASSERT_EQ(run.code, cli::ExitCode::Success) << run.err;
    EXPECT_EQ(run.out, "") << "messages go to standard error";

    const auto fromWindow = dir.path() / "window.par";
    connect();
    window.Button16Click();
    services.choose(fromWindow.string());
    const std::string expected = fileText(fromWindow);
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(withoutSaveTime(fileText(fromPellam)), withoutSaveTime(expected));
}

TEST_F(PellamE2e, ASilentDriveEndsWithExitThree) {
    drive.setSilent(true);
    const Outcome run = pellam({"read", "--port", "DEV", "-o", (dir.path() / "x.par").string()});
    EXPECT_EQ(run.code, cli::ExitCode::DriveFailed);
    EXPECT_NE(run.err.find("does not answer"), std::string::npos) << run.err;
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "x.par"));
}

TEST_F(PellamE2e, APortThatDoesNotOpenEndsWithExitThreeAndTheReason) {
    const Outcome run = pellam({"info", "--port", (dir.path() / "no-such-tty").string()});
    EXPECT_EQ(run.code, cli::ExitCode::DriveFailed);
    EXPECT_NE(run.err.find("Error opening serial port"), std::string::npos) << run.err;
}

} // namespace
} // namespace pellam::testing
