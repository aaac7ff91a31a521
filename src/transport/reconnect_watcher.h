#pragma once
// Watches for a device that went away (an unplugged USB adapter) to come back, so that the
// window can open it again on its own.
//
// The same device is the same path, or for a USB adapter the same /dev/serial/by-id link:
// an adapter plugged in again may get another ttyUSB number, but its by-id link (vendor,
// product, serial number) is the same. identify() notes the link while the device is open;
// after the hang-up, watch() starts and the window calls check() from a timer (every 500 ms
// or so). The device counts as back when the path (the link, if there is one) leads to a
// character device again after it was seen gone, or leads to another device node than the
// one that was open (unplugged and plugged in between two looks). A node that simply stays,
// as after a hang-up that was no unplug, is not "back": the person reopens it by hand.
//
// On Windows an adapter plugged in again keeps its COM name, and there are no device nodes: the
// probe there (reconnect_probe_win32.cpp) takes a name for a device while the system's list of
// serial ports holds it, so the port is back once it is listed again after it was missing.
//
// Everything the watcher asks of the file system goes through a FileSystemProbe, so tests
// decide what it sees. No timers, no threads: user-interface thread only.

#include <sys/types.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace pellam::transport {

inline constexpr const char* kSerialByIdDirectory = "/dev/serial/by-id";

// One device node: which device it is, and which node of the file system stands for it.
struct DeviceStamp {
    dev_t device = 0;
    ino_t inode = 0;
    bool operator==(const DeviceStamp&) const = default;
};

struct FileSystemProbe {
    // The character device that a path leads to (links followed); nothing when none.
    std::function<std::optional<DeviceStamp>(const std::string& path)> deviceAt;
    // The path with every link resolved; nothing when it does not resolve.
    std::function<std::optional<std::string>(const std::string& path)> resolve;
    // The entries of a directory as full paths; empty when there is no such directory.
    std::function<std::vector<std::string>(const std::string& directory)> entries;
};

// The real file system.
FileSystemProbe systemFileSystem();

// What identifies an open device when it comes back.
struct WatchedDevice {
    std::string path;                 // as it was opened
    std::string byIdLink;             // the by-id link leading to it; empty when none
    std::optional<DeviceStamp> stamp; // the node that was open
};

class ReconnectWatcher {
public:
    explicit ReconnectWatcher(FileSystemProbe probe = systemFileSystem(),
                              std::string byIdDirectory = kSerialByIdDirectory);

    // Called while the device is open: the path and what will recognise it again.
    WatchedDevice identify(const std::string& path) const;

    // Starts watching for the device (after the hang-up); replaces an earlier watch.
    void watch(const WatchedDevice& device);
    void stop();
    bool watching() const { return watching_; }

    // One look. When the device is back: the path to open (its by-id link when it has one,
    // else the path it was opened by), and watching stops. Otherwise nothing.
    std::optional<std::string> check();

private:
    FileSystemProbe probe_;
    std::string byIdDirectory_;
    WatchedDevice device_;
    bool watching_ = false;
    bool seenGone_ = false;
};

} // namespace pellam::transport
