/*
 * Starts a program as a forked child and measures it from the parent. The child rewires its
 * standard streams, arms an alarm and execs the program with a merged environment. The parent
 * waits for its status and resource usage, deletes the error file after reading its tail, then
 * throws on failure or returns the figures.
 */
#include "timed_run.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace pellam::bench {

namespace {

// A timeval as milliseconds: {tv_sec 2, tv_usec 500} gives 2000 + 0.5 = 2000.5.
double milliseconds(const timeval& t) {
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3;
}

// This process's environment with the run's entries in place of those of the same name.
std::vector<std::string> childEnvironment(const std::vector<std::string>& overrides) {
    std::vector<std::string> out;
    // An entry's name is the text before its first '='; an entry without '=' is its own name.
    const auto nameOf = [](const std::string& entry) { return entry.substr(0, entry.find('=')); };
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry(*e);
        bool replaced = false;
        for (const std::string& o : overrides) {
            replaced = replaced || nameOf(o) == nameOf(entry);
        }
        if (!replaced) {
            out.push_back(entry);
        }
    }
    // Overrides go after the kept entries, so a variable the run sets replaces this process's
    // entry of that name.
    out.insert(out.end(), overrides.begin(), overrides.end());
    return out;
}

// The char* array execve expects, ending in nullptr; the pointers stay valid only while `strings`
// lives unchanged.
std::vector<char*> pointers(std::vector<std::string>& strings) {
    std::vector<char*> out;
    for (std::string& s : strings) {
        out.push_back(s.data());
    }
    out.push_back(nullptr);
    return out;
}

std::string tail(const std::string& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    const std::string all = text.str();
    // Keeps only the last 600 characters so the error message stays short; an unreadable file
    // gives an empty string.
    constexpr std::size_t kShown = 600;
    return all.size() > kShown ? all.substr(all.size() - kShown) : all;
}

// In the child: output to /dev/null and the error output to `errors`, a time limit that
// survives exec (SIGALRM ends the program), then the program.
[[noreturn]] void execChild(const TimedRun& run, const std::string& errors) {
    std::vector<std::string> argv{run.executable};
    argv.insert(argv.end(), run.arguments.begin(), run.arguments.end());
    std::vector<std::string> env = childEnvironment(run.environment);
    const int null = open("/dev/null", O_RDWR);
    const int err = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // 126 tells a failed stream setup apart from 127, a failed execve; runTimed reports either as
    // a non-zero exit status.
    if (null < 0 || err < 0) {
        _exit(126);
    }
    dup2(null, STDIN_FILENO);
    dup2(null, STDOUT_FILENO);
    dup2(err, STDERR_FILENO);
    // A pending alarm is kept across execve, so the limit covers the executed program; a limit of
    // 0 arms no alarm.
    alarm(run.timeLimitSeconds);
    // The pointer arrays are temporaries that live until the call ends, which execve does only on
    // failure.
    execve(run.executable.c_str(), pointers(argv).data(), pointers(env).data());
    _exit(127);
}

} // namespace

RunFigures runTimed(const TimedRun& run) {
    char errors[] = "/tmp/pellam-startup-stderr-XXXXXX";
    const int errorsFd = mkstemp(errors);
    if (errorsFd < 0) {
        throw std::runtime_error("cannot create a file for the child's error output");
    }
    close(errorsFd);
    const auto started = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid < 0) {
        unlink(errors);
        throw std::runtime_error("fork failed");
    }
    if (pid == 0) {
        execChild(run, errors);
    }
    int status = 0;
    rusage usage{};
    // Retried when a signal interrupts the wait, so status and usage come from the ended child.
    while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    const auto ended = std::chrono::steady_clock::now();
    const std::string errorOutput = tail(errors);
    unlink(errors);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        const std::string how = WIFEXITED(status)
                                    ? "ended with status " + std::to_string(WEXITSTATUS(status))
                                    : "was killed by signal " + std::to_string(WTERMSIG(status));
        throw std::runtime_error(run.executable + " " + how + "\n" + errorOutput);
    }
    RunFigures figures;
    figures.wallMs = std::chrono::duration<double, std::milli>(ended - started).count();
    figures.cpuMs = milliseconds(usage.ru_utime) + milliseconds(usage.ru_stime);
    figures.peakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0; // ru_maxrss is in KiB
    return figures;
}

} // namespace pellam::bench
