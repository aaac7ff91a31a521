#pragma once
// The UUCP lock file of a serial device: /run/lock/LCK..ttyUSB0 holds the owner's process id
// as ten ASCII characters, right-aligned, and a newline. Terminal programs, modem managers
// and other serial tools on Linux create and honour it; holding it is how this program
// tells them that the device is taken, and how it learns that one of them has it.
//
// The lock is named after the device the path resolves to (a /dev/serial/by-id link locks
// its ttyUSB node), with the part after /dev/ and '/' written as '_' (/dev/pts/3 locks as
// LCK..pts_3). A lock whose owner no longer runs is stale and removed (when this process
// may not remove it, the device is used without a lock of ours). A lock file whose
// content is not a process id is left alone and counts as held: another program may be
// writing it, and the person can remove it by hand once they know (the failure names it).
//
// A lock directory that does not exist, or in which this process may not create files, is
// no reason to refuse the device: no lock is taken then (the other program can find no lock
// protocol on such a system either), but a live lock found there is still honoured.
//
// Not thread-safe; used by TComm on the user-interface thread.

#include <sys/types.h>

#include <optional>
#include <string>

namespace pellam::transport {

inline constexpr const char* kSystemLockDirectory = "/run/lock";

// Why a lock could not be taken.
struct LockRefusal {
    std::string lockFile;
    pid_t owner = 0; // 0 when the file holds no process id
};

class DeviceLock {
public:
    DeviceLock() = default; // holds nothing
    ~DeviceLock();          // removes the lock file it created
    DeviceLock(DeviceLock&& other) noexcept;
    DeviceLock& operator=(DeviceLock&& other) noexcept;
    DeviceLock(const DeviceLock&) = delete;
    DeviceLock& operator=(const DeviceLock&) = delete;

    // The lock file's name for a device path ("LCK..ttyUSB0"); the path is resolved first
    // when it exists. Empty for an empty path.
    static std::string lockName(const std::string& devicePath);

    // Takes the lock of `devicePath` in `directory` for this process. Returns the refusal
    // when a running process holds it; a stale lock is removed and taken over.
    static std::optional<LockRefusal> acquire(const std::string& devicePath,
                                              const std::string& directory, DeviceLock& out);

    // The file this object created, or empty when it holds none.
    const std::string& file() const { return file_; }
    // Removes the lock file now.
    void release();

private:
    std::string file_;
};

} // namespace pellam::transport
