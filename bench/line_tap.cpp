/*
 * Relays bytes both ways between the drive's device, opened raw, and a pseudo-terminal master, on
 * one thread that polls both and an eventfd. The constructor opens all three descriptors, sets the
 * drive and the pty slave raw at 57600 bit/s, keeps the slave's path and only then starts the
 * thread. The destructor writes the eventfd, joins the thread, then closes whichever descriptors
 * opened. Each chunk from the drive that is fully written to the master stamps lastToProgram_.
 */
#include "line_tap.h"

#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <poll.h>
#include <stdexcept>
#include <sys/eventfd.h>
#include <termios.h>
#include <unistd.h>

namespace pellam::bench {
namespace {

void makeRaw(int fd) {
    termios tio{};
    // When tcgetattr fails, the descriptor keeps its settings untouched.
    if (::tcgetattr(fd, &tio) == 0) {
        ::cfmakeraw(&tio);
        ::cfsetspeed(&tio, B57600);
        ::tcsetattr(fd, TCSANOW, &tio);
    }
}

// Writes all of it; the other side reads steadily, so waiting for room is rare and short.
bool writeAll(int fd, const std::uint8_t* data, std::size_t n) {
    while (n > 0) {
        const auto written = ::write(fd, data, n);
        if (written > 0) {
            data += written;
            n -= static_cast<std::size_t>(written);
        } else if (written < 0 && errno != EAGAIN && errno != EINTR) {
            return false;
        } else {
            // A zero-byte write, EAGAIN or EINTR waits up to 10 ms for room before retrying, so a
            // full buffer does not spin.
            pollfd out{fd, POLLOUT, 0};
            ::poll(&out, 1, 10);
        }
    }
    return true;
}

} // namespace

LineTap::LineTap(const std::string& driveDevice) {
    drive_ = ::open(driveDevice.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    stop_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (drive_ < 0 || master_ < 0 || stop_ < 0 || ::grantpt(master_) != 0 ||
        ::unlockpt(master_) != 0) {
        throw std::runtime_error("cannot set up the line tap on " + driveDevice);
    }
    makeRaw(drive_);
    devicePath_ = ::ptsname(master_);
    // Raw slave settings stay with the pty while we hold the master; the program sets its own.
    const int slave = ::open(devicePath_.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (slave >= 0) {
        makeRaw(slave);
        ::close(slave);
    }
    thread_ = std::thread([this] { run(); });
}

LineTap::~LineTap() {
    const std::uint64_t one = 1;
    // The eventfd write wakes run()'s poll, which then returns on fds[0], so the join ends.
    [[maybe_unused]] auto n = ::write(stop_, &one, sizeof one);
    if (thread_.joinable()) {
        thread_.join();
    }
    for (int fd : {drive_, master_, stop_}) {
        if (fd >= 0) {
            ::close(fd);
        }
    }
}

void LineTap::run() {
    std::uint8_t buffer[512];
    for (;;) {
        pollfd fds[3] = {{stop_, POLLIN, 0}, {drive_, POLLIN, 0}, {master_, POLLIN, 0}};
        if (::poll(fds, 3, -1) < 0 && errno != EINTR) {
            return;
        }
        // Stop is checked before any copy, so pending bytes are dropped once stopping.
        if (fds[0].revents != 0) {
            return;
        }
        if (fds[1].revents & POLLIN) {
            const auto n = ::read(drive_, buffer, sizeof buffer);
            if (n > 0 && writeAll(master_, buffer, static_cast<std::size_t>(n))) {
                // The stamp is taken only after the whole chunk reached the master, so it marks
                // when that chunk's last byte became readable.
                lastToProgram_.store(Clock::now().time_since_epoch().count());
            }
        }
        if (fds[2].revents & POLLIN) {
            const auto n = ::read(master_, buffer, sizeof buffer);
            if (n > 0) {
                writeAll(drive_, buffer, static_cast<std::size_t>(n));
            }
        }
        if ((fds[1].revents | fds[2].revents) & (POLLHUP | POLLERR) &&
            !((fds[1].revents | fds[2].revents) & POLLIN)) {
            // One side is not open (the program between runs): do not spin on it.
            ::poll(nullptr, 0, 5);
        }
    }
}

} // namespace pellam::bench
