// pellam-startup-bench: starts pellam-servo to its first painted window and quits, alternately
// with the floor (a minimal Qt Widgets program showing a window of the same size with one
// Chinese label), under Xvfb and on the offscreen platform, and prints wall time, CPU time and
// peak memory of both with their ratio. Given several programs (builds that differ in one
// thing), it runs them all in turn with the floor and sets each beside the first. See
// README.md beside it.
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

// A program to time, and the name its figures are printed under.
struct Program {
    std::string name;
    std::string path;
};

struct Settings {
    int runs = 10;
    std::vector<Program> programs; // the built pellam-servo when none is given
    std::string floor = PELLAM_FLOOR_EXECUTABLE;
    std::string xvfb = "Xvfb";
    bool underXvfb = true;
    bool offscreen = true;
    bool verbose = false;
};

// The goals, as ratios to the floor: wall and CPU time, and peak memory on both platforms.
struct Goals {
    double time;
    double memory;
};
constexpr Goals kXvfbGoals{1.3, 1.3};
constexpr Goals kOffscreenGoals{1.5, 1.3};

const char* kUsage =
    "Usage: pellam-startup-bench [--runs N] [--only xvfb|offscreen] [--program [NAME=]PATH]...\n"
    "                            [--floor PATH] [--xvfb PATH] [--verbose]\n";

// "NAME=PATH", or a path that names itself.
Program programFrom(const std::string& arg) {
    const auto equals = arg.find('=');
    if (equals == std::string::npos) {
        return {arg, arg};
    }
    return {arg.substr(0, equals), arg.substr(equals + 1)};
}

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
            s.programs.push_back(programFrom(argv[++i]));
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
    if (s.programs.empty()) {
        s.programs.push_back({"pellam-servo", PELLAM_PROGRAM_EXECUTABLE});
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

std::string medianAndRange(const std::vector<double>& v) {
    char text[64];
    std::snprintf(text, sizeof text, "%7.1f (%.1f-%.1f)", median(v),
                  *std::min_element(v.begin(), v.end()), *std::max_element(v.begin(), v.end()));
    return text;
}

// One figure of every program: its median against the floor's, beside the goal, and (with
// more than one program) how much more or less than the first program's it is.
void printFigure(const char* title, const std::vector<std::vector<double>>& programs,
                 const std::vector<std::string>& names, const std::vector<double>& floor,
                 double goal) {
    std::printf("  %-24s %-26s %7s  %-11s %s\n", title, "median (min-max)", "/ floor", "goal",
                programs.size() > 1 ? ("against " + names.front()).c_str() : "");
    std::printf("    %-22s %s\n", "floor", medianAndRange(floor).c_str());
    for (std::size_t i = 0; i < programs.size(); ++i) {
        const double ratio = median(programs[i]) / median(floor);
        std::printf("    %-22s %-26s %7.2f  %.1f %-7s", names[i].c_str(),
                    medianAndRange(programs[i]).c_str(), ratio, goal,
                    ratio <= goal ? "met" : "MISSED");
        if (i > 0) {
            const double first = median(programs.front());
            std::printf(" %+6.1f %%", 100.0 * (median(programs[i]) - first) / first);
        }
        std::printf("\n");
    }
}

// Runs the floor and every program in turn, starting one further along each round so that
// none always follows the same one, after one run of each that is not counted (it fills the
// caches the later runs find warm).
void measure(const Settings& s, const std::string& platform, const std::string& display,
             Goals goals) {
    const std::filesystem::path state =
        std::filesystem::temp_directory_path() / "pellam-startup-bench-state";
    std::vector<std::string> environment{
        "QT_QPA_PLATFORM=" + platform, "PELLAM_QUIT_AFTER_FIRST_PAINT=1",
        // The program's event log goes to a scratch folder, not the user's.
        "XDG_STATE_HOME=" + state.string()};
    if (!display.empty()) {
        environment.push_back("DISPLAY=" + display);
    }
    // The floor first, then the programs.
    std::vector<TimedRun> runs{{s.floor, {}, environment}};
    std::vector<std::string> names{"floor"};
    for (const Program& p : s.programs) {
        runs.push_back({p.path, {}, environment});
        names.push_back(p.name);
    }
    for (const TimedRun& run : runs) {
        runTimed(run);
    }
    std::vector<Series> series(runs.size());
    for (int round = 0; round < s.runs; ++round) {
        for (std::size_t k = 0; k < runs.size(); ++k) {
            const std::size_t i = (k + static_cast<std::size_t>(round)) % runs.size();
            const RunFigures f = runTimed(runs[i]);
            series[i].add(f);
            if (s.verbose) {
                std::printf("  run %2d  %-22s %7.1f ms %7.1f ms %6.1f MiB\n", round + 1,
                            names[i].c_str(), f.wallMs, f.cpuMs, f.peakMiB);
            }
        }
    }
    std::filesystem::remove_all(state);
    std::printf("\n%s: %d runs each, in turn; median (min-max)\n",
                display.empty() ? platform.c_str() : ("Xvfb " + display).c_str(), s.runs);
    const std::vector<std::string> programNames(names.begin() + 1, names.end());
    const auto figure = [&](std::vector<double> Series::*values) {
        std::vector<std::vector<double>> ofPrograms;
        for (std::size_t i = 1; i < series.size(); ++i) {
            ofPrograms.push_back(series[i].*values);
        }
        return ofPrograms;
    };
    printFigure("wall time, ms", figure(&Series::wallMs), programNames, series[0].wallMs,
                goals.time);
    printFigure("CPU time, ms", figure(&Series::cpuMs), programNames, series[0].cpuMs, goals.time);
    printFigure("peak memory, MiB", figure(&Series::peakMiB), programNames, series[0].peakMiB,
                goals.memory);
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
        for (const Program& p : settings.programs) {
            std::printf("%-22s %s\n", p.name.c_str(), p.path.c_str());
        }
        std::printf("%-22s %s\n", "floor", settings.floor.c_str());
        if (settings.underXvfb) {
            const pellam::bench::XvfbServer server(settings.xvfb);
            measure(settings, "xcb", server.display(), kXvfbGoals);
        }
        if (settings.offscreen) {
            measure(settings, "offscreen", "", kOffscreenGoals);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "pellam-startup-bench: %s\n", e.what());
        return 1;
    }
    return 0;
}
