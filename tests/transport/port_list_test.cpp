// Port listing on a made-up sysfs tree, the sort order, and the USB description.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "transport/port_list.h"

namespace pellam::transport {
namespace {

namespace fs = std::filesystem;

// The order is text order with case ignored, not numeric: COM10 sorts before COM2 because '1'
// comes before '2', and each name keeps its own spelling.
TEST(PortList, SortsCaseInsensitively) {
    const struct {
        std::vector<std::string> given;
        std::vector<std::string> sorted;
    } cases[] = {
        {{"COM1", "COM10", "COM2"}, {"COM1", "COM10", "COM2"}},
        {{"COM2", "COM10", "COM1"}, {"COM1", "COM10", "COM2"}},
        {{"/dev/ttyUSB2", "/dev/ttyUSB10", "/dev/ttyS0", "/dev/ttyUSB1", "/dev/ttyACM0"},
         {"/dev/ttyACM0", "/dev/ttyS0", "/dev/ttyUSB1", "/dev/ttyUSB10", "/dev/ttyUSB2"}},
        {{"com3", "COM2", "Com1"}, {"Com1", "COM2", "com3"}},
    };
    // Each case is taken by copy because sortPortNames sorts the vector in place and cases is
    // const.
    for (auto c : cases) {
        sortPortNames(c.given);
        EXPECT_EQ(c.given, c.sorted);
    }
}

class PortListTree : public ::testing::Test {
protected:
    // The directory name joins the test's random seed and the process id so that runs side by side
    // do not share a tree; the destructor removes it.
    PortListTree() {
        root =
            fs::temp_directory_path() /
            ("pellam-sysfs-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + std::to_string(getpid()));
        fs::create_directories(root / "class/tty");
    }
    ~PortListTree() override { fs::remove_all(root); }

    // A tty whose device is `devicePath` (below root/devices), or a virtual one without.
    void addTty(const std::string& name, const std::string& devicePath = "",
                const std::string& type = "") {
        const fs::path tty = root / "class/tty" / name;
        fs::create_directories(tty);
        if (!devicePath.empty()) {
            fs::create_directories(root / "devices" / devicePath);
            // As in sysfs, the device entry is a symlink to a directory under devices. Ttys made
            // without one (console, tty0, ptmx) are left out of the listing.
            fs::create_directory_symlink(root / "devices" / devicePath, tty / "device");
        }
        if (!type.empty()) {
            write(tty / "type", type);
        }
    }
    static void write(const fs::path& file, const std::string& text) {
        // Each file ends with a line break, as sysfs attributes do, so the reader must drop it:
        // the expected descriptions have none.
        std::ofstream(file) << text << "\n";
    }

    fs::path root;
};

// ttyS1 has a device but type 0 and is not listed, while ttyS0 with type 4 is. The expected list
// is also sorted, not in creation order.
TEST_F(PortListTree, ListsRealDevicesAndDescribesUsbAdapters) {
    addTty("console");
    addTty("tty0");
    addTty("ptmx");
    addTty("ttyUSB10", "usb1/1-2/1-2:1.0/ttyUSB10");
    addTty("ttyUSB2", "usb1/1-3/1-3:1.0/ttyUSB2");
    addTty("ttyUSB1", "usb1/1-1/1-1:1.0/ttyUSB1");
    // This device path ends at the interface directory itself, yet the strings written to its
    // parent 1-4 are found.
    addTty("ttyACM0", "usb1/1-4/1-4:1.0");
    addTty("ttyS0", "pnp0/00:00", "4");
    addTty("ttyS1", "platform/serial8250/serial8250:0.1", "0"); // placeholder, no UART
    write(root / "devices/usb1/1-1/idVendor", "0403");
    write(root / "devices/usb1/1-1/product", "FT232R USB UART");
    write(root / "devices/usb1/1-1/serial", "A50285BI");
    write(root / "devices/usb1/1-4/idVendor", "2341");
    write(root / "devices/usb1/1-4/product", "Servo Link");

    const std::string tty = (root / "class/tty").string();
    EXPECT_EQ(listSerialPorts(tty),
              (std::vector<std::string>{"/dev/ttyACM0", "/dev/ttyS0", "/dev/ttyUSB1",
                                        "/dev/ttyUSB10", "/dev/ttyUSB2"}));
    // The product comes first with the serial in parentheses. Without a serial, as for ttyACM0, it
    // is the product alone, and with no strings it is empty.
    EXPECT_EQ(portDescription("/dev/ttyUSB1", tty), "FT232R USB UART (A50285BI)");
    EXPECT_EQ(portDescription("/dev/ttyACM0", tty), "Servo Link");
    EXPECT_EQ(portDescription("/dev/ttyS0", tty), "");
    EXPECT_EQ(portDescription("/dev/ttyUSB2", tty), "") << "no strings";
    // A class directory that does not exist gives an empty list.
    EXPECT_TRUE(listSerialPorts((root / "missing").string()).empty());
}

TEST_F(PortListTree, FindsTheStringsAndTheByIdLinkOfAUsbAdapter) {
    addTty("ttyUSB1", "usb1/1-1/1-1:1.0/ttyUSB1");
    addTty("ttyS0", "pnp0/00:00", "4");
    write(root / "devices/usb1/1-1/idVendor", "0403");
    write(root / "devices/usb1/1-1/idProduct", "6001");
    write(root / "devices/usb1/1-1/manufacturer", "FTDI");
    write(root / "devices/usb1/1-1/product", "FT232R USB UART");
    write(root / "devices/usb1/1-1/serial", "A50285BI");
    // The device node and its stable link, as udev makes them.
    fs::create_directories(root / "dev/serial/by-id");
    // Empty regular files at the node paths give the relative by-id link something to resolve to.
    write(root / "dev/ttyUSB1", "");
    write(root / "dev/ttyS0", "");
    const fs::path link = root / "dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0";
    // The relative target is taken from the by-id directory, so ../../ttyUSB1 resolves to
    // root/dev/ttyUSB1, the path passed to usbPortInfo below.
    fs::create_symlink("../../ttyUSB1", link);

    const std::string tty = (root / "class/tty").string();
    const std::string byId = (root / "dev/serial/by-id").string();
    const UsbPortInfo usb = usbPortInfo((root / "dev/ttyUSB1").string(), tty, byId);
    EXPECT_EQ(usb.byIdLink, link.string());
    EXPECT_EQ(usb.vendorId, "0403");
    EXPECT_EQ(usb.productId, "6001");
    EXPECT_EQ(usb.vendor, "FTDI");
    EXPECT_EQ(usb.product, "FT232R USB UART");
    EXPECT_EQ(usb.serial, "A50285BI");
    const UsbPortInfo uart = usbPortInfo((root / "dev/ttyS0").string(), tty, byId);
    // A UART with no by-id link and no USB strings gives empty fields.
    EXPECT_TRUE(uart.byIdLink.empty() && uart.vendorId.empty() && uart.product.empty());
}

} // namespace
} // namespace pellam::transport
