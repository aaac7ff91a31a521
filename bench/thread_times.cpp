/*
 * Builds a map from thread id to name and CPU time by walking /proc/self/task. Each task's time
 * comes from schedstat when its first field parses, else from stat. processCpuTime gives the whole
 * process's total for comparison.
 */
#include "thread_times.h"

#include <dirent.h>
#include <fstream>
#include <sstream>
#include <sys/resource.h>
#include <unistd.h>

namespace pellam::bench {
namespace {

std::string firstLine(const std::string& path) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    return line;
}

std::chrono::nanoseconds cpuOf(const std::string& task) {
    std::istringstream schedstat(firstLine(task + "/schedstat"));
    long long onCpu = 0;
    if (schedstat >> onCpu) {
        return std::chrono::nanoseconds(onCpu);
    }
    // stat: fields 14 and 15 (utime, stime) follow the name in parentheses.
    const std::string stat = firstLine(task + "/stat");
    // rfind finds the last ')', since the name itself may contain one; skipping ") " puts the
    // stream at field 3.
    std::istringstream rest(stat.substr(stat.rfind(')') + 2));
    std::string field;
    // Consumes fields 3 to 13, leaving utime and stime next.
    for (int i = 3; i < 14 && rest >> field; ++i) {
    }
    long long utime = 0;
    long long stime = 0;
    rest >> utime >> stime;
    const long hz = ::sysconf(_SC_CLK_TCK);
    // Clock ticks to nanoseconds: with hz 100, 250 ticks give 2,500,000,000 ns.
    return std::chrono::nanoseconds((utime + stime) * 1'000'000'000LL / hz);
}

std::chrono::nanoseconds toNanoseconds(const timeval& tv) {
    return std::chrono::seconds(tv.tv_sec) + std::chrono::microseconds(tv.tv_usec);
}

} // namespace

std::map<int, ThreadTime> threadTimes() {
    std::map<int, ThreadTime> times;
    DIR* dir = ::opendir("/proc/self/task");
    if (dir == nullptr) {
        return times;
    }
    while (const dirent* entry = ::readdir(dir)) {
        // Skips "." and "..", leaving only the numeric thread ids.
        if (entry->d_name[0] == '.') {
            continue;
        }
        const std::string task = std::string("/proc/self/task/") + entry->d_name;
        times[std::stoi(entry->d_name)] = {firstLine(task + "/comm"), cpuOf(task)};
    }
    ::closedir(dir);
    return times;
}

std::chrono::nanoseconds processCpuTime() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return toNanoseconds(usage.ru_utime) + toNanoseconds(usage.ru_stime);
}

} // namespace pellam::bench
