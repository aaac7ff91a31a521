#pragma once
// One start of a program as a child process, timed from outside: wall time from before the
// fork to the child's end, its CPU time (user + system) and its peak resident memory, both
// as the kernel accounts them for the child (wait4).

#include <string>
#include <vector>

namespace pellam::bench {

struct RunFigures {
    double wallMs = 0;
    double cpuMs = 0;
    double peakMiB = 0;
};

struct TimedRun {
    std::string executable;
    std::vector<std::string> arguments;
    // NAME=VALUE entries added to (or replacing those of) this process's environment.
    std::vector<std::string> environment;
    // The child is killed when it has not ended by then.
    unsigned timeLimitSeconds = 60;
};

// Runs the program to its end with its output discarded. Throws std::runtime_error when it
// cannot be started, fails, or is killed; the message carries the end of its error output.
RunFigures runTimed(const TimedRun& run);

} // namespace pellam::bench
