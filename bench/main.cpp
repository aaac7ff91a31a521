// pellam_bench: the program's speed against the simulated drive at 57600 bit/s.
//
//   (a) connection: from a click on the port button to the parameter block applied, beside
//       the least the line allows (the bytes on the wire, the two end-of-reply pauses and
//       one sequencer tick);
//   (b) CPU time per minute while connected and polling the live status;
//   (c) how long after a reply's last byte its handler runs, beyond the end-of-reply pause;
//   (d) a capture from its button to the trace plotted, and (e) write-all from its button to
//       its notice, each beside the least its frames allow (their bytes on the wire, an
//       end-of-reply pause after each reply, the recording for a capture, one tick).
//
// The drive runs as a child process (pellam-sim --paced), so this process's CPU time is the
// program's alone: the window model on this thread and the serial component's two threads.
// See bench/README.md for the figures and how to reproduce them.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <sys/utsname.h>
#include <thread>
#include <vector>

#include "headless_program.h"
#include "line_tap.h"
#include "protocol/reply_decoder.h"
#include "sim_process.h"
#include "thread_times.h"

namespace {

using namespace std::chrono_literals;
using pellam::bench::HeadlessProgram;
using Clock = std::chrono::steady_clock;
using Millis = std::chrono::duration<double, std::milli>;

constexpr double kBitsPerByte = 10; // start bit, eight data bits, stop bit
constexpr double kBitRate = 57600;
constexpr double kTickMs = 20;
constexpr std::size_t kVersionRequest = 4;
constexpr std::size_t kVersionReply = 6;
constexpr std::size_t kReadAllRequest = 4;
constexpr std::size_t kFrameBytes = 4; // every command frame
constexpr auto kPatience = 10s;

struct Settings {
    std::string sim = PELLAM_SIM_EXECUTABLE;
    int runs = 10;       // connections measured in (a)
    int cpuSeconds = 20; // polling time measured in (b)
    int tapSeconds = 10; // polling time measured in (c)
    int captures = 5;    // captures timed in (d)
    int writes = 3;      // write-alls timed in (e)
};

const char* kUsage =
    R"(Usage: pellam_bench [--sim PATH] [--runs N] [--cpu-seconds S] [--tap-seconds S]
                    [--captures N] [--writes N]
  --sim PATH         the pellam-sim executable (default: the one built beside this program)
  --runs N           connections to time in (a) (default 10)
  --cpu-seconds S    seconds of polling measured in (b) (default 20)
  --tap-seconds S    seconds of polling measured in (c) (default 10)
  --captures N       captures to time in (d) (default 5)
  --writes N         write-alls to time in (e) (default 3)
)";

std::optional<Settings> parseArguments(int argc, char** argv) {
    Settings s;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i + 1 >= argc) {
            return std::nullopt;
        }
        const std::string value = argv[++i];
        if (arg == "--sim") {
            s.sim = value;
        } else if (arg == "--runs") {
            s.runs = std::max(1, std::atoi(value.c_str()));
        } else if (arg == "--cpu-seconds") {
            s.cpuSeconds = std::max(1, std::atoi(value.c_str()));
        } else if (arg == "--tap-seconds") {
            s.tapSeconds = std::max(1, std::atoi(value.c_str()));
        } else if (arg == "--captures") {
            s.captures = std::max(1, std::atoi(value.c_str()));
        } else if (arg == "--writes") {
            s.writes = std::max(1, std::atoi(value.c_str()));
        } else {
            return std::nullopt;
        }
    }
    return s;
}

struct Summary {
    double min = 0, median = 0, p95 = 0, max = 0;
};

Summary summarize(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const auto at = [&](double q) {
        return v[static_cast<std::size_t>(q * static_cast<double>(v.size() - 1) + 0.5)];
    };
    return {v.front(), at(0.5), at(0.95), v.back()};
}

