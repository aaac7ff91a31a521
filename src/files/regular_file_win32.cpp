#include "files/regular_file.h"

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <cerrno>

#include "files/file_refusals.h"
#include "files/text_file.h"

namespace pellam::files {

// As on Linux: the name is looked at first, so that a device ("COM1", "NUL") is refused
// without being opened, and the opened file is checked again.
int openRegularFile(const std::string& path, std::uint64_t& size) {
    if (path.empty()) {
        throwIoError(ENOENT, path);
    }
    struct _stat64 named {};
    if (::_stat64(path.c_str(), &named) != 0) {
        throwIoError(errno, path);
    }
    if ((named.st_mode & _S_IFMT) != _S_IFREG) {
        throwNotRegular(path, named.st_mode);
    }
    const int fd = ::_open(path.c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
    if (fd < 0) {
        throwIoError(errno, path);
    }
    struct _stat64 opened {};
    if (::_fstat64(fd, &opened) != 0) {
        const int error = errno;
        ::_close(fd);
        throwIoError(error, path);
    }
    if ((opened.st_mode & _S_IFMT) != _S_IFREG) {
        ::_close(fd);
        throwNotRegular(path, opened.st_mode);
    }
    size = static_cast<std::uint64_t>(opened.st_size);
    if (size > kLargestFileRead) {
        ::_close(fd);
        throwTooLarge(path, size, kLargestFileRead);
    }
    return fd;
}

void closeFile(int fd) {
    ::_close(fd);
}

ssize_t systemRead(int fd, void* buffer, std::size_t size) {
    // The runtime reads at most INT_MAX bytes at a time; the callers ask for far less.
    return ::_read(fd, buffer, static_cast<unsigned int>(size));
}

} // namespace pellam::files
