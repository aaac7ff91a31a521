#pragma once
// The program's serial component and the system's list of serial devices.

#include <memory>
#include <string>
#include <vector>

#include "transport/comm_port.h"
#include "transport/notify_sink.h"

namespace pellam::app {

std::unique_ptr<transport::CommPort> makeSerialPort(transport::NotifySink& sink);
std::vector<std::string> systemSerialPorts();

} // namespace pellam::app
