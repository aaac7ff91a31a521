#pragma once
// The serial ports present, as device names usable as TComm::CommName. Any thread. On Linux
// it reads sysfs (and, on kernels without the sysfs port type, asks the device); on Windows
// the system's list of serial devices, the values of HKLM\HARDWARE\DEVICEMAP\SERIALCOMM
// ("COM1", "COM10" ...), where the directory arguments below have no meaning and nothing
// is known of USB (portDescription empty, usbPortInfo with every field empty).

#include <string>
#include <vector>

namespace pellam::transport {

// Every tty in `ttyClassDir` that sits on real hardware, as "/dev/<name>", sorted by
// sortPortNames. Skipped: virtual terminals, pseudo-terminals and the like (no device
// behind them) and serial-core placeholders whose port type is unknown (the legacy 8250
// ports that exist whether or not a UART is there). An unreadable directory gives an empty
// list.
std::vector<std::string> listSerialPorts(const std::string& ttyClassDir = "/sys/class/tty");

// Case-insensitive text order, so /dev/ttyUSB10 sorts between /dev/ttyUSB1 and /dev/ttyUSB2
// (as COM10 between COM1 and COM2). Names that differ only in case keep a fixed order.
void sortPortNames(std::vector<std::string>& names);

// A description for a port on USB: the adapter's product string and, when it has one, its
// serial number in brackets ("FT232R USB UART (A50285BI)"). Empty when the port is not on
// USB or the strings are missing.
std::string portDescription(const std::string& devicePath,
                            const std::string& ttyClassDir = "/sys/class/tty");

// What the system says about a port on USB; every field empty when it is not on USB.
struct UsbPortInfo {
    std::string byIdLink;  // the link in `byIdDir` that leads to the device, "" when none
    std::string vendorId;  // idVendor, "0403"
    std::string productId; // idProduct
    std::string vendor;    // the adapter's manufacturer string
    std::string product;   // its product string
    std::string serial;    // its serial number
};
UsbPortInfo usbPortInfo(const std::string& devicePath,
                        const std::string& ttyClassDir = "/sys/class/tty",
                        const std::string& byIdDir = "/dev/serial/by-id");

} // namespace pellam::transport
