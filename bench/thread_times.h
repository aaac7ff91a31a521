#pragma once
// CPU time of each thread of this process, read from /proc/self/task: the scheduler's
// nanosecond count (schedstat) where the kernel keeps it, else user + system time in clock
// ticks. Used to show which of the program's threads spends the CPU time measured.

#include <chrono>
#include <map>
#include <string>

namespace pellam::bench {

struct ThreadTime {
    std::string name; // as /proc shows it: "pellam_bench", "pellam-rx", "pellam-tx" ...
    std::chrono::nanoseconds cpu{};
};

// Keyed by thread id.
std::map<int, ThreadTime> threadTimes();

// CPU time of the whole process so far (user + system, all threads), from getrusage.
std::chrono::nanoseconds processCpuTime();

} // namespace pellam::bench
