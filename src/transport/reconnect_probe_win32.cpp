// The system behind the reconnect watcher on Windows. There are no device nodes or links:
// a port is "there" while the system's list of serial ports holds its name, and an adapter
// plugged in again comes back under the same name. Every look is a registry read.
#include "transport/reconnect_watcher.h"

#include <algorithm>

#include "transport/port_list.h"

namespace pellam::transport {

namespace {

// The same stamp for every listed port: the watcher then takes a port for back only after
// it was seen missing.
std::optional<DeviceStamp> listedPort(const std::string& name) {
    const std::vector<std::string> ports = listSerialPorts();
    if (std::find(ports.begin(), ports.end(), name) == ports.end()) {
        return std::nullopt;
    }
    return DeviceStamp{};
}

std::optional<std::string> sameName(const std::string& name) {
    return name;
}

std::vector<std::string> noEntries(const std::string& /*directory*/) {
    return {};
}

} // namespace

FileSystemProbe systemFileSystem() {
    return {listedPort, sameName, noEntries};
}

} // namespace pellam::transport