bool isParameterBlock(const std::uint8_t* b, std::uint16_t n) {
    return n > 2 && b[0] == 0x49 && b[1] == 0x49 && (n - 2) % 4 == 0;
}

bool isStatusBlock(const std::uint8_t* b, std::uint16_t n) {
    return n > 2 && n % 4 == 0 && b[0] == 0x80;
}

bool isScopeBlock(std::uint16_t n) {
    return n >= 2 * (pellam::protocol::ScopeSampleCount - 1);
}

const char* verdict(bool met) {
    return met ? "goal met" : "GOAL MISSED";
}

void printMachine() {
    std::ifstream cpuinfo("/proc/cpuinfo");
    std::string line;
    std::string model = "unknown";
    while (std::getline(cpuinfo, line)) {
        if (line.rfind("model name", 0) == 0) {
            model = line.substr(line.find(':') + 2);
            break;
        }
    }
    utsname u{};
    ::uname(&u);
    std::string load;
    std::getline(std::ifstream("/proc/loadavg"), load);
    std::printf("machine: %s, %u logical CPUs, Linux %s, load average %s\n", model.c_str(),
                std::thread::hardware_concurrency(), u.release, load.c_str());
#ifdef __OPTIMIZE__
    std::printf("build: optimised\n");
#else
    std::printf("build: NOT optimised; CPU figures are for an optimised build (see README.md)\n");
#endif
}

void failIfErrors(const HeadlessProgram& p) {
    if (!p.loop.errors.empty()) {
        std::printf("the program reported: %s\n", p.loop.errors.front().c_str());
        std::exit(1);
    }
}

// (a) Each run opens the port and waits for the parameter block to be applied; between runs
// the port is closed and the line left quiet.
void measureConnection(HeadlessProgram& p, int runs) {
    std::optional<Clock::time_point> applied;
    std::size_t blockLength = 0;
    p.afterBlock = [&](const std::uint8_t* b, std::uint16_t n) {
        if (isParameterBlock(b, n)) {
            applied = Clock::now();
            blockLength = n;
        }
    };
    const double pauseMs = p.comm.ReadIntervalTimeout();
    std::vector<double> excess;
    std::printf("\n(a) port button to parameter block applied\n");
    for (int run = 0; run < runs; ++run) {
        if (run > 0) {
            p.window.InSwitch.click(); // close
            p.loop.runFor(400ms);
        }
        applied.reset();
        const auto start = Clock::now();
        p.window.InSwitch.click();
        if (!p.loop.runUntil([&] { return applied.has_value(); }, kPatience)) {
            std::printf("no parameter block within %lld s\n",
                        static_cast<long long>(kPatience.count()));
            std::exit(1);
        }
        const double measured = Millis(*applied - start).count();
        const auto wireBytes =
            static_cast<double>(kVersionRequest + kVersionReply + kReadAllRequest + blockLength);
        const double bound = wireBytes * kBitsPerByte / kBitRate * 1000 + 2 * pauseMs + kTickMs;
        excess.push_back(measured - bound);
        std::printf("  run %2d: %7.1f ms   bound %6.1f ms (%zu-byte block)   excess %+6.1f ms   "
                    "version %s\n",
                    run + 1, measured, bound, blockLength, measured - bound,
                    p.window.versionEdit.Text.c_str());
    }
    failIfErrors(p);
    const Summary s = summarize(excess);
    std::printf("  excess over the bound: min %+.1f, median %+.1f, max %+.1f ms "
                "(goal: within 30 ms) %s\n",
                s.min, s.median, s.max, verdict(s.max <= 30));
    p.afterBlock = nullptr;
}

