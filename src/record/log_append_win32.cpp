// Appending to a day file on Windows: opened for appending with the C runtime, written
// whole, closed.
#include "record/log_store.h"

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "form/write_all.h"

namespace pellam::record {
namespace {

// Builds the message from the path and the C runtime text for the errno value passed in.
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
    // _wopen takes the wide path, so names outside the local code page open. _O_BINARY writes the
    // lines as given, without turning \n into \r\n. _O_NOINHERIT keeps child processes from the
    // handle, and _S_IREAD | _S_IWRITE leaves a new file writable.
    const int fd =
        ::_wopen(file.c_str(), _O_WRONLY | _O_APPEND | _O_CREAT | _O_BINARY | _O_NOINHERIT,
                 _S_IREAD | _S_IWRITE);
    if (fd < 0) {
        throw systemError("cannot open", file, errno);
    }
    if (!form::writeAll(fd, lines)) {
        // errno is saved before _close, which may overwrite it.
        const int writeError = errno;
        ::_close(fd);
        throw systemError("cannot write", file, writeError);
    }
    // _close is checked as well, and a failing close is reported as a write failure.
    if (::_close(fd) != 0) {
        throw systemError("cannot write", file, errno);
    }
}

} // namespace pellam::record
