#pragma once
// The pellam executable in a child process, for what only a real process shows: whether its
// standard error is a terminal. Standard error goes to a fresh pseudo-terminal or to a pipe,
// standard output to /dev/null; the child inherits the environment (and so the test's own
// state folder).

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace pellam::testing {

struct ChildRun {
    int exitStatus = -1; // -1: did not start or did not exit normally
    std::string err;     // what it wrote to standard error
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
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);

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
        run.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        child_detail::readAll(ends[0], run.err);
    }
    ::close(ends[0]);
    return run;
}

} // namespace pellam::testing
