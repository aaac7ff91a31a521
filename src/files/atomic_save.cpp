#include "files/atomic_save.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

#include "form/errors.h"
#include "form/write_all.h"

namespace pellam::files {
namespace {

namespace fs = std::filesystem;

std::string fullPath(const std::string& path) {
    std::error_code ignored;
    const fs::path absolute = fs::absolute(fs::path(path), ignored);
    return absolute.empty() ? path : absolute.lexically_normal().string();
}

[[noreturn]] void throwCannotCreate(const std::string& path, int systemError) {
    throw form::EInOutError("Cannot create file \"" + fullPath(path) + "\". " +
                                std::generic_category().message(systemError),
                            systemError);
}

// The file the save really replaces: the target of a symbolic link, so that saving through
// a link updates the file it points at instead of putting a plain file in the link's place.
std::string replacedFile(const std::string& path) {
    std::error_code error;
    if (fs::is_symlink(fs::symlink_status(path, error))) {
        const fs::path target = fs::weakly_canonical(fs::path(path), error);
        if (!error) {
            return target.string();
        }
    }
    return path;
}

// The process's file-creation mask, read without changing it (other threads may create
// files meanwhile); the usual 022 when the system does not say.
mode_t currentUmask() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("Umask:", 0) == 0) {
            return static_cast<mode_t>(std::strtoul(line.c_str() + 6, nullptr, 8));
        }
    }
    return 022;
}

mode_t permissionsFor(const std::string& target) {
    struct stat info {};
    if (::stat(target.c_str(), &info) == 0 && S_ISREG(info.st_mode)) {
        return info.st_mode & 07777;
    }
    return 0666 & ~currentUmask();
}

// Makes the rename itself durable. A failure here comes after the new content is in place,
// so it is not reported as a failed save.
void syncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

void saveFileAtomically(const std::string& path, const std::string& content) {
    if (path.empty()) {
        throwCannotCreate(path, ENOENT);
    }
    const fs::path target(replacedFile(path));
    if (!target.has_filename()) {
        throwCannotCreate(path, EISDIR);
    }
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    std::string temporary = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        throwCannotCreate(path, errno);
    }
    const bool written = ::fchmod(fd, permissionsFor(target.string())) == 0 &&
                         form::writeAll(fd, content) && ::fsync(fd) == 0;
    int error = written ? 0 : errno;
    if (::close(fd) != 0 && error == 0) {
        error = errno;
    }
    if (error == 0 && ::rename(temporary.c_str(), target.c_str()) != 0) {
        error = errno;
    }
    if (error != 0) {
        ::unlink(temporary.c_str());
        throwCannotCreate(path, error);
    }
    syncFolder(folder);
}

} // namespace pellam::files
