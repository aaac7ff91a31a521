#pragma once
// The name CreateFile needs for a serial port: "COM10" and above are reached only through the
// device namespace, which serves "COM1" as well; a name given with a prefix is taken as it is.

#include <string>

namespace pellam::transport {

std::wstring win32DeviceName(const std::string& commName);

} // namespace pellam::transport
