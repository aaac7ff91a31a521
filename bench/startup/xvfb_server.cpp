/*
 * Starts Xvfb as a child that reports its chosen display number through a pipe. The constructor
 * forks, has the child exec Xvfb with its streams on /dev/null, reads the number, and calls stop
 * and throws if none arrives. stop, also run by the destructor, sends SIGTERM and reaps the child
 * once.
 */
#include "xvfb_server.h"

#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace pellam::bench {

namespace {

constexpr int kStartTimeoutMs = 10000;

// Reads the display number Xvfb writes to the pipe once it accepts connections.
std::string readDisplay(int fd) {
    std::string number;
    char c = 0;
    pollfd wait{fd, POLLIN, 0};
    // Ends at the newline, at end of file, or when no byte arrives within the timeout; each byte
    // gets its own ten-second wait.
    while (poll(&wait, 1, kStartTimeoutMs) == 1 && read(fd, &c, 1) == 1 && c != '\n') {
        number += c;
    }
    return number;
}

} // namespace

XvfbServer::XvfbServer(const std::string& executable) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) {
        throw std::runtime_error("cannot create a pipe for Xvfb");
    }
    pid_ = fork();
    if (pid_ == 0) {
        close(pipeFds[0]);
        const int null = open("/dev/null", O_RDWR);
        dup2(null, STDIN_FILENO);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        const std::string fd = std::to_string(pipeFds[1]);
        execlp(executable.c_str(), executable.c_str(), "-displayfd", fd.c_str(), "-screen", "0",
               "1280x1024x24", "-nolisten", "tcp", static_cast<char*>(nullptr));
        _exit(127);
    }
    // The parent must drop its write end, or a child that dies before writing would leave read
    // waiting rather than seeing end of file.
    close(pipeFds[1]);
    // A failed fork leaves pid_ negative, so no read is tried and stop does nothing.
    const std::string number = pid_ > 0 ? readDisplay(pipeFds[0]) : std::string();
    close(pipeFds[0]);
    if (number.empty()) {
        stop();
        throw std::runtime_error("cannot start " + executable + " (is Xvfb installed?)");
    }
    display_ = ":" + number;
}

XvfbServer::~XvfbServer() {
    stop();
}

void XvfbServer::stop() {
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }
}

} // namespace pellam::bench
