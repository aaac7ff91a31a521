/*
 * Parses the pellam command line into an Invocation, driven by two tables: kCommands says which
 * option bits and how many files each command takes, and kOptions maps each option and alias to
 * its bit and says whether it takes a value. parseCommandLine walks the arguments once, applying
 * flags and values as it meets them and remembering each option given. Only after the whole walk
 * does it check those options against the command's mask and its further needs, which is why
 * options may come before or after the command. The first error, as text in ParsedCommandLine,
 * ends the parse. usageText builds the help from the same command table.
 */
#include "cli/command_line.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <limits>
#include <string>

#include "pellam/version.h"
#include "transport/line_timing.h"

namespace pellam::cli {
namespace {

// Which options a command takes, as bits.
enum OptionBit : unsigned {
    // Options that share a bit, such as --kpv, --kiv and --kdv, are allowed or refused together
    // for a command.
    kPort = 1U << 0,
    kOutput = 1U << 1,
    kVerify = 1U << 2,
    kDryRun = 1U << 3,
    kChannels = 1U << 4, // --ch1, --ch2
    kCycle = 1U << 5,
    kCount = 1U << 6,
    kInterval = 1U << 7,
    kJson = 1U << 8,
    kPartial = 1U << 9,
    kRunningOk = 1U << 10,
    kLang = 1U << 11, // every command
    kYes = 1U << 12,
    kSpeed = 1U << 13,
    kStep = 1U << 14,  // --amplitude, --period
    kGains = 1U << 15, // --kpv, --kiv, --kdv
    // Only diff has this bit; checkRequirements then demands a port and no file.
    kLastBackup = 1U << 16,
};

// One row per command: parseCommandLine finds it by name, checks given options against `options`
// and free arguments against minFiles to maxFiles, and usageText prints synopsis, summary and
// details.
struct CommandSpec {
    Command command;
    const char* name;
    const char* synopsis;
    const char* summary;
    const char* details; // one line per option or file, already indented
    // Mask of OptionBit values; kLang is added to every mask when the options are checked, so no
    // row needs it.
    unsigned options;
    // Bounds on the free arguments after the command: write takes exactly one, diff 0 to 2 with
    // its port-or-second-file rule checked separately, the rest none.
    std::size_t minFiles;
    std::size_t maxFiles;
};

// clang-format off
constexpr CommandSpec kCommands[] = {
    {Command::Ports, "ports", "pellam ports [--json]",
     "List the serial ports: device, and for USB adapters the /dev/serial/by-id link, vendor,\n"
     "product and serial number.",
     "", kJson, 0, 0},
    {Command::Info, "info", "pellam info --port DEV [--json]",
     "Connect as the window does and print the drive version, control mode and source, the\n"
     "status word (running, the six alarms) and the live values with their units.",
     "  --port DEV     the serial device of the drive\n", kPort | kJson, 0, 0},
    {Command::Read, "read", "pellam read --port DEV -o FILE.par [--json]",
     "Read all parameters and write them to a parameter file, as the window's save does.",
     "  --port DEV     the serial device of the drive\n"
     "  -o FILE.par    the parameter file to write (replaced safely when it exists)\n",
     kPort | kOutput | kJson, 0, 0},
    {Command::Write, "write",
     "pellam write --port DEV FILE.par [--verify] [--dry-run] [--partial] [--running-ok] [--json]",
     "Open a parameter file as the window's open does, print what differs from the drive, then\n"
     "write all parameters with the window's write-all.",
     "  --port DEV     the serial device of the drive\n"
     "  FILE.par       the parameter file to write to the drive\n"
     "  --verify       read everything back afterwards and compare (exit 1 on a difference or\n"
     "                 on a parameter that could not be read back)\n"
     "  --dry-run      stop after printing the differences; nothing is written\n"
     "  --partial      write a file that lacks parameters (the drive's own values go out for\n"
     "                 those); without it such a file is refused\n"
     "  --running-ok   write while the drive reports it is running (write-all sends the\n"
     "                 file's position, speed and torque set-points); without it refused\n",
     kPort | kVerify | kDryRun | kPartial | kRunningOk | kJson, 1, 1},
    {Command::Diff, "diff", "pellam diff [--port DEV] A.par [B.par] | --port DEV --last-backup [--json]",
     "Print the differences between the drive and a parameter file, or between two files, by\n"
     "key with captions and units (exit 1 when there are any).",
     "  --port DEV     compare A.par with the drive on DEV\n"
     "  A.par B.par    compare two files (no --port)\n"
     "  --last-backup  compare the drive on DEV with its newest backup (what changed since the\n"
     "                 last visit); no file\n",
     kPort | kJson | kLastBackup, 0, 2},
    {Command::Capture, "capture",
     "pellam capture --port DEV [--ch1 NAME] [--ch2 NAME] [--cycle N] -o FILE.osc|FILE.csv",
     "Run an oscilloscope capture as the window does and write the waveform file or CSV.",
     "  --port DEV     the serial device of the drive\n"
     "  --ch1 NAME     channel 1: Iu Iv IqREF IqFDB PREF PFDB VREF VFDB Analog (PREF)\n"
     "  --ch2 NAME     channel 2: Iu Iv IqREF IqFDB PREF PFDB VREF VFDB ActPos (PFDB)\n"
     "  --cycle N      the sampling cycle count, 1 to 32767 (1)\n"
     "  -o FILE        FILE.osc: the window's waveform file; FILE.csv: 251 rows, time in us\n",
     kPort | kOutput | kChannels | kCycle | kJson, 0, 0},
    {Command::Watch, "watch", "pellam watch --port DEV [--count N] [--interval MS] [--json]",
     "Print the live values (the status word, the six alarms, the values with their units) line\n"
     "by line, each line from a status reply newer than the line before, until Ctrl-C (exit\n"
     "status 130) or N lines (exit status 0). A drive that stops answering ends it with exit\n"
     "status 3.",
     "  --port DEV     the serial device of the drive\n"
     "  --count N      stop after N lines\n"
     "  --interval MS  time between two lines, 129 or more (155: the window's status poll)\n",
     kPort | kCount | kInterval | kJson, 0, 0},
    {Command::Run, "run", "pellam run --port DEV [--speed RPM] --yes",
     "Start the motor for tuning: PC control, digital speed mode (4), the speed set-point when\n"
     "given, then RUN. The motor turns: --yes says so.",
     "  --port DEV     the serial device of the drive\n"
     "  --speed RPM    the speed set-point, -5000 to 5000 (the drive's when not given)\n"
     "  --yes          start the motor\n",
     kPort | kSpeed | kYes | kJson, 0, 0},
    {Command::Stop, "stop", "pellam stop --port DEV",
     "Stop the motor (STOP).",
     "  --port DEV     the serial device of the drive\n", kPort | kJson, 0, 0},
    {Command::Step, "step", "pellam step --port DEV --amplitude RPM --period MS",
     "Set up the drive's step test: the set-point alternates between +RPM and -RPM every MS\n"
     "milliseconds while the drive runs.",
     "  --port DEV       the serial device of the drive\n"
     "  --amplitude RPM  the step amplitude, 1 to 5000 rpm\n"
     "  --period MS      the switching time, 1 to 719 ms (80 us units on the line)\n",
     kPort | kStep | kJson, 0, 0},
    {Command::Measure, "measure",
     "pellam measure --port DEV [--kpv N] [--kiv N] [--kdv N] [-o FILE.osc|FILE.csv] [--json]",
     "One apply and measure, as the window's tuning page does: writes the gains that differ\n"
     "from the drive's, sets the step test up, captures VREF and VFDB, and prints the gains\n"
     "written and the step figures. The row joins the drive's tuning history, which the window\n"
     "shows too. The drive must be running (pellam run); the guard stops it as the window's.",
     "  --port DEV       the serial device of the drive\n"
     "  --kpv N          KpV, 0 to 32767 (the drive's when not given); --kiv, --kdv alike\n"
     "  --amplitude RPM  the step amplitude (the drive's step test when not given)\n"
     "  --period MS      the switching time (the drive's step test when not given)\n"
     "  -o FILE          also write the trace: FILE.osc or FILE.csv\n",
     kPort | kGains | kStep | kOutput | kJson, 0, 0},
    {Command::Doctor, "doctor", "pellam doctor --port DEV [--json]",
     "Check the connection step by step: the device exists, may be opened, no other program\n"
     "holds it, the line settings took, the drive answers the version request within 3 s, and\n"
     "20 status polls (replies recognised, reply times, checksum errors). When nothing\n"
     "answers it says what came back (the program's own frames, nothing, or bytes that never\n"
     "form a reply) and the likely causes in order. Exit status 0 when every step passed, 3\n"
     "otherwise.",
     "  --port DEV     the serial device to check\n",
     kPort | kJson, 0, 0},
};
// clang-format on

struct OptionSpec {
    // The long form, which applyValue and applyFlag also compare against, so "-o" is handled as
    // "--output".
    const char* name;
    // Tested by its first character in findOption, so an empty alias never matches.
    const char* alias; // "" when none
    // The bit of the option's group, tested against the command's mask after the walk.
    unsigned bit;
    // When true the next argument is consumed as the value; when false applyFlag sets the option
    // at once.
    bool takesValue;
};

// Each name appears once and only --output has an alias, so findOption's first match is the only
// one.
constexpr OptionSpec kOptions[] = {
    {"--port", "", kPort, true},
    {"--output", "-o", kOutput, true},
    {"--verify", "", kVerify, false},
    {"--dry-run", "", kDryRun, false},
    {"--ch1", "", kChannels, true},
    {"--ch2", "", kChannels, true},
    {"--cycle", "", kCycle, true},
    {"--count", "", kCount, true},
    {"--interval", "", kInterval, true},
    {"--json", "", kJson, false},
    {"--partial", "", kPartial, false},
    {"--running-ok", "", kRunningOk, false},
    {"--lang", "", kLang, true},
    {"--yes", "", kYes, false},
    {"--speed", "", kSpeed, true},
    {"--amplitude", "", kStep, true},
    {"--period", "", kStep, true},
    {"--kpv", "", kGains, true},
    {"--kiv", "", kGains, true},
    {"--kdv", "", kGains, true},
    {"--last-backup", "", kLastBackup, false},
};

// The numbers an option takes, inclusive.
struct NumberRange {
    // Found by numberValue through the long name; every option passed to numberValue has a row
    // here.
    const char* option;
    int least;
    int most;
};

// A `most` of INT_MAX means no upper bound, which numberValue words as "N or more". --interval's
// least is 1 here; applyValue then holds it to ShortestWatchIntervalMs with a message of its own.
constexpr NumberRange kNumberRanges[] = {
    {"--cycle", 1, 32767}, // the drive's sampling cycle register
    {"--count", 1, std::numeric_limits<int>::max()},
    {"--interval", 1, std::numeric_limits<int>::max()},
    {"--speed", -5000, 5000}, // the speed set-point's range
    {"--amplitude", 1, 5000}, // rpm; 5000 rpm is 27307 drive units
    {"--period", 1, 719},     // ms; mode 4 scales the time, 8999 units at most
    {"--kpv", 0, 32767},
    {"--kiv", 0, 32767},
    {"--kdv", 0, 32767},
};

// Linear search; Command::None has no row, so it gives nullptr, which parseCommandLine turns into
// "no command given".
const CommandSpec* findCommand(Command command) {
    for (const CommandSpec& spec : kCommands) {
        if (spec.command == command) {
            return &spec;
        }
    }
    return nullptr;
}

// Exact, case-sensitive match of the typed word; nullptr for an unknown one.
const CommandSpec* findCommand(std::string_view name) {
    for (const CommandSpec& spec : kCommands) {
        if (name == spec.name) {
            return &spec;
        }
    }
    return nullptr;
}

// "--port=DEV" is not split at '=', so it matches no row and is refused as an unknown option.
const OptionSpec* findOption(std::string_view arg) {
    for (const OptionSpec& spec : kOptions) {
        // Without the first-character test an empty argument would equal the empty alias of --port
        // and be taken for it.
        if (arg == spec.name || (spec.alias[0] != '\0' && arg == spec.alias)) {
            return &spec;
        }
    }
    return nullptr;
}

// The text must be strictly longer than the ending, so a bare ".par" does not count as a .par file
// name. Letters compare without case: "x.CSV" against ".csv" has 5 > 4 characters and its last
// four match case-folded.
bool endsWithNoCase(std::string_view text, std::string_view ending) {
    return text.size() > ending.size() &&
           std::equal(ending.rbegin(), ending.rend(), text.rbegin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

// A whole number, or nothing when the text is none (or one beyond 64 bits).
std::optional<long long> wholeNumber(const std::string& text) {
    long long value = 0;
    // from_chars takes an optional leading '-' but no '+', no spaces and no base prefix; past the
    // range of long long it reports result_out_of_range.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // A partial read is refused: for "12ms" from_chars stops after "12", so end falls short of the
    // text's end.
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) {
        return std::nullopt;
    }
    return value;
}

// Whether an argument after an option is its value rather than the next option: anything
// that does not start with "-", and a negative number (refused later as out of range).
bool isOptionValue(const std::string& arg) {
    // "-5" counts as a value because wholeNumber reads it; "--json" and "-o" do not, and an empty
    // argument never does.
    return !arg.empty() && (arg[0] != '-' || wholeNumber(arg).has_value());
}

// Reads a number option's value; returns the error text, empty when it fits.
std::string numberValue(const std::string& name, const std::string& value, int& into) {
    const NumberRange* range = nullptr;
    for (const NumberRange& r : kNumberRanges) {
        if (name == r.option) {
            range = &r;
        }
    }
    // Read as long long first, so a value beyond int, such as 3000000000 for --count, gets the
    // range message instead of wrapping.
    const auto number = wholeNumber(value);
    if (!number) {
        return name + " needs a whole number, not '" + value + "'";
    }
    // For example, --cycle 0 gives "--cycle 0 is out of range: 1 to 32767", and --count 0 gives
    // "--count 0 is out of range: 1 or more".
    if (*number < range->least || *number > range->most) {
        return name + " " + value + " is out of range: " +
               (range->most == std::numeric_limits<int>::max()
                    ? std::to_string(range->least) + " or more"
                    : std::to_string(range->least) + " to " + std::to_string(range->most));
    }
    // The cast keeps the value whole, since the value lies inside the range and both bounds are
    // ints.
    into = static_cast<int>(*number);
    return {};
}

// Stores an option's value; returns the error text, empty when it fits.
std::string applyValue(Invocation& inv, const OptionSpec& option, const std::string& value) {
    // Compared by long name only, so "-o FILE" lands in the --output branch.
    const std::string name = option.name;
    if (name == "--port") {
        inv.port = value;
    } else if (name == "--output") {
        inv.output = value;
    } else if (name == "--ch1") {
        inv.channel1 = value;
    } else if (name == "--ch2") {
        inv.channel2 = value;
    } else if (name == "--lang") {
        // Only the exact lower-case codes are accepted; "EN" or "zh_CN" is refused. languageGiven
        // records that the choice came from the command line rather than the locale.
        if (value != "en" && value != "zh") {
            return "--lang needs en or zh, not '" + value + "'";
        }
        inv.english = value == "en";
        inv.languageGiven = true;
    } else if (name == "--speed" || name == "--amplitude" || name == "--period" ||
               name == "--kpv" || name == "--kiv" || name == "--kdv") {
        int number = 0;
        if (std::string error = numberValue(name, value, number); !error.empty()) {
            return error;
        }
        // Picks the Invocation field by name. The last branch is --kdv, the only name left by the
        // condition above.
        std::optional<int>& into = name == "--speed"       ? inv.speed
                                   : name == "--amplitude" ? inv.amplitude
                                   : name == "--period"    ? inv.period
                                   : name == "--kpv"       ? inv.kpv
                                   : name == "--kiv"       ? inv.kiv
                                                           : inv.kdv;
        // A repeated option overwrites the earlier value, so the last one given counts; the other
        // value options behave the same way.
        into = number;
    } else if (name == "--cycle" || name == "--count" || name == "--interval") {
        int number = 0;
        if (std::string error = numberValue(name, value, number); !error.empty()) {
            return error;
        }
        if (name == "--cycle") {
            inv.cycle = number;
        } else if (name == "--count") {
            // --interval has already passed its range of 1 or more and now must also be at least
            // ShortestWatchIntervalMs. --cycle and --count need no second check.
            inv.count = number;
        } else if (number < ShortestWatchIntervalMs) {
            // The message spells out where the shortest interval comes from, using the line-timing
            // constants it is built from.
            return "--interval " + value + ": the drive cannot answer more often than every " +
                   std::to_string(ShortestWatchIntervalMs) + " ms (the status poll and its " +
                   "reply at " + std::to_string(transport::LineBitsPerSecond) + " bit/s, the " +
                   std::to_string(transport::ReplyPauseMs) + " ms pause that ends the reply, " +
                   "one " + std::to_string(transport::SequencerTickMs) + " ms tick)";
        } else {
            inv.intervalMs = number;
        }
    }
    return {};
}

// Sets the Invocation's bool for a flag; giving a flag twice only sets it again.
void applyFlag(Invocation& inv, const OptionSpec& option) {
    const std::string name = option.name;
    if (name == "--verify") {
        inv.verify = true;
    } else if (name == "--dry-run") {
        inv.dryRun = true;
    } else if (name == "--json") {
        inv.json = true;
    } else if (name == "--partial") {
        inv.partial = true;
    } else if (name == "--last-backup") {
        inv.lastBackup = true;
    } else if (name == "--running-ok") {
        inv.runningOk = true;
    } else if (name == "--yes") {
        inv.yes = true;
    }
}

// What a command needs beyond the options it takes.
std::string checkRequirements(const Invocation& inv, const CommandSpec& spec,
                              const FileProblem& fileProblem) {
    const std::string command = spec.name;
    // Checks run in a fixed order and the first failure becomes the message: file counts, then the
    // port, diff's forms, step's pair, the output names, and finally each file's extension and
    // fileProblem.
    if (inv.files.size() < spec.minFiles) {
        return command + " needs a parameter file";
    }
    if (inv.files.size() > spec.maxFiles) {
        // Names the first surplus argument: "write --port DEV a.par b.par" has maxFiles 1, so the
        // message is about 'b.par'.
        return "unexpected argument '" + inv.files[spec.maxFiles] + "'";
    }
    // diff takes --port but also works without it on two files, so its port rule is checked in the
    // diff branches below instead.
    const bool portRequired = (spec.options & kPort) != 0 && spec.command != Command::Diff;
    if (portRequired && inv.port.empty()) {
        return command + " needs --port DEV";
    }
    if (spec.command == Command::Diff && inv.lastBackup) {
        // With --last-backup, diff compares against the drive's newest backup, so it needs a port
        // and must not be given a file.
        if (inv.port.empty() || !inv.files.empty()) {
            return "diff --last-backup compares the drive with its newest backup: --port DEV, "
                   "no file";
        }
    } else if (spec.command == Command::Diff &&
               (inv.files.empty() || inv.port.empty() == (inv.files.size() == 1))) {
        // Reached when there is no file, or when the port's absence matches having one file.
        // --port with A.par B.par gives false == false and is refused; A.par alone gives true ==
        // true and is refused too.
        return "diff compares a file with the drive (--port DEV A.par) or two files (A.par B.par)";
    }
    // step needs both values. measure takes the same options but falls back on the drive's step
    // test.
    if (spec.command == Command::Step && (!inv.amplitude || !inv.period)) {
        return "step needs --amplitude RPM and --period MS";
    }
    // measure's -o is optional, so its extension is checked only when one is given.
    if (spec.command == Command::Measure && !inv.output.empty() &&
        !endsWithNoCase(inv.output, ".osc") && !endsWithNoCase(inv.output, ".csv")) {
        return "measure writes FILE.osc or FILE.csv";
    }
    // Of the three commands with kOutput (read, capture, measure), measure is the only one that
    // may leave -o out.
    const bool outputOptional = spec.command == Command::Measure;
    if ((spec.options & kOutput) != 0 && !outputOptional && inv.output.empty()) {
        return command + " needs -o FILE";
    }
    // The output is non-empty by now, because the check above demanded -o for read.
    if (spec.command == Command::Read && !endsWithNoCase(inv.output, ".par")) {
        return "read writes a parameter file: -o FILE.par";
    }
    if (spec.command == Command::Capture && !endsWithNoCase(inv.output, ".osc") &&
        !endsWithNoCase(inv.output, ".csv")) {
        return "capture writes FILE.osc or FILE.csv";
    }
    // Every file, for write and diff alike, must end in .par and pass fileProblem. A non-empty
    // problem text is reported after the file's name.
    for (const std::string& file : inv.files) {
        if (!endsWithNoCase(file, ".par")) {
            return file + ": not a parameter file (.par)";
        }
        if (const std::string problem = fileProblem(file); !problem.empty()) {
            return file + ": " + problem;
        }
    }
    return {};
}

} // namespace

// Empty for Command::None, which has no row.
std::string_view commandName(Command command) {
    const CommandSpec* spec = findCommand(command);
    return spec != nullptr ? spec->name : "";
}

// --help or --version anywhere skips the checks after the walk. An unknown option, an unknown
// command or a missing or bad value met during the walk still ends the parse with its error.
ParsedCommandLine parseCommandLine(const std::vector<std::string>& args,
                                   const FileProblem& fileProblem) {
    ParsedCommandLine out;
    Invocation& inv = out.invocation;
    // Kept as met because the command may come after its options, so they can only be checked once
    // the walk is done.
    std::vector<const OptionSpec*> given;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Tested before the option table, so they are accepted with or without any command.
        if (arg == "--help" || arg == "-h") {
            inv.help = true;
        } else if (arg == "--version") {
            inv.version = true;
        } else if (const OptionSpec* option = findOption(arg)) {
            given.push_back(option);
            // A flag takes effect at once and leaves the next argument to be read on its own.
            if (!option->takesValue) {
                applyFlag(inv, *option);
                continue;
            }
            // A following option is not a value: "--port --json" lacks the device.
            if (i + 1 >= args.size() || !isOptionValue(args[i + 1])) {
                out.error = arg + " needs a value";
                return out;
            }
            // ++i consumes the value, so the loop does not read it again as a command or a file.
            out.error = applyValue(inv, *option, args[++i]);
            if (!out.error.empty()) {
                return out;
            }
        } else if (arg.size() > 1 && arg[0] == '-') {
            out.error = "unknown option '" + arg + "'";
            return out;
        } else if (inv.command == Command::None) {
            const CommandSpec* spec = findCommand(arg);
            if (spec == nullptr) {
                out.error = "unknown command '" + arg + "'";
                return out;
            }
            inv.command = spec->command;
        } else {
            inv.files.push_back(arg);
        }
    }
    // The command, if one was given, stays in the result, and its options are not checked.
    if (inv.help || inv.version) {
        return out;
    }
    const CommandSpec* spec = findCommand(inv.command);
    if (spec == nullptr) {
        out.error = "no command given";
        return out;
    }
    for (const OptionSpec* option : given) {
        // kLang is admitted for every command: "info --ch1 PREF" fails with "--ch1 is not an
        // option of info", while "info --lang en" passes.
        if (((spec->options | kLang) & option->bit) == 0) {
            out.error = std::string(option->name) + " is not an option of " + spec->name;
            return out;
        }
    }
    out.error = checkRequirements(inv, *spec, fileProblem);
    return out;
}

// The first of LC_ALL, LC_MESSAGES and LANG that is set and non-empty decides, and only a value
// beginning with "zh" means Chinese. So "zh_CN.UTF-8" gives Chinese, "C" or "de_DE" gives English,
// and nothing set at all gives English.
bool localeIsEnglish(const char* lcAll, const char* lcMessages, const char* lang) {
    for (const char* setting : {lcAll, lcMessages, lang}) {
        if (setting != nullptr && setting[0] != '\0') {
            return std::string_view(setting).substr(0, 2) != "zh";
        }
    }
    return true;
}

// For a known command: its synopsis, summary and details, followed by the --json and --lang lines.
// Command::None has no row and gets the general text.
std::string usageText(Command command) {
    if (const CommandSpec* spec = findCommand(command)) {
        return std::string("Usage: ") + spec->synopsis + "\n\n" + spec->summary + "\n\n" +
               spec->details + "  --json         print one JSON document (one a line for watch)\n" +
               "  --lang en|zh   the language of messages (the locale's when not given)\n";
    }
    std::string text =
        "Usage: pellam COMMAND [options]\n"
        "       pellam --help | --version | COMMAND --help\n\n"
        "Back up, restore, compare, capture and watch a servo drive over a serial line.\n\n"
        "Commands:\n";
    // One synopsis line per kCommands row, in table order.
    for (const CommandSpec& spec : kCommands) {
        text += std::string("  ") + spec.synopsis + "\n";
    }
    text += "\nOptions may come before or after the command. Data goes to standard output,\n"
            "messages to standard error, in the language of --lang en|zh (Chinese when the\n"
            "locale is, English otherwise).\n\n"
            "Exit status: 0 success; 1 differences found or a verify failed; 2 bad usage or a\n"
            "bad file, or a write refused (a file that lacks parameters, a running drive); 3 the\n"
            "drive did not answer, the port failed, or the parameter set did not come whole;\n"
            "130 stopped by Ctrl-C, 143 by SIGTERM.\n"
            "\n"
            "read, write and capture show a bar with the frame count on standard error while\n"
            "it is a terminal.\n";
    return text;
}

// One line ending in a newline, like the usage texts.
std::string versionText() {
    return std::string("pellam ") + kVersion + "\n";
}

} // namespace pellam::cli
