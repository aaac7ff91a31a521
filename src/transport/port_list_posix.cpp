#include "transport/port_list.h"

#include <fcntl.h>
#include <linux/serial.h>
#include <sys/ioctl.h>

#include <filesystem>
#include <fstream>
#include <system_error>

#include "transport/unique_fd.h"

namespace pellam::transport {

namespace fs = std::filesystem;

namespace {

// The first line of a sysfs attribute, or empty.
std::string readAttribute(const fs::path& file) {
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    return line;
}

bool isUnder8250Driver(const fs::path& device) {
    std::error_code error;
    const fs::path real = fs::canonical(device, error);
    return !error && real.string().find("/serial8250") != std::string::npos;
}

// The port type the driver reports, PORT_UNKNOWN (0) for a placeholder without a UART.
// Serial-core ports publish it as the `type` attribute; older kernels only answer
// TIOCGSERIAL, which needs the device opened, so that is asked only of 8250 ports.
bool isUnknownUart(const fs::path& ttyDir, const std::string& name) {
    const std::string type = readAttribute(ttyDir / "type");
    if (!type.empty()) {
        return type == "0";
    }
    if (!isUnder8250Driver(ttyDir / "device")) {
        return false;
    }
    const std::string dev = "/dev/" + name;
    UniqueFd fd(open(dev.c_str(), O_RDWR | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    serial_struct info{};
    // A port that cannot even be asked cannot be used either.
    return !fd.valid() || ioctl(fd.get(), TIOCGSERIAL, &info) != 0 || info.type == PORT_UNKNOWN;
}

} // namespace

std::vector<std::string> listSerialPorts(const std::string& ttyClassDir) {
    std::vector<std::string> ports;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(ttyClassDir, error)) {
        const std::string name = entry.path().filename().string();
        // Virtual terminals, ptys and consoles have no device behind them.
        if (!fs::exists(entry.path() / "device", error) || isUnknownUart(entry.path(), name)) {
            continue;
        }
        ports.push_back("/dev/" + name);
    }
    sortPortNames(ports);
    return ports;
}

std::string portDescription(const std::string& devicePath, const std::string& ttyClassDir) {
    const UsbPortInfo info = usbPortInfo(devicePath, ttyClassDir, "");
    if (info.product.empty() || info.serial.empty()) {
        return info.product;
    }
    return info.product + " (" + info.serial + ")";
}

UsbPortInfo usbPortInfo(const std::string& devicePath, const std::string& ttyClassDir,
                        const std::string& byIdDir) {
    UsbPortInfo info;
    const std::string name = fs::path(devicePath).filename().string();
    std::error_code error;
    fs::path dir = fs::canonical(fs::path(ttyClassDir) / name / "device", error);
    if (error) {
        return info;
    }
    // Up from the tty's device to the USB device, which carries idVendor; a USB serial
    // port is at most a few levels below it.
    for (int level = 0; level < 4 && dir.has_relative_path(); ++level, dir = dir.parent_path()) {
        if (!fs::exists(dir / "idVendor", error)) {
            continue;
        }
        info.vendorId = readAttribute(dir / "idVendor");
        info.productId = readAttribute(dir / "idProduct");
        info.vendor = readAttribute(dir / "manufacturer");
        info.product = readAttribute(dir / "product");
        info.serial = readAttribute(dir / "serial");
        break;
    }
    if (info.vendorId.empty() || byIdDir.empty()) {
        return info;
    }
    const fs::path device = fs::weakly_canonical(devicePath, error);
    for (const fs::directory_entry& link : fs::directory_iterator(byIdDir, error)) {
        std::error_code ignored;
        if (fs::canonical(link.path(), ignored) == device && !ignored) {
            info.byIdLink = link.path().string();
            break;
        }
    }
    return info;
}

} // namespace pellam::transport
