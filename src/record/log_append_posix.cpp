// Appending to a day file on Linux: opened for appending, written whole, closed.
#include "record/log_store.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "form/write_all.h"

namespace pellam::record {
namespace {

// Builds the message from the path and the C library text for the errno value passed in.
std::runtime_error systemError(const std::string& what, const std::filesystem::path& path,
                               int error) {
    return std::runtime_error(what + " " + path.string() + ": " + std::strerror(error));
}

} // namespace

void DailyLogStore::append(const std::string& date, const std::string& lines) {
    std::error_code error;
    // Creates the directory and any missing parents on each append; an existing directory is not
    // an error.
    std::filesystem::create_directories(directory_, error);
    if (error) {
        throw std::runtime_error("cannot create " + directory_.string() + ": " + error.message());
    }
    const std::filesystem::path file = directory_ / (date + ".log");
    // O_APPEND puts every write at the current end. O_CREAT makes the day's file with its first
    // line, with owner-only permissions 0600. O_CLOEXEC keeps the descriptor out of child
    // processes.
    const int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        throw systemError("cannot open", file, errno);
    }
    if (!form::writeAll(fd, lines)) {
        // errno is saved before close, which may overwrite it.
        const int writeError = errno;
        ::close(fd);
        throw systemError("cannot write", file, writeError);
    }
    // close is checked as well, and a failing close is reported as a write failure.
    if (::close(fd) != 0) {
        throw systemError("cannot write", file, errno);
    }
}

} // namespace pellam::record
