// pellam says only what is true: a set is saved, compared or verified only when the drive
// sent it whole with good checksums; a file that lacks keys and a running drive are written
// only when asked for; a write that stops says what the drive confirmed. Each against the
// simulated drive with its fault switches (a checksum bit flipped in a named group, all
// checksums bad, silence) and the window's messages in the language asked for.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <gmock/gmock.h>

#include "drive/control_word.h"
#include "files/parameter_backup.h"
#include "pellam_fixture.h"
#include "protocol/write_all_order.h"

namespace pellam::testing {
namespace {

namespace fs = std::filesystem;
using ::testing::Contains;
using ::testing::HasSubstr;

constexpr std::uint8_t kKpPReply = 154; // KpP's group in the parameter block

class PellamTruthE2e : public PellamE2e {
protected:
    // Every file under the backup folder.
    static std::vector<fs::path> backupFiles() {
        const fs::path folder =
            files::backupFolder(std::getenv("XDG_STATE_HOME"), std::getenv("HOME"));
        std::vector<fs::path> found;
        std::error_code error;
        for (auto it = fs::recursive_directory_iterator(folder, error);
             it != fs::recursive_directory_iterator(); it.increment(error)) {
            if (it->is_regular_file()) {
                found.push_back(it->path());
            }
        }
        return found;
    }

    // Runs `act` on a thread of its own once the drive has received the write-all's first
    // frame: everything after that (the read-back of a verify) meets what it switched on.
    std::thread onFirstWriteFrame(std::function<void()> act) {
        return std::thread([this, act = std::move(act)] {
            for (int i = 0; i < 4000 && groupWriteCodesReceived().empty(); ++i) {
                std::this_thread::sleep_for(1ms);
            }
            act();
        });
    }

