#pragma once
// A piece of a test run in a child process as a user without privileges, for what file
// permissions refuse. Root reads and writes whatever the permission bits say, so when the
// tests run as root the child first becomes the user "nobody" (65534) and its group; any other
// user runs the piece as itself. The child's standard error is handed back with its exit
// status, so the piece reports what it saw by writing there.

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

namespace pellam::testing {

inline constexpr uid_t kNobody = 65534;

struct UnprivilegedRun {
    int exitStatus = -1; // -1: did not start or did not exit normally
    std::string err;
};

// The exit status of a child that could not give up root's privileges.
inline constexpr int kCouldNotDropPrivileges = 77;

inline bool runningAsRoot() {
    return ::geteuid() == 0;
}

// Lets the unprivileged child into a test's folder (a fresh one is its owner's only).
inline void openToOthers(const std::filesystem::path& folder, mode_t mode = 0755) {
    ::chmod(folder.c_str(), mode);
}

// Runs `piece` in a child; its return value is the child's exit status.
inline UnprivilegedRun runUnprivileged(const std::function<int()>& piece) {
    UnprivilegedRun run;
    int ends[2] = {-1, -1};
    if (::pipe(ends) != 0) {
        return run;
    }
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(ends[0]);
        ::dup2(ends[1], STDERR_FILENO);
        ::close(ends[1]);
        if (runningAsRoot() &&
            (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) {
            std::fputs("could not become the user nobody\n", stderr);
            ::_exit(kCouldNotDropPrivileges);
        }
        const int status = piece();
        std::fflush(nullptr);
        ::_exit(status);
    }
    ::close(ends[1]);
    if (pid < 0) {
        ::close(ends[0]);
        return run;
    }
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(ends[0], buffer, sizeof buffer);
        if (n > 0) {
            run.err.append(buffer, static_cast<std::size_t>(n));
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            break;
        }
    }
    ::close(ends[0]);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    run.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

} // namespace pellam::testing
