/*
 * Answers the connection check's questions on Linux through POSIX calls. open() must come first,
 * since it records the name and descriptor that holders(), holdAlone(), setProgramLine(), send()
 * and listen() use. holdAlone() tries the lock file first and then an exclusive flock. listen()
 * polls the non-blocking descriptor against a deadline that each arriving byte pushes forward.
 * Holders are found by scanning every process's descriptor links in /proc for the device's
 * resolved path.
 */
#include "transport/probe_line.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fstream>

#include "transport/comm_texts.h"
#include "transport/line_settings.h"
#include "transport/line_timing.h"
#include "transport/termios_settings.h"
#include "transport/unique_fd.h"

namespace pellam::transport {
namespace {

using Clock = std::chrono::steady_clock;

// The processes with the device open, by their file descriptors in /proc (those of other
// users the system may hide), this one left out.
std::vector<long> processesHolding(const std::string& device) {
    std::vector<long> holders;
    char resolved[PATH_MAX];
    // Resolving symlinks lets a name like a /dev/serial/by-id link match, since /proc descriptor
    // links show the real device path.
    if (::realpath(device.c_str(), resolved) == nullptr) {
        return holders;
    }
    DIR* proc = ::opendir("/proc");
    if (proc == nullptr) {
        return holders;
    }
    while (const dirent* entry = ::readdir(proc)) {
        char* end = nullptr;
        const long pid = std::strtol(entry->d_name, &end, 10);
        // Entries such as "self" parse as 0 or leave `end` short of the terminator and are
        // skipped; this process is left out so the probe's own open does not list itself.
        if (pid <= 0 || *end != '\0' || pid == ::getpid()) {
            continue;
        }
        const std::string fdDir = std::string("/proc/") + entry->d_name + "/fd";
        DIR* fds = ::opendir(fdDir.c_str());
        // A process whose descriptors the system will not show (often another user's) is skipped,
        // not counted.
        if (fds == nullptr) {
            continue;
        }
        while (const dirent* fd = ::readdir(fds)) {
            char target[PATH_MAX];
            const std::string link = fdDir + "/" + fd->d_name;
            // The target is taken by its returned length, because readlink does not add a
            // terminating zero.
            const ssize_t n = ::readlink(link.c_str(), target, sizeof target - 1);
            if (n > 0 && std::string(target, static_cast<std::size_t>(n)) == resolved) {
                // One matching descriptor is enough; stopping here lists each process once even if
                // it holds the device several times.
                holders.push_back(pid);
                break;
            }
        }
        ::closedir(fds);
    }
    ::closedir(proc);
    return holders;
}

// The line as the program sets it: raw, no flow control.
LineSettings programLine() {
    LineSettings line;
    line.BaudRate = LineBitsPerSecond;
    line.Outx_XonXoffFlow = false;
    line.Inx_XonXoffFlow = false;
    return line;
}

// What of the line the device did not take, "" when all of it.
std::string lineNotTaken(const termios& wanted, const termios& got) {
    std::string missing;
    const auto note = [&missing](bool differs, const char* what) {
        if (differs) {
            missing += (missing.empty() ? "" : ", ") + std::string(what);
        }
    };
    note(cfgetospeed(&wanted) != cfgetospeed(&got) || cfgetispeed(&wanted) != cfgetispeed(&got),
         "57600 bit/s");
    note((wanted.c_cflag & CSIZE) != (got.c_cflag & CSIZE), "8 data bits");
    note((wanted.c_cflag & PARENB) != (got.c_cflag & PARENB), "no parity");
    note((wanted.c_cflag & CSTOPB) != (got.c_cflag & CSTOPB), "1 stop bit");
    // Hardware (CRTSCTS) and software (IXON/IXOFF) flow control share one name; if only parity and
    // speed differ the result is "57600 bit/s, no parity".
    note((wanted.c_cflag & CRTSCTS) != (got.c_cflag & CRTSCTS) ||
             (wanted.c_iflag & (IXON | IXOFF)) != (got.c_iflag & (IXON | IXOFF)),
         "no flow control");
    return missing;
}

} // namespace

struct ProbeLine::Device {
    UniqueFd fd;
    DeviceLock lock;
};

ProbeLine::ProbeLine() : device_(std::make_unique<Device>()) {}
ProbeLine::~ProbeLine() = default;

bool ProbeLine::deviceExists(const std::string& device) {
    struct stat st {};
    return ::stat(device.c_str(), &st) == 0;
}

DeviceHolder ProbeLine::holder(long long pid) {
    std::ifstream comm("/proc/" + std::to_string(pid) + "/comm");
    std::string name;
    std::getline(comm, name);
    return {pid, name.empty() ? "?" : name};
}

ProbeLine::Opened ProbeLine::open(const std::string& device, int& error) {
    name_ = device;
    // O_NONBLOCK keeps the open from waiting on the line and lets listen() read only what poll
    // says is there.
    device_->fd.reset(::open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
    if (device_->fd.valid()) {
        return Opened::Yes;
    }
    error = errno;
    // Taken at once, before any other call can overwrite errno.
    return error == EBUSY ? Opened::Busy : Opened::Refused; // EBUSY: an exclusive mark
}

std::vector<DeviceHolder> ProbeLine::holders() const {
    std::vector<DeviceHolder> found;
    for (const long pid : processesHolding(name_)) {
        found.push_back(holder(pid));
    }
    return found;
}

std::optional<HoldRefusal> ProbeLine::holdAlone(const std::string& lockDirectory) {
    // A lock-file refusal is reported alone, without searching /proc for holders.
    if (auto refusal = DeviceLock::acquire(name_, lockDirectory, device_->lock)) {
        return HoldRefusal{std::move(refusal), {}};
    }
    if (::flock(device_->fd.get(), LOCK_EX | LOCK_NB) != 0) {
        return HoldRefusal{std::nullopt, holders()};
    }
    return std::nullopt;
}

std::optional<form::ErrorDetail> ProbeLine::setProgramLine(std::string& notKept) {
    const int fd = device_->fd.get();
    termios wanted{};
    if (::tcgetattr(fd, &wanted) != 0) {
        return systemReason(errno);
    }
    toTermios(programLine(), wanted);
    if (::tcsetattr(fd, TCSANOW, &wanted) != 0) {
        return systemReason(errno);
    }
    termios got{};
    ::tcgetattr(fd, &got);
    ::tcflush(fd, TCIOFLUSH);
    notKept = lineNotTaken(wanted, got);
    return std::nullopt;
}

void ProbeLine::send(const std::string& frame) {
    const ssize_t n = ::write(device_->fd.get(), frame.data(), frame.size());
    (void)n;
}

HeardBytes ProbeLine::listen(Clock::time_point sent, Clock::duration firstByteWithin,
                             Clock::duration pause) {
    HeardBytes heard{{}, sent};
    // Example: firstByteWithin 200 ms, pause 20 ms, bytes at 50 ms and 60 ms: the deadline moves
    // to 70 ms, then 80 ms.
    Clock::time_point until = sent + firstByteWithin;
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now());
        if (left.count() <= 0) {
            return heard;
        }
        pollfd p{device_->fd.get(), POLLIN, 0};
        // The millisecond cast rounds down, so one more keeps poll from waking just before the
        // deadline; a timeout or interruption loops back to recheck the time.
        if (::poll(&p, 1, static_cast<int>(left.count()) + 1) <= 0) {
            continue;
        }
        char buffer[512];
        const ssize_t n = ::read(device_->fd.get(), buffer, sizeof buffer);
        // End of file or a read error ends listening with what has been heard.
        if (n <= 0) {
            return heard;
        }
        heard.bytes.append(buffer, static_cast<std::size_t>(n));
        heard.lastByte = Clock::now();
        until = heard.lastByte + pause;
    }
}

} // namespace pellam::transport
