#pragma once
// A program of the project in a child process, for what only a real process shows: whether
// its standard error is a terminal (runChild), or what it does when stopped and continued
// from outside (RunningChild). The child inherits the environment (and so the test's own
// state folder).

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace pellam::testing {

struct ChildRun {
    int exitStatus = -1; // -1: did not start or did not exit normally
    std::string err;     // what it wrote to standard error
    std::string out;     // what it wrote to standard output (RunningChild)
};

namespace child_detail {

inline void readAll(int fd, std::string& into) {
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0) {
            into.append(buffer, static_cast<std::size_t>(n));
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            return; // end of the pipe, or EIO once the terminal's other side is closed
        }
    }
}

// The two ends of standard error: [0] the test reads, [1] the child writes.
inline bool openErrorChannel(bool terminal, int ends[2]) {
    if (!terminal) {
        return ::pipe(ends) == 0;
    }
    ends[0] = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (ends[0] < 0 || ::grantpt(ends[0]) != 0 || ::unlockpt(ends[0]) != 0) {
        return false;
    }
    ends[1] = ::open(::ptsname(ends[0]), O_RDWR | O_NOCTTY);
    return ends[1] >= 0;
}

inline std::vector<char*> argumentsOf(std::vector<std::string>& words) {
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    return argv;
}

inline int exitStatusOf(int status) {
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace child_detail

// Runs `program` with `args` to its end; its standard error is a terminal when `terminal`.
// The output of a short command fits the terminal's and the pipe's buffers, so it is read
// after the child has exited.
inline ChildRun runChild(const std::string& program, const std::vector<std::string>& args,
                         bool terminal) {
    ChildRun run;
    int ends[2] = {-1, -1};
    if (!child_detail::openErrorChannel(terminal, ends)) {
        return run;
    }
    std::vector<std::string> words{program};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv = child_detail::argumentsOf(words);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, ends[0]);
    pid_t pid = 0;
    const int spawned =
        ::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(ends[1]);
    if (spawned == 0) {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        run.exitStatus = child_detail::exitStatusOf(status);
        child_detail::readAll(ends[0], run.err);
    }
    ::close(ends[0]);
    return run;
}

// `program` with `args` running beside the test, which may signal it (SIGSTOP, SIGCONT) until
// finish() waits for its end. Standard output goes to a pipe read at the end (keep it short:
// the pipe holds 64 KiB), standard error to the test's own.
class RunningChild {
public:
    RunningChild(const std::string& program, const std::vector<std::string>& args) {
        int ends[2] = {-1, -1};
        if (::pipe(ends) != 0) {
            return;
        }
        std::vector<std::string> words{program};
        words.insert(words.end(), args.begin(), args.end());
        std::vector<char*> argv = child_detail::argumentsOf(words);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, ends[0]);
        if (::posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ) != 0) {
            pid_ = -1;
        }
        posix_spawn_file_actions_destroy(&actions);
        ::close(ends[1]);
        out_ = ends[0];
    }
    ~RunningChild() {
        if (pid_ > 0) {
            finish(std::chrono::milliseconds(0));
        }
        if (out_ >= 0) {
            ::close(out_);
        }
    }
    RunningChild(const RunningChild&) = delete;
    RunningChild& operator=(const RunningChild&) = delete;

    bool started() const { return pid_ > 0; }
    bool signal(int number) const { return pid_ > 0 && ::kill(pid_, number) == 0; }

    // Waits up to `patience` for the child to end, then kills it (its run then has exit
    // status -1); returns how it ended and what it printed.
    ChildRun finish(std::chrono::milliseconds patience) {
        ChildRun run;
        if (pid_ <= 0) {
            return run;
        }
        const auto end = std::chrono::steady_clock::now() + patience;
        int status = 0;
        pid_t ended = 0;
        while ((ended = ::waitpid(pid_, &status, WNOHANG)) == 0 &&
               std::chrono::steady_clock::now() < end) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        if (ended == 0) {
            ::kill(pid_, SIGKILL);
            while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
            }
            status = -1;
        }
        pid_ = -1;
        run.exitStatus = status == -1 ? -1 : child_detail::exitStatusOf(status);
        child_detail::readAll(out_, run.out);
        return run;
    }

private:
    pid_t pid_ = -1;
    int out_ = -1;
};

} // namespace pellam::testing