// (b) The port stays open; the status poll runs every 155 ms.
void measureCpu(HeadlessProgram& p, int seconds) {
    int polls = 0;
    p.afterBlock = [&](const std::uint8_t* b, std::uint16_t n) { polls += isStatusBlock(b, n); };
    p.loop.runFor(1s); // settle into polling
    polls = 0;
    const auto threads0 = pellam::bench::threadTimes();
    const auto cpu0 = pellam::bench::processCpuTime();
    const auto wall0 = Clock::now();
    p.loop.runFor(std::chrono::seconds(seconds));
    const auto cpu1 = pellam::bench::processCpuTime();
    const auto wall1 = Clock::now();
    const auto threads1 = pellam::bench::threadTimes();
    failIfErrors(p);

    const double wall = std::chrono::duration<double>(wall1 - wall0).count();
    const double cpu = std::chrono::duration<double>(cpu1 - cpu0).count();
    const double share = cpu / wall * 100;
    std::printf("\n(b) CPU time while connected and polling (%.1f s measured)\n", wall);
    std::printf("  process: %.1f ms in %.1f s = %.0f ms per minute = %.3f %% of one core "
                "(goal: under 1 %%) %s\n",
                cpu * 1000, wall, cpu / wall * 60 * 1000, share, verdict(share < 1));
    for (const auto& [tid, t] : threads1) {
        const auto before = threads0.find(tid);
        const auto used = t.cpu - (before != threads0.end() ? before->second.cpu : 0ns);
        std::printf("  thread %-14s %7.1f ms\n", t.name.c_str(), Millis(used).count());
    }
    std::printf("  status replies handled: %d (one every %.0f ms)\n", polls,
                polls > 0 ? wall * 1000 / polls : 0.0);
    p.afterBlock = nullptr;
}

// What the line carried for one operation: its replies (status replies counted apart), their
// bytes and their requests' on the wire, and the end-of-reply pause that followed each.
struct LineShare {
    int replies = 0;
    int polls = 0;
    double wireMs = 0;
    double pauseMs = 0;
};

// Counts every block into `share` before its handler runs (the pause in force then is the
// one that ended it); `done` is set after the handler of the block that ends the operation.
void followLine(HeadlessProgram& p, LineShare& share, bool& done,
                const std::function<bool(const std::uint8_t*, std::uint16_t)>& ends) {
    p.onBlock = [&p, &share](const std::uint8_t* b, std::uint16_t n) {
        if (isStatusBlock(b, n)) {
            ++share.polls;
            return;
        }
        ++share.replies;
        share.wireMs += static_cast<double>(kFrameBytes + n) * kBitsPerByte / kBitRate * 1000;
        share.pauseMs += p.comm.ReadIntervalTimeout();
    };
    p.afterBlock = [&done, ends](const std::uint8_t* b, std::uint16_t n) { done |= ends(b, n); };
}

void printOperation(const char* what, const std::vector<double>& measured,
                    const std::vector<double>& bounds, const std::vector<int>& polls) {
    const Summary m = summarize(measured);
    const Summary b = summarize(bounds);
    const Summary q = summarize(std::vector<double>(polls.begin(), polls.end()));
    std::printf("  %s: min %.0f, median %.0f, max %.0f ms; bound %.0f ms (median); excess over "
                "it: median %+.0f ms; status replies in between: median %.0f\n",
                what, m.min, m.median, m.max, b.median, m.median - b.median, q.median);
}

// (d) The port is open and polling; each run clicks the capture button and waits until the
// scope block's handler has put the trace into the chart.
void measureCapture(HeadlessProgram& p, int runs) {
    std::printf("\n(d) capture button to trace plotted (sampling cycle %s)\n",
                p.window.CycleEdit.Text.c_str());
    std::vector<double> measured, bounds;
    std::vector<int> polls;
    for (int run = 0; run < runs; ++run) {
        LineShare share;
        bool plotted = false;
        followLine(p, share, plotted,
                   [](const std::uint8_t*, std::uint16_t n) { return isScopeBlock(n); });
        const auto start = Clock::now();
        p.window.Button2.click();
        if (!p.loop.runUntil([&] { return plotted; }, kPatience)) {
            std::printf("no scope block within %lld s\n",
                        static_cast<long long>(kPatience.count()));
            std::exit(1);
        }
        const double recordingMs = static_cast<double>(pellam::protocol::ScopeSampleCount / 2) *
                                   p.window.Scope.SamplePeriodUs / 1000;
        measured.push_back(Millis(Clock::now() - start).count());
        bounds.push_back(share.wireMs + share.pauseMs + recordingMs + kTickMs);
        polls.push_back(share.polls);
        std::printf("  run %d: %7.1f ms   bound %6.1f ms (%d replies: wire %.1f ms, pauses %.0f "
                    "ms; recording %.1f ms; one tick)\n",
                    run + 1, measured.back(), bounds.back(), share.replies, share.wireMs,
                    share.pauseMs, recordingMs);
        p.loop.runFor(300ms);
    }
    failIfErrors(p);
    printOperation("capture", measured, bounds, polls);
    p.onBlock = p.afterBlock = nullptr;
}

