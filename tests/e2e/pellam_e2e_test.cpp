// pellam, the command-line program, against the simulated drive at 57600 bit/s: each
// command runs as the program runs it (its command line parsed, its output captured), and
// what it prints, writes and sends is compared with what the window does.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <gmock/gmock.h>

#include "cli/command_line.h"
#include "cli/commands.h"
#include "cli/interrupt.h"
#include "drive/control_word.h"
#include "pellam_child.h"
#include "pellam_fixture.h"
#include "protocol/stage_tables.h"
#include "protocol/write_all_order.h"
#include "support/temp_dir.h"

namespace pellam::testing {
namespace {

TEST_F(PellamE2e, InfoPrintsTheDriveAsTheWindowShowsIt) {
    drive.setAlarmBits(pellam::drive::StatusOvervoltage | pellam::drive::StatusEncoderFault);
    const Outcome text = pellam({"info", "--port", "DEV"});
    ASSERT_EQ(text.code, cli::ExitCode::Success) << text.err;
    EXPECT_NE(text.out.find("Drive version: 2.03\n"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("Control source: PC Control\n"), std::string::npos) << text.out;
    // An alarm that is on is named with its meaning.
    EXPECT_NE(text.out.find("  OverV: ALARM  overvoltage: The DC bus voltage rose above the "
                            "drive's limit.\n"),
              std::string::npos)
        << text.out;
    EXPECT_NE(text.out.find("  Encoder: ALARM  encoder fault: The encoder's signals are "
                            "missing or inconsistent.\n"),
              std::string::npos)
        << text.out;
    EXPECT_NE(text.out.find("  OverI: ok\n"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("Bus voltage: "), std::string::npos) << text.out;
    EXPECT_NE(text.out.find(" V DC\n"), std::string::npos) << text.out;

    const Outcome json = pellam({"--json", "info", "--port", "DEV"});
    ASSERT_EQ(json.code, cli::ExitCode::Success) << json.err;
    EXPECT_NE(json.out.find("\"version\":\"2.03\""), std::string::npos) << json.out;
    EXPECT_NE(json.out.find("\"overvoltage\":true"), std::string::npos) << json.out;
    EXPECT_NE(json.out.find("\"overcurrent\":false"), std::string::npos) << json.out;
    EXPECT_NE(json.out.find("\"activeAlarms\":[{\"key\":\"overvoltage\",\"name\":"
                            "\"overvoltage\",\"meaning\":\"The DC bus voltage rose above the "
                            "drive's limit.\"}"),
              std::string::npos)
        << json.out;
    EXPECT_EQ(json.out.back(), '\n');
    EXPECT_EQ(json.out.find('\n'), json.out.size() - 1) << "one document on one line";

    // watch names them too, in the language asked for.
    const Outcome watched = pellam({"watch", "--port", "DEV", "--count", "1", "--lang", "zh"});
    ASSERT_EQ(watched.code, cli::ExitCode::Success) << watched.err;
    EXPECT_NE(watched.out.find("停止  报警：过压 (过压：直流母线电压超过了驱动器的上限。); "
                               "编码器故障 (编码器故障：编码器信号丢失或不一致。)  母线电压："),
              std::string::npos)
        << watched.out;
}

// diff --last-backup: what changed on the drive since its newest backup, as the window says it
// on connecting; a device without a backup yet has nothing to compare with.
TEST_F(PellamE2e, DiffWithTheLastBackupSaysWhatChangedSinceTheLastVisit) {
    TempDir state;
    const std::string saved = std::getenv("XDG_STATE_HOME") ? std::getenv("XDG_STATE_HOME") : "";
    ::setenv("XDG_STATE_HOME", state.path().c_str(), 1);
    const std::vector<std::string> args{"diff", "--port", "DEV", "--last-backup"};
    const Outcome first = pellam(args);
    EXPECT_EQ(first.code, cli::ExitCode::Success) << first.err;
    EXPECT_NE(first.err.find("no backup of this drive version yet"), std::string::npos)
        << first.err;
    EXPECT_EQ(pellam(args).code, cli::ExitCode::Success) << "unchanged since";

    drive.setRegister(26, 1234); // KpP, changed meanwhile
    const Outcome changed = pellam(args);
    EXPECT_EQ(changed.code, cli::ExitCode::Differences) << changed.err;
    EXPECT_NE(changed.out.find("KpP"), std::string::npos) << changed.out;
    EXPECT_NE(changed.out.find("1234"), std::string::npos) << changed.out;
    const Outcome json = pellam({"--json", "diff", "--port", "DEV", "--last-backup"});
    EXPECT_EQ(json.code, cli::ExitCode::Success) << "the last run backed the change up";
    ::setenv("XDG_STATE_HOME", saved.c_str(), 1);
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

TEST_F(PellamE2e, WriteRestoresABackupWithTheWriteAllFramesAndVerifies) {
    drive.setRegister(26, 1234); // KpP
    const auto saved = backup("saved.par");
    drive.setRegister(26, 777); // changed after the backup
    drive.clearReceivedFrames();

    const Outcome dry = pellam({"write", "--port", "DEV", saved.string(), "--dry-run"});
    ASSERT_EQ(dry.code, cli::ExitCode::Success) << dry.err;
    EXPECT_EQ(dry.out, "KpP (KpP): drive 777, file 1234\n");
    EXPECT_TRUE(groupWriteCodesReceived().empty()) << "a dry run writes nothing";
    EXPECT_EQ(drive.registerValue(26), 777);

    const Outcome run = pellam({"--json", "write", "--port", "DEV", saved.string(), "--verify"});
    ASSERT_EQ(run.code, cli::ExitCode::Success) << run.err;
    EXPECT_THAT(groupWriteCodesReceived(), ::testing::ElementsAreArray(writeAllCodes()));
    EXPECT_EQ(drive.registerValue(26), 1234);
    EXPECT_NE(run.out.find("\"differences\":[{\"key\":\"KpP\",\"caption\":\"KpP\",\"unit\":"
                           "\"\",\"drive\":\"777\",\"file\":\"1234\"}]"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("\"verifyMismatches\":[]"), std::string::npos) << run.out;
}

TEST_F(PellamE2e, WriteRefusesWhatTheWindowRefusesBeforeAnyFrame) {
    const auto saved = backup("saved.par");
    drive.clearReceivedFrames();
    struct Case {
        const char* key;
        const char* value;
        const char* says;
    } cases[] = {
        {"KpP", "12x", "KpP: '12x' is not a valid integer value. (nothing written)"},
        {"Con_word", "x", "saved.par:12: 'x' is not a valid integer value."}, // the file itself
    };
    for (const Case& c : cases) {
        const auto file = dir.path() / "saved.par";
        std::filesystem::copy_file(saved, dir.path() / "good.par",
                                   std::filesystem::copy_options::overwrite_existing);
        setFileValue(file, c.key, c.value);
        const Outcome run = pellam({"write", "--port", "DEV", file.string()});
        EXPECT_EQ(run.code, cli::ExitCode::Usage) << c.key;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
        std::filesystem::copy_file(dir.path() / "good.par", file,
                                   std::filesystem::copy_options::overwrite_existing);
    }
    EXPECT_TRUE(groupWriteCodesReceived().empty());
}

// Ctrl-C and SIGTERM end a write alike: after the frame on the line, naming the parameters
// the drive confirmed and those it did not.
TEST_F(PellamE2e, AStopSignalDuringAWriteStopsAfterTheFrameOnTheLineAndNamesWhatWasWritten) {
    const auto saved = backup("saved.par");
    for (const auto& [signal, code] : {std::pair{SIGINT, cli::ExitCode::Interrupted},
                                       std::pair{SIGTERM, cli::ExitCode::Terminated}}) {
        SCOPED_TRACE(signal);
        drive.clearReceivedFrames();
        std::thread presser([this, signal = signal] {
            // The stop once the position group's sixth frame has arrived.
            for (int i = 0; i < 2000 && groupWriteCodesReceived().size() < 6; ++i) {
                std::this_thread::sleep_for(5ms);
            }
            cli::requestInterrupt(signal);
        });
        const Outcome run = pellam({"write", "--port", "DEV", saved.string()});
        presser.join();
        EXPECT_EQ(run.code, code) << run.err;
        const std::vector<int> sent = groupWriteCodesReceived();
        ASSERT_GE(sent.size(), 6U);
        ASSERT_LT(sent.size(), writeAllCodes().size()) << "the write went on after the stop";
        // The frames sent are the write-all's first ones, and the last of them was answered.
        const std::vector<int> all = writeAllCodes();
        EXPECT_EQ(sent, std::vector<int>(all.begin(),
                                         all.begin() + static_cast<std::ptrdiff_t>(sent.size())));
        const auto rows = lines(run.err);
        EXPECT_THAT(rows,
                    ::testing::Contains("pellam: the write stopped after the frame on the line"));
        // Code 26, the sixth frame, was confirmed; the speed group was never sent.
        EXPECT_THAT(wordsAfter(run.err, "pellam: written and confirmed by the drive: "),
                    ::testing::Contains("KpP"));
        EXPECT_THAT(wordsAfter(run.err, "pellam: not written or not confirmed: "),
                    ::testing::Contains("KpV"));
    }
}

// SIGTERM reaches the same handler as Ctrl-C while a command runs, instead of ending the
// process at once.
TEST(PellamSignals, SigtermIsNotedLikeCtrlCWhileACommandRuns) {
    {
        const cli::InterruptGuard guard;
        std::raise(SIGTERM);
        EXPECT_TRUE(cli::interruptRequested());
        EXPECT_EQ(cli::interruptExitCode(), cli::ExitCode::Terminated);
        std::raise(SIGINT); // the first signal counts
        EXPECT_EQ(cli::interruptSignal(), SIGTERM);
    }
    cli::clearInterrupt();
}

// The drive falls silent during write: pellam stops at the window's silence limit and names
// what the drive acknowledged and what it never took.
TEST_F(PellamE2e, WriteToADriveThatFallsSilentNamesWhatWasWrittenAndWhatWasNot) {
    const auto saved = backup("saved.par");
    drive.clearReceivedFrames();
    std::thread silencer([this] {
        // Silent once the position group's sixth frame (KpP) has arrived.
        for (int i = 0; i < 2000 && groupWriteCodesReceived().size() < 6; ++i) {
            std::this_thread::sleep_for(5ms);
        }
        drive.setSilent(true);
    });
    const Outcome run = pellam({"write", "--port", "DEV", saved.string()});
    silencer.join();
    EXPECT_EQ(run.code, cli::ExitCode::DriveFailed) << run.err;
    EXPECT_NE(run.err.find("written and confirmed by the drive: "), std::string::npos) << run.err;
    const auto notWrittenAt = run.err.find("not written or not confirmed: ");
    ASSERT_NE(notWrittenAt, std::string::npos) << run.err;
    const std::string notWritten = run.err.substr(notWrittenAt);
    for (const char* key : {"KdP", "KpV", "EncPpr"}) {
        EXPECT_NE(notWritten.find(key), std::string::npos) << key << " in " << run.err;
    }
    EXPECT_LT(groupWriteCodesReceived().size(), writeAllCodes().size());
}

TEST_F(PellamE2e, DiffNamesADriveValueChangedSinceTheBackupAndComparesTwoFiles) {
    const auto saved = backup("saved.par");
    const Outcome same = pellam({"diff", "--port", "DEV", saved.string()});
    EXPECT_EQ(same.code, cli::ExitCode::Success) << same.out << same.err;
    EXPECT_EQ(same.out, "");

    drive.setRegister(29, 1500); // VLimit, in the drive's units; the file has 3000 rpm
    const Outcome changed = pellam({"diff", "--port", "DEV", saved.string()});
    EXPECT_EQ(changed.code, cli::ExitCode::Differences) << changed.err;
    EXPECT_THAT(changed.out, ::testing::MatchesRegex(
                                 "VLimit \\(VLimit\\): drive [0-9]+ rpm, .*saved.par 3000 rpm\n"));

    const auto other = dir.path() / "other.par";
    std::filesystem::copy_file(saved, other);
    setFileValue(other, "KdV", "42");
    const Outcome files = pellam({"--json", "diff", saved.string(), other.string()});
    EXPECT_EQ(files.code, cli::ExitCode::Differences) << files.err;
    EXPECT_NE(files.out.find("\"differences\":[{\"key\":\"KdV\",\"caption\":\"KdV\",\"unit\":"
                             "\"\",\"first\":\""),
              std::string::npos)
        << files.out;
    EXPECT_NE(files.out.find("\"second\":\"42\"}]"), std::string::npos) << files.out;
    EXPECT_EQ(pellam({"diff", saved.string(), saved.string()}).code, cli::ExitCode::Success);
}

TEST_F(PellamE2e, CaptureWritesTheWindowsWaveformFileAndACsvOf251Rows) {
    const auto osc = dir.path() / "trace.osc";
    const Outcome saved =
        pellam({"capture", "--port", "DEV", "--ch1", "vfdb", "--ch2", "Iu", "-o", osc.string()});
    ASSERT_EQ(saved.code, cli::ExitCode::Success) << saved.err;
    // Loading it with "装载数据" gives the channels back without an error.
    window.Button9Click();
    services.choose(osc.string());
    EXPECT_TRUE(services.messages.empty());
    EXPECT_EQ(window.CH1ComboBox.Items.at(static_cast<std::size_t>(window.CH1ComboBox.ItemIndex)),
              "VFDB");

    const auto csv = dir.path() / "trace.csv";
    const Outcome table =
        pellam({"capture", "--port", "DEV", "--ch1", "VFDB", "--cycle", "2", "-o", csv.string()});
    ASSERT_EQ(table.code, cli::ExitCode::Success) << table.err;
    std::istringstream lines(fileText(csv));
    std::string line;
    std::vector<std::string> rows;
    while (std::getline(lines, line)) {
        rows.push_back(line);
    }
    ASSERT_EQ(rows.size(), 252U) << "a header and 251 samples";
    EXPECT_EQ(rows[0], "time (us),CH1 VFDB (rpm),CH2 PFDB (drive units)");
    EXPECT_THAT(rows[1], ::testing::StartsWith("0,"));
    EXPECT_THAT(rows[2], ::testing::StartsWith("160,")) << "2 x 80 us";
    EXPECT_THAT(rows[251], ::testing::StartsWith("40000,"));

    EXPECT_EQ(pellam({"capture", "--port", "DEV", "--ch1", "Nope", "-o", csv.string()}).code,
              cli::ExitCode::Usage);
}

TEST_F(PellamE2e, WatchPrintsTheLiveValuesLineByLineAsTextAndAsJson) {
    // A motor turning at 1500 rpm: already the first line shows that speed, not the start of
    // the window's five-reading average (300, 600 ...).
    connect();
    runMotorAt(1500);
    closePort();

    const Outcome text = pellam({"watch", "--port", "DEV", "--count", "3"});
    ASSERT_EQ(text.code, cli::ExitCode::Success) << text.err;
    const auto rows = lines(text.out);
    ASSERT_EQ(rows.size(), 3U) << text.out;
    for (const std::string& row : rows) {
        EXPECT_THAT(row, ::testing::HasSubstr(" s  running  alarms: none  Bus voltage: "));
        std::smatch speed;
        ASSERT_TRUE(std::regex_search(row, speed, std::regex("Speed: (-?[0-9]+) rpm"))) << row;
        EXPECT_NEAR(std::stoi(speed[1]), 1500, 30) << row;
    }

    const Outcome json =
        pellam({"--json", "watch", "--port", "DEV", "--count", "3", "--interval", "200"});
    ASSERT_EQ(json.code, cli::ExitCode::Success) << json.err;
    const auto documents = lines(json.out);
    ASSERT_EQ(documents.size(), 3U) << json.out;
    long due = 0; // the lines keep the interval's rhythm: line k never before k x 200 ms
    for (const std::string& document : documents) {
        EXPECT_THAT(document, ::testing::MatchesRegex("\\{\"timeMs\":[0-9]+,\"status\":\\{"
                                                      "\"statusWord\":\"0x[0-9A-F]{4}\","
                                                      "\"running\":true,.*\\}\\}"));
        EXPECT_GE(std::stol(document.substr(std::string("{\"timeMs\":").size())), due);
        due += 200;
    }
}

TEST_F(PellamE2e, WatchEndsOnCtrlCOnSilenceAndOnAnUnpluggedDeviceWithoutAStaleLine) {
    struct Case {
        const char* name;
        std::function<void()> act;
        cli::ExitCode code;
        const char* says;
    };
    const Case cases[] = {
        {"Ctrl-C", [] { cli::requestInterrupt(); }, cli::ExitCode::Interrupted, ""},
        {"silence", [this] { drive.setSilent(true); }, cli::ExitCode::DriveFailed,
         "the drive does not answer"},
        {"unplugged", [this] { drive.vanish(); }, cli::ExitCode::DriveFailed,
         "the device went away"}, // last: the drive's line is gone afterwards
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        drive.clearReceivedFrames();
        std::size_t framesBeforeTheEnd = 0;
        std::thread actor([&] {
            // The version request, the read of all parameters and eight status polls: the
            // first lines are out (each needs a reply of its own, the first five).
            for (int i = 0; i < 2000 && drive.commandCodes().size() < 10; ++i) {
                std::this_thread::sleep_for(5ms);
            }
            c.act();
            framesBeforeTheEnd = drive.commandCodes().size();
        });
        const Outcome run = pellam({"watch", "--port", "DEV", "--interval", "129"});
        actor.join();
        EXPECT_EQ(run.code, c.code) << run.err;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
        ASSERT_FALSE(run.out.empty());
        EXPECT_EQ(run.out.back(), '\n') << "whole lines only";
        // Every line stands for a status reply of its own: none repeats the last values
        // while the drive says nothing.
        const std::size_t pollsAnswered = framesBeforeTheEnd - 2;
        EXPECT_LE(lines(run.out).size() + 4, pollsAnswered) << run.out;
        drive.setSilent(false);
    }
}

TEST_F(PellamE2e, TheFrameBarIsDrawnOnATerminalAndNeverIntoAPipe) {
    for (const bool terminal : {true, false}) {
        SCOPED_TRACE(terminal ? "terminal" : "pipe");
        const auto file = dir.path() / "backup.par";
        const ChildRun run =
            runChild(PELLAM_CLI_EXECUTABLE,
                     {"read", "--port", drive.devicePath(), "-o", file.string()}, terminal);
        ASSERT_EQ(run.exitStatus, 0) << run.err;
        EXPECT_THAT(run.err, ::testing::HasSubstr("pellam: parameters of drive version 2.03"));
        if (terminal) {
            // Drawn in place, full at the end, then blanked before the message.
            EXPECT_THAT(run.err, ::testing::StartsWith("\r[..........] 0/2 frames"));
            EXPECT_THAT(run.err, ::testing::HasSubstr("\r[##########] 2/2 frames\r" +
                                                      std::string(23, ' ') + "\rpellam: "));
        } else {
            EXPECT_EQ(run.err.find("frames"), std::string::npos) << run.err;
            EXPECT_EQ(run.err.find('\r'), std::string::npos) << run.err;
        }
    }
}

} // namespace
} // namespace pellam::testing
