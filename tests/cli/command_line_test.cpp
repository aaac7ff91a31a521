// The command line of pellam: commands, options on either side of the command, values,
// and what is refused before anything touches a port.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "cli/command_line.h"

namespace pellam::cli {
namespace {

// These files can be read; any other name gets its problem, or "File not found.".
const std::map<std::string, std::string> kFiles = {
    {"a.par", ""}, {"b.par", ""}, {"notes.txt", ""}, {"fifo.par", "Not a regular file (a pipe)"}};
std::string problemOf(const std::string& path) {
    const auto found = kFiles.find(path);
    return found != kFiles.end() ? found->second : "File not found.";
}

// Each test that parses a command line goes through here, so parseCommandLine always gets the same
// file check. An empty error means the line was accepted, and the tests read invocation only after
// asserting that.
ParsedCommandLine parse(const std::vector<std::string>& args) {
    return parseCommandLine(args, problemOf);
}

// Options may stand before or after the command name and fill the same invocation: --json comes
// before info and --port after it, and both land in the result.
TEST(CommandLine, UnderstandsEachCommandWithOptionsOnEitherSide) {
    {
        const auto p = parse({"--json", "info", "--port", "/dev/pts/3"});
        ASSERT_EQ(p.error, "");
        EXPECT_EQ(p.invocation.command, Command::Info);
        EXPECT_TRUE(p.invocation.json);
        EXPECT_EQ(p.invocation.port, "/dev/pts/3");
    }
    {
        // -o fills output; the capture case below spells the same option --output.
        const auto p = parse({"--port", "/dev/ttyUSB0", "read", "-o", "backup.par"});
        ASSERT_EQ(p.error, "");
        EXPECT_EQ(p.invocation.command, Command::Read);
        EXPECT_EQ(p.invocation.output, "backup.par");
    }
    {
        // Flags after the file name are still read as options. The one file argument ends up in
        // files, and --dry-run and --verify may follow it in any order.
        const auto p = parse({"write", "a.par", "--dry-run", "--port", "/dev/x", "--verify"});
        ASSERT_EQ(p.error, "");
        EXPECT_EQ(p.invocation.files, std::vector<std::string>{"a.par"});
        EXPECT_TRUE(p.invocation.verify && p.invocation.dryRun);
    }
    {
        // Two files make diff a comparison of files, so no --port is needed. The refusals below
        // show that --port together with two files is refused.
        const auto p = parse({"diff", "a.par", "b.par"});
        ASSERT_EQ(p.error, "");
        EXPECT_EQ(p.invocation.files, (std::vector<std::string>{"a.par", "b.par"}));
    }
    {
        // The output name t.CSV is accepted in capitals, while t.png is refused below with
        // "capture writes FILE.osc or FILE.csv", so the extension check ignores case.
        const auto p = parse({"capture", "--port", "/dev/x", "--ch1", "Iu", "--ch2", "VFDB",
                              "--cycle", "4", "--output", "t.CSV"});
        ASSERT_EQ(p.error, "");
        EXPECT_EQ(p.invocation.channel1, "Iu");
        EXPECT_EQ(p.invocation.channel2, "VFDB");
        EXPECT_EQ(p.invocation.cycle, 4);
    }
    {
        // 129 is accepted here and 128 is refused in RefusesWhatItCannotRun, so 129 ms is exactly
        // the lower bound of --interval.
        const auto p = parse({"watch", "--port", "/dev/x", "--count", "3", "--interval", "129"});
        ASSERT_EQ(p.error, "");
        EXPECT_EQ(p.invocation.count, 3);
        EXPECT_EQ(p.invocation.intervalMs, 129) << "the shortest the line can answer";
    }
    {
        // Without --count and --interval, count stays an empty optional and intervalMs takes the
        // default of 155.
        const auto p = parse({"watch", "--port", "/dev/x"});
        ASSERT_EQ(p.error, "");
        EXPECT_FALSE(p.invocation.count.has_value()) << "until Ctrl-C";
        EXPECT_EQ(p.invocation.intervalMs, 155) << "the window's status poll";
    }
    {
        // "-300" after --speed is taken as the option's value because it is a number. "--count -x"
        // below is instead read as a missing value.
        const auto p = parse({"run", "--port", "/dev/x", "--speed", "-300", "--yes"});
        ASSERT_EQ(p.error, "");
        EXPECT_EQ(p.invocation.command, Command::Run);
        EXPECT_EQ(p.invocation.speed, -300);
        EXPECT_TRUE(p.invocation.yes);
    }
    {
        const auto p = parse({"step", "--port", "/dev/x", "--amplitude", "200", "--period", "10"});
        ASSERT_EQ(p.error, "");
        EXPECT_EQ(p.invocation.amplitude, 200);
        EXPECT_EQ(p.invocation.period, 10);
    }
    {
        // Gains that are not given stay empty optionals, so kiv is unset while kdv 0 is a value
        // that was given. No output is set unless -o or --output appears.
        const auto p = parse({"measure", "--port", "/dev/x", "--kpv", "2000", "--kdv", "0"});
        ASSERT_EQ(p.error, "");
        EXPECT_EQ(p.invocation.command, Command::Measure);
        EXPECT_EQ(p.invocation.kpv, 2000);
        EXPECT_FALSE(p.invocation.kiv.has_value()) << "the drive's";
        EXPECT_EQ(p.invocation.kdv, 0);
        EXPECT_EQ(p.invocation.output, "") << "the trace is written only when asked for";
    }
}

// partial and runningOk are accepted for write, and read refuses --partial below. languageGiven
// records only whether --lang appeared, so english alone does not show whether the user chose a
// language.
TEST(CommandLine, WriteTakesItsPermissionsAndEveryCommandALanguage) {
    const auto write = parse({"write", "--port", "/dev/x", "a.par", "--partial", "--running-ok"});
    ASSERT_EQ(write.error, "");
    EXPECT_TRUE(write.invocation.partial && write.invocation.runningOk);
    EXPECT_FALSE(write.invocation.languageGiven);
    // --lang may come before a command that takes no port.
    const auto chinese = parse({"--lang", "zh", "ports"});
    ASSERT_EQ(chinese.error, "");
    EXPECT_FALSE(chinese.invocation.english);
    EXPECT_TRUE(chinese.invocation.languageGiven);
    EXPECT_TRUE(parse({"info", "--port", "/dev/x", "--lang", "en"}).invocation.english);
}

// Without --lang: Chinese only when the locale's messages are; the first setting that is
// set and not empty decides, as the C library's order has it.
TEST(CommandLine, TheLocaleChoosesTheLanguageWhenNoneIsGiven) {
    // Each row passes LC_ALL, LC_MESSAGES and LANG, with nullptr meaning unset. Trace {"", "",
    // "zh_TW.UTF-8"}: both empty settings are skipped and LANG decides, which gives Chinese. Trace
    // {"C", nullptr, "zh_CN.UTF-8"}: LC_ALL is set and not empty, so "C" decides, which gives
    // English.
    const struct {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        bool english;
    } cases[] = {
        {nullptr, nullptr, nullptr, true},
        {nullptr, nullptr, "zh_CN.UTF-8", false},
        {nullptr, nullptr, "de_DE.UTF-8", true},
        {"", "", "zh_TW.UTF-8", false},
        {"C", nullptr, "zh_CN.UTF-8", true},
        {nullptr, "zh_CN.UTF-8", "en_GB.UTF-8", false},
        {"en_US.UTF-8", "zh_CN.UTF-8", nullptr, true},
    };
    // The message names all three settings, with "-" for unset, so a failing row can be told apart
    // from the others.
    for (const auto& c : cases) {
        EXPECT_EQ(localeIsEnglish(c.lcAll, c.lcMessages, c.lang), c.english)
            << (c.lcAll ? c.lcAll : "-") << " " << (c.lcMessages ? c.lcMessages : "-") << " "
            << (c.lang ? c.lang : "-");
    }
}

// --help and --version are accepted with no command at all. "read --help" is accepted even though
// read otherwise needs --port and -o.
TEST(CommandLine, HelpAndVersionNeedNothingElse) {
    EXPECT_TRUE(parse({"--help"}).invocation.help);
    EXPECT_TRUE(parse({"--version"}).invocation.version);
    const auto p = parse({"read", "--help"}); // no --port, no -o: help still answers
    EXPECT_EQ(p.error, "");
    EXPECT_EQ(p.invocation.command, Command::Read);
    // usageText with a command gives that command's usage, and usageText with no argument covers
    // every command, including capture.
    EXPECT_NE(usageText(Command::Read).find("pellam read --port DEV -o FILE.par"),
              std::string::npos);
    EXPECT_NE(usageText().find("pellam capture"), std::string::npos);
    EXPECT_NE(usageText(Command::Watch).find("129 or more (155: the window's status poll)"),
              std::string::npos)
        << usageText(Command::Watch);
}

// The errors are compared as exact texts, so any change of wording must be made here as well. The
// cases run in order: missing or unknown commands and options, missing values, options a command
// does not take, file checks, argument counts, and then numeric ranges.
TEST(CommandLine, RefusesWhatItCannotRun) {
    const struct {
        std::vector<std::string> args;
        std::string error;
    } cases[] = {
        {{}, "no command given"},
        {{"--json"}, "no command given"},
        {{"erase"}, "unknown command 'erase'"},
        {{"info", "--baud", "9600"}, "unknown option '--baud'"},
        {{"info", "-x"}, "unknown option '-x'"},
        {{"info", "--port"}, "--port needs a value"},
        {{"info", "--port", "--json"}, "--port needs a value"},
        {{"info"}, "info needs --port DEV"},
        {{"read", "--port", "/dev/x"}, "read needs -o FILE"},
        {{"read", "--port", "/dev/x", "-o", "backup.txt"},
         "read writes a parameter file: -o FILE.par"},
        {{"read", "--port", "/dev/x", "-o", "b.par", "--verify"},
         "--verify is not an option of read"},
        {{"ports", "--port", "/dev/x"}, "--port is not an option of ports"},
        {{"ports", "extra"}, "unexpected argument 'extra'"},
        {{"write", "--port", "/dev/x"}, "write needs a parameter file"},
        {{"write", "--port", "/dev/x", "missing.par"}, "missing.par: File not found."},
        {{"write", "--port", "/dev/x", "fifo.par"}, "fifo.par: Not a regular file (a pipe)"},
        {{"write", "--port", "/dev/x", "notes.txt"}, "notes.txt: not a parameter file (.par)"},
        {{"write", "--port", "/dev/x", "a.par", "b.par"}, "unexpected argument 'b.par'"},
        {{"diff", "a.par"},
         "diff compares a file with the drive (--port DEV A.par) or two files (A.par B.par)"},
        {{"diff", "--port", "/dev/x", "a.par", "b.par"},
         "diff compares a file with the drive (--port DEV A.par) or two files (A.par B.par)"},
        {{"diff", "a.par", "gone.par"}, "gone.par: File not found."},
        {{"diff", "--port", "/dev/x"},
         "diff compares a file with the drive (--port DEV A.par) or two files (A.par B.par)"},
        {{"diff", "--last-backup"},
         "diff --last-backup compares the drive with its newest backup: --port DEV, no file"},
        {{"diff", "--port", "/dev/x", "--last-backup", "a.par"},
         "diff --last-backup compares the drive with its newest backup: --port DEV, no file"},
        {{"doctor"}, "doctor needs --port DEV"},
        {{"doctor", "--port", "/dev/x", "a.par"}, "unexpected argument 'a.par'"},
        {{"capture", "--port", "/dev/x", "-o", "t.png"}, "capture writes FILE.osc or FILE.csv"},
        {{"capture", "--port", "/dev/x", "-o", "t.osc", "--cycle", "0"},
         "--cycle 0 is out of range: 1 to 32767"},
        {{"capture", "--port", "/dev/x", "-o", "t.osc", "--cycle", "32768"},
         "--cycle 32768 is out of range: 1 to 32767"},
        {{"watch", "--port", "/dev/x", "--count", "three"},
         "--count needs a whole number, not 'three'"},
        // A negative number is the option's value, and out of range; not a missing value.
        {{"watch", "--port", "/dev/x", "--count", "-1"}, "--count -1 is out of range: 1 or more"},
        {{"watch", "--port", "/dev/x", "--count", "99999999999"},
         "--count 99999999999 is out of range: 1 or more"},
        {{"watch", "--port", "/dev/x", "--count", "-x"}, "--count needs a value"},
        {{"watch", "--port", "/dev/x", "--interval", "5ms"},
         "--interval needs a whole number, not '5ms'"},
        {{"info", "--port", "/dev/x", "--lang", "fr"}, "--lang needs en or zh, not 'fr'"},
        {{"read", "--port", "/dev/x", "-o", "b.par", "--partial"},
         "--partial is not an option of read"},
        {{"watch", "--port", "/dev/x", "--interval", "128"},
         "--interval 128: the drive cannot answer more often than every 129 ms (the status "
         "poll and its reply at 57600 bit/s, the 100 ms pause that ends the reply, one 20 ms "
         "tick)"},
        {{"watch", "--port", "/dev/x", "-o", "w.par"}, "--output is not an option of watch"},
        {{"step", "--port", "/dev/x", "--amplitude", "200"},
         "step needs --amplitude RPM and --period MS"},
        {{"step", "--port", "/dev/x", "--amplitude", "200", "--period", "720"},
         "--period 720 is out of range: 1 to 719"},
        {{"measure", "--port", "/dev/x", "--kpv", "32768"},
         "--kpv 32768 is out of range: 0 to 32767"},
        {{"measure", "--port", "/dev/x", "-o", "t.png"}, "measure writes FILE.osc or FILE.csv"},
        {{"stop", "--port", "/dev/x", "--yes"}, "--yes is not an option of stop"},
        {{"run", "--port", "/dev/x", "--speed", "6000", "--yes"},
         "--speed 6000 is out of range: -5000 to 5000"},
        {{"watch", "--interval", "200"}, "watch needs --port DEV"},
    };
    // The arguments are joined into the failure message because the error text alone does not show
    // which row failed.
    for (const auto& c : cases) {
        std::string joined;
        for (const auto& a : c.args) {
            joined += a + " ";
        }
        EXPECT_EQ(parse(c.args).error, c.error) << joined;
    }
}

} // namespace
} // namespace pellam::cli