// (f) One apply and measure at cycle 1, from its button to the row: KpV alternates between
// two values, so each run writes one gain, captures and lets its status polls in. The first
// one, not timed, puts the drive under PC control in speed mode, runs it and sets up the
// step test (the offer answered Yes). The bound is what the line needs: every reply's bytes
// and end-of-reply pause (the gain, the capture's channels and cycle, the scope block, the
// status polls in between), the recording and one tick.
void measureTuning(HeadlessProgram& p, int runs) {
    std::printf("\n(f) apply and measure, button to history row (sampling cycle 1)\n");
    pellam::ui::TuningWorkbench& t = p.window.Tuning;
    t.Cycle = 1;
    p.window.TuningApplyClick();
    if (p.services.openQuestion) {
        p.services.answer(true);
    }
    if (!p.loop.runUntil([&] { return !t.busy(); }, kPatience) ||
        t.State != pellam::ui::TuningState::Done) {
        std::printf("the first apply and measure did not end: %s\n", t.Status.english.c_str());
        std::exit(1);
    }
    std::vector<double> measured, bounds;
    std::vector<int> polls;
    for (int run = 0; run < runs; ++run) {
        t.Gains.kpv = run % 2 == 0 ? 1200 : 1000;
        LineShare share;
        bool unused = false;
        followLine(p, share, unused, [](const std::uint8_t*, std::uint16_t) { return false; });
        const auto start = Clock::now();
        p.window.TuningApplyClick();
        if (!p.loop.runUntil([&] { return !t.busy(); }, kPatience) ||
            t.State != pellam::ui::TuningState::Done) {
            std::printf("apply and measure did not end: %s\n", t.Status.english.c_str());
            std::exit(1);
        }
        const double recordingMs = static_cast<double>(pellam::protocol::ScopeSampleCount / 2) *
                                   p.window.Scope.SamplePeriodUs / 1000;
        measured.push_back(Millis(Clock::now() - start).count());
        bounds.push_back(share.wireMs + share.pauseMs + recordingMs + kTickMs);
        polls.push_back(share.polls);
        std::printf("  run %d: %7.1f ms   bound %6.1f ms (%d replies: wire %.1f ms, pauses %.0f "
                    "ms; recording %.1f ms; one tick)   overshoot %.1f %%\n",
                    run + 1, measured.back(), bounds.back(), share.replies, share.wireMs,
                    share.pauseMs, recordingMs, t.History.back().figures->step.overshootPercent);
        p.loop.runFor(300ms);
    }
    failIfErrors(p);
    printOperation("apply and measure", measured, bounds, polls);
    p.onBlock = p.afterBlock = nullptr;
}

