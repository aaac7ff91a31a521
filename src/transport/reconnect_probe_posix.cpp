// The real file system behind the reconnect watcher on Linux: device nodes by stat(), links
// resolved, the by-id folder listed.
#include "transport/reconnect_watcher.h"

#include <sys/stat.h>

#include <filesystem>
#include <system_error>

namespace pellam::transport {

namespace {

std::optional<DeviceStamp> characterDeviceAt(const std::string& path) {
    struct stat info {};
    if (stat(path.c_str(), &info) != 0 || !S_ISCHR(info.st_mode)) {
        return std::nullopt;
    }
    return DeviceStamp{info.st_rdev, info.st_ino};
}

std::optional<std::string> resolvedPath(const std::string& path) {
    std::error_code error;
    const std::filesystem::path real = std::filesystem::canonical(path, error);
    if (error) {
        return std::nullopt;
    }
    return real.string();
}

std::vector<std::string> directoryEntries(const std::string& directory) {
    std::vector<std::string> out;
    std::error_code error;
    for (std::filesystem::directory_iterator it(directory, error), end; !error && it != end;
         it.increment(error)) {
        out.push_back(it->path().string());
    }
    return out;
}

} // namespace

FileSystemProbe systemFileSystem() {
    return {characterDeviceAt, resolvedPath, directoryEntries};
}

} // namespace pellam::transport
