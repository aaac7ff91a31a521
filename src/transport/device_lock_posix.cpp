#include "transport/device_lock.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "transport/unique_fd.h"

namespace pellam::transport {

namespace {

// Another program may remove and re-create the lock while we look; after this many rounds
// the device counts as taken.
constexpr int kAcquireAttempts = 3;
// "%10d\n" of the largest pid, with room to spare.
constexpr std::size_t kLockContentMax = 32;

std::string resolved(const std::string& path) {
    char* real = realpath(path.c_str(), nullptr);
    if (real == nullptr) {
        return path;
    }
    std::string out(real);
    std::free(real);
    return out;
}

// The owner's process id written in the file, or 0 when there is none to be read.
pid_t readOwner(const std::string& lockFile) {
    const UniqueFd fd(open(lockFile.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
    if (!fd.valid()) {
        return 0;
    }
    char content[kLockContentMax];
    const ssize_t count = read(fd.get(), content, sizeof content);
    if (count <= 0) {
        return 0;
    }
    const char* begin = content;
    const char* end = content + count;
    while (begin < end && *begin == ' ') {
        ++begin;
    }
    long pid = 0;
    const auto [rest, ec] = std::from_chars(begin, end, pid);
    const bool onlyNewlineAfter =
        std::all_of(rest, end, [](char c) { return c == '\n' || c == ' '; });
    if (ec != std::errc() || rest == begin || !onlyNewlineAfter || pid <= 0 || pid > INT_MAX) {
        return 0;
    }
    return static_cast<pid_t>(pid);
}

bool processRuns(pid_t pid) {
    return kill(pid, 0) == 0 || errno == EPERM;
}

// Writes our lock content to a file of our own in the directory; empty when that is not
// possible there.
std::string writeTemporaryLock(const std::string& directory) {
    static std::atomic<unsigned> serial{0};
    const std::string name = directory + "/LTMP.pellam." + std::to_string(getpid()) + "." +
                             std::to_string(serial.fetch_add(1));
    const UniqueFd fd(open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
    if (!fd.valid()) {
        return {};
    }
    char content[kLockContentMax];
    const int length = std::snprintf(content, sizeof content, "%10d\n", static_cast<int>(getpid()));
    if (write(fd.get(), content, static_cast<std::size_t>(length)) != length) {
        unlink(name.c_str());
        return {};
    }
    return name;
}

} // namespace

DeviceLock::~DeviceLock() {
    release();
}

DeviceLock::DeviceLock(DeviceLock&& other) noexcept : file_(std::exchange(other.file_, {})) {}

DeviceLock& DeviceLock::operator=(DeviceLock&& other) noexcept {
    if (this != &other) {
        release();
        file_ = std::exchange(other.file_, {});
    }
    return *this;
}

void DeviceLock::release() {
    if (!file_.empty()) {
        unlink(file_.c_str());
        file_.clear();
    }
}

std::string DeviceLock::lockName(const std::string& devicePath) {
    if (devicePath.empty()) {
        return {};
    }
    std::string device = resolved(devicePath);
    constexpr std::string_view kDev = "/dev/";
    if (device.starts_with(kDev)) {
        device.erase(0, kDev.size());
    } else if (const auto slash = device.rfind('/'); slash != std::string::npos) {
        device.erase(0, slash + 1);
    }
    std::replace(device.begin(), device.end(), '/', '_');
    return "LCK.." + device;
}

std::optional<LockRefusal> DeviceLock::acquire(const std::string& devicePath,
                                               const std::string& directory, DeviceLock& out) {
    out.release();
    const std::string name = lockName(devicePath);
    if (name.empty()) {
        return std::nullopt;
    }
    const std::string lockFile = directory + "/" + name;
    for (int attempt = 0; attempt < kAcquireAttempts; ++attempt) {
        // Written elsewhere and linked into place, so nobody ever reads a half-written lock.
        const std::string temporary = writeTemporaryLock(directory);
        if (!temporary.empty()) {
            const bool linked = link(temporary.c_str(), lockFile.c_str()) == 0;
            const int error = errno;
            unlink(temporary.c_str());
            if (linked) {
                out.file_ = lockFile;
                return std::nullopt;
            }
            if (error != EEXIST) {
                return std::nullopt; // no lock protocol possible here
            }
        } else if (access(lockFile.c_str(), F_OK) != 0) {
            return std::nullopt; // we cannot lock here, and nobody else holds a lock
        }
        const pid_t owner = readOwner(lockFile);
        if (owner == 0 || processRuns(owner)) {
            // Gone meanwhile: look again.
            if (owner == 0 && access(lockFile.c_str(), F_OK) != 0) {
                continue;
            }
            return LockRefusal{lockFile, owner};
        }
        // Stale: its owner has ended, so the device is free. A stale lock we may not remove
        // (another user's, in a sticky directory) cannot be replaced by ours either.
        if (temporary.empty() || (unlink(lockFile.c_str()) != 0 && errno != ENOENT)) {
            return std::nullopt;
        }
    }
    return LockRefusal{lockFile, readOwner(lockFile)};
}

} // namespace pellam::transport
