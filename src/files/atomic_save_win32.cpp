#include "files/atomic_save.h"

#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "files/file_refusals.h"
#include "form/errors.h"
#include "form/write_all.h"

// On Windows the folder's permissions (inherited by the new file) decide who may read the
// saved file; there is no owner, group or mode to carry over, and a read-only file is
// refused like a file Linux would not let this process write.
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

// The errno value nearest to a system error of the rename.
int errnoOf(DWORD error) {
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
        return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return EACCES;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return ENOSPC;
    default:
        return EIO;
    }
}

// The file the save really replaces: the target of a symbolic link.
fs::path replacedFile(const std::string& path) {
    std::error_code error;
    if (fs::is_symlink(fs::symlink_status(path, error))) {
        const fs::path target = fs::weakly_canonical(fs::path(path), error);
        if (!error) {
            return target;
        }
    }
    return fs::path(path);
}

// A new file beside the target, made here and by no one else (_O_EXCL).
int createTemporary(const fs::path& folder, const fs::path& target, fs::path& temporary) {
    const std::wstring stem = L"." + target.filename().wstring() + L".";
    for (unsigned attempt = 0; attempt < 100; ++attempt) {
        temporary = folder / (stem + std::to_wstring(GetCurrentProcessId()) + L"-" +
                              std::to_wstring(GetTickCount64() + attempt));
        const int fd =
            ::_wopen(temporary.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT,
                     _S_IREAD | _S_IWRITE);
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    return -1;
}

} // namespace

void saveFileAtomically(const std::string& path, const std::string& content) {
    if (path.empty()) {
        throwCannotCreate(path, ENOENT);
    }
    const fs::path target = replacedFile(path);
    if (!target.has_filename()) {
        throwCannotCreate(path, EISDIR);
    }
    struct _stat64 replaced {};
    if (::_wstat64(target.c_str(), &replaced) == 0) {
        if ((replaced.st_mode & _S_IFMT) != _S_IFREG) {
            throwCannotReplaceNonRegular(fullPath(path), replaced.st_mode);
        }
        if ((replaced.st_mode & _S_IWRITE) == 0) {
            throwCannotCreate(path, EACCES); // read-only
        }
    }
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    fs::path temporary;
    const int fd = createTemporary(folder, target, temporary);
    if (fd < 0) {
        if (errno == EACCES || errno == EPERM) {
            throwFolderNotWritable(fullPath(path), fullPath(folder.string()));
        }
        throwCannotCreate(path, errno);
    }
    const bool written = form::writeAll(fd, content) && ::_commit(fd) == 0;
    int error = written ? 0 : errno;
    if (::_close(fd) != 0 && error == 0) {
        error = errno;
    }
    std::error_code ignored;
    if (error == 0 && !MoveFileExW(temporary.c_str(), target.c_str(),
                                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        error = errnoOf(GetLastError());
    }
    if (error != 0) {
        fs::remove(temporary, ignored);
        throwCannotCreate(path, error);
    }
}

} // namespace pellam::files
