#pragma once
// Opening a chosen file for reading by the system's own calls, for text_file.cpp: POSIX
// descriptors on Linux (regular_file_posix.cpp), the C runtime's on Windows
// (regular_file_win32.cpp).

#include <cstdint>
#include <string>

namespace pellam::files {

// Opens a regular file for reading and tells its size; throws form::EInOutError as
// readWholeFile does (a missing or unreadable file, not a regular file, a file too large).
int openRegularFile(const std::string& path, std::uint64_t& size);
void closeFile(int fd);

// Throws form::EInOutError for a system error (errno) met on `path`.
[[noreturn]] void throwIoError(int systemError, const std::string& path);

// Closes the descriptor however the read ends.
class OpenFile {
public:
    explicit OpenFile(int fd) : fd_(fd) {}
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    ~OpenFile() { closeFile(fd_); }
    int fd() const { return fd_; }

private:
    int fd_;
};

} // namespace pellam::files
