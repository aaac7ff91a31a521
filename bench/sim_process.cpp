/*
 * Starts an executable as a child with its standard output on a pipe and its standard input from
 * /dev/null, and keeps the first line it prints as the device path. The constructor throws if the
 * spawn fails or that line is empty, and ends the child in the latter case. The destructor sends
 * SIGTERM and waits, but only when a pid was set.
 */
#include "sim_process.h"

#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace pellam::bench {
namespace {

// The first line the child prints, without its line end; empty when it printed none.
std::string readFirstLine(int fd) {
    std::string line;
    char c = 0;
    // Reads one byte at a time so nothing past the newline is consumed, and stops on end of file
    // or a read error.
    while (::read(fd, &c, 1) == 1 && c != '\n') {
        line.push_back(c);
    }
    return line;
}

} // namespace

SimProcess::SimProcess(const std::string& executable, const std::vector<std::string>& arguments) {
    int out[2];
    if (::pipe2(out, O_CLOEXEC) != 0) {
        throw std::runtime_error("pipe failed");
    }
    std::vector<std::string> args{executable};
    args.insert(args.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (auto& a : args) {
        // The pointers stay valid because args outlives the spawn.
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    const int failed =
        posix_spawn(&pid_, executable.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    if (failed != 0) {
        ::close(out[0]);
        throw std::runtime_error("cannot start " + executable);
    }
    devicePath_ = readFirstLine(out[0]);
    ::close(out[0]); // the drive prints nothing more unless asked on its standard input
    if (devicePath_.empty()) {
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
        throw std::runtime_error(executable + " named no device");
    }
}

SimProcess::~SimProcess() {
    if (pid_ > 0) {
        ::kill(pid_, SIGTERM);
        int status = 0;
        ::waitpid(pid_, &status, 0);
    }
}

} // namespace pellam::bench
