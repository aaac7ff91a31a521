#include "files/regular_file.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "files/file_refusals.h"
#include "files/text_file.h"

namespace pellam::files {

// Opens a regular file for reading. The name is looked at first, so that a device is refused
// without being opened (opening a serial port or a tape drive acts on it); the open itself
// never waits for a pipe's writer, and what is checked in the end is the opened file itself,
// whatever the name pointed at by then.
int openRegularFile(const std::string& path, std::uint64_t& size) {
    if (path.empty()) {
        throwIoError(ENOENT, path);
    }
    struct stat named {};
    if (::stat(path.c_str(), &named) != 0) {
        throwIoError(errno, path);
    }
    if (!S_ISREG(named.st_mode)) {
        throwNotRegular(path, named.st_mode);
    }
    int fd = -1;
    do {
        fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        throwIoError(errno, path);
    }
    struct stat opened {};
    if (::fstat(fd, &opened) != 0) {
        const int error = errno;
        ::close(fd);
        throwIoError(error, path);
    }
    if (!S_ISREG(opened.st_mode)) {
        ::close(fd);
        throwNotRegular(path, opened.st_mode);
    }
    size = static_cast<std::uint64_t>(opened.st_size);
    if (size > kLargestFileRead) {
        ::close(fd);
        throwTooLarge(path, size, kLargestFileRead);
    }
    return fd;
}

void closeFile(int fd) {
    ::close(fd);
}

ssize_t systemRead(int fd, void* buffer, std::size_t size) {
    return ::read(fd, buffer, size);
}

} // namespace pellam::files
