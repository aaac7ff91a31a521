/*
 * Makes the serial component, a TComm reporting to the given sink, and lists the system's serial
 * devices.
 */
#include "app/serial_port.h"

#include "transport/comm.h"
#include "transport/port_list.h"

namespace pellam::app {

std::unique_ptr<transport::CommPort> makeSerialPort(transport::NotifySink& sink) {
    return std::make_unique<transport::TComm>(sink);
}

std::vector<std::string> systemSerialPorts() {
    return transport::listSerialPorts();
}

} // namespace pellam::app
