// pellam-startup-bench: starts pellam-servo to its first painted window and quits, alternately
// with the floor (a minimal Qt Widgets program showing a window of the same size with one
// Chinese label), under Xvfb and on the offscreen platform, and prints wall time, CPU time and
// peak memory of both with their ratio. See README.md beside it.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "timed_run.h"
#include "xvfb_server.h"

namespace {

using pellam::bench::RunFigures;
using pellam::bench::TimedRun;

struct Settings {
    int runs = 10;
    std::string program = PELLAM_PROGRAM_EXECUTABLE;
    std::string floor = PELLAM_FLOOR_EXECUTABLE;
    std::string xvfb = "Xvfb";
    bool underXvfb = true;
    bool offscreen = true;
    bool verbose = false;
};

// The goals, as ratios to the floor, for every figure.
constexpr double kXvfbGoal = 1.2;
constexpr double kOffscreenGoal = 1.3;

const char* kUsage =
    "Usage: pellam-startup-bench [--runs N] [--only xvfb|offscreen] [--program PATH]\n"
    "                            [--floor PATH] [--xvfb PATH] [--verbose]\n";

bool parse(int argc, char** argv, Settings& s) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--runs" && hasValue) {
            s.runs = std::max(1, std::atoi(argv[++i]));
        } else if (arg == "--only" && hasValue) {
            const std::string only = argv[++i];
            s.underXvfb = only == "xvfb";
            s.offscreen = only == "offscreen";
            if (!s.underXvfb && !s.offscreen) {
                return false;
            }
        } else if (arg == "--program" && hasValue) {
            s.program = argv[++i];
        } else if (arg == "--floor" && hasValue) {
            s.floor = argv[++i];
        } else if (arg == "--xvfb" && hasValue) {
            s.xvfb = argv[++i];
        } else if (arg == "--verbose") {
            s.verbose = true;
        } else {
            return false;
        }
    }
    return true;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

struct Series {
    std::vector<double> wallMs, cpuMs, peakMiB;
    void add(const RunFigures& f) {
        wallMs.push_back(f.wallMs);
        cpuMs.push_back(f.cpuMs);
        peakMiB.push_back(f.peakMiB);
    }
};

void printFigure(const char* name, const char* unit, const std::vector<double>& program,
                 const std::vector<double>& floor, double goal) {
    const auto range = [](const std::vector<double>& v) {
        char text[64];
        std::snprintf(text, sizeof text, "%7.1f (%.1f-%.1f)", median(v),
                      *std::min_element(v.begin(), v.end()), *std::max_element(v.begin(), v.end()));
        return std::string(text);
    };
    const double ratio = median(program) / median(floor);
    std::printf("  %-12s %-4s %-26s %-26s %5.2f   %.1f %s\n", name, unit, range(program).c_str(),
                range(floor).c_str(), ratio, goal, ratio <= goal ? "met" : "MISSED");
}

// Alternates the two programs, after one run of each that is not counted (it fills the
// caches the later runs find warm).
void measure(const Settings& s, const std::string& platform, const std::string& display,
             double goal) {
    const std::filesystem::path state =
        std::filesystem::temp_directory_path() / "pellam-startup-bench-state";
    std::vector<std::string> environment{
        "QT_QPA_PLATFORM=" + platform, "PELLAM_QUIT_AFTER_FIRST_PAINT=1",
        // The program's event log goes to a scratch folder, not the user's.
        "XDG_STATE_HOME=" + state.string()};
    if (!display.empty()) {
        environment.push_back("DISPLAY=" + display);
    }
    const TimedRun program{s.program, {}, environment};
    const TimedRun floor{s.floor, {}, environment};
    runTimed(program);
    runTimed(floor);
    Series programSeries, floorSeries;
    for (int i = 0; i < s.runs; ++i) {
        const RunFigures p = runTimed(program);
        const RunFigures f = runTimed(floor);
        programSeries.add(p);
        floorSeries.add(f);
        if (s.verbose) {
            std::printf("  run %2d  program %7.1f ms %7.1f ms %6.1f MiB   floor %7.1f ms %7.1f "
                        "ms %6.1f MiB\n",
                        i + 1, p.wallMs, p.cpuMs, p.peakMiB, f.wallMs, f.cpuMs, f.peakMiB);
        }
    }
    std::filesystem::remove_all(state);
    std::printf("\n%s: %d runs each, alternating; median (min-max)\n",
                display.empty() ? platform.c_str() : ("Xvfb " + display).c_str(), s.runs);
    std::printf("  %-12s %-4s %-26s %-26s %5s   %s\n", "figure", "unit", "pellam-servo", "floor",
                "ratio", "goal");
    printFigure("wall time", "ms", programSeries.wallMs, floorSeries.wallMs, goal);
    printFigure("CPU time", "ms", programSeries.cpuMs, floorSeries.cpuMs, goal);
    printFigure("peak memory", "MiB", programSeries.peakMiB, floorSeries.peakMiB, goal);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    Settings settings;
    if (!parse(argc, argv, settings)) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    try {
        std::printf("program: %s\nfloor:   %s\n", settings.program.c_str(), settings.floor.c_str());
        if (settings.underXvfb) {
            const pellam::bench::XvfbServer server(settings.xvfb);
            measure(settings, "xcb", server.display(), kXvfbGoal);
        }
        if (settings.offscreen) {
            measure(settings, "offscreen", "", kOffscreenGoal);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "pellam-startup-bench: %s\n", e.what());
        return 1;
    }
    return 0;
}
