// pellam ports: the serial ports the system lists, one a line, with what USB says of each.
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/json_text.h"
#include "transport/port_list.h"

namespace pellam::cli {

ExitCode runPorts(const Invocation& inv, std::ostream& out, std::ostream& /*err*/) {
    std::vector<std::string> items;
    for (const std::string& device : transport::listSerialPorts()) {
        const transport::UsbPortInfo usb = transport::usbPortInfo(device);
        if (inv.json) {
            items.push_back(JsonObject()
                                .add("device", device)
                                .add("byId", usb.byIdLink)
                                .add("vendor", usb.vendor)
                                .add("vendorId", usb.vendorId)
                                .add("product", usb.product)
                                .add("productId", usb.productId)
                                .add("serial", usb.serial)
                                .text());
            continue;
        }
        std::string line = device;
        if (!usb.vendorId.empty()) {
            // Tab-separated, so that a script can cut the fields.
            line +=
                "\t" + usb.byIdLink + "\t" + usb.vendor + "\t" + usb.product + "\t" + usb.serial;
        }
        out << line << "\n";
    }
    if (inv.json) {
        out << JsonObject().addRaw("ports", jsonArray(items)).text() << "\n";
    }
    return ExitCode::Success;
}

} // namespace pellam::cli