    // The first `keyLines` key lines of a file, its three header lines before them.
    fs::path truncated(const fs::path& whole, int keyLines) {
        const fs::path half = dir.path() / "half.par";
        std::ofstream out(half, std::ios::binary);
        const std::string text = fileText(whole);
        std::size_t end = 0;
        for (int line = 0; line < 3 + keyLines; ++line) {
            end = text.find("\r\n", end) + 2;
        }
        out << text.substr(0, end);
        return half;
    }
};

// A group that fails its check twice, or a drive whose checksums are all bad: nothing is
// saved, compared or shown, and the command names what did not come.
TEST_F(PellamTruthE2e, ReadDiffAndInfoUseOnlyASetReadWhole) {
    drive.setRegister(26, 1234); // KpP
    const auto saved = backup("saved.par");
    const std::size_t backupsBefore = backupFiles().size();
    const struct {
        const char* fault;
        std::function<void()> on;
        const char* names;
    } cases[] = {
        {"KpP flipped", [this] { drive.setFlippedGroup(kKpPReply); }, ": KpP"},
        {"all bad", [this] { drive.setBadChecksums(true); }, ": version, "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        c.on();
        const auto out = dir.path() / "broken.par";
        const Outcome read = pellam({"read", "--port", "DEV", "-o", out.string()});
        EXPECT_EQ(read.code, cli::ExitCode::DriveFailed) << read.err;
        EXPECT_THAT(read.err, HasSubstr("did not come whole in two reads; failed their check or "
                                        "did not come"));
        EXPECT_THAT(read.err, HasSubstr(c.names));
        EXPECT_FALSE(fs::exists(out));
        EXPECT_EQ(backupFiles().size(), backupsBefore) << "no backup of a broken set";

        const Outcome diff = pellam({"diff", "--port", "DEV", saved.string()});
        EXPECT_EQ(diff.code, cli::ExitCode::DriveFailed) << diff.out << diff.err;
        EXPECT_EQ(diff.out, "") << "no drive 0";
        const Outcome info = pellam({"info", "--port", "DEV"});
        EXPECT_EQ(info.code, cli::ExitCode::DriveFailed) << info.out << info.err;
        EXPECT_EQ(info.out, "");
        drive.setFlippedGroup(0);
        drive.setBadChecksums(false);
    }

    // A group spoilt once only comes good in the second read: the set is whole, and saved.
    drive.setFlippedGroup(kKpPReply, 1);
    const auto out = dir.path() / "retried.par";
    const Outcome retried = pellam({"read", "--port", "DEV", "-o", out.string()});
    ASSERT_EQ(retried.code, cli::ExitCode::Success) << retried.err;
    EXPECT_THAT(fileText(out), HasSubstr("KpP          =1234\r\n"));
}

// The read-back of a verify meets a flipped KpP, or checksums that all went bad: the verify
// fails and names what it could not read back, instead of comparing the set with itself.
TEST_F(PellamTruthE2e, AVerifyFailsWhenTheReadBackDoesNotComeWhole) {
    const auto saved = backup("saved.par");
    setFileValue(saved, "KpP", "321");
    const struct {
        const char* fault;
        std::function<void()> on;
        const char* unread;
    } cases[] = {
        {"KpP flipped", [this] { drive.setFlippedGroup(kKpPReply); }, "[\"KpP\"]"},
        {"all bad", [this] { drive.setBadChecksums(true); }, "[\"EncPpr\",\"Enc_Offset\","},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        drive.clearReceivedFrames();
        std::thread fault = onFirstWriteFrame(c.on);
        const Outcome text = pellam({"write", "--port", "DEV", saved.string(), "--verify"});
        fault.join();
        EXPECT_EQ(text.code, cli::ExitCode::Differences) << text.err;
        EXPECT_THAT(lines(text.err), Contains("pellam: verify FAILED"));
        EXPECT_THAT(wordsAfter(text.err, "pellam: not read back (failed their check or did not "
                                         "come, in two reads): "),
                    Contains("KpP"));
        drive.setFlippedGroup(0);
        drive.setBadChecksums(false);

        drive.clearReceivedFrames();
        std::thread again = onFirstWriteFrame(c.on);
        const Outcome json =
            pellam({"--json", "write", "--port", "DEV", saved.string(), "--verify"});
        again.join();
        EXPECT_EQ(json.code, cli::ExitCode::Differences) << json.err;
        EXPECT_THAT(json.out, HasSubstr(std::string("\"verifyUnread\":") + c.unread));
        EXPECT_THAT(json.out, HasSubstr("\"verified\":false"));
        drive.setFlippedGroup(0);
        drive.setBadChecksums(false);
    }
    EXPECT_EQ(drive.registerValue(26), 321) << "the write itself went through";
}

// The write converts "0x10" as 16, and the verify compares what the drive shows with what
// the file's text becomes on the drive.
TEST_F(PellamTruthE2e, AVerifyComparesValuesAsTheWriteConvertsThem) {
    const auto saved = backup("saved.par");
    setFileValue(saved, "KpP", "0x10");
    setFileValue(saved, "VLimit", "1234"); // held as 6739, shown back as 1233
    const Outcome run = pellam({"write", "--port", "DEV", saved.string(), "--verify"});
    EXPECT_EQ(run.code, cli::ExitCode::Success) << run.out << run.err;
    EXPECT_THAT(lines(run.err), Contains("pellam: verify passed"));
    EXPECT_EQ(drive.registerValue(26), 16);
}

// Half a backup: write says how many keys it holds and refuses it without --partial; diff
// shows each missing key as missing; --partial writes it, the drive's own values going out
// for the missing keys.
TEST_F(PellamTruthE2e, AFileThatLacksKeysIsNamedAndWrittenOnlyWithPartial) {
    const auto whole = backup("whole.par");
    const fs::path half = truncated(whole, 20); // EncPpr ... Ele_gear_Den; KpP on missing
    drive.setRegister(64, 1001);                // KpV, KiV, KiIq changed since the backup
    drive.setRegister(65, 51);
    drive.setRegister(23, 77);
    drive.clearReceivedFrames();

    const Outcome refused = pellam({"write", "--port", "DEV", half.string()});
    EXPECT_EQ(refused.code, cli::ExitCode::Usage) << refused.err;
    EXPECT_THAT(wordsAfter(refused.err, "pellam: " + half.string() +
                                            " holds 20 of the 35 parameters; missing: "),
                ::testing::ElementsAreArray({"KpP", "KdP", "KfP", "VLimit", "Speed_Set", "SpdAcc",
                                             "SpdDec", "KpV", "KiV", "KdV", "ILimit", "T_Re",
                                             "Iq_Set", "KpIq", "KiIq"}));
    EXPECT_THAT(refused.err, HasSubstr("nothing written: the file lacks parameters"));
    EXPECT_TRUE(groupWriteCodesReceived().empty());

    const Outcome diff = pellam({"diff", "--port", "DEV", half.string()});
    EXPECT_EQ(diff.code, cli::ExitCode::Differences);
    EXPECT_THAT(lines(diff.out),
                Contains("KpV (KpV): drive 1001, " + half.string() + " (missing)"));
    EXPECT_THAT(diff.out, ::testing::Not(HasSubstr(half.string() + " 0\n")));
    const Outcome files = pellam({"--json", "diff", whole.string(), half.string()});
    EXPECT_THAT(files.out, HasSubstr("\"key\":\"KiIq\",\"caption\":\"KiIq\",\"unit\":\"\","
                                     "\"first\":\"100\",\"second\":null}"));

    const Outcome partial =
        pellam({"--json", "write", "--port", "DEV", half.string(), "--partial", "--verify"});
    EXPECT_EQ(partial.code, cli::ExitCode::Success) << partial.err;
    EXPECT_THAT(partial.out, HasSubstr("\"keysInFile\":20,\"missingKeys\":[\"KpP\","));
    EXPECT_EQ(groupWriteCodesReceived(), writeAllCodes());
    EXPECT_EQ(drive.registerValue(64), 1001) << "the drive's own KpV went out again";
    EXPECT_EQ(drive.registerValue(23), 77);
}

// A running drive: write-all would send the file's set-points to a turning motor. Refused
// without --running-ok, with the set-points named; with it, written and said so.
TEST_F(PellamTruthE2e, AWriteOntoARunningDriveNeedsRunningOk) {
    const auto saved = backup("saved.par");
    connect();
    runMotorAt(1500);
    closePort();
    drive.clearReceivedFrames();

    const Outcome refused = pellam({"write", "--port", "DEV", saved.string()});
    EXPECT_EQ(refused.code, cli::ExitCode::Usage) << refused.err;
    EXPECT_THAT(refused.err,
                HasSubstr("nothing written: the drive is running, and write-all sends the "
                          "set-points Pos_Set 0, Speed_Set 0 rpm, Iq_Set 0 % (--running-ok"));
    EXPECT_TRUE(groupWriteCodesReceived().empty());
    EXPECT_TRUE(drive.running());

    const Outcome written = pellam({"write", "--port", "DEV", saved.string(), "--running-ok"});
    EXPECT_EQ(written.code, cli::ExitCode::Success) << written.err;
    EXPECT_THAT(written.err, HasSubstr("pellam: the drive is running; write-all sends the "
                                       "set-points Pos_Set 0, Speed_Set 0 rpm, Iq_Set 0 %"));
    EXPECT_EQ(groupWriteCodesReceived(), writeAllCodes());
}

// A drive that falls silent during the write: exit 3, and what the drive confirmed and what
// not, as text and in the document.
TEST_F(PellamTruthE2e, AWriteStoppedBySilenceSaysWhatTheDriveConfirmed) {
    const auto saved = backup("saved.par");
    for (const bool json : {false, true}) {
        SCOPED_TRACE(json ? "json" : "text");
        drive.clearReceivedFrames();
        std::thread silencer([this] {
            for (int i = 0; i < 4000 && groupWriteCodesReceived().size() < 6; ++i) {
                std::this_thread::sleep_for(1ms);
            }
            drive.setSilent(true);
        });
        std::vector<std::string> args{"write", "--port", "DEV", saved.string()};
        if (json) {
            args.insert(args.begin(), "--json");
        }
        const Outcome run = pellam(args);
        silencer.join();
        drive.setSilent(false);
        EXPECT_EQ(run.code, cli::ExitCode::DriveFailed) << run.err;
        EXPECT_THAT(run.err, HasSubstr(": the drive does not answer\n"));
        // The position group's first frames were confirmed; the speed group never went out.
        EXPECT_THAT(wordsAfter(run.err, "pellam: written and confirmed by the drive: "),
                    ::testing::AllOf(Contains("Ele_gear_Num"), ::testing::Not(Contains("KpV"))));
        EXPECT_THAT(wordsAfter(run.err, "pellam: not written or not confirmed: "),
                    ::testing::AllOf(Contains("KpV"), ::testing::Not(Contains("Ele_gear_Num"))));
        if (json) {
            EXPECT_THAT(run.out, HasSubstr("\"written\":false,\"stopped\":\"driveFailed\","
                                           "\"confirmed\":[\""));
            EXPECT_THAT(run.out, HasSubstr("\"notConfirmed\":[\""));
        }
    }
}

// The window's own texts follow --lang: a value out of range is refused in English by
// default (the tests run without a Chinese locale) and in Chinese with --lang zh.
TEST_F(PellamTruthE2e, TheWindowsMessagesFollowTheLanguage) {
    const auto saved = backup("saved.par");
    setFileValue(saved, "KpP", "40000");
    drive.clearReceivedFrames();
    const Outcome english = pellam({"write", "--port", "DEV", saved.string()});
    EXPECT_EQ(english.code, cli::ExitCode::Usage) << english.err;
    EXPECT_THAT(english.err, HasSubstr("Value out of range:"));
    EXPECT_THAT(english.err, HasSubstr(" (nothing written)"));
    const Outcome chinese = pellam({"--lang", "zh", "write", "--port", "DEV", saved.string()});
    EXPECT_EQ(chinese.code, cli::ExitCode::Usage) << chinese.err;
    EXPECT_THAT(chinese.err, HasSubstr("参数超出范围："));
    EXPECT_THAT(chinese.err, HasSubstr("（未写入）"));
    EXPECT_TRUE(groupWriteCodesReceived().empty());
}

// Reading an unchanged drive again and again keeps its one backup (and so the first one).
TEST_F(PellamTruthE2e, RepeatedCommandsOnAnUnchangedDriveAddNoBackups) {
    const TempDir state; // a state folder of this test's own: no backups of earlier tests
    const std::string before = std::getenv("XDG_STATE_HOME");
    ::setenv("XDG_STATE_HOME", state.path().c_str(), 1);
    for (int run = 0; run < 3; ++run) {
        ASSERT_EQ(pellam({"info", "--port", "DEV"}).code, cli::ExitCode::Success);
    }
    EXPECT_EQ(backupFiles().size(), 1u);
    drive.setRegister(26, 4321); // KpP changed: a backup of its own
    ASSERT_EQ(pellam({"info", "--port", "DEV"}).code, cli::ExitCode::Success);
    EXPECT_EQ(backupFiles().size(), 2u);
    ::setenv("XDG_STATE_HOME", before.c_str(), 1);
}

} // namespace
} // namespace pellam::testing
