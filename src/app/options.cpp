/*
 * Turns the command-line arguments into an Options value, stopping at the first argument it cannot
 * accept and leaving a message in ParsedOptions::error, which the caller must check before using
 * any option. An option that takes a value consumes the next argument with ++i, so the loop never
 * reads that value as an argument of its own. Number lists go through parseNumbers, and file names
 * are classed by extension with startFileKind. usageText and versionText supply the texts for
 * --help and --version.
 */
#include "app/options.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "pellam/version.h"

namespace pellam::app {

namespace {

bool endsWithNoCase(const std::string& text, const std::string& ending) {
    // The length check comes first, so text.end() minus ending.size() never points before the
    // start. Both sides are lowered byte by byte, so "TRACE.OSC" matches ".osc".
    return text.size() >= ending.size() &&
           std::equal(ending.begin(), ending.end(), text.end() - static_cast<long>(ending.size()),
                      [](char a, char b) {
                          return std::tolower(static_cast<unsigned char>(a)) ==
                                 std::tolower(static_cast<unsigned char>(b));
                      });
}

// "--tab N" (1 to 4) or "--measure KPV[,KPV...]" (each 0 to 32767); false with the error set.
bool parseNumbers(const std::string& value, Options& o, const std::string& option,
                  ParsedOptions& out) {
    std::vector<int> numbers;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = value.find(',', start);
        // When no comma is left, comma is npos and comma - start is huge, which substr clamps to
        // the rest of the string.
        const std::string part = value.substr(start, comma - start);
        int number = 0;
        const auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), number);
        // An empty part (as in "5,,6" or a trailing comma), trailing text such as "5x", a negative
        // number or a value above 32767 empties the whole list, and both options then report that
        // as an error.
        if (part.empty() || ec != std::errc() || end != part.data() + part.size() || number < 0 ||
            number > 32767) {
            numbers.clear();
            break;
        }
        numbers.push_back(number);
        if (comma == std::string::npos) {
            break;
        }
        start = comma + 1;
    }
    if (option == "--tab") {
        // For --tab the same 0 to 32767 parse is reused and then narrowed: "2" gives page 2, while
        // "2,3" or "0" fails.
        if (numbers.size() != 1 || numbers[0] < 1 || numbers[0] > 4) {
            out.error = "--tab needs a page number from 1 to 4";
            return false;
        }
        o.tab = numbers[0];
        return true;
    }
    if (numbers.empty()) {
        out.error = "--measure needs KpV values from 0 to 32767, separated by commas";
        return false;
    }
    // Duplicates are kept in the order given, so "100,100" asks for two measurements.
    o.measureKpv = numbers;
    return true;
}

} // namespace

StartFileKind startFileKind(const std::string& file) {
    if (endsWithNoCase(file, ".osc")) {
        return StartFileKind::Waveform;
    }
    if (endsWithNoCase(file, ".par")) {
        return StartFileKind::Parameters;
    }
    return StartFileKind::None;
}

ParsedOptions parseOptions(const std::vector<std::string>& args) {
    ParsedOptions out;
    Options& o = out.options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // A following option is not a value: "--port --connect" lacks the device.
        const bool hasValue =
            i + 1 < args.size() && !args[i + 1].empty() && !args[i + 1].starts_with("--");
        if (arg == "--demo") {
            o.demo = true;
        } else if (arg == "--connect") {
            o.connect = true;
        } else if (arg == "--help" || arg == "-h") {
            o.help = true;
        } else if (arg == "--version") {
            o.version = true;
        } else if (arg == "--lang") {
            if (!hasValue || (args[i + 1] != "en" && args[i + 1] != "zh")) {
                out.error = "--lang needs en or zh";
                return out;
            }
            o.lang = args[++i];
        } else if (arg == "--tab" || arg == "--measure") {
            if (!hasValue) {
                out.error = arg + " needs a value";
                return out;
            }
            if (!parseNumbers(args[++i], o, arg, out)) {
                return out;
            }
        } else if (arg == "--port" || arg == "--screenshot" || arg == "--screenshot-delay") {
            if (!hasValue) {
                out.error = arg + " needs a value";
                return out;
            }
            const std::string& value = args[++i];
            if (arg == "--port") {
                o.port = value;
            } else if (arg == "--screenshot") {
                o.screenshot = value;
            } else {
                // Takes digits only and must not be negative: "2000" is accepted, while "2s" and
                // "-1" are not.
                const auto [end, ec] =
                    std::from_chars(value.data(), value.data() + value.size(), o.screenshotDelayMs);
                if (ec != std::errc() || end != value.data() + value.size() ||
                    o.screenshotDelayMs < 0) {
                    out.error = "--screenshot-delay needs a number of milliseconds";
                    return out;
                }
            }
        } else if (!arg.empty() && arg[0] != '-' && o.file.empty()) {
            if (startFileKind(arg) == StartFileKind::None) {
                out.error = arg + ": give a trace (.osc) or a parameter file (.par)";
                return out;
            }
            o.file = arg;
        } else {
            // An empty argument, a lone "-" or any dash word not matched above is reported as an
            // unknown option.
            out.error =
                (arg.empty() || arg[0] == '-' ? "unknown option " : "one file only: ") + arg;
            return out;
        }
    }
    // Checked after the loop, so the order of --demo and --port does not matter; the options
    // parsed so far stay filled in alongside the error.
    if (o.demo && !o.port.empty()) {
        out.error = "--demo and --port both pick the port; give one of them";
    }
    return out;
}

std::string usageText() {
    return "Usage: pellam-servo [options] [FILE.osc | FILE.par]\n"
           "Commissions one servo drive over a serial line.\n"
           "\n"
           "  FILE.osc               load this trace at start, as \"装载数据\" does\n"
           "  FILE.par               open this parameter file at start, as \"打开\" does\n"
           "  --demo                 start the simulated drive inside the program and pick\n"
           "                         its device in the port list\n"
           "  --port DEVICE          pick DEVICE in the port list, adding it when the system\n"
           "                         does not list it (a pty, a /dev/serial/by-id link)\n"
           "  --connect              open the picked port at start\n"
           "  --lang en|zh           start in English or Chinese, as if that language's\n"
           "                         button had been pressed (Chinese when not given)\n"
           "  --screenshot FILE      save the main window as PNG after a delay, then quit\n"
           "  --screenshot-delay MS  that delay in milliseconds (default 1500)\n"
           "  --tab N                show tab page N (1 to 4) at start\n"
           "  --measure KPV[,KPV...] once connected, one apply-and-measure on the tuning\n"
           "                         page per KpV given, answering its question (start\n"
           "                         the motor in speed mode under PC control) with Yes\n"
           "  --help                 show this text\n"
           "  --version              show the program's version\n";
}

std::string versionText() {
    return std::string("pellam-servo ") + kVersion + "\n";
}

} // namespace pellam::app