// (e) Write-all of the set just read, from its button to its notice.
void measureWriteAll(HeadlessProgram& p, int runs) {
    std::printf("\n(e) write-all button to its notice\n");
    std::vector<double> measured, bounds;
    std::vector<int> polls;
    for (int run = 0; run < runs; ++run) {
        LineShare share;
        bool unused = false;
        followLine(p, share, unused, [](const std::uint8_t*, std::uint16_t) { return false; });
        const std::size_t notices = p.services.messages.size();
        const auto start = Clock::now();
        p.window.WriteSwitch.click();
        if (!p.loop.runUntil([&] { return p.services.messages.size() > notices; }, 60s)) {
            std::printf("no notice of write-all within 60 s\n");
            std::exit(1);
        }
        measured.push_back(Millis(Clock::now() - start).count());
        bounds.push_back(share.wireMs + share.pauseMs + kTickMs);
        polls.push_back(share.polls);
        std::printf("  run %d: %7.1f ms   bound %6.1f ms (%d frames answered: wire %.1f ms, "
                    "pauses %.0f ms; one tick)   notice: %s\n",
                    run + 1, measured.back(), bounds.back(), share.replies, share.wireMs,
                    share.pauseMs, p.services.messages.back().c_str());
        p.loop.runFor(300ms);
    }
    failIfErrors(p);
    printOperation("write-all", measured, bounds, polls);
    p.onBlock = p.afterBlock = nullptr;
}

// (c) A tap between drive and program stamps when each reply's last byte reaches the program;
// the handler's start is compared with that stamp plus the end-of-reply pause. The sink's
// stamp splits the figure: the receive thread ending the block, then the loop delivering it.
void measureHandlerDelay(const std::string& driveDevice, int seconds) {
    pellam::bench::LineTap tap(driveDevice);
    HeadlessProgram p(tap.devicePath());
    std::vector<double> beyond;
    std::vector<double> posted;
    std::vector<double> delivered;
    p.onBlock = [&](const std::uint8_t*, std::uint16_t) {
        const auto now = Clock::now();
        const double pause = p.comm.ReadIntervalTimeout();
        beyond.push_back(Millis(now - tap.lastToProgram()).count() - pause);
        posted.push_back(Millis(p.sink.lastPost() - tap.lastToProgram()).count() - pause);
        delivered.push_back(Millis(now - p.sink.lastPost()).count());
    };
    p.window.InSwitch.click();
    p.loop.runFor(std::chrono::seconds(seconds));
    p.window.InSwitch.click();
    failIfErrors(p);
    if (beyond.empty()) {
        std::printf("no replies arrived through the tap\n");
        std::exit(1);
    }
    const auto show = [](const char* what, const std::vector<double>& v) {
        const Summary s = summarize(v);
        std::printf("  %-28s min %5.2f  median %5.2f  95th %5.2f  max %6.2f ms\n", what, s.min,
                    s.median, s.p95, s.max);
    };
    std::printf("\n(c) reply's last byte to its handler, beyond the %u ms pause (%zu replies)\n",
                p.comm.ReadIntervalTimeout(), beyond.size());
    show("last byte to handler:", beyond);
    show("  of which block posted:", posted);
    show("  of which handler reached:", delivered);
    const Summary s = summarize(beyond);
    std::printf("  (goal: under 5 ms) 95th percentile %s, maximum %s\n", verdict(s.p95 < 5),
                verdict(s.max < 5));
}

} // namespace

int main(int argc, char** argv) {
    const auto settings = parseArguments(argc, argv);
    if (!settings) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    printMachine();
    try {
        pellam::bench::SimProcess drive(settings->sim, {"--paced"});
        std::printf("drive: %s --paced on %s\n", settings->sim.c_str(), drive.devicePath().c_str());
        {
            HeadlessProgram program(drive.devicePath());
            measureConnection(program, settings->runs);
            measureCpu(program, settings->cpuSeconds);
            measureCapture(program, settings->captures);
            measureWriteAll(program, settings->writes);
            measureTuning(program, settings->captures);
            program.window.InSwitch.click(); // close before the tap takes the line
        }
        measureHandlerDelay(drive.devicePath(), settings->tapSeconds);
    } catch (const std::exception& e) {
        std::printf("pellam_bench: %s\n", e.what());
        return 1;
    }
    return 0;
}
