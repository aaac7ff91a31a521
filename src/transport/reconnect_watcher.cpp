/*
 * Tracks whether a lost serial device has come back, asking the file system only through the
 * injected probe. identify() records the opened path, a by-id link that resolves to the same real
 * path, and the node's stamp. watch() stores that record and clears the seen-gone flag. check() is
 * then called repeatedly and returns the path to reopen once the node was absent at some look, or
 * differs from the stored stamp; after that it stops watching.
 */
#include "transport/reconnect_watcher.h"

#include <filesystem>
#include <system_error>
#include <utility>

namespace pellam::transport {

ReconnectWatcher::ReconnectWatcher(FileSystemProbe probe, std::string byIdDirectory)
    : probe_(std::move(probe)), byIdDirectory_(std::move(byIdDirectory)) {}

WatchedDevice ReconnectWatcher::identify(const std::string& path) const {
    WatchedDevice device{path, {}, probe_.deviceAt(path)};
    // A path already inside the by-id directory is its own link, so the directory is not listed.
    if (std::filesystem::path(path).parent_path() == std::filesystem::path(byIdDirectory_)) {
        device.byIdLink = path;
        return device;
    }
    const std::optional<std::string> real = probe_.resolve(path);
    if (!real) {
        return device;
    }
    for (const std::string& link : probe_.entries(byIdDirectory_)) {
        // Both sides are resolved, so a link matches when it leads to the same real path as the
        // opened one; the first match wins.
        if (probe_.resolve(link) == real) {
            device.byIdLink = link;
            break;
        }
    }
    return device;
}

void ReconnectWatcher::watch(const WatchedDevice& device) {
    device_ = device;
    watching_ = true;
    seenGone_ = false;
}

void ReconnectWatcher::stop() {
    watching_ = false;
}

std::optional<std::string> ReconnectWatcher::check() {
    if (!watching_) {
        return std::nullopt;
    }
    // The link is preferred because an adapter plugged in again may get another device name.
    const std::string& path = device_.byIdLink.empty() ? device_.path : device_.byIdLink;
    const std::optional<DeviceStamp> now = probe_.deviceAt(path);
    if (!now) {
        seenGone_ = true;
        return std::nullopt;
    }
    // With no stored stamp, any node present at this path counts as back.
    if (!seenGone_ && device_.stamp && *now == *device_.stamp) {
        return std::nullopt; // the node that failed is still there
    }
    watching_ = false;
    return path;
}

} // namespace pellam::transport
