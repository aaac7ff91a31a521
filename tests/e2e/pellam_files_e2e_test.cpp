// pellam and the files it is given, run as the program (a child process): a name that is not
// a regular file, a file too large and a file that may not be read are refused with exit
// status 2 and a message that says which, before anything is read or any port opened; the
// files it writes are reported under the name they were written as, and its CSV is the
// window's.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "cli/command_line.h"
#include "cli/commands.h"
#include "drive_fixture.h"
#include "pellam_child.h"
#include "support/misleading_files.h"
#include "support/temp_dir.h"
#include "support/unprivileged_child.h"

namespace pellam::testing {
namespace {

ChildRun pellam(const std::vector<std::string>& args) {
    return runChild(PELLAM_CLI_EXECUTABLE, args, false);
}

std::string usageError(const std::string& text) {
    return "pellam: " + text + "\nTry 'pellam --help'.\n";
}

TEST(PellamFiles, RefusesANameThatIsNotARegularFileAndAnOversizeFileWithExitTwo) {
    TempDir dir;
    writeBytes(dir.file("good.par"), "Soft version:1.6\r\nDrive version:2.03\r\n");
    makeMisleadingFiles(dir);
    const struct {
        const char* name;
        const char* message;
    } cases[] = {
        {"z.par", "Not a regular file (a device)"},
        {"f.par", "Not a regular file (a pipe)"},
        {"d.par", "Not a regular file (a folder)"},
        {"big.par", "File too large: 104857600 bytes (at most 1048576)"},
        {"none.par", "File not found."}, // and only when there is none
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string bad = dir.file(c.name);
        const std::string expected = usageError(bad + ": " + c.message);
        for (const auto& args : std::vector<std::vector<std::string>>{
                 {"diff", bad, dir.file("good.par")},
                 {"diff", dir.file("good.par"), bad},
                 // refused before the port is touched (there is none)
                 {"write", "--port", dir.file("no-such-tty"), bad},
                 {"diff", "--port", dir.file("no-such-tty"), bad}}) {
            const ChildRun run = pellam(args);
            EXPECT_EQ(run.exitStatus, 2) << args[0];
            EXPECT_EQ(run.err, expected) << args[0];
        }
    }
}

// Root reads any file, so pellam is run as a user the permission bits hold back.
TEST(PellamFiles, AFileThatMayNotBeReadIsReportedAsSuch) {
    TempDir dir;
    openToOthers(dir.path());
    writeBytes(dir.file("good.par"), "Soft version:1.6\r\nDrive version:2.03\r\n");
    writeBytes(dir.file("secret.par"), "Soft version:1.6\r\nDrive version:2.03\r\n");
    ::chmod(dir.file("secret.par").c_str(), 0600);
    const std::string secret = dir.file("secret.par");
    const std::string good = dir.file("good.par");
    const UnprivilegedRun run = runUnprivileged([&] {
        const char* argv[] = {PELLAM_CLI_EXECUTABLE, "diff", good.c_str(), secret.c_str(), nullptr};
        ::execv(argv[0], const_cast<char* const*>(argv));
        return 127;
    });
    ASSERT_NE(run.exitStatus, kCouldNotDropPrivileges) << run.err;
    EXPECT_EQ(run.exitStatus, 2);
    EXPECT_EQ(run.err, usageError(secret + ": File access denied."));
}

std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class PellamWrittenFiles : public PacedDriveE2e {
protected:
    // A command run in this process, for its standard output (the JSON document).
    std::string jsonOf(const std::vector<std::string>& args) {
        const auto parsed = cli::parseCommandLine(args, [](const std::string&) { return ""; });
        EXPECT_EQ(parsed.error, "");
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(cli::runCommand(parsed.invocation, out, err), cli::ExitCode::Success)
            << err.str();
        return out.str();
    }

    TempDir dir;
};

// The save forces the extension in lower case: what is reported is the file written, in the
// text and in the JSON.
TEST_F(PellamWrittenFiles, AreReportedUnderTheNameTheyWereWrittenAs) {
    const ChildRun read = pellam({"read", "--port", drive.devicePath(), "-o", dir.file("J.PAR")});
    ASSERT_EQ(read.exitStatus, 0) << read.err;
    EXPECT_TRUE(std::filesystem::exists(dir.file("J.par")));
    EXPECT_FALSE(std::filesystem::exists(dir.file("J.PAR")));
    EXPECT_THAT(read.err, ::testing::EndsWith(" saved to " + dir.file("J.par") + "\n"));
    EXPECT_THAT(jsonOf({"--json", "read", "--port", drive.devicePath(), "-o", dir.file("K.PAR")}),
                ::testing::HasSubstr("\"file\":\"" + dir.file("K.par") + "\""));

    const std::string json = jsonOf({"--json", "capture", "--port", drive.devicePath(), "--ch1",
                                     "VFDB", "--cycle", "2", "-o", dir.file("T.CSV")});
    EXPECT_THAT(json, ::testing::HasSubstr("\"file\":\"" + dir.file("T.csv") + "\""));
    EXPECT_THAT(json, ::testing::HasSubstr("\"samplePeriodUs\":160"));
    // The window's CSV: channels by place with their units, line feeds, 251 rows.
    const std::string csv = fileText(dir.file("T.csv"));
    EXPECT_THAT(csv, ::testing::StartsWith("time (us),CH1 VFDB (rpm),CH2 PFDB (drive units)\n0,"));
    EXPECT_THAT(csv, ::testing::HasSubstr("\n160,"));
    EXPECT_THAT(csv, ::testing::HasSubstr("\n40000,"));
    EXPECT_EQ(csv.find('\r'), std::string::npos);
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 252);
}

} // namespace
} // namespace pellam::testing
