// pellam-sim: a simulated drive on a pseudo-terminal. Prints the device to open as its first
// line, then serves until SIGINT or SIGTERM. Fault switches can be flipped while it runs by
// lines on standard input (see --help).
#include <charconv>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <optional>
#include <poll.h>
#include <sstream>
#include <string>
#include <sys/signalfd.h>
#include <unistd.h>

#include "pellam/version.h"
#include "simulated_drive.h"

namespace {

using pellam::sim::SimulatedDrive;

constexpr const char* kUsage = R"(Usage: pellam-sim [options]
A simulated servo drive on a pseudo-terminal. The first line printed is the device to open
(for example /dev/pts/3); the drive then answers until SIGINT or SIGTERM.

Options:
  --paced              send replies at the line's real speed, 57600 bit/s
  --drive-version N    the drive's software version it reports, 203 for 2.03 (default 203)
  --seed N             seed of the noise and garbage generators (default 1)
  --silent             log frames but answer nothing
  --echo               send every byte received straight back and answer nothing (a
                       loopback plug, an RS-485 adapter hearing its own frames)
  --garbage MODE       random bytes: replace (instead of replies) or prefix (before them)
  --split              send each reply in two parts with a 300 ms pause between them
  --bad-checksums      corrupt the checksum of every value group
  --flip CODE          flip one bit in the checksum of the value group with that code
                       (a parameter block's reply code, e.g. 154 for KpP)
  --alarm BITS         latched alarm bits, e.g. 0x04 overvoltage (reset clears them)
  --help               this text
  --version            this program's version

The axis (each a number of at least 0; the defaults are a rigid motor without load):
  --inertia-ratio R        load inertia over the motor's (default 0)
  --viscous SHARE          viscous friction at 3000 rpm, share of rated torque (default 0.2)
  --friction SHARE         Coulomb friction, share of rated torque (default 0.05)
  --peak-current SHARE     the power stage's current limit, share of rated (default: ILimit only)
  --current-lag MS         time constant of the current loop (default 0.25)
  --speed-quantum RAW      resolution of the measured speed VFDB, raw units (default 0: exact)
  --speed-noise RAW        standard deviation of VFDB's noise, raw units (default 0)
  --resonance HZ           two-mass resonance of motor and load (default 0: rigid)
  --resonance-damping Z    damping ratio of that coupling (default 0.05)
  With them the speed loop's plant is dw/dt = a*Iq - b*w - c*sign(w) in raw speed and current
  units: a = 65.536/(1+R), b = 10*viscous/(1+R), c = 163840*friction/(1+R).

Commands on standard input, one per line, while running:
  silent on|off   echo on|off   garbage off|replace|prefix   split on|off   checksums good|bad
  flip CODE (0 ends it)   alarm BITS      vanish (close the line as an unplugged adapter would)   log
)";

// Base 0 reads 0x as hex and a leading 0 as octal, so "0x04" gives 4 and "010" gives 8. The whole
// text must be used, so "12x" fails. stol throws on text without digits or out of range, and that
// gives nothing.
std::optional<long> parseNumber(const std::string& text) {
    try {
        std::size_t used = 0;
        const long v = std::stol(text, &used, 0);
        if (used == text.size()) {
            return v;
        }
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

// from_chars reads a decimal number with no locale and rejects trailing text. It can accept inf or
// nan, which parseArguments rejects with isfinite.
std::optional<double> parseDecimal(const std::string& text) {
    double v = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return v;
}

// The axis's options, each a decimal number, by name.
double* axisField(pellam::sim::Axis& axis, const std::string& option) {
    // Pointers to members map each option name to its Axis field, so the parse loop handles all
    // nine options alike. A new decimal axis option needs only a row here.
    const struct {
        const char* name;
        double pellam::sim::Axis::*field;
    } fields[] = {
        {"--inertia-ratio", &pellam::sim::Axis::inertiaRatio},
        {"--viscous", &pellam::sim::Axis::viscousFriction},
        {"--friction", &pellam::sim::Axis::coulombFriction},
        {"--peak-current", &pellam::sim::Axis::peakCurrent},
        {"--current-lag", &pellam::sim::Axis::currentLagMs},
        {"--speed-quantum", &pellam::sim::Axis::speedQuantum},
        {"--speed-noise", &pellam::sim::Axis::speedNoise},
        {"--resonance", &pellam::sim::Axis::resonanceHz},
        {"--resonance-damping", &pellam::sim::Axis::resonanceDamping},
    };
    for (const auto& f : fields) {
        if (option == f.name) {
            // The pointer goes into the caller's Axis and lives as long as it does.
            return &(axis.*f.field);
        }
    }
    // Null means the option is not an axis option, and parseArguments tries its remaining tests.
    return nullptr;
}

// Shared by the --garbage option and the garbage command on standard input; any other word gives
// nothing.
std::optional<SimulatedDrive::Garbage> parseGarbage(const std::string& text) {
    if (text == "off") {
        return SimulatedDrive::Garbage::off;
    }
    if (text == "replace") {
        return SimulatedDrive::Garbage::replace;
    }
    if (text == "prefix") {
        return SimulatedDrive::Garbage::prefix;
    }
    return std::nullopt;
}

// Returns the options, or nothing after printing why; `done` is set for --help and --version,
// whose text is printed here.
std::optional<SimulatedDrive::Options> parseArguments(int argc, char** argv, bool& done) {
    // Starts from the default Options, and each option overwrites its field, so a repeated option
    // keeps its last value.
    SimulatedDrive::Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Consumes the following argument by advancing i, so the loop does not read it as an
        // option. Gives nothing when the option is the last argument.
        const auto next = [&]() -> std::optional<std::string> {
            if (i + 1 < argc) {
                return std::string(argv[++i]);
            }
            return std::nullopt;
        };
        // Returns at once: options after --help are not parsed.
        if (arg == "--help" || arg == "-h") {
            std::cout << kUsage;
            done = true;
            return std::nullopt;
        }
        if (arg == "--version") {
            std::cout << "pellam-sim " << pellam::kVersion << '\n';
            done = true;
            return std::nullopt;
        }
        if (arg == "--paced") {
            o.paced = true;
        } else if (arg == "--silent") {
            o.faults.silent = true;
        } else if (arg == "--echo") {
            o.faults.echo = true;
        } else if (arg == "--split") {
            o.faults.splitReplies = true;
        } else if (arg == "--bad-checksums") {
            o.faults.badChecksums = true;
        } else if (arg == "--drive-version" || arg == "--seed" || arg == "--alarm" ||
                   arg == "--flip") {
            const auto value = next();
            const auto n = value ? parseNumber(*value) : std::nullopt;
            // The --flip group code must fit the 8-bit field; the others are limited to 65535. So
            // --alarm 0x10000 is refused.
            const long highest = arg == "--flip" ? 255 : 65535;
            if (!n || *n < 0 || *n > highest) {
                std::cerr << "pellam-sim: " << arg << " needs a number from 0 to " << highest
                          << "\n";
                return std::nullopt;
            }
            if (arg == "--drive-version") {
                o.version = static_cast<int>(*n);
            } else if (arg == "--seed") {
                o.seed = static_cast<std::uint32_t>(*n);
            } else if (arg == "--flip") {
                o.faults.flippedGroup = static_cast<std::uint8_t>(*n);
            } else {
                o.faults.alarmBits = static_cast<std::uint16_t>(*n);
            }
        } else if (double* field = axisField(o.axis, arg)) {
            const auto value = next();
            const auto v = value ? parseDecimal(*value) : std::nullopt;
            // from_chars may accept inf or nan, and isfinite refuses both. Zero is allowed for
            // every axis option.
            if (!v || !std::isfinite(*v) || *v < 0) {
                std::cerr << "pellam-sim: " << arg << " needs a number of at least 0\n";
                return std::nullopt;
            }
            *field = *v;
        } else if (arg == "--garbage") {
            const auto value = next();
            const auto mode = value ? parseGarbage(*value) : std::nullopt;
            if (!mode) {
                std::cerr << "pellam-sim: --garbage needs off, replace or prefix\n";
                return std::nullopt;
            }
            o.faults.garbage = *mode;
        } else {
            std::cerr << "pellam-sim: unknown option " << arg << " (try --help)\n";
            return std::nullopt;
        }
    }
    // Checks the axis as a whole once all options are in, and prints the problem's text.
    if (const auto problem = pellam::sim::axisProblem(o.axis)) {
        std::cerr << "pellam-sim: " << *problem << "\n";
        return std::nullopt;
    }
    return o;
}

// Only the first two words count, and further words are ignored. A known word with a bad argument
// falls through to the unknown-command message.
void runCommand(SimulatedDrive& drive, const std::string& line) {
    std::istringstream in(line);
    std::string word;
    std::string arg;
    in >> word >> arg;
    if (word == "silent" && (arg == "on" || arg == "off")) {
        drive.setSilent(arg == "on");
    } else if (word == "echo" && (arg == "on" || arg == "off")) {
        drive.setEcho(arg == "on");
    } else if (word == "split" && (arg == "on" || arg == "off")) {
        drive.setSplitReplies(arg == "on");
    } else if (word == "checksums" && (arg == "good" || arg == "bad")) {
        drive.setBadChecksums(arg == "bad");
    } else if (word == "flip" && parseNumber(arg) && *parseNumber(arg) >= 0 &&
               *parseNumber(arg) <= 255) {
        drive.setFlippedGroup(static_cast<std::uint8_t>(*parseNumber(arg)));
    } else if (word == "garbage" && parseGarbage(arg)) {
        drive.setGarbage(*parseGarbage(arg));
    } else if (word == "alarm" && parseNumber(arg)) {
        drive.setAlarmBits(static_cast<std::uint16_t>(*parseNumber(arg)));
    } else if (word == "vanish") {
        drive.vanish();
    } else if (word == "log") {
        // Prints the frame count and every command code the drive recorded, on one line, flushed
        // at once.
        std::cout << drive.framesReceived() << " frames, codes:";
        for (auto code : drive.commandCodes()) {
            std::cout << ' ' << static_cast<int>(code);
        }
        std::cout << std::endl;
    } else if (!word.empty()) {
        std::cerr << "pellam-sim: unknown command: " << line << '\n';
    }
}

} // namespace

// Exits 2 on bad options and 0 after --help or --version.
int main(int argc, char** argv) {
    bool done = false;
    const auto options = parseArguments(argc, argv, done);
    if (!options) {
        return done ? 0 : 2;
    }

    // The signals are taken through a descriptor, so the main thread can wait for them and
    // for commands together; they are blocked before the drive's thread exists.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    // While blocked, SIGINT and SIGTERM no longer end the process by their default action. They
    // wait in the signalfd until the loop sees them.
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    const int signalFd = signalfd(-1, &signals, SFD_CLOEXEC);
    if (signalFd < 0) {
        std::perror("pellam-sim: signalfd");
        return 1;
    }

    SimulatedDrive drive(*options);
    try {
        drive.start();
    } catch (const std::exception& e) {
        std::cerr << "pellam-sim: " << e.what() << '\n';
        return 1;
    }
    // The device path is the first line, flushed by endl, so a process reading the pipe gets it
    // before any command is read.
    std::cout << drive.devicePath() << std::endl;

    bool readCommands = true;
    std::string pending;
    for (;;) {
        // Rebuilt each turn. Once standard input is closed, poll is given only the first entry.
        pollfd fds[2] = {{signalFd, POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}};
        // An interrupted or failed poll is just retried.
        if (::poll(fds, readCommands ? 2 : 1, -1) < 0) {
            continue;
        }
        // A pending signal ends the loop, and the drive is then stopped.
        if (fds[0].revents & POLLIN) {
            break;
        }
        // A closed pipe reports POLLHUP, and the read then returns 0.
        if (readCommands && (fds[1].revents & (POLLIN | POLLHUP))) {
            char chunk[256];
            const auto n = ::read(STDIN_FILENO, chunk, sizeof chunk);
            // At end of input or on error, standard input leaves the poll set. Left in, its
            // hang-up would wake poll at once on every turn.
            if (n <= 0) {
                readCommands = false; // no more commands; keep serving
                continue;
            }
            // pending keeps a partial line across reads, and a command runs only once its newline
            // arrives. For example, "sil" then "ent on\n" runs one silent command.
            pending.append(chunk, static_cast<std::size_t>(n));
            for (auto eol = pending.find('\n'); eol != std::string::npos;
                 eol = pending.find('\n')) {
                runCommand(drive, pending.substr(0, eol));
                pending.erase(0, eol + 1);
            }
        }
    }
    // Reached only after SIGINT or SIGTERM.
    drive.stop();
    return 0;
}
